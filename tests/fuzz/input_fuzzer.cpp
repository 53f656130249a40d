// A scripted-input file (--input): parsed, checked by playing it through, then played frame
// by frame up to the frame after its last line.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "platform/input/touch_playback.h"
#include "platform/input/touch_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    sb::TouchScript script = sb::TouchScript::Parse(in, "fuzz.jsonl");
    const int64_t last = script.Frames().empty() ? 0 : script.Frames().rbegin()->first;
    sb::TouchPlayback playback(std::move(script));
    sb::TouchFrame frame;
    // Bounded so that a sparse script far into the run stays quick.
    for (int64_t f = 0; f <= last + 1 && f < 20000; ++f) playback.Play(f, frame);
  } catch (const std::exception&) {
  }
  return 0;
}
