/*
 * Reads scripted touches line by line into a map from frame number to the touches given for it.
 * Load checks the file and hands the stream to Parse, which gives each line that is not blank to
 * ReadLine; that one passes the line to ReadTouches or ReadDrag. Both store their results through
 * one FrameTouches, which holds the total down across the script. A LineContext travels with each
 * line so that the readers can raise a DataError naming it.
 */
#include "platform/input/touch_script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>

#include <nlohmann/json.hpp>

#include "platform/scene/data_error.h"
#include "platform/scene/json_text.h"
#include "platform/scene/fields.h"

namespace sb {

namespace {
using Json = nlohmann::json;

// Borrows the file name, so it must not outlive the string; Parse makes a fresh one for each line.
struct LineContext {
  const std::string& file;
  int line;
  Vec2 screen;
  [[noreturn]] void Fail(const std::string& message) const {
    throw DataError(file, "line " + std::to_string(line), message);
  }
};

// Writes straight into the script's own map. One instance serves the whole parse, because the
// limit is on the script's total and not on a line's.
struct FrameTouches {
  std::map<int64_t, std::vector<ScriptedTouch>>& byFrame;
  int64_t touches = 0;

  void Add(int64_t frame, const ScriptedTouch& touch, const LineContext& ctx) {
    // Counting comes before storing, so the map never grows past the limit. Drags count as
    // expanded: one over 100 frames adds 102 touches.
    if (++touches > kMaxScriptTouches)
      ctx.Fail("the script comes to more than " + std::to_string(kMaxScriptTouches) + " touches");
    byFrame[frame].push_back(touch);
  }
};

// A misspelt key is an error here, where it would otherwise be passed over and its value lost
// without a word.
void RejectUnknownKeys(const Json& object, std::initializer_list<const char*> known, const std::string& what,
                       const LineContext& ctx) {
  for (auto& [key, value] : object.items()) {
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (!ok) ctx.Fail("unknown key \"" + Excerpt(key) + "\" in " + what);
  }
}

int64_t ReadCount(const Json& object, const char* key, int64_t minimum, int64_t maximum, const std::string& what,
                  const LineContext& ctx) {
  // Must come before the lookup: operator[] on a const JSON object is undefined for a key that is
  // not there.
  if (!object.contains(key)) ctx.Fail(what + " needs \"" + key + "\"");
  const Json& j = object[key];
  // Unsigned first: above INT64_MAX a signed read would wrap.
  const bool inRange = j.is_number_integer() && !(j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(maximum)) &&
                       j.get<int64_t>() >= minimum && j.get<int64_t>() <= maximum;
  // Fractions, strings and null fail here too, and so does 4.0, which JSON parsing stores as a
  // floating-point number.
  if (!inRange)
    ctx.Fail("\"" + std::string(key) + "\" must be an integer from " + std::to_string(minimum) + " to " +
             std::to_string(maximum) + ", found " + JsonExcerpt(j));
  return j.get<int64_t>();
}

int ReadFingerId(const Json& object, const std::string& what, const LineContext& ctx) {
  // Without an "id" the touch belongs to finger 0, the primary pointer.
  if (!object.contains("id")) return 0;
  return static_cast<int>(ReadCount(object, "id", 0, kMaxFingerId, what, ctx));
}

// A coordinate on the screen or off it by at most the screen's size, as a drag that a
// captured mouse carries past the window's edge.
float ReadCoordinate(const Json& j, const char* name, float side, const LineContext& ctx) {
  if (!j.is_number()) ctx.Fail("\"" + std::string(name) + "\" must be a number, found " + JsonExcerpt(j));
  const double v = j.get<double>();
  // For a side of 800 the range is -800 to 1600, both ends included. It is tested on the double,
  // before narrowing to float could round a value or overflow. The negated form would also refuse
  // a NaN.
  if (!(v >= -side && v <= 2 * side))
    ctx.Fail("\"" + std::string(name) + "\" must be within a screen's size of the screen, from " +
             std::to_string(-int(side)) + " to " + std::to_string(2 * int(side)) + " pixels, found " + JsonExcerpt(j));
  return static_cast<float>(v);
}

float ReadNumber(const Json& object, const char* key, float side, const std::string& what, const LineContext& ctx) {
  if (!object.contains(key)) ctx.Fail(what + " needs \"" + key + "\"");
  return ReadCoordinate(object[key], key, side, ctx);
}

Vec2 ReadPoint(const Json& object, const char* key, const LineContext& ctx) {
  if (!object.contains(key)) ctx.Fail("a drag needs \"" + std::string(key) + "\"");
  const Json& j = object[key];
  if (!j.is_array() || j.size() != 2)
    ctx.Fail("\"" + std::string(key) + "\" must be [x, y] in screen pixels, found " + JsonExcerpt(j));
  return {ReadCoordinate(j[0], "x", ctx.screen.x, ctx), ReadCoordinate(j[1], "y", ctx.screen.y, ctx)};
}

TouchPhase ReadPhase(const Json& touch, const LineContext& ctx) {
  if (!touch.contains("phase")) ctx.Fail("a touch needs \"phase\"");
  TouchPhase phase{};
  // The type is tested first because get<std::string>() on another type throws the JSON library's
  // own exception, without the file and line.
  if (!touch["phase"].is_string() || !EnumFromName(touch["phase"].get<std::string>(), phase))
    ctx.Fail("\"phase\" must be one of began, moved, stationary, ended, canceled; found " + JsonExcerpt(touch["phase"]));
  return phase;
}

void ReadTouches(const Json& list, int64_t frame, const LineContext& ctx, FrameTouches& frames) {
  if (!list.is_array()) ctx.Fail("\"touches\" must be a list, found " + JsonKindName(list));
  for (const Json& touch : list) {
    if (!touch.is_object()) ctx.Fail("each touch must be an object, found " + JsonKindName(touch));
    RejectUnknownKeys(touch, {"id", "x", "y", "phase"}, "a touch", ctx);
    ScriptedTouch t;
    t.id = ReadFingerId(touch, "a touch", ctx);
    t.position = {ReadNumber(touch, "x", ctx.screen.x, "a touch", ctx),
                  ReadNumber(touch, "y", ctx.screen.y, "a touch", ctx)};
    t.phase = ReadPhase(touch, ctx);
    t.line = ctx.line;
    frames.Add(frame, t, ctx);
  }
}

// A press at `from` in frame N, K frames of even movement reaching `to`, the release there.
void ReadDrag(const Json& drag, int64_t frame, const LineContext& ctx, FrameTouches& frames) {
  if (!drag.is_object()) ctx.Fail("\"drag\" must be an object, found " + JsonKindName(drag));
  RejectUnknownKeys(drag, {"id", "from", "to", "frames"}, "a drag", ctx);
  const int id = ReadFingerId(drag, "a drag", ctx);
  const Vec2 from = ReadPoint(drag, "from", ctx);
  const Vec2 to = ReadPoint(drag, "to", ctx);
  const int64_t steps = ReadCount(drag, "frames", 1, kMaxDragFrames, "a drag", ctx);
  frames.Add(frame, {id, from, TouchPhase::Began, ctx.line}, ctx);
  // Starting at 1 leaves frame N to the press. With N = 10, K = 4 and x from 0 to 100, the press
  // is in frame 10 at 0, the moves in frames 11 to 14 are at 25, 50, 75 and 100, and the release
  // is in frame 15 at 100.
  for (int64_t i = 1; i <= steps; ++i) {
    Vec2 at = Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
    frames.Add(frame + i, {id, at, TouchPhase::Moved, ctx.line}, ctx);
  }
  // A drag that starts at kMaxScriptFrame runs past it, by at most kMaxDragFrames + 1 frames, as
  // the limit is checked on the starting frame alone.
  frames.Add(frame + steps + 1, {id, to, TouchPhase::Ended, ctx.line}, ctx);
}

void ReadLine(const std::string& text, const LineContext& ctx, FrameTouches& frames) {
  Json j;
  // Parse errors are raised again through ctx, with nesting that is too deep kept apart from text
  // that is not JSON, so each gets its own message.
  try {
    j = ParseJsonText(text, ctx.file, "line " + std::to_string(ctx.line));
  } catch (const JsonNestingError&) {
    ctx.Fail("nested deeper than " + std::to_string(kMaxJsonNesting) + " levels of objects and lists");
  } catch (const DataError&) {
    ctx.Fail("not a JSON object: " + Excerpt(text));
  }
  if (!j.is_object()) ctx.Fail("each line must be a JSON object, found " + JsonKindName(j));
  RejectUnknownKeys(j, {"frame", "touches", "drag"}, "a line", ctx);
  const int64_t frame = ReadCount(j, "frame", 0, kMaxScriptFrame, "a line", ctx);
  const bool touches = j.contains("touches");
  // Equal means both keys are there or neither is, and either case is refused.
  if (touches == j.contains("drag")) ctx.Fail("a line gives either \"touches\" or \"drag\"");
  if (touches)
    ReadTouches(j["touches"], frame, ctx, frames);
  else
    ReadDrag(j["drag"], frame, ctx, frames);
}

// True for an empty string as well. The \r matters for files with Windows line ends, where getline
// may leave one on an otherwise empty line.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r") == std::string::npos; }
}  // namespace

TouchScript TouchScript::Load(const std::string& file, Vec2 screen) {
  // With an error code, is_directory returns false instead of throwing, so a missing file falls
  // through to the open check below. Folders are tested first because some platforms let a stream
  // open one.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw DataError(file, "", "is a folder, not a file of scripted touches");
  std::ifstream in(file);
  if (!in) throw DataError(file, "", "cannot read the scripted touches");
  TouchScript script = Parse(in, file, screen);
  if (script.m_frames.empty()) throw DataError(file, "", "the script holds no touches (every line is blank)");
  return script;
}

TouchScript TouchScript::Parse(std::istream& in, const std::string& file, Vec2 screen) {
  TouchScript script;
  script.m_file = file;
  FrameTouches frames{script.m_frames};
  std::string text;
  // Blank lines are skipped but still counted, so the numbers in messages match those an editor
  // shows.
  for (int line = 1; std::getline(in, text); ++line)
    if (!IsBlank(text)) ReadLine(text, LineContext{file, line, screen}, frames);
  return script;
}

}  // namespace sb
