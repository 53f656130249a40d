#pragma once
// Sandbox component: shows on the text of its object how many balls were dropped and how
// many entered the trigger area.
#include "platform/scene/component_registry.h"

namespace sb {
class Text;
}

namespace sandbox {

class BallDropper;
class TriggerLogger;

class CountDisplay : public sb::Component {
 public:
  BallDropper* dropper = nullptr;
  TriggerLogger* trigger = nullptr;

  static void Fields(sb::FieldList<CountDisplay>& f) {
    f("dropper", &CountDisplay::dropper)("trigger", &CountDisplay::trigger);
  }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  sb::Text* m_text = nullptr;
  int m_shownDrops = -1;
  int m_shownEntries = -1;
};

}  // namespace sandbox
