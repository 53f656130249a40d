/*
 * Gathers pointer and key events between frames and turns them into one fixed view per frame.
 * HandleEvent queues key presses and feeds the pointer tracker. FrameStart then fills the touch
 * list, from the script if one is set, updates the pointer position, publishes the keys and calls
 * the listeners last, so they see the finished frame.
 */
#include "platform/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/input/sdl_pointer_events.h"
#include "platform/window/window_system.h"

namespace sb {

Input::Input(Engine& engine, std::pair<int, int> screenWhenNothingDraws)
    : m_engine(engine), m_screenWhenNothingDraws(screenWhenNothingDraws) {
  m_frame.touches.reserve(10);
  m_keysPending.reserve(8);
  m_keysDown.reserve(8);
}

const Touch& Input::GetTouch(int index) const {
  // With two fingers down, 0 and 1 pass; a negative index must stop here, since the cast below
  // would make it huge.
  if (index < 0 || index >= TouchCount())
    throw std::out_of_range("touch " + std::to_string(index) + " asked for, but " + std::to_string(TouchCount()) +
                            " fingers are down");
  return m_frame.touches[static_cast<size_t>(index)];
}

int Input::ScreenWidth() const {
  const WindowSystem* window = m_engine.TryGet<WindowSystem>();
  return window ? window->Width() : m_screenWhenNothingDraws.first;
}

int Input::ScreenHeight() const {
  const WindowSystem* window = m_engine.TryGet<WindowSystem>();
  return window ? window->Height() : m_screenWhenNothingDraws.second;
}

bool Input::GetKeyDown(const std::string& keyName) const {
  SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
  if (key == SDLK_UNKNOWN) throw std::invalid_argument("no key is named \"" + keyName + "\"");
  return std::find(m_keysDown.begin(), m_keysDown.end(), key) != m_keysDown.end();
}

void Input::UseScript(TouchScript script) { m_script = std::make_unique<TouchPlayback>(std::move(script)); }

void Input::AddFrameListener(std::function<void()> listener) { m_frameListeners.push_back(std::move(listener)); }

void Input::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      // Auto-repeat is skipped, so a held key counts once.
      if (!event.key.repeat) m_keysPending.push_back(event.key.keysym.sym);
      break;
    case SDL_APP_WILLENTERBACKGROUND: m_tracker.CancelAll(); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_tracker.CancelAll();
      break;
    default: HandlePointer(event); break;
  }
}

void Input::HandlePointer(const SDL_Event& event) {
  const WindowSystem* window = m_engine.TryGet<WindowSystem>();
  if (m_script || !window || window->Headless()) return;
  int width = 1, height = 1;
  SDL_GetWindowSize(window->Sdl(), &width, &height);
  if (auto pointer = TranslatePointerEvent(event, {static_cast<float>(width), static_cast<float>(height)})) {
    // The tracker expects screen pixels from the bottom-left, while the translated event is in
    // window points from the top-left.
    pointer->position = window->WindowToScreen(pointer->position);
    m_tracker.Apply(*pointer);
  }
}

void Input::FrameStart() {
  if (m_script)
    m_script->Play(m_engine.time().FrameIndex(), m_frame);
  else
    m_tracker.BuildFrame(m_frame);
  FollowPrimaryPointer();
  // The swap publishes the presses gathered since the last frame and reuses both buffers; without
  // the clear, the old keys would show again next frame.
  m_keysDown.swap(m_keysPending);
  m_keysPending.clear();
  for (auto& listener : m_frameListeners) listener();
}

void Input::FollowPrimaryPointer() {
  // Without finger 0 in the list the last position stays.
  for (const Touch& t : m_frame.touches)
    if (t.fingerId == 0) m_pointerPosition = t.position;
}

}  // namespace sb
