#include "platform/input/touch_recorder.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace sb {

namespace {
std::string SizeText(std::pair<int, int> size) { return std::to_string(size.first) + "x" + std::to_string(size.second); }

// The shortest text that reads back as the same float when the script reads it as a double
// and narrows it; nine digits always do.
std::string Coordinate(float v) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  *end = '\0';
  if (ec == std::errc() && static_cast<float>(std::strtod(text, nullptr)) == v) return text;
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

// A script refuses positions more than a screen's size off the screen; a captured mouse
// dragged that far is held at the edge of what it takes.
float WithinScriptLimits(float v, float side) { return std::clamp(v, -side, 2 * side); }

std::string RecordedLine(int64_t frame, const std::vector<Touch>& touches, Vec2 screen) {
  std::string list;
  for (const Touch& t : touches) {
    if (t.phase == TouchPhase::Stationary && t.deltaPosition == Vec2{}) continue;
    if (!list.empty()) list += ", ";
    list += "{\"id\": " + std::to_string(t.fingerId) + ", \"x\": " +
            Coordinate(WithinScriptLimits(t.position.x, screen.x)) + ", \"y\": " +
            Coordinate(WithinScriptLimits(t.position.y, screen.y)) + ", \"phase\": \"" + EnumName(t.phase) + "\"}";
  }
  if (list.empty()) return {};
  return "{\"frame\": " + std::to_string(frame) + ", \"touches\": [" + list + "]}";
}

// A press and release quicker than a frame: the touch shows as begun while the button is
// already up.
bool TappedWithinTheFrame(const Input& input) {
  if (!input.GetMouseButtonUp(0)) return false;
  for (const Touch& t : input.Touches())
    if (t.fingerId == 0 && t.phase == TouchPhase::Began) return true;
  return false;
}
}  // namespace

TouchRecorder::TouchRecorder(std::string file, std::pair<int, int> replayScreen, Log& log)
    : m_file(std::move(file)), m_out(m_file), m_replayScreen(replayScreen), m_screenTold(replayScreen), m_log(log) {
  if (!m_out) throw std::runtime_error(m_file + ": cannot write the recorded touches");
}

void TouchRecorder::Record(int64_t frame, const Input& input) {
  const std::pair<int, int> screen{input.ScreenWidth(), input.ScreenHeight()};
  const std::string line =
      RecordedLine(frame, input.Touches(), {static_cast<float>(screen.first), static_cast<float>(screen.second)});
  if (line.empty()) return;
  if (TappedWithinTheFrame(input))
    m_log.Warning(m_file + ": frame " + std::to_string(frame) +
                  ": a tap quicker than a frame, which a script replays as released in the next frame");
  if (screen != m_screenTold && screen != m_replayScreen) {
    m_screenTold = screen;
    m_log.Warning(m_file + ": touches from frame " + std::to_string(frame) + " on are on a screen of " +
                  SizeText(screen) + " pixels, not " + SizeText(m_replayScreen) + ": replay them with --size " +
                  SizeText(screen));
  }
  m_out << line << '\n';
  m_out.flush();
  if (!m_out) throw std::runtime_error(m_file + ": cannot write the recorded touches (frame " + std::to_string(frame) + ")");
}

}  // namespace sb
