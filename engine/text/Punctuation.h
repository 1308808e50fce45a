#pragma once
// Unicode general category P* (connector, dash, open, close, quote and other punctuation) for a BMP code
// point, from a table generated once by tools/unicode/make_punctuation_table.py; false beyond the BMP
// (a rule that looks at UTF-16 units never sees a supplementary character as punctuation).
//
//   engine::text::IsPunctuation(U'_')  // true (Pc);  U'<' is a symbol (Sm): false

namespace engine::text {

bool IsPunctuation(char32_t cp);

}  // namespace engine::text
