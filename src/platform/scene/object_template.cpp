#include "platform/scene/object_template.h"

#include <fstream>

#include "platform/resources/resources.h"
#include "platform/scene/data_error.h"

namespace sb {

std::shared_ptr<const ObjectTemplate> LoadObjectTemplate(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw DataError(file.string(), "", "cannot open the file");
  auto tmpl = std::make_shared<ObjectTemplate>();
  tmpl->file = file.string();
  try {
    tmpl->data = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw DataError(file.string(), "byte " + std::to_string(e.byte), "malformed JSON: " + std::string(e.what()));
  }
  if (!tmpl->data.is_object()) throw DataError(file.string(), "", "a template holds one object");
  return tmpl;
}

void RegisterTemplateLoader(Resources& resources) {
  resources.SetLoader<ObjectTemplate>("template", {".json"}, LoadObjectTemplate);
}

}  // namespace sb
