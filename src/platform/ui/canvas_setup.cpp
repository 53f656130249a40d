/*
 * Adds the canvas system and the table of wired operations to the engine, then ties each widget
 * type to its name in scene data.
 */
#include "platform/ui/canvas_setup.h"

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/widget_calls.h"

namespace sb {

void AddCanvasSystem(Engine& engine, const LaunchOptions&) {
  // The constructor fetches Input and looks for a RenderSystem just once, so a renderer added
  // later gets no canvas overlay.
  engine.AddSystem(std::make_unique<CanvasSystem>(engine));
  engine.AddSystem(std::make_unique<WidgetCalls>());
  ComponentRegistry& registry = engine.registry();
  registry.Register<Canvas>("Canvas");
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
  registry.Register<Button>("Button");
  registry.Register<Toggle>("Toggle");
}

}  // namespace sb
