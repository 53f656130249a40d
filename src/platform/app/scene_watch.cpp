/*
 * Polls the files behind the running scene and rebuilds it when one changes. Follow records a
 * stamp for each file, ChangedFiles compares against the stamps, and Reload rebuilds and then
 * follows again. PollWhenDue returns true only after a successful rebuild, so the caller can leave
 * that time out of the game's.
 */
#include "platform/app/scene_watch.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace sb {

namespace fs = std::filesystem;

namespace {
constexpr auto kPollPeriod = std::chrono::milliseconds(250);
}  // namespace

SceneWatch::SceneWatch(Engine& engine, LevelScenes levels)
    : m_engine(engine), m_levels(std::move(levels)), m_nextPoll(std::chrono::steady_clock::now() + kPollPeriod) {
  Follow(m_engine.scenes().ActiveSceneName());
}

bool SceneWatch::PollWhenDue() {
  const auto now = std::chrono::steady_clock::now();
  if (now < m_nextPoll) return false;
  m_nextPoll = now + kPollPeriod;
  return Poll();
}

bool SceneWatch::Poll() {
  // An open ad or service screen holds the game; the level waits for it to close.
  if (m_engine.Held()) return false;
  const std::string& active = m_engine.scenes().ActiveSceneName();
  // A scene change only sets new stamps; edits are looked for from the next poll on.
  if (active != m_scene) {
    Follow(active);
    return false;
  }
  const std::vector<fs::path> changed = ChangedFiles();
  return !changed.empty() && Reload(changed);
}

SceneWatch::Stamp SceneWatch::StampOf(const fs::path& file) {
  std::error_code ec;
  Stamp stamp;
  stamp.time = fs::last_write_time(file, ec);
  // A missing file gives the default stamp rather than an error, so its later return counts as a
  // change.
  if (ec) return {};
  stamp.size = fs::file_size(file, ec);
  stamp.exists = !ec;
  return stamp;
}

void SceneWatch::Follow(const std::string& scene) {
  m_scene = scene;
  m_sources.clear();
  m_stamps.clear();
  const SceneEntry* entry = m_engine.scenes().FindEntry(scene);
  if (!entry) return;
  try {
    m_sources = SceneSourceFiles(m_engine, m_levels, *entry);
  } catch (const std::exception&) {
    m_sources = {m_engine.resources().AssetsRoot() / entry->file};  // read again once it changes
  }
  for (const fs::path& file : WatchedFiles()) m_stamps[file] = StampOf(file);
}

std::vector<fs::path> SceneWatch::WatchedFiles() const {
  std::vector<fs::path> files = m_engine.resources().CachedFiles();
  files.insert(files.end(), m_sources.begin(), m_sources.end());
  // unique() only drops neighbours, hence the sort; a file can be both cached and a scene source.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

// Files read since the last look (a template a spawner loaded) are watched from now on.
std::vector<fs::path> SceneWatch::ChangedFiles() {
  std::vector<fs::path> changed;
  for (const fs::path& file : WatchedFiles()) {
    const Stamp now = StampOf(file);
    auto [known, added] = m_stamps.try_emplace(file, now);
    if (added || known->second == now) continue;
    // Stored before the reload is tried, so a file that breaks the scene is reported once, not at
    // each poll until it is saved again.
    known->second = now;
    if (now.exists) changed.push_back(file);  // a file gone for a moment is one being saved
  }
  return changed;
}

bool SceneWatch::Reload(const std::vector<fs::path>& changed) {
  Resources& resources = m_engine.resources();
  Time& time = m_engine.time();
  const float timeScale = time.TimeScale();
  // Forgotten files are read anew by the reload; the old cache entries are kept so that a failure
  // can put them back.
  Resources::Cache before = resources.Forget(changed);
  try {
    time.SetTimeScale(1);  // a fresh start, even from the pause panel
    m_engine.scenes().ReloadActiveScene();
  } catch (const std::exception& e) {
    resources.Restore(std::move(before));
    time.SetTimeScale(timeScale);
    m_engine.log().Error(std::string(e.what()) + " (--watch: " + m_scene + " goes on as it was)");
    return false;
  }
  m_engine.log().Line("--watch: " + m_scene + " built again: " + changed.front().string() + " changed");
  // The rebuilt scene may draw on other files, so the list is made again.
  Follow(m_scene);
  return true;
}

}  // namespace sb
