#pragma once
// Base of the widgets that take presses (buttons, toggles). A press is a touch that goes
// down on the widget and comes up on it again: the widget must be the one that receives the
// touch (the topmost under the finger, Graphic::raycastTarget) at both ends. Going down on
// it and coming up elsewhere does nothing; a widget that is not interactable never presses.
// Its state shows as a tint of its target graphic: normal, pressed (while the finger that
// went down on it is over it) or disabled.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"
#include "platform/ui/graphic.h"

namespace sb {

class Selectable : public Component {
 public:
  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // when not set, a graphic on the widget's own object
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  template <class C>
  static void SelectableFields(FieldList<C>& f) {
    f("interactable", &Selectable::interactable)("targetGraphic", &Selectable::targetGraphic)(
        "normalColor", &Selectable::normalColor)("pressedColor", &Selectable::pressedColor)(
        "disabledColor", &Selectable::disabledColor);
  }

  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

 protected:
  virtual void OnPress() = 0;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  friend class TouchRouter;
  void ShowState();
  bool m_held = false;
};

}  // namespace sb
