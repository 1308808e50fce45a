/*
 * Turns the transport's failure text into a number; a result of 0 does not tell a missing text
 * from the text "0".
 */
#include "online/AnswerRule.h"

#include "engine/text/NumberParse.h"

int32_t TransportStatus(const std::optional<std::string>& text) {
  if (!text) return 0;
  return engine::text::TryParseInt32(*text).value_or(0);
}
