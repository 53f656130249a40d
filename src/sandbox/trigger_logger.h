#pragma once
// Sandbox component: logs and broadcasts every entry into its trigger area.
#include "platform/scene/component_registry.h"

namespace sandbox {

class TriggerLogger : public sb::Component {
 public:
  int Entries() const { return m_entries; }
  void OnTriggerEnter2D(sb::Collider2D& other) override;

 private:
  int m_entries = 0;
};

}  // namespace sandbox
