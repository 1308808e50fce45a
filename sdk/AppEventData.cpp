/*
 * Keeps the attributes in a list and a name-to-index map side by side; the Append overloads wrap
 * their value in an element and hand it to Add, which alone writes both.
 */
#include "sdk/AppEventData.h"

#include <utility>

namespace Zandrel {

AppEventData& AppEventData::Append(std::string_view name, int32_t value) {
  return Add(AppEventElement(std::string(name), value));
}

AppEventData& AppEventData::Append(std::string_view name, float value) {
  return Add(AppEventElement(std::string(name), value));
}

AppEventData& AppEventData::Append(std::string_view name, std::string value) {
  return Add(AppEventElement(std::string(name), std::move(value)));
}

AppEventData& AppEventData::Add(AppEventElement element) {
  if (_appEventElementDic.contains(element._eventName)) return *this;
  // The index is the list's size before the push, so this line must come first; it also copies the
  // name before the element is moved away.
  _appEventElementDic.emplace(element._eventName, _appEventElements.size());
  _appEventElements.push_back(std::move(element));
  return *this;
}

const AppEventElement* AppEventData::operator[](int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  // The pointer holds only until the next Append, which may reallocate the list.
  return &_appEventElements[static_cast<size_t>(index)];
}

const AppEventElement* AppEventData::Find(std::string_view name) const {
  auto it = _appEventElementDic.find(name);
  return it == _appEventElementDic.end() ? nullptr : &_appEventElements[it->second];
}

}  // namespace Zandrel
