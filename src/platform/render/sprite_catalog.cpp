/*
 * Turns the sprite list into a map from image path to SpriteLook once, in the constructor, and
 * answers Find from that map afterwards. ReadLook checks each entry and starts from the defaults,
 * so an entry may give just some of its fields. A value of the wrong shape stops the load with a
 * DataError that points at the exact place.
 */
#include "platform/render/sprite_catalog.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/scene/data_error.h"
#include "platform/scene/json_text.h"

namespace sb {

namespace {
constexpr const char* kFolderPrefix = "sprites/";

// Escapes a key for use in a JSON pointer, where a slash separates levels: "balls/a~b.png" becomes
// "balls~1a~0b.png". Without this, an image path would read as several nested keys in the error.
std::string PointerToken(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

SpriteLook ReadLook(const nlohmann::json& j, const std::string& file, const std::string& ptr) {
  SpriteLook look;
  if (!j.is_object()) throw DataError(file, ptr, "expected an object with pixelsPerUnit and pivot");
  if (auto ppu = j.find("pixelsPerUnit"); ppu != j.end()) {
    // Zero is refused too, because Sprite::Size divides by this value.
    if (!ppu->is_number() || ppu->get<float>() <= 0)
      throw DataError(file, ptr + "/pixelsPerUnit", "expected a number above 0, found " + JsonExcerpt(*ppu));
    look.pixelsPerUnit = ppu->get<float>();
  }
  if (auto pivot = j.find("pivot"); pivot != j.end()) {
    if (!pivot->is_array() || pivot->size() != 2 || !(*pivot)[0].is_number() || !(*pivot)[1].is_number())
      throw DataError(file, ptr + "/pivot", "expected [x, y], found " + JsonExcerpt(*pivot));
    look.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
  }
  if (auto border = j.find("border"); border != j.end()) {
    bool ok = border->is_array() && border->size() == 4;
    // The loop stops at the first bad side; ok is already false when the array has the wrong
    // shape, so no element is then read.
    for (size_t i = 0; ok && i < 4; ++i) ok = (*border)[i].is_number() && (*border)[i].get<float>() >= 0;
    if (!ok) throw DataError(file, ptr + "/border", "expected [left, top, right, bottom] in pixels, found " + JsonExcerpt(*border));
    look.border = {(*border)[0].get<float>(), (*border)[1].get<float>(), (*border)[2].get<float>(),
                   (*border)[3].get<float>()};
  }
  if (auto opaque = j.find("opaque"); opaque != j.end()) {
    if (!opaque->is_boolean()) throw DataError(file, ptr + "/opaque", "expected true or false, found " + JsonExcerpt(*opaque));
    look.opaque = opaque->get<bool>();
  }
  return look;
}
}  // namespace

SpriteCatalog::SpriteCatalog(const std::filesystem::path& file) {
  std::error_code ec;
  // A missing file, or one whose existence cannot be checked, leaves the map empty, and Find then
  // returns the defaults for every path.
  if (!std::filesystem::exists(file, ec)) return;
  const std::string name = file.string();
  const nlohmann::json doc = ParseJsonFile(file, name);
  auto sprites = doc.find("sprites");
  if (sprites == doc.end()) return;
  if (!sprites->is_object()) throw DataError(name, "/sprites", "expected an object of sprite entries");
  for (auto& [key, value] : sprites->items())
    m_looks[key] = ReadLook(value, name, "/sprites/" + PointerToken(key));
}

SpriteLook SpriteCatalog::Find(const std::string& path) const {
  const std::string prefix = kFolderPrefix;
  // Keys are stored without the folder: "sprites/balls/a.png" is looked up as "balls/a.png". A
  // path outside that folder gets the defaults.
  if (path.compare(0, prefix.size(), prefix) != 0) return {};
  auto it = m_looks.find(path.substr(prefix.size()));
  return it == m_looks.end() ? SpriteLook{} : it->second;
}

}  // namespace sb
