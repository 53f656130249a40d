#pragma once
// A button: a press tells every onClick listener.
#include "platform/ui/notice.h"
#include "platform/ui/selectable.h"

namespace sb {

class Button : public Selectable {
 public:
  Notice<> onClick;

  static void Fields(FieldList<Button>& f) { SelectableFields(f); }

 protected:
  void OnPress() override { onClick.Invoke(); }
};

}  // namespace sb
