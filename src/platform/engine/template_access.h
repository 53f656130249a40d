#pragma once
// What a template holds, read the way its copies are built, so that game code never walks
// the scene format itself: copies that keep the template's own rotation, and the template's
// object to read its components' fields from, typed.
#include <memory>

#include "platform/core/math.h"

namespace sb {

class Engine;
class GameObject;
struct ObjectTemplate;

// The rotation (z angle in degrees) the template's data gives its root; 0 when it names none.
// Bad data fails naming the template's file and the place.
float TemplateRotation(Engine& engine, const ObjectTemplate& tmpl);

// A copy from the engine's pool, or a new copy at once woken and enabled, at `position` with
// the template's own rotation.
GameObject* SpawnAsAuthored(Engine& engine, const ObjectTemplate& tmpl, Vec3 position);
GameObject* InstantiateAsAuthored(Engine& engine, const ObjectTemplate& tmpl, Vec3 position);

// The template's object as every copy of it starts, detached and never run:
//   ReadTemplate(engine, *tmpl)->GetComponent<SpriteRenderer>()->sprite
std::unique_ptr<GameObject> ReadTemplate(Engine& engine, const ObjectTemplate& tmpl);

}  // namespace sb
