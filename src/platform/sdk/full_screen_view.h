#pragma once
// A full-screen screen of a service (an ad card, the game service's lists) built from an
// object template onto a canvas above the game's. While it is open the game is held and its
// sound paused, as a phone app stands still under a full-screen ad; closing it (or
// destroying the view) gives the game back. Its owner ticks it once a frame.
#include <string>

#include "platform/core/type_name.h"
#include "platform/scene/data_error.h"
#include "platform/scene/game_object.h"

namespace sb {

class Engine;
class SdkServices;

class FullScreenView {
 public:
  // Throws DataError naming the template when it cannot be built.
  FullScreenView(Engine& engine, SdkServices& services, const std::string& templatePath);
  ~FullScreenView();
  FullScreenView(const FullScreenView&) = delete;
  FullScreenView& operator=(const FullScreenView&) = delete;

  GameObject& Root() const { return *m_root; }
  // One frame of the screen's own widgets (a button's pressed and enabled tints), which the
  // held game's frames do not run: the screen lives on real time.
  void Tick() const;
  // The device's back key (Escape on a desktop) went down this frame.
  bool BackKeyPressed() const;
  GameObject& Child(const std::string& path) const;
  // The component of type T on the child at `path`; throws DataError when either is missing.
  template <class T>
  T& Widget(const std::string& path) const {
    if (T* widget = Child(path).GetComponent<T>()) return *widget;
    throw DataError(m_templatePath, path, "has no " + ReadableTypeName(typeid(T)));
  }

 private:
  Engine& m_engine;
  SdkServices& m_services;
  std::string m_templatePath;
  GameObject* m_root = nullptr;
  uint64_t m_rootId = 0;
};

}  // namespace sb
