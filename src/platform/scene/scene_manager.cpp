/*
 * Keeps the list of scenes in the build and swaps the running scene for another. A request by name
 * is only recorded; ApplyPendingLoad later carries it out through LoadSceneNow, which picks a
 * loader by file extension and gets back detached roots. Both the load and the reload end in
 * Replace, which expects a scene that is already disabled. They differ in order: a load disables
 * the old scene before building, a reload builds first.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/scene/json_text.h"
#include "platform/scene/scene_builder.h"

namespace sb {

namespace fs = std::filesystem;

namespace {
bool SameName(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads b for the full length of a. The casts
  // matter because std::tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::vector<std::unique_ptr<GameObject>> LoadJsonScene(World& world, const fs::path& file) {
  SceneBuilder builder(world, file.string());
  return builder.BuildScene(ParseJsonFile(file, file.string()));
}

SceneManager::SceneManager(World& world) : m_world(world) {
  SetLoader(".json", [&world](Engine&, const SceneEntry& entry) {
    return LoadJsonScene(world, world.services().resources.AssetsRoot() / entry.file);
  });
}

void SceneManager::SetLoader(std::string extension, Loader loader) {
  m_loaders.emplace_back(std::move(extension), std::move(loader));
}

void SceneManager::LoadBuildList(const fs::path& file) {
  Json doc = ParseJsonFile(file, file.string());
  auto fail = [&](const std::string& place, const std::string& msg) { throw DataError(file.string(), place, msg); };
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    fail("/scenes", "expected a list \"scenes\" of {\"name\", \"file\"}");
  const Json& scenes = doc["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    const std::string ptr = "/scenes/" + std::to_string(i);
    const Json& s = scenes[i];
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
        !s["file"].is_string())
      fail(ptr, "expected {\"name\": ..., \"file\": ...}");
    std::string name = s["name"].get<std::string>();
    // The lookup ignores letter case, so "Menu" after "menu" counts as a duplicate, as does a name
    // added earlier through AddScene.
    if (IsInBuild(name)) fail(ptr + "/name", "the scene \"" + name + "\" is listed twice");
    AddScene(SceneEntry{name, s["file"].get<std::string>()});
  }
}

void SceneManager::AddScene(SceneEntry entry) { m_entries.push_back(std::move(entry)); }

const SceneEntry* SceneManager::FindEntry(std::string_view name) const {
  for (auto& e : m_entries)
    if (SameName(e.name, name)) return &e;
  return nullptr;
}

bool SceneManager::IsInBuild(std::string_view name) const { return FindEntry(name) != nullptr; }

void SceneManager::LoadScene(std::string_view name) {
  const SceneEntry* entry = FindEntry(name);
  if (!entry) {
    m_world.services().log.Error("scene \"" + std::string(name) + "\" is not in the build list");
    return;
  }
  // Keeps the list's spelling, not the caller's. A second request before the load is applied
  // replaces the first.
  m_pending = entry->name;
}

void SceneManager::ApplyPendingLoad() {
  if (!m_pending) return;
  std::string name = *m_pending;
  // Cleared before loading, so a load that throws is not tried again and a request made while the
  // new scene wakes is kept for the next call.
  m_pending.reset();
  LoadSceneNow(name);
}

const SceneManager::Loader& SceneManager::LoaderFor(const SceneEntry& entry) const {
  const std::string ext = entry.file.extension().string();
  // The match is exact and includes the dot: "maps/a.json" looks for ".json".
  auto loader = std::find_if(m_loaders.begin(), m_loaders.end(), [&](auto& l) { return l.first == ext; });
  if (loader == m_loaders.end())
    throw DataError(entry.file.string(), "", "no loader for scene files of type \"" + ext + "\"");
  return loader->second;
}

void SceneManager::LoadSceneNow(std::string_view name) {
  const SceneEntry* entry = FindEntry(name);
  if (!entry) throw DataError("build.json", "", "no scene \"" + std::string(name) + "\" in the build list");
  // Found before anything is disabled, so an unknown extension throws with the running scene
  // untouched.
  const Loader& loader = LoaderFor(*entry);
  m_world.DisableScene();
  Replace(*entry, loader(m_world.engine(), *entry));
}

void SceneManager::ReloadActiveScene() {
  const SceneEntry* entry = FindEntry(m_active);
  if (!entry) throw DataError("build.json", "", "no scene is running to reload");
  // Any throw from the build happens here, before the running scene is touched.
  auto roots = LoaderFor(*entry)(m_world.engine(), *entry);
  m_world.DisableScene();
  Replace(*entry, std::move(roots));
}

void SceneManager::Replace(const SceneEntry& entry, std::vector<std::unique_ptr<GameObject>> roots) {
  m_world.DestroyScene();
  if (m_onUnloaded) m_onUnloaded();
  // Set before the callback and the adoption, so code that runs as the new scene wakes already
  // sees its name.
  m_active = entry.name;
  if (m_onLoaded) m_onLoaded(m_active);
  m_world.AdoptScene(std::move(roots));
}

}  // namespace sb
