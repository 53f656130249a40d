/*
 * Reads a template's own rotation and passes it on to the pool or to Instantiate, which both take
 * the angle as an argument. Position always comes from the caller.
 */
#include "platform/engine/template_access.h"

#include "platform/engine/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/object_template.h"
#include "platform/scene/scene_builder.h"

namespace sb {

float TemplateRotation(Engine& engine, const ObjectTemplate& tmpl) {
  float rotation = 0;
  if (auto v = tmpl.data.find("rotation"); v != tmpl.data.end()) {
    // Carries the file and, below, the key's path, so that a failed read can name both.
    ReadContext ctx{engine, engine.resources(), tmpl.file, {}};
    FieldCodec<float>::Read(rotation, *v, ctx, "/rotation");
  }
  return rotation;
}

GameObject* SpawnAsAuthored(Engine& engine, const ObjectTemplate& tmpl, Vec3 position) {
  return engine.pool().Spawn(tmpl, position, TemplateRotation(engine, tmpl));
}

GameObject* InstantiateAsAuthored(Engine& engine, const ObjectTemplate& tmpl, Vec3 position) {
  return Instantiate(engine, tmpl, position, TemplateRotation(engine, tmpl));
}

std::unique_ptr<GameObject> ReadTemplate(Engine& engine, const ObjectTemplate& tmpl) {
  // Nothing here adopts the object into the world; the caller owns it, and it dies with the
  // returned pointer.
  return SceneBuilder(engine.world(), tmpl.file).BuildTemplate(tmpl);
}

}  // namespace sb
