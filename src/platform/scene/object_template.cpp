/*
 * Reads a template's JSON file into an ObjectTemplate and registers that reader with Resources for
 * ".json" files.
 */
#include "platform/scene/object_template.h"

#include "platform/resources/resources.h"
#include "platform/scene/data_error.h"
#include "platform/scene/json_text.h"

namespace sb {

std::shared_ptr<const ObjectTemplate> LoadObjectTemplate(const std::filesystem::path& file) {
  auto tmpl = std::make_shared<ObjectTemplate>();
  tmpl->file = file.string();
  tmpl->data = ParseJsonFile(file, file.string());
  // Only the outermost shape is checked here; SceneBuilder checks the keys when it builds.
  if (!tmpl->data.is_object()) throw DataError(file.string(), "", "a template holds one object");
  return tmpl;
}

void RegisterTemplateLoader(Resources& resources) {
  resources.SetLoader<ObjectTemplate>("template", {".json"}, LoadObjectTemplate);
}

}  // namespace sb
