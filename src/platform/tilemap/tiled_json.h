#pragma once
// One JSON object of a Tiled file, with typed look-ups whose errors name the map file and the
// place ("layer \"Ground\"", "object 12", "tileset terrain.tsj").
#include <climits>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace sb::tiled {

class JsonObject {
 public:
  // Throws DataError when j is not a JSON object.
  JsonObject(std::string file, std::string place, const nlohmann::json& j);

  [[noreturn]] void Fail(const std::string& message) const;
  const std::string& File() const { return m_file; }
  const std::string& Place() const { return m_place; }

  const nlohmann::json* Find(const char* key) const;
  JsonObject Child(const nlohmann::json& j, std::string place) const { return {m_file, std::move(place), j}; }
  JsonObject Renamed(std::string place) const { return {m_file, std::move(place), *m_json}; }

  // Integers outside [minimum, maximum] and numbers that are not finite or beyond
  // kMaxCoordinate either way are refused, naming the key.
  int Int(const char* key, int fallback, int minimum = INT_MIN, int maximum = INT_MAX) const;
  int PositiveInt(const char* key, int maximum) const;  // required
  double Number(const char* key, double fallback) const;
  bool Flag(const char* key, bool fallback) const;
  std::string Text(const char* key, const std::string& fallback) const;
  // An empty list when the key is absent.
  const nlohmann::json& List(const char* key) const;

 private:
  std::string m_file;
  std::string m_place;
  const nlohmann::json* m_json;
};

}  // namespace sb::tiled
