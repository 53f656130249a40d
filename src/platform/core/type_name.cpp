/*
 * Asks the C++ ABI to demangle a type's name, keeping the raw name when that fails.
 */
#include "platform/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace sb {

std::string ReadableTypeName(const std::type_info& type) {
  if (type == typeid(std::string)) return "string";
  int status = 0;
  // The demangler allocates with malloc, so free must release it.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? demangled.get() : type.name();
}

}  // namespace sb
