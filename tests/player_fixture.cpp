/*
 * Builds the test room as scene JSON, loads it into a headless engine and turns drags given in
 * units into touch scripts in screen pixels. A layout supplies the static colliders and the ball
 * template is added after them; from then on tests act through Touch, Drag and Run. The accessors
 * look objects up by name on each call, so the names given here must match. A state that tests
 * should not meet, such as marks that disagree, throws instead of returning a guess.
 */
#include "player_fixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/input/input.h"
#include "platform/input/touch_script.h"
#include "platform/render/sprite_renderer.h"

namespace player_test {

namespace {

// 20 and 40 units of drag from the screen's corner: whole numbers, so that drags are exact.
constexpr sb::Vec2 kScreenMiddle{270, 540};

// A collider without a Rigidbody2D, placed by its centre and full size: a floor centred at y =
// -0.5 with height 1 has its top at 0.
json Block(const std::string& name, sb::Vec2 center, sb::Vec2 size) {
  return {{"name", name},
          {"position", {center.x, center.y}},
          {"components", {{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}}}}};
}

// A smooth line through `points`, of the colliders' default friction unless given one.
json Line(const std::string& name, const json& points, std::optional<float> friction = std::nullopt) {
  json line = {{"type", "EdgeCollider2D"}, {"points", points}};
  if (friction) line["friction"] = *friction;
  return {{"name", name}, {"components", {line}}};
}

json Blocks(Layout layout) {
  switch (layout) {
    case Layout::Room:
      return {Block("Floor", {0, -0.5f}, {60, 1}), Block("Wall", {10.5f, 10}, {1, 20}),
              Block("Ceiling", {-15, 6.5f}, {6, 1})};
    case Layout::LongFloor:
      return {Block("Floor", {0, -0.5f}, {600, 1})};
    case Layout::Pillar:
      // At 0.4 wide the pillar is much narrower than the ball, whose diameter is 3, so a ball that
      // leaves it has nothing beside it to hit.
      return {Block("Floor", {0, -50}, {0.4f, 100})};
    case Layout::Ramp: {
      // Height of the ramp's upper end: 20 units across at 30 degrees give 20 * tan(30) = 11.55.
      const float top = (kRampFootX - kRampTopX) * std::tan(kRampDegrees * std::numbers::pi_v<float> / 180);
      // From the top of the left wall down to the ramp's upper end, then down the slope to the
      // foot. It is one collider, so the wall has the ramp's friction too.
      const json ramp = {{kRampTopX, top + 20}, {kRampTopX, top}, {kRampFootX, 0}};
      // The floor line starts below the ramp's upper end and not at its foot, so it has no loose
      // end where the ball rolls off the slope.
      const json floor = {{kRampTopX, 0}, {kRampWallX, 0}, {kRampWallX, 20}};
      return {Line("Ramp", ramp, RampFriction()), Line("Floor", floor)};
    }
  }
  // Reached only by a value outside the enumerators, as each of them returns above.
  throw std::logic_error("unknown layout");
}

}  // namespace

// Returns the friction of the first tile that has both a name beginning with "ramp_" and a
// friction. The file is read again on each call, so the ramp follows the level data without a copy
// of the number here.
float RampFriction() {
  std::ifstream in(std::filesystem::path(SLINGBOUND_ASSETS) / "levels" / "tilesets" / "terrain.tsj");
  const json tileset = json::parse(in);
  for (const json& tile : tileset["tiles"]) {
    std::optional<float> friction;
    bool ramp = false;
    // The properties may come in either order, so both are gathered before the tile is judged. A
    // tile without properties yields an empty list and is passed over.
    for (const json& p : tile.value("properties", json::array())) {
      if (p["name"] == "friction") friction = p["value"].get<float>();
      if (p["name"] == "name") ramp = p["value"].get<std::string>().starts_with("ramp_");
    }
    if (ramp && friction) return *friction;
  }
  throw std::runtime_error("the tileset has no ramp tile with a friction");
}

// Six units to the right are 6 * 13.5 = 81 pixels, so (6, 0) becomes (351, 540).
sb::Vec2 ScreenPoint(sb::Vec2 units) { return kScreenMiddle + units * kPixelsPerDragUnit; }

json Finger(int id, sb::Vec2 units, const char* phase) {
  const sb::Vec2 at = ScreenPoint(units);
  return {{"id", id}, {"x", at.x}, {"y", at.y}, {"phase", phase}};
}

json FingersLine(int64_t frame, const std::vector<json>& touches) { return {{"frame", frame}, {"touches", touches}}; }

json FingerLine(int64_t frame, int id, sb::Vec2 units, const char* phase) {
  return FingersLine(frame, {Finger(id, units, phase)});
}

BallRoom::BallRoom(sb::Vec2 ballAt, json ballOverrides, Layout layout) {
  json ball = {{"template", "Prefabs/Player/PlayerBall_v3"}, {"name", "Ball"}, {"position", {ballAt.x, ballAt.y}}};
  // The key is left out when there is nothing to override, so the template is used as it stands.
  if (!ballOverrides.empty()) ball["overrides"] = ballOverrides;
  json objects = Blocks(layout);
  objects.push_back(ball);
  m_test.LoadSceneJson("BallRoom", json{{"objects", objects}}.dump());
}

void BallRoom::Touch(const std::vector<json>& lines) {
  // Script frames are absolute in the engine, so the offset is fixed at this call: with a frame
  // count of 30, a line for frame 1 plays in frame 31. Frames run between Touch and the checks
  // count against the script.
  const int64_t next = engine().time().FrameCount();
  std::ostringstream script;
  for (json line : lines) {
    line["frame"] = line["frame"].get<int64_t>() + next;
    script << line.dump() << "\n";
  }
  std::istringstream in(script.str());
  engine().Get<sb::Input>().UseScript(sb::TouchScript::Parse(in, "ball-room-touches.jsonl"));
}

void BallRoom::Drag(sb::Vec2 from, sb::Vec2 to, int moves) {
  const sb::Vec2 a = ScreenPoint(from), b = ScreenPoint(to);
  Touch({{{"frame", 0}, {"drag", {{"from", {a.x, a.y}}, {"to", {b.x, b.y}}, {"frames", moves}}}}});
  // One frame to go down, the moving frames and one to lift: four for the default of 2. The launch
  // is then armed but not yet applied.
  Run(moves + 2);
}

// Tests also call this to switch a deactivated ball back on, so the lookup has to find inactive
// objects.
sb::GameObject& BallRoom::Ball() {
  if (sb::GameObject* ball = engine().world().Find("Ball")) return *ball;
  throw std::logic_error("the room has no ball");
}

// Each layout names one object "Floor", a box or, on the ramp, an edge line, hence the base type.
sb::Collider2D& BallRoom::Floor() { return *engine().world().Find("Floor")->GetComponent<sb::Collider2D>(); }

sb::Rigidbody2D& BallRoom::Body() { return *Ball().GetComponent<sb::Rigidbody2D>(); }
game::ControlBall& BallRoom::Control() { return *Ball().GetComponent<game::ControlBall>(); }
game::ArrowControl& BallRoom::Arrow() { return *Ball().GetComponent<game::ArrowControl>(); }

// The pointers are borrowed from the arrow's children and last only as long as those do.
std::vector<sb::GameObject*> BallRoom::Marks() {
  std::vector<sb::GameObject*> marks;
  for (auto& mark : Ball().Find("Arrow")->Children()) marks.push_back(mark.get());
  return marks;
}

// `all` and `any` agree only if the marks do. With no marks they stay true and false, so an empty
// arrow throws as well. Each mark's own flag is read, whatever the state of its parents.
bool BallRoom::MarksShown() {
  bool all = true, any = false;
  for (sb::GameObject* mark : Marks()) {
    all = all && mark->activeSelf();
    any = any || mark->activeSelf();
  }
  if (any != all) throw std::logic_error("some marks are shown, others not");
  return all;
}

// Works like MarksShown, on colour. The comparison is exact, so a faded or tinted mark throws
// instead of counting as white.
bool BallRoom::MarksRed() {
  bool all = true, any = false;
  for (sb::GameObject* mark : Marks()) {
    const sb::Color c = mark->GetComponent<sb::SpriteRenderer>()->color;
    const bool red = c == sb::Color::Red();
    if (!red && c != sb::Color::White()) throw std::logic_error("a mark is neither opaque red nor opaque white");
    all = all && red;
    any = any || red;
  }
  if (any != all) throw std::logic_error("some marks are red, others white");
  return all;
}

}  // namespace player_test
