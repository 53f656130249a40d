/*
 * Creates the input system and connects it to the window's events, an optional touch script and an
 * optional recorder.
 */
#include "platform/input/input_setup.h"

#include "platform/engine/engine.h"
#include "platform/core/launch_options.h"
#include "platform/input/input.h"
#include "platform/input/touch_recorder.h"
#include "platform/window/window_system.h"

namespace sb {

namespace {
// The window's size by default; what the screen is while nothing draws (lean test engines).
constexpr std::pair<int, int> kDefaultScreen{540, 960};
}  // namespace

void AddInputSystem(Engine& engine, const LaunchOptions& options) {
  Input& input = engine.AddSystem(std::make_unique<Input>(engine, options.size.value_or(kDefaultScreen)));
  // The window is looked up once, here, so one added later would not be heard.
  if (WindowSystem* window = engine.TryGet<WindowSystem>())
    window->AddEventListener([&input](const SDL_Event& event) { input.HandleEvent(event); });
  if (!options.input.empty()) {
    const auto [width, height] = options.size.value_or(kDefaultScreen);
    input.UseScript(TouchScript::Load(options.input, {static_cast<float>(width), static_cast<float>(height)}));
  }
  if (!options.record.empty()) {
    // Shared because std::function needs a copyable callable and the recorder's file stream cannot
    // be copied; the listener keeps it alive.
    auto recorder = std::make_shared<TouchRecorder>(options.record, options.size.value_or(kDefaultScreen), engine.log());
    input.AddFrameListener([&engine, &input, recorder] { recorder->Record(engine.time().FrameIndex(), input); });
  }
}

}  // namespace sb
