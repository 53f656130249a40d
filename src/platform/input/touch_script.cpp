#include "platform/input/touch_script.h"

#include <fstream>
#include <istream>

#include <nlohmann/json.hpp>

#include "platform/scene/data_error.h"
#include "platform/scene/fields.h"

namespace sb {

namespace {
using Json = nlohmann::json;

struct LineContext {
  const std::string& file;
  int line;
  [[noreturn]] void Fail(const std::string& message) const {
    throw DataError(file, "line " + std::to_string(line), message);
  }
};

void RejectUnknownKeys(const Json& object, std::initializer_list<const char*> known, const std::string& what,
                       const LineContext& ctx) {
  for (auto& [key, value] : object.items()) {
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (!ok) ctx.Fail("unknown key \"" + key + "\" in " + what);
  }
}

int64_t ReadCount(const Json& object, const char* key, int64_t minimum, const std::string& what,
                  const LineContext& ctx) {
  if (!object.contains(key)) ctx.Fail(what + " needs \"" + key + "\"");
  const Json& j = object[key];
  if (!j.is_number_integer() || j.get<int64_t>() < minimum)
    ctx.Fail("\"" + std::string(key) + "\" must be an integer of at least " + std::to_string(minimum) + ", found " +
             j.dump());
  return j.get<int64_t>();
}

int ReadFingerId(const Json& object, const std::string& what, const LineContext& ctx) {
  if (!object.contains("id")) return 0;
  return static_cast<int>(ReadCount(object, "id", 0, what, ctx));
}

float ReadNumber(const Json& object, const char* key, const std::string& what, const LineContext& ctx) {
  if (!object.contains(key)) ctx.Fail(what + " needs \"" + key + "\"");
  if (!object[key].is_number()) ctx.Fail("\"" + std::string(key) + "\" must be a number, found " + object[key].dump());
  return object[key].get<float>();
}

Vec2 ReadPoint(const Json& object, const char* key, const LineContext& ctx) {
  if (!object.contains(key)) ctx.Fail("a drag needs \"" + std::string(key) + "\"");
  const Json& j = object[key];
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    ctx.Fail("\"" + std::string(key) + "\" must be [x, y] in screen pixels, found " + j.dump());
  return {j[0].get<float>(), j[1].get<float>()};
}

TouchPhase ReadPhase(const Json& touch, const LineContext& ctx) {
  if (!touch.contains("phase")) ctx.Fail("a touch needs \"phase\"");
  TouchPhase phase{};
  if (!touch["phase"].is_string() || !EnumFromName(touch["phase"].get<std::string>(), phase))
    ctx.Fail("\"phase\" must be one of began, moved, stationary, ended, canceled; found " + touch["phase"].dump());
  return phase;
}

void ReadTouches(const Json& list, int64_t frame, const LineContext& ctx,
                 std::map<int64_t, std::vector<ScriptedTouch>>& frames) {
  if (!list.is_array()) ctx.Fail("\"touches\" must be a list, found " + JsonKindName(list));
  for (const Json& touch : list) {
    if (!touch.is_object()) ctx.Fail("each touch must be an object, found " + JsonKindName(touch));
    RejectUnknownKeys(touch, {"id", "x", "y", "phase"}, "a touch", ctx);
    ScriptedTouch t;
    t.id = ReadFingerId(touch, "a touch", ctx);
    t.position = {ReadNumber(touch, "x", "a touch", ctx), ReadNumber(touch, "y", "a touch", ctx)};
    t.phase = ReadPhase(touch, ctx);
    t.line = ctx.line;
    frames[frame].push_back(t);
  }
}

// A press at `from` in frame N, K frames of even movement reaching `to`, the release there.
void ReadDrag(const Json& drag, int64_t frame, const LineContext& ctx,
              std::map<int64_t, std::vector<ScriptedTouch>>& frames) {
  if (!drag.is_object()) ctx.Fail("\"drag\" must be an object, found " + JsonKindName(drag));
  RejectUnknownKeys(drag, {"id", "from", "to", "frames"}, "a drag", ctx);
  const int id = ReadFingerId(drag, "a drag", ctx);
  const Vec2 from = ReadPoint(drag, "from", ctx);
  const Vec2 to = ReadPoint(drag, "to", ctx);
  const int64_t steps = ReadCount(drag, "frames", 1, "a drag", ctx);
  frames[frame].push_back({id, from, TouchPhase::Began, ctx.line});
  for (int64_t i = 1; i <= steps; ++i) {
    Vec2 at = Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
    frames[frame + i].push_back({id, at, TouchPhase::Moved, ctx.line});
  }
  frames[frame + steps + 1].push_back({id, to, TouchPhase::Ended, ctx.line});
}

void ReadLine(const std::string& text, const LineContext& ctx,
              std::map<int64_t, std::vector<ScriptedTouch>>& frames) {
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) ctx.Fail("not a JSON object: " + text);
  if (!j.is_object()) ctx.Fail("each line must be a JSON object, found " + JsonKindName(j));
  RejectUnknownKeys(j, {"frame", "touches", "drag"}, "a line", ctx);
  const int64_t frame = ReadCount(j, "frame", 0, "a line", ctx);
  const bool touches = j.contains("touches");
  if (touches == j.contains("drag")) ctx.Fail("a line gives either \"touches\" or \"drag\"");
  if (touches)
    ReadTouches(j["touches"], frame, ctx, frames);
  else
    ReadDrag(j["drag"], frame, ctx, frames);
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r") == std::string::npos; }
}  // namespace

TouchScript TouchScript::Load(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw DataError(file, "", "cannot read the scripted touches");
  return Parse(in, file);
}

TouchScript TouchScript::Parse(std::istream& in, const std::string& file) {
  TouchScript script;
  script.m_file = file;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line)
    if (!IsBlank(text)) ReadLine(text, LineContext{file, line}, script.m_frames);
  return script;
}

}  // namespace sb
