#pragma once
// A star pickup: the ball touching it plays an effect and a sound, reports the star with
// "TakeStar" and hides it.
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/fields.h"
#include "platform/scene/object_template.h"

namespace game {

class StarScript : public sb::Component {
 public:
  std::shared_ptr<const sb::ObjectTemplate> m_particle_system;  // effect where it is taken; none for none

  static void Fields(sb::FieldList<StarScript>& f) { f("m_particle_system", &StarScript::m_particle_system); }

  void DestroyStar();
  // How the trace names the star: its path and its place, which tells apart stars of one name.
  nlohmann::json TraceName() const;
  void OnTriggerEnter2D(sb::Collider2D& other) override;
};

}  // namespace game
