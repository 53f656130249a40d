/*
 * Copies an assets folder into a temporary directory, starts a headless engine on the copy, and
 * reduces loaded objects to JSON values that can be compared with ==. Maps are written to the
 * copy's levels folder and must be registered as scenes before LoadLevel can build them; WriteMap
 * does both. Describe walks the object tree and hands each component to the helpers above it,
 * which round numbers and replace pointers with paths, since addresses differ between two loads.
 */
#include "tilemap_fixture.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "game/setup/game_setup.h"
#include "platform/core/launch_options.h"
#include "platform/app/platform_systems.h"
#include "platform/physics/add_physics_system.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/render/render_setup.h"
#include "platform/store/key_value_store.h"
#include "platform/tilemap/tiled_map.h"
#include "platform/tilemap/tilemap_renderer.h"
#include "platform/tilemap/tilemap_support.h"
#include "support/test_engine.h"

namespace testing_support {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
// The tests folder is taken as a sibling of the assets folder: /x/assets gives
// /x/tests/data/tilemap. A trailing slash on the macro would make parent_path() strip only the
// slash.
const fs::path kTestData = fs::path(SLINGBOUND_ASSETS).parent_path() / "tests" / "data" / "tilemap";

// Rounded, so that float noise of different but equal computations does not count.
double Round(double v) { return std::round(v * 10000) / 10000 + 0.0; }
Json Vector(sb::Vec2 v) { return {Round(v.x), Round(v.y)}; }
Json Vector(sb::Vec3 v) { return {Round(v.x), Round(v.y), Round(v.z)}; }
Json Points(const std::vector<sb::Vec2>& points) {
  // Starting from an array makes an empty list come out as [] rather than null.
  Json out = Json::array();
  for (sb::Vec2 p : points) out.push_back(Vector(p));
  return out;
}
Json Colour(sb::Color c) { return {Round(c.r), Round(c.g), Round(c.b), Round(c.a)}; }

// Quads stay nested in their chunks and in order, so the same tiles split into chunks differently
// compare as unequal.
Json DescribeTiles(const sb::TilemapRenderer& r) {
  Json chunks = Json::array();
  for (const sb::TileChunk& chunk : r.Chunks()) {
    Json quads = Json::array();
    for (const sb::TileQuad& q : chunk.quads)
      quads.push_back({Points({q.corners.begin(), q.corners.end()}), Points({q.uv.begin(), q.uv.end()})});
    chunks.push_back(quads);
  }
  return {{"sortingOrder", r.sortingOrder}, {"enabled", r.enabled()}, {"color", Colour(r.color)}, {"chunks", chunks}};
}

Json DescribeProbe(const Probe& p) {
  Json chain = Json::array();
  // A null link becomes "" instead of being skipped, so the later links keep their positions.
  for (const Probe* link : p.chain) chain.push_back(link ? link->gameObject().Path() : "");
  return {{"chain", chain}, {"speed", Round(p.speed)}, {"count", p.count}, {"flag", p.flag}, {"label", p.label},
          {"tint", Colour(p.tint)}, {"points", Points(p.points)}, {"mood", sb::EnumName(p.mood)},
          {"target", p.target ? p.target->Path() : ""},
          {"partner", p.partner ? p.partner->gameObject().Path() : ""},
          {"spawn", p.spawn ? fs::path(p.spawn->file).filename().string() : ""}};
}

// The casts are independent tests, not a chain of alternatives; a component that matches none is
// still recorded by its type name.
Json DescribeComponent(const sb::Component& c) {
  Json j{{"type", c.TypeName()}};
  if (auto* r = dynamic_cast<const sb::TilemapRenderer*>(&c)) j["tiles"] = DescribeTiles(*r);
  if (auto* e = dynamic_cast<const sb::EdgeCollider2D*>(&c))
    j["chain"] = {{"points", Points(e->points)},
                  {"loop", e->loop},
                  {"oneSided", e->oneSided},
                  {"friction", Round(e->friction)}};
  if (auto* p = dynamic_cast<const sb::PolygonCollider2D*>(&c)) j["polygon"] = Points(p->points);
  if (auto* m = dynamic_cast<const sb::TiledMap*>(&c))
    j["map"] = {m->widthInPixels, m->heightInPixels, Round(m->exportScale)};
  if (auto* p = dynamic_cast<const Probe*>(&c)) j["probe"] = DescribeProbe(*p);
  return j;
}
}  // namespace

// m_assets is set in the body because it is declared before m_temp, so an initializer for it would
// run while m_temp is still unconstructed.
MapEngine::MapEngine(Assets assets) : m_temp(FreshTempDir("tilemap")) {
  m_assets = m_temp / "assets";
  fs::copy(assets == Assets::PROJECT ? fs::path(SLINGBOUND_ASSETS) : kTestData, m_assets, fs::copy_options::recursive);
  m_engine = std::make_unique<sb::Engine>(m_assets);
  m_engine->log().SetEcho(false);
  m_engine->log().SetCapture(true);
  sb::LaunchOptions headless;
  headless.headless = true;
  if (assets == Assets::PROJECT) {
    // The store's file lies in the temporary directory, so each engine starts with its own and the
    // destructor deletes it.
    m_engine->SetStore(std::make_unique<sb::KeyValueStore>((m_temp / "prefs.db").string(), m_engine->log()));
    sb::AddPlatformSystems(*m_engine, headless);
    sb::InstallGame(*m_engine, game::Setup());
    return;
  }
  headless.size = std::pair{108, 192};
  sb::AddRenderSystem(*m_engine, headless);
  sb::AddPhysicsSystem(*m_engine, headless);
  sb::AddTilemapSupport(*m_engine, headless);
  sb::LevelScenes levels = game::Setup().levels;
  // levels is a local copy, so clearing the name leaves the game's setup unchanged.
  levels.playerSpawner.clear();  // the test maps hold no ball
  sb::AddLevelScenes(*m_engine, levels);
  m_engine->registry().Register<Probe>("Probe");
}

MapEngine::~MapEngine() {
  // The engine goes first, while the directory it works in still exists; left to member
  // destruction, it would outlive the files.
  m_engine.reset();
  std::error_code ec;
  // The error_code overload reports failure without a filesystem exception, which would terminate
  // the program if it left a destructor.
  fs::remove_all(m_temp, ec);
}

sb::GameObject& MapEngine::LoadLevel(const std::string& name) {
  m_engine->scenes().LoadSceneNow(name);
  sb::GameObject* map = m_engine->world().Find("Map");
  if (!map) throw std::runtime_error("the level " + name + " has no Map");
  return *map;
}

void MapEngine::WriteMap(const std::string& name, const Json& map) { WriteMapText(name, map.dump(1)); }

fs::path MapEngine::MapFile(const std::string& name) const { return m_assets / "levels" / (name + ".tmj"); }

void MapEngine::WriteMapText(const std::string& name, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the text is flushed before the
  // scene is added.
  std::ofstream(MapFile(name)) << text;
  AddMap(name);
}

void MapEngine::AddMap(const std::string& name) {
  // The scene's path is relative to the assets root: "Layered" becomes levels/Layered.tmj.
  m_engine->scenes().AddScene(sb::SceneEntry{name, MapFile(name).lexically_relative(m_assets)});
}

Json MapEngine::ReadMap(const std::string& name) const {
  // A missing file surfaces as a parse error from the next line, since the unopened stream yields
  // no input.
  std::ifstream in(MapFile(name));
  return Json::parse(in);
}

void MapEngine::Run(int frames) {
  // The step is fixed rather than measured, so Run(150) always advances by 150 x 0.02 = 3.
  for (int i = 0; i < frames; ++i) m_engine->Frame(0.02);
}

// Transforms are local, so moving a parent changes its own entry and not those of its children.
// The order of components and children counts in a comparison.
Json Describe(const sb::GameObject& object) {
  Json components = Json::array();
  for (const auto& c : object.Components()) components.push_back(DescribeComponent(*c));
  Json children = Json::array();
  for (const auto& child : object.Children()) children.push_back(Describe(*child));
  return {{"name", object.name()},        {"tag", object.tag()},
          {"layer", object.layer()},      {"active", object.activeSelf()},
          {"position", Vector(object.LocalPosition())}, {"rotation", Round(object.LocalRotation())},
          {"scale", Vector(object.LocalScale())},       {"components", components},
          {"children", children}};
}

}  // namespace testing_support
