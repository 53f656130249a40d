#pragma once
// A button: a press tells every onClick listener, first the operations wired in scene data,
// then those added by code.
#include <vector>

#include "platform/ui/notice.h"
#include "platform/ui/selectable.h"
#include "platform/ui/widget_calls.h"

namespace sb {

class Button : public Selectable {
 public:
  Notice<> onClick;

  static void Fields(FieldList<Button>& f) {
    SelectableFields(f);
    f("onClick", &Button::m_wired);
  }

 protected:
  void OnPress() override;

 private:
  std::vector<PressCall> m_wired;
};

}  // namespace sb
