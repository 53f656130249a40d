#pragma once
// Sandbox component: keeps the line renderer on its object stretched from the object to
// another one, such as a lamp's cord to the lamp; shows a map's object references at work.
#include "platform/scene/component_registry.h"

namespace sb {
class LineRenderer;
}

namespace sandbox {

class Tether : public sb::Component {
 public:
  sb::GameObject* target = nullptr;

  static void Fields(sb::FieldList<Tether>& f) { f("target", &Tether::target); }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  sb::LineRenderer* m_line = nullptr;
};

}  // namespace sandbox
