#pragma once
// One typed attribute of an analytics event: a name and an int, a float or a text.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace Zandrel {

class AppEventElement {
 public:
  enum class PrimitiveType : int32_t { _none = 0, _int = 1, _float = 2, _string = 3 };
  using Value = std::variant<int32_t, float, std::string>;

  AppEventElement() = default;
  AppEventElement(std::string name, int32_t value);
  AppEventElement(std::string name, float value);
  AppEventElement(std::string name, std::string value);

  PrimitiveType GetValueType() const { return _dataType; }
  // The valid value; none (logged) for an element of no valid type.
  std::optional<Value> GetValue() const;
  // The value as text (an int in decimal, a float by its shortest text); empty when there is none.
  std::string GetValueText() const;
  const std::string& name() const { return _eventName; }

  std::string _eventName;  // the attribute's name
  PrimitiveType _dataType = PrimitiveType::_none;
  int32_t _intValue = 0;
  float _floatValue = 0.0f;
  std::string _strValue;
};

const char* PrimitiveTypeName(AppEventElement::PrimitiveType type);

}  // namespace Zandrel
