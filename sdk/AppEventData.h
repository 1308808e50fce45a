#pragma once
// One analytics event: its name, the value the social service sums per name, and typed attributes in
// the order they were appended. Names are unique: appending a name already present changes nothing, so
// what a caller sets first wins over the hub's essential attributes of the same name.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/AppEventElement.h"

namespace Zandrel {

class AppEventData {
 public:
  AppEventData() = default;
  explicit AppEventData(std::string eventName, float valueToSum = 0.0f)
      : _eventName(std::move(eventName)), _valueToSume(valueToSum) {}

  AppEventData& Append(std::string_view name, int32_t value);
  AppEventData& Append(std::string_view name, float value);
  AppEventData& Append(std::string_view name, std::string value);
  AppEventData& Append(std::string_view name, const char* value) { return Append(name, std::string(value)); }

  int32_t Count() const { return static_cast<int32_t>(_appEventElements.size()); }
  // The i-th attribute in append order; null outside 0..Count-1.
  const AppEventElement* operator[](int32_t index) const;
  // The attribute of that name; null when absent.
  const AppEventElement* Find(std::string_view name) const;
  const std::vector<AppEventElement>& elements() const { return _appEventElements; }

  std::string _eventName;
  float _valueToSume = 0.0f;

 private:
  AppEventData& Add(AppEventElement element);

  std::vector<AppEventElement> _appEventElements;
  std::map<std::string, size_t, std::less<>> _appEventElementDic;  // name → index in the list
};

}  // namespace Zandrel
