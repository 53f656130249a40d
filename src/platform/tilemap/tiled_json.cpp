/*
 * Looks up keys in one JSON object and checks each value's kind, and a number's range, before
 * handing it out. The typed readers go through Find: an absent key gives the fallback, but a key
 * holding null or another wrong kind throws. The object keeps a pointer to the JSON, so the
 * document must outlive it and whatever Find and List return.
 */
#include "platform/tilemap/tiled_json.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/scene/data_error.h"
#include "platform/scene/fields.h"
#include "platform/tilemap/tiled_limits.h"

namespace sb::tiled {

using Json = nlohmann::json;

JsonObject::JsonObject(std::string file, std::string place, const Json& j)
    : m_file(std::move(file)), m_place(std::move(place)), m_json(&j) {
  // File and place are already set here, so Fail can name them.
  if (!j.is_object()) Fail("expected an object, found " + JsonKindName(j));
}

void JsonObject::Fail(const std::string& message) const { throw DataError(m_file, m_place, message); }

const Json* JsonObject::Find(const char* key) const {
  auto it = m_json->find(key);
  return it == m_json->end() ? nullptr : &*it;
}

// The fallback is returned unchecked, so it may lie outside the range to mark an absent key. A
// number written as 1.0 is refused, being a float to the parser.
int JsonObject::Int(const char* key, int fallback, int minimum, int maximum) const {
  const Json* v = Find(key);
  if (!v) return fallback;
  if (!v->is_number_integer()) Fail(std::string("\"") + key + "\" should be an integer, found " + JsonKindName(*v));
  // Unsigned first: above INT64_MAX a signed read would wrap.
  const bool inRange = !(v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(maximum)) &&
                       v->get<int64_t>() >= minimum && v->get<int64_t>() <= maximum;
  if (!inRange)
    Fail(std::string("\"") + key + "\" should be from " + std::to_string(minimum) + " to " + std::to_string(maximum) +
         ", found " + JsonExcerpt(*v));
  return v->get<int>();
}

int JsonObject::PositiveInt(const char* key, int maximum) const {
  if (!Find(key)) Fail(std::string("\"") + key + "\" is missing");
  const Json& v = *Find(key);
  // Negative numbers get this message; a parsed 0 is stored as unsigned and is caught by the range
  // from 1 in Int.
  if (v.is_number_integer() && !v.is_number_unsigned() && v.get<int64_t>() <= 0)
    Fail(std::string("\"") + key + "\" should be above 0, found " + JsonExcerpt(v));
  return Int(key, 0, 1, maximum);
}

double JsonObject::Number(const char* key, double fallback) const {
  const Json* v = Find(key);
  if (!v) return fallback;
  if (!v->is_number()) Fail(std::string("\"") + key + "\" should be a number, found " + JsonKindName(*v));
  const double d = v->get<double>();
  // Negated so that NaN, which fails every comparison, is refused too.
  if (!(std::abs(d) <= kMaxCoordinate))
    Fail(std::string("\"") + key + "\" should be from -" + std::to_string(int64_t(kMaxCoordinate)) + " to " +
         std::to_string(int64_t(kMaxCoordinate)) + ", found " + JsonExcerpt(*v));
  return d;
}

bool JsonObject::Flag(const char* key, bool fallback) const {
  const Json* v = Find(key);
  if (!v) return fallback;
  if (!v->is_boolean()) Fail(std::string("\"") + key + "\" should be true or false, found " + JsonKindName(*v));
  return v->get<bool>();
}

std::string JsonObject::Text(const char* key, const std::string& fallback) const {
  const Json* v = Find(key);
  if (!v) return fallback;
  if (!v->is_string()) Fail(std::string("\"") + key + "\" should be a string, found " + JsonKindName(*v));
  return v->get<std::string>();
}

const Json& JsonObject::List(const char* key) const {
  // Static, so the returned reference stays valid after the call and can be looped over directly.
  static const Json kEmpty = Json::array();
  const Json* v = Find(key);
  if (!v) return kEmpty;
  if (!v->is_array()) Fail(std::string("\"") + key + "\" should be a list, found " + JsonKindName(*v));
  return *v;
}

}  // namespace sb::tiled
