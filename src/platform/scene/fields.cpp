/*
 * Turns JSON values into field values, and reports a bad one through ReadContext::Fail, which
 * throws with the file and the place. Vectors and colours share one bounded number-list reader.
 * References are only queued here, since their targets may not be built yet, and are assigned
 * later through the stored callback.
 */
#include "platform/scene/fields.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace sb {

std::string JsonKindName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "a value";
  }
}

double ReadFiniteNumber(const Json& j, ReadContext& ctx, const std::string& ptr) {
  if (!j.is_number()) ctx.Fail(ptr, "expected a number, found " + JsonKindName(j));
  const double v = j.get<double>();
  // The negated comparison also rejects NaN, for which every ordered comparison is false.
  if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
    ctx.Fail(ptr, "the number " + JsonExcerpt(j) + " is out of range");
  return v;
}

namespace {
// Writes j.size() floats, so out must have room for maxCount. Entries the list leaves out keep the
// caller's defaults, such as z 0 or alpha 1.
void ReadNumbers(float* out, size_t minCount, size_t maxCount, const Json& j, ReadContext& ctx,
                 const std::string& ptr, const char* what) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
    ctx.Fail(ptr, std::string("expected ") + what + ", found " + JsonExcerpt(j));
  for (size_t i = 0; i < j.size(); ++i) out[i] = static_cast<float>(ReadFiniteNumber(j[i], ctx, ptr + "/" + std::to_string(i)));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void FieldCodec<Vec2>::Read(Vec2& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
  float v[3] = {0, 0, 0};
  // Three numbers are accepted for a 2D vector and the third is dropped, but it must still be a
  // valid number.
  ReadNumbers(v, 2, 3, j, ctx, ptr, "a vector [x, y]");
  out = {v[0], v[1]};
}

void FieldCodec<Vec3>::Read(Vec3& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
  float v[3] = {0, 0, 0};
  ReadNumbers(v, 2, 3, j, ctx, ptr, "a vector [x, y, z]");
  out = {v[0], v[1], v[2]};
}

// Reads two hex digits per channel, in either case. "#FF8000" gives 1, 128/255 (about 0.502) and
// 0, with alpha left at 1. On failure ok is false and the returned colour is only a default.
Color ParseColor(const std::string& text, bool& ok) {
  ok = false;
  // Both lengths are odd, so after the '#' the digits pair up and text[i + 1] stays in range.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return {};
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return {};
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  ok = true;
  return {channels[0], channels[1], channels[2], channels[3]};
}

std::string FormatColor(Color c) {
  // Clamps, then rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, written as 80.
  // Clamping also keeps each channel to two digits, so the text and its terminator exactly fill
  // buf.
  auto byte = [](float v) { return static_cast<int>(Clamp01(v) * 255.f + 0.5f); };
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

void FieldCodec<Color>::Read(Color& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
  if (j.is_string()) {
    bool ok = false;
    out = ParseColor(j.get<std::string>(), ok);
    if (!ok) ctx.Fail(ptr, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + JsonExcerpt(j));
    return;
  }
  float v[4] = {1, 1, 1, 1};
  ReadNumbers(v, 3, 4, j, ctx, ptr, "a colour \"#RRGGBBAA\" or [r, g, b, a]");
  out = {v[0], v[1], v[2], v[3]};
}

void ReadReference(const Json& j, ReadContext& ctx, const std::string& ptr, std::string expected,
                   std::function<bool(GameObject*)> assign) {
  // Null and "" both mean no target: nothing is queued, and the field keeps the nullptr its codec
  // set before calling.
  if (j.is_null()) return;
  if (!j.is_string()) ctx.Fail(ptr, "expected a reference (an object path or \"@id\"), found " + JsonKindName(j));
  std::string path = j.get<std::string>();
  if (path.empty()) return;
  // The codecs' callbacks capture the field by reference, so the component, or the list holding
  // the field, must not move or be resized until the references are resolved.
  ctx.refs.push_back(PendingRef{std::move(path), ptr, std::move(expected), std::move(assign)});
}

}  // namespace sb
