#include "platform/tilemap/tiled_json.h"

#include "platform/scene/data_error.h"
#include "platform/scene/fields.h"

namespace sb::tiled {

using Json = nlohmann::json;

JsonObject::JsonObject(std::string file, std::string place, const Json& j)
    : m_file(std::move(file)), m_place(std::move(place)), m_json(&j) {
  if (!j.is_object()) Fail("expected an object, found " + JsonKindName(j));
}

void JsonObject::Fail(const std::string& message) const { throw DataError(m_file, m_place, message); }

const Json* JsonObject::Find(const char* key) const {
  auto it = m_json->find(key);
  return it == m_json->end() ? nullptr : &*it;
}

int JsonObject::Int(const char* key, int fallback) const {
  const Json* v = Find(key);
  if (!v) return fallback;
  if (!v->is_number_integer()) Fail(std::string("\"") + key + "\" should be an integer, found " + JsonKindName(*v));
  return v->get<int>();
}

int JsonObject::PositiveInt(const char* key) const {
  if (!Find(key)) Fail(std::string("\"") + key + "\" is missing");
  const int v = Int(key, 0);
  if (v <= 0) Fail(std::string("\"") + key + "\" should be above 0, found " + std::to_string(v));
  return v;
}

double JsonObject::Number(const char* key, double fallback) const {
  const Json* v = Find(key);
  if (!v) return fallback;
  if (!v->is_number()) Fail(std::string("\"") + key + "\" should be a number, found " + JsonKindName(*v));
  return v->get<double>();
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
  static const Json kEmpty = Json::array();
  const Json* v = Find(key);
  if (!v) return kEmpty;
  if (!v->is_array()) Fail(std::string("\"") + key + "\" should be a list, found " + JsonKindName(*v));
  return *v;
}

}  // namespace sb::tiled
