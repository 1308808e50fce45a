#pragma once
// A class's name as the game writes it in its logs: without namespaces ("SS::SceneManager" → "SceneManager").
#include <string>
#include <typeinfo>

namespace kelvaris {

std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& ShortTypeName() {
  static const std::string name = ShortTypeName(typeid(T));
  return name;
}

}  // namespace kelvaris
