#pragma once
// A headless engine with drawing, input and the canvas on a screen of a chosen size, for
// tests that load a UI scene, script touches and read widgets and pixels.
#include <string>

#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/ui/canvas_system.h"
#include "render_fixture.h"

namespace testing_support {

class CanvasScene : public RenderScene {
 public:
  explicit CanvasScene(int width = 540, int height = 960);
  sb::Input& input() { return engine().Get<sb::Input>(); }
  sb::CanvasSystem& canvas() { return engine().Get<sb::CanvasSystem>(); }
  // Scripted touches (JSON lines); frames are the engine's, the first being 0.
  void Touches(const std::string& lines);
  template <class T>
  T& Get(const std::string& path) {
    T* component = Find(path).GetComponent<T>();
    if (!component) throw std::runtime_error("no such component on " + path);
    return *component;
  }
};

// One line of scripted touches for one finger.
std::string TouchLine(int frame, sb::Vec2 at, const char* phase, int id = 0);
// A finger down at `from` in `frame`, moved to `to` over `steps` frames and lifted there.
std::string DragLine(int frame, sb::Vec2 from, sb::Vec2 to, int steps = 1);

}  // namespace testing_support
