/*
 * Keeps one process-wide pointer without owning its target; the destructor clears it only when it
 * points at the object going away.
 */
#include "framework/TextRowSource.h"

namespace {

const TextRowSource* current = nullptr;

}  // namespace

TextRowSource::~TextRowSource() { ClearCurrent(this); }

const TextRowSource* TextRowSource::Current() { return current; }

void TextRowSource::SetCurrent(const TextRowSource* source) { current = source; }

void TextRowSource::ClearCurrent(const TextRowSource* source) {
  if (current == source) current = nullptr;
}
