#pragma once
// Test-scene component: loads a scene after some game time, to show that a fresh scene
// starts with none of the old scene's handlers.
#include <string>

#include "platform/scene/component_registry.h"

namespace sandbox {

class SceneSwitch : public sb::Component {
 public:
  float after = 3;
  std::string scene;

  static void Fields(sb::FieldList<SceneSwitch>& f) {
    f("after", &SceneSwitch::after)("scene", &SceneSwitch::scene);
  }

 protected:
  void Start() override;

 private:
  sb::Task Load();
};

}  // namespace sandbox
