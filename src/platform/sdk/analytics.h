#pragma once
// The analytics service as the game uses it: custom events by name, without parameters,
// queued by the service and sent in batches; Flush sends what is queued at once.
#include <string>

namespace sb {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void CustomEvent(const std::string& name) = 0;
  virtual void Flush() = 0;
};

}  // namespace sb
