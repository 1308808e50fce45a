/*
 * Keeps one value in the field that _dataType points to; each value constructor sets the tag and
 * its field together. GetValue picks the field by the tag, and GetValueText formats what GetValue
 * returns.
 */
#include "sdk/AppEventElement.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/text/NumberFormat.h"

namespace Zandrel {

const char* PrimitiveTypeName(AppEventElement::PrimitiveType type) {
  switch (type) {
    case AppEventElement::PrimitiveType::_none: return "_none";
    case AppEventElement::PrimitiveType::_int: return "_int";
    case AppEventElement::PrimitiveType::_float: return "_float";
    case AppEventElement::PrimitiveType::_string: return "_string";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "unknown";
}

AppEventElement::AppEventElement(std::string name, int32_t value)
    : _eventName(std::move(name)), _dataType(PrimitiveType::_int), _intValue(value) {}

AppEventElement::AppEventElement(std::string name, float value)
    : _eventName(std::move(name)), _dataType(PrimitiveType::_float), _floatValue(value) {}

AppEventElement::AppEventElement(std::string name, std::string value)
    : _eventName(std::move(name)), _dataType(PrimitiveType::_string), _strValue(std::move(value)) {}

std::optional<AppEventElement::Value> AppEventElement::GetValue() const {
  switch (_dataType) {
    case PrimitiveType::_int: return Value(_intValue);
    case PrimitiveType::_float: return Value(_floatValue);
    case PrimitiveType::_string: return Value(_strValue);
    // _none leaves the switch and shares the error below with values outside the enum.
    case PrimitiveType::_none: break;
  }
  Debug::LogError(_eventName + " is invalid primitive types. type : " + PrimitiveTypeName(_dataType));
  return std::nullopt;
}

std::string AppEventElement::GetValueText() const {
  std::optional<Value> value = GetValue();
  // GetValue has already logged the error. A text attribute holding "" also gives empty text, so
  // callers can't tell the two apart by the result.
  if (!value) return {};
  if (const auto* i = std::get_if<int32_t>(&*value)) return engine::text::ToString(*i);
  if (const auto* f = std::get_if<float>(&*value)) return engine::text::ToString(*f);
  // Int and float are ruled out above, so the variant holds a string and std::get can't throw.
  return std::get<std::string>(*value);
}

}  // namespace Zandrel
