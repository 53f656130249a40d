/*
 * Runs the frame as a fixed sequence over the world, the timed tasks and the systems, which get
 * each hook in the order they were added. Frame picks between the full sequence and the held one;
 * both share Draw. Quit ends the run, at the latest from the destructor.
 */
#include "platform/engine/engine.h"

#include "platform/scene/object_template.h"

namespace sb {

Engine::Engine(std::filesystem::path assetsRoot) : m_resources(std::move(assetsRoot)) {
  RegisterTemplateLoader(m_resources);
  m_scenes.SetOnUnloaded([this] { NotifySceneUnloaded(); });
}

Engine::~Engine() { Quit(); }

KeyValueStore& Engine::store() {
  if (!m_store) throw std::logic_error("the key-value store is not open");
  return *m_store;
}

std::filesystem::path Engine::DataFolder() const {
  // A set folder wins; with neither folder nor store the result is empty.
  if (!m_dataFolder.empty() || !m_store) return m_dataFolder;
  return std::filesystem::absolute(m_store->Path()).parent_path();
}

void Engine::Frame(double realDelta) {
  if (m_held) return HeldFrame(realDelta);
  // One commit for the frame's saves: a finish's progress and its stars, written by two
  // listeners of one event, are never split by a kill.
  KeyValueStore::Batch saves(m_store.get());
  m_time.BeginFrame(realDelta);
  for (auto& s : m_systems) s->FrameStart();
  m_world.RunStarts();
  // Runs zero or more times a frame, depending on the time built up.
  while (m_time.TakeFixedStep()) {
    m_time.SetInFixedStep(true);
    m_world.RunFixedUpdate();
    for (auto& s : m_systems) s->AfterFixedUpdate();
    m_time.SetInFixedStep(false);
  }
  // Again, for whatever the fixed steps created, ahead of its first update.
  m_world.RunStarts();
  m_world.RunUpdate();
  m_tasks.ResumeDue();
  for (auto& s : m_systems) s->AfterTasks();
  m_world.RunLateUpdate();
  Draw();
  m_world.FlushDestroyed();
  m_scenes.ApplyPendingLoad();
  for (auto& s : m_systems) s->FrameEnd();
}

// Applies no pending scene load; that waits for the next full frame.
void Engine::HeldFrame(double realDelta) {
  m_time.BeginHeldFrame(realDelta);
  for (auto& s : m_systems) s->FrameStart();
  Draw();
  m_world.FlushDestroyed();
  for (auto& s : m_systems) s->FrameEnd();
}

void Engine::Draw() {
  if (!m_drawing) return;
  // Separate loops, so every system's poses are set before any draws and undone only after all
  // have drawn.
  for (auto& s : m_systems) s->BeforeDraw();
  for (auto& s : m_systems) s->Draw();
  for (auto& s : m_systems) s->AfterDraw();
}

void Engine::NotifySceneUnloaded() {
  for (auto& s : m_systems) s->SceneUnloaded();
}

void Engine::Quit() {
  if (m_quitting) return;
  // Set before the teardown, so Singleton yields null to components being destroyed and a nested
  // Quit returns at once.
  m_quitting = true;
  // Destroyed before saving, so store writes made during teardown are included.
  m_world.DestroyAll();
  if (m_store) m_store->Save();
}

}  // namespace sb
