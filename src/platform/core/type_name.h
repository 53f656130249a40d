#pragma once
#include <string>
#include <typeinfo>

namespace sb {
// A readable C++ type name for messages ("sb::Saw" rather than "N2sb3SawE").
std::string ReadableTypeName(const std::type_info& type);
}  // namespace sb
