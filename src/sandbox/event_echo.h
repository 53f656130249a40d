#pragma once
// Test-scene component: answers every broadcast of one event with another, from inside the
// handler, so nested delivery shows in the trace. Registers while enabled, as game
// components do.
#include <string>

#include "platform/scene/component_registry.h"

namespace sandbox {

class EventEcho : public sb::Component {
 public:
  std::string listen = "Tick";
  std::string reply = "Echo";

  static void Fields(sb::FieldList<EventEcho>& f) { f("listen", &EventEcho::listen)("reply", &EventEcho::reply); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Heard(int count);
  int m_heard = 0;
};

}  // namespace sandbox
