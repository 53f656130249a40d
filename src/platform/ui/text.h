#pragma once
// A text on the canvas, in a font from assets/fonts/ (the default font when `font` is
// empty), `fontSize` canvas units high, wrapped at word gaps to the rect's width and centred
// in it vertically; each line aligned left, centred or right. Texts let touches through
// unless raycastTarget is set.
#include <string>

#include "platform/scene/enum_names.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_cache.h"

namespace sb {

enum class TextAlignment { Left, Center, Right };

template <>
struct EnumNames<TextAlignment> {
  static constexpr std::pair<const char*, TextAlignment> values[] = {
      {"left", TextAlignment::Left}, {"center", TextAlignment::Center}, {"right", TextAlignment::Right}};
};

class Text : public Graphic {
 public:
  std::string text;
  std::string font;  // path in the assets folder, such as "fonts/Dosis-ExtraBold.otf"
  float fontSize = 40;
  TextAlignment alignment = TextAlignment::Center;

  Text() { raycastTarget = false; }

  static void Fields(FieldList<Text>& f) {
    GraphicFields(f);
    f("text", &Text::text)("font", &Text::font)("fontSize", &Text::fontSize)("alignment", &Text::alignment);
  }

  void Paint(UiPainter& painter) override;

 private:
  TextLayoutSlot m_layout;
};

}  // namespace sb
