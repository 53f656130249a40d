#pragma once
// Scenes by name from the build list (assets/build.json). Names match without regard to
// letter case; a load happens at the end of the frame that asked for it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

class Engine;
class GameObject;
class World;

struct SceneEntry {
  std::string name;
  std::filesystem::path file;  // relative to the assets folder
};

class SceneManager {
 public:
  // Builds a scene's detached roots from its file; throws DataError on bad data.
  using Loader = std::function<std::vector<std::unique_ptr<GameObject>>(Engine&, const SceneEntry&)>;

  explicit SceneManager(World& world);

  // Reads the build list; throws DataError naming the file and place.
  void LoadBuildList(const std::filesystem::path& file);
  void AddScene(SceneEntry entry);
  // Scene files are read by the loader of their extension (".json" is built in).
  void SetLoader(std::string extension, Loader loader);
  const std::vector<SceneEntry>& Entries() const { return m_entries; }
  bool IsInBuild(std::string_view name) const;
  const SceneEntry* FindEntry(std::string_view name) const;

  const std::string& ActiveSceneName() const { return m_active; }
  // Asks for a load at the end of this frame; a name not in the build is logged and ignored.
  void LoadScene(std::string_view name);
  bool HasPendingLoad() const { return m_pending.has_value(); }
  // Loads at once: the old scene is disabled, the new one built, the old one destroyed, the
  // new one woken. Throws DataError when the new scene's data is bad.
  void LoadSceneNow(std::string_view name);
  void ApplyPendingLoad();
  // Builds the active scene again from its files while the running one goes on; only a
  // complete build replaces it, as a fresh load. Throws DataError, the running scene left as
  // it was, when the data is bad.
  void ReloadActiveScene();
  void SetOnLoaded(std::function<void(const std::string&)> onLoaded) { m_onLoaded = std::move(onLoaded); }
  // Called once the old scene is destroyed and before the new one wakes.
  void SetOnUnloaded(std::function<void()> onUnloaded) { m_onUnloaded = std::move(onUnloaded); }

 private:
  const Loader& LoaderFor(const SceneEntry& entry) const;
  // The old scene, disabled already, is destroyed and the new one woken in its place.
  void Replace(const SceneEntry& entry, std::vector<std::unique_ptr<GameObject>> roots);

  World& m_world;
  std::vector<SceneEntry> m_entries;
  std::vector<std::pair<std::string, Loader>> m_loaders;
  std::string m_active;
  std::optional<std::string> m_pending;
  std::function<void(const std::string&)> m_onLoaded;
  std::function<void()> m_onUnloaded;
};

std::vector<std::unique_ptr<GameObject>> LoadJsonScene(World& world, const std::filesystem::path& file);

}  // namespace sb
