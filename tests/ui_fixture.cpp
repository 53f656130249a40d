/*
 * Builds a headless engine whose renderer, input and canvas all get the same screen size, and
 * turns touches written as JSON lines into input. The line builders only write text; a test joins
 * their lines and passes them to Touches, which parses them and hands the script to the input
 * system.
 */
#include "ui_fixture.h"

#include <sstream>

#include "platform/input/input_setup.h"
#include "platform/ui/canvas_setup.h"

namespace testing_support {

CanvasScene::CanvasScene(int width, int height) : RenderScene(HeadlessOptions(width, height)) {
  // The link lets scenes name the project's fonts by paths such as fonts/Dosis-ExtraBold.otf
  // within the fixture's own folder.
  std::filesystem::create_directory_symlink(std::filesystem::path(SLINGBOUND_ASSETS) / "fonts", dir() / "fonts");
  sb::AddInputSystem(engine(), HeadlessOptions(width, height));
  sb::AddCanvasSystem(engine(), HeadlessOptions(width, height));
}

void CanvasScene::Touches(const std::string& lines) {
  std::istringstream in(lines);
  input().UseScript(sb::TouchScript::Parse(in, "test touches"));
}

namespace {
std::string Point(sb::Vec2 p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; }
}  // namespace

std::string TouchLine(int frame, sb::Vec2 at, const char* phase, int id) {
  return "{\"frame\": " + std::to_string(frame) + ", \"touches\": [{\"id\": " + std::to_string(id) +
         ", \"x\": " + std::to_string(at.x) + ", \"y\": " + std::to_string(at.y) + ", \"phase\": \"" + phase +
         "\"}]}\n";
}

std::string DragLine(int frame, sb::Vec2 from, sb::Vec2 to, int steps) {
  return "{\"frame\": " + std::to_string(frame) + ", \"drag\": {\"from\": " + Point(from) + ", \"to\": " + Point(to) +
         ", \"frames\": " + std::to_string(steps) + "}}\n";
}

}  // namespace testing_support
