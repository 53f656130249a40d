#pragma once
// Engines for the map importer's tests: drawing, physics and level maps on a fresh copy of
// tests/data/tilemap (whose templates carry the Probe component), or on a copy of the
// project's own assets. Describe() turns a built map into JSON, so that two imports compare as a whole.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/scene/object_template.h"

namespace testing_support {

enum class Mood { CALM, ANGRY };

}  // namespace testing_support

template <>
struct sb::EnumNames<testing_support::Mood> {
  static constexpr std::pair<const char*, testing_support::Mood> values[] = {
      {"CALM", testing_support::Mood::CALM}, {"ANGRY", testing_support::Mood::ANGRY}};
};

namespace testing_support {

// A field of every kind a map property can set.
class Probe : public sb::Component {
 public:
  float speed = 0;
  int count = 0;
  bool flag = false;
  std::string label;
  sb::Color tint;
  std::vector<sb::Vec2> points;
  Mood mood = Mood::CALM;
  sb::GameObject* target = nullptr;
  Probe* partner = nullptr;
  std::shared_ptr<const sb::ObjectTemplate> spawn;
  std::vector<Probe*> chain;
  // What the object held when it woke: game components look their children and
  // references up then.
  std::vector<std::string> childrenAtAwake;
  bool partnerAtAwake = false;

  static void Fields(sb::FieldList<Probe>& f) {
    f("speed", &Probe::speed)("count", &Probe::count)("flag", &Probe::flag)("label", &Probe::label)(
        "tint", &Probe::tint)("points", &Probe::points)("mood", &Probe::mood)("target", &Probe::target)(
        "partner", &Probe::partner)("spawn", &Probe::spawn)("chain", &Probe::chain);
  }

 protected:
  void Awake() override {
    for (const auto& child : gameObject().Children()) childrenAtAwake.push_back(child->name());
    partnerAtAwake = partner != nullptr;
  }
};

// Whose files a MapEngine runs on: always a fresh copy, which a test may add maps to.
enum class Assets {
  TEST_DATA,  // tests/data/tilemap, whose templates carry the Probe
  PROJECT,    // the game's own assets, with every facility and the game's components
};

class MapEngine {
 public:
  explicit MapEngine(Assets assets = Assets::TEST_DATA);
  ~MapEngine();
  MapEngine(const MapEngine&) = delete;
  MapEngine& operator=(const MapEngine&) = delete;

  sb::Engine& engine() { return *m_engine; }
  const std::filesystem::path& assets() const { return m_assets; }
  // Loads the level scene NAME and returns its map object.
  sb::GameObject& LoadLevel(const std::string& name);
  std::filesystem::path MapFile(const std::string& name) const;
  // Writes levels/NAME.tmj and adds its scene.
  void WriteMap(const std::string& name, const nlohmann::json& map);
  void WriteMapText(const std::string& name, const std::string& text);
  // Adds the scene of a map written by other means.
  void AddMap(const std::string& name);
  nlohmann::json ReadMap(const std::string& name) const;
  void Run(int frames);

 private:
  std::filesystem::path m_assets;
  std::filesystem::path m_temp;
  std::unique_ptr<sb::Engine> m_engine;
};

// Names, transforms, tags, layers, and what each component holds that an import sets.
nlohmann::json Describe(const sb::GameObject& object);

}  // namespace testing_support
