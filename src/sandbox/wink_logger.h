#pragma once
// Sandbox component: the operation its animator's event calls once per pass of the clip.
#include "platform/scene/component_registry.h"

namespace sandbox {

class WinkLogger : public sb::Component {
 public:
  void Wink();
  int Winks() const { return m_winks; }

 private:
  int m_winks = 0;
};

}  // namespace sandbox
