#pragma once
// A switch: a press flips isOn. Every change of the value, by a press or by SetIsOn, tells
// the onValueChanged listeners the new value (the operations wired in scene data first, then
// those added by code). `graphic` (a check mark, an "on" picture) is shown exactly while the
// toggle is on.
#include <vector>

#include "platform/ui/notice.h"
#include "platform/ui/selectable.h"
#include "platform/ui/widget_calls.h"

namespace sb {

class Toggle : public Selectable {
 public:
  Graphic* graphic = nullptr;
  Notice<bool> onValueChanged;

  static void Fields(FieldList<Toggle>& f) {
    SelectableFields(f);
    f("isOn", &Toggle::m_isOn)("graphic", &Toggle::graphic)("onValueChanged", &Toggle::m_wired);
  }

  bool IsOn() const { return m_isOn; }
  void SetIsOn(bool on);

 protected:
  void Awake() override;
  void OnPress() override { SetIsOn(!m_isOn); }

 private:
  void ShowGraphic();
  bool m_isOn = true;
  std::vector<ValueCall> m_wired;
};

}  // namespace sb
