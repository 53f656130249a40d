#pragma once
// An authored object kept outside the scene (a ball skin, a bullet, an effect); copies are
// built from it. Loaded by resource path, e.g. "Prefabs/Player/PlayerBall_v3".
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace sb {

class Resources;

struct ObjectTemplate {
  std::string file;      // for error messages
  nlohmann::json data;   // one object, in the scene file's object format
};

// Parses a template file; throws DataError naming the file on bad JSON.
std::shared_ptr<const ObjectTemplate> LoadObjectTemplate(const std::filesystem::path& file);
void RegisterTemplateLoader(Resources& resources);

}  // namespace sb
