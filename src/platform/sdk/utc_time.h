#pragma once
// The wall-clock time as the local services write it: "2026-12-24T07:30:01.123Z".
#include <string>

namespace sb {

std::string UtcTimeText();

}  // namespace sb
