/*
 * Formats the current time as UTC text, taking seconds and milliseconds from one clock reading so
 * that they belong together.
 */
#include "platform/sdk/utc_time.h"

#include <chrono>
#include <ctime>

namespace sb {

std::string UtcTimeText() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // Keeps the part below a second; 7 is printed as "007".
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char out[40];
  std::snprintf(out, sizeof out, "%s.%03dZ", text, static_cast<int>(millis));
  return out;
}

}  // namespace sb
