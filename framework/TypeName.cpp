/*
 * Demangles a type's name and cuts off its qualifiers, falling back to the mangled name when
 * demangling fails.
 */
#include "framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace kelvaris {

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  std::string full = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
  // Only the qualifiers before any template arguments are the class's own.
  size_t end = full.find('<');
  // For "a::B<c::D>" the backward search starts at the '<', finds the "::" before B and leaves
  // "B<c::D>".
  size_t cut = full.rfind("::", end == std::string::npos ? std::string::npos : end);
  return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace kelvaris
