// Buttons, toggles and touch routing, driven by scripted touches through the real input.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/data_error.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "platform/ui/widget_calls.h"
#include "ui_fixture.h"

namespace {

using testing_support::CanvasScene;
using testing_support::DragLine;
using testing_support::TouchLine;

// On the 540 × 960 screen of CanvasScene a canvas unit is half a pixel: the 400 × 200 button
// at the centre covers screen x 170..370, y 430..530.
constexpr sb::Vec2 kInside{270, 480};
// Still on the button, since 350 is below 370 and 500 below 530, so a drag here from kInside never
// leaves it.
constexpr sb::Vec2 kInsideRight{350, 500};
// Misses the button on both axes: 60 lies below 170 in x and below 430 in y.
constexpr sb::Vec2 kOutside{60, 60};

// What scene data wires widgets to.
class Counter : public sb::Component {
 public:
  // Raised by Count alone. Take records its values separately, so a test can tell which of the two
  // operations was called and how often.
  int presses = 0;
  std::vector<bool> values;
  void Count() { ++presses; }
  void Take(bool value) { values.push_back(value); }
};

// Adds to the canvas scene a component that scene data can name as a target, so the tests can
// check wiring written in JSON as well as listeners added in code.
class WidgetScene : public CanvasScene {
 public:
  WidgetScene() {
    // The type and its operations are registered in the constructor, before a test can load
    // anything, because the JSON refers to them by these names.
    engine().registry().Register<Counter>("Counter");
    sb::AddWidgetCall<Counter>(engine(), "Count", &Counter::Count);
    sb::AddWidgetCall<Counter>(engine(), "Take", &Counter::Take);
  }
  // A canvas holding `widgets` (JSON objects, comma-separated), and a Counter.
  void LoadCanvas(const std::string& widgets) {
    // Counter is written first, which makes the canvas object number 1. The places expected by the
    // BadWiring cases, such as /objects/1/children/0, depend on this order. The closing text ends
    // the children, the canvas, the object list and the root.
    Load(R"({"objects": [{"name": "Counter", "components": [{"type": "Counter"}]},
                         {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
         widgets + "]}]}");
  }
  // Adds the listener before the first frame runs, then plays the whole script. `frames` has to
  // reach past the last touch, or a release that is still to come goes uncounted; the two taps end
  // at frame 5, within the default 8.
  int CountPresses(const std::string& buttonPath, const std::string& touches, int frames = 8) {
    int presses = 0;
    Get<sb::Button>(buttonPath).onClick.AddListener([&presses] { ++presses; });
    Touches(touches);
    Run(frames);
    return presses;
  }
};

// `extra` lands inside the Button component, so it must begin with a comma, as in `,
// "interactable": false`. With no anchors given, the 400 × 200 rectangle sits at the centre of the
// canvas, where kInside points.
std::string ButtonJson(const std::string& name, const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "size": [400, 200]},
            {"type": "Image", "color": "#FFFFFF"}, {"type": "Button")" + extra + "}]}";
}

// `name` becomes part of the test's name, so it must be unique within the suite and hold only
// letters, digits and underscores.
struct PressCase {
  const char* name;
  std::string touches;
  int presses;
};
// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// in place of the raw bytes of the struct.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class ButtonPress : public testing::TestWithParam<PressCase> {};

// Each case gets a scene of its own, so no held touch or listener carries over from one case to
// the next.
TEST_P(ButtonPress, PressesOnlyOnReleaseInsideWhereThePressBegan) {
  WidgetScene scene;
  scene.LoadCanvas(ButtonJson("Button"));
  EXPECT_EQ(scene.CountPresses("Canvas/Button", GetParam().touches), GetParam().presses);
}

// The cases separate where a touch begins from where it ends: both must be on the button, while
// the path between may leave it. A canceled touch counts for nothing even on the button, and two
// full taps count twice.
INSTANTIATE_TEST_SUITE_P(
    Touches, ButtonPress,
    testing::Values(PressCase{"DownAndUpInside", TouchLine(1, kInside, "began") + TouchLine(3, kInside, "ended"), 1},
                    PressCase{"DragWithinTheButton", DragLine(1, kInside, kInsideRight, 3), 1},
                    PressCase{"DownInsideUpOutside", DragLine(1, kInside, kOutside, 2), 0},
                    PressCase{"DownOutsideUpInside", DragLine(1, kOutside, kInside, 2), 0},
                    PressCase{"LeavesAndComesBack", TouchLine(1, kInside, "began") + TouchLine(2, kOutside, "moved") +
                                                        TouchLine(3, kInside, "moved") + TouchLine(4, kInside, "ended"),
                              1},
                    PressCase{"CanceledInside", TouchLine(1, kInside, "began") + TouchLine(2, kInside, "canceled"), 0},
                    PressCase{"TwoTapsTwoPresses", TouchLine(1, kInside, "began") + TouchLine(2, kInside, "ended") +
                                                       TouchLine(4, kInside, "began") + TouchLine(5, kInside, "ended"),
                              2}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks both sides of the flag: touches are ignored, and the white image is drawn darker until
// the flag is set again.
TEST(Button, NotInteractableNeverPressesAndIsShownGrey) {
  WidgetScene scene;
  scene.LoadCanvas(ButtonJson("Button", R"(, "interactable": false)"));
  EXPECT_EQ(scene.CountPresses("Canvas/Button", TouchLine(1, kInside, "began") + TouchLine(2, kInside, "ended")), 0);
  const sb::Rgba8 shown = scene.ScreenPixel(270, 480);
  // The bounds leave the exact shade open. They only ask for something clearly darker than the
  // white image and clearly lighter than black, and the equal channels below rule out a tint.
  EXPECT_LT(shown.r, 200);
  EXPECT_GT(shown.r, 40);
  EXPECT_EQ(shown.r, shown.g);
  EXPECT_EQ(shown.g, shown.b);

  scene.Get<sb::Button>("Canvas/Button").interactable = true;
  // The colour is read from the rendered screen, so a frame has to run before the change can be
  // seen there.
  scene.Run(1);
  EXPECT_EQ(scene.ScreenPixel(270, 480).r, 255);
}

// The flag has to count at the release too, not just when the touch goes down.
TEST(Button, TurnedNonInteractableWhileHeldDoesNotPress) {
  WidgetScene scene;
  scene.LoadCanvas(ButtonJson("Button"));
  int presses = 0;
  auto& button = scene.Get<sb::Button>("Canvas/Button");
  button.onClick.AddListener([&presses] { ++presses; });
  scene.Touches(TouchLine(0, kInside, "began") + TouchLine(3, kInside, "ended"));
  // Frames 0 and 1 run here, so the button is already held when the flag changes. The release at
  // frame 3 falls within the next four.
  scene.Run(2);
  button.interactable = false;
  scene.Run(4);
  EXPECT_EQ(presses, 0);
}

TEST(Button, ScenePressCallsTheWiredOperationThenCodeListeners) {
  WidgetScene scene;
  // The same call is listed twice on purpose: both entries must run, so one tap gives a count of
  // 2.
  scene.LoadCanvas(ButtonJson("Button", R"(, "onClick": [{"target": "Counter", "call": "Count"},
                                                          {"target": "Counter", "call": "Count"}])"));
  auto& counter = scene.Get<Counter>("Counter");
  // No count can be -1, so a listener that never ran is told apart from one that ran before the
  // wired calls and saw 0.
  int seenByCode = -1;
  scene.Get<sb::Button>("Canvas/Button").onClick.AddListener([&] { seenByCode = counter.presses; });
  scene.Touches(TouchLine(1, kInside, "began") + TouchLine(2, kInside, "ended"));
  scene.Run(4);
  EXPECT_EQ(counter.presses, 2);
  // Seeing 2 proves that both wired calls were finished when the code listener ran; 0 or 1 would
  // mean a different order.
  EXPECT_EQ(seenByCode, 2);
}

// `calls` is raw JSON put in as the value of the widget's event, so a case can also give something
// that is not a list. `place` is compared whole, while `message` need only occur somewhere in the
// error text.
struct WiringCase {
  const char* name;
  const char* widget;
  const char* calls;
  const char* place;
  const char* message;
};
void PrintTo(const WiringCase& c, std::ostream* os) { *os << c.name; }

class BadWiring : public testing::TestWithParam<WiringCase> {};

TEST_P(BadWiring, IsAnErrorNamingFileAndPlace) {
  WidgetScene scene;
  const WiringCase& c = GetParam();
  // The widget has a single component, so its place always ends in components/0 before the event's
  // name. A Button gets its calls under onClick and any other type under onValueChanged.
  const std::string widget = std::string(R"({"name": "W", "components": [{"type": ")") + c.widget + R"(", ")" +
                             (std::string(c.widget) == "Button" ? "onClick" : "onValueChanged") + "\": " + c.calls +
                             "}]}";
  try {
    scene.LoadCanvas(widget);
    // Reached only if the load accepts the bad wiring. The error must come from loading itself,
    // before any frame runs or any touch arrives.
    FAIL() << "expected an error";
  } catch (const sb::DataError& e) {
    EXPECT_NE(e.File().find(".json"), std::string::npos) << e.what();
    EXPECT_EQ(e.Place(), c.place) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// An operation that is missing or takes the wrong kind of argument is reported at the entry's
// target, since the target is what lacks a fitting one. A missing field is reported at that field,
// and a value that is no list at the event itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadWiring,
    testing::Values(
        WiringCase{"UnknownOperation", "Button", R"([{"target": "Counter", "call": "Nope"}])",
                   "/objects/1/children/0/components/0/onClick/0/target",
                   "has no component with an operation \"Nope\""},
        WiringCase{"ValueOperationOnAButton", "Button", R"([{"target": "Counter", "call": "Take"}])",
                   "/objects/1/children/0/components/0/onClick/0/target", "that takes no value"},
        WiringCase{"NoCall", "Toggle", R"([{"target": "Counter"}])",
                   "/objects/1/children/0/components/0/onValueChanged/0/call", "expected the name of an operation"},
        WiringCase{"NoTarget", "Button", R"([{"call": "Count"}])",
                   "/objects/1/children/0/components/0/onClick/0/target", "expected an object reference"},
        WiringCase{"NotAList", "Button", R"({"target": "Counter", "call": "Count"})",
                   "/objects/1/children/0/components/0/onClick", "expected a list"}),
    [](const auto& info) { return std::string(info.param.name); });

// `widgets` holds whole canvases, comma-separated, because some cases need two of them with
// different sorting orders.
struct TopCase {
  const char* name;
  std::string widgets;
  const char* pressed;  // the button that should press, or "" for none
};
void PrintTo(const TopCase& c, std::ostream* os) { *os << c.name; }

class TopmostWidget : public testing::TestWithParam<TopCase> {};

TEST_P(TopmostWidget, TakesTheTouch) {
  WidgetScene scene;
  scene.Load(R"({"objects": [)" + GetParam().widgets + "]}");
  std::vector<std::string> pressed;
  // One list of paths serves all the cases. A path that is absent from the case's scene is not
  // found and gets no listener.
  for (const char* path : {"Canvas/A", "Canvas/B", "Upper/B"})
    if (auto* o = scene.engine().world().Find(path))
      o->GetComponent<sb::Button>()->onClick.AddListener([&pressed, path] { pressed.push_back(path); });
  scene.Touches(TouchLine(1, kInside, "began") + TouchLine(2, kInside, "ended"));
  scene.Run(4);
  // The whole list is compared, so the case also fails when a second button hears the same tap or
  // when one button presses twice.
  if (*GetParam().pressed)
    EXPECT_EQ(pressed, std::vector<std::string>{GetParam().pressed});
  else
    EXPECT_TRUE(pressed.empty());
}

// `children` is a comma-separated list of objects. Their order matters, as a later sibling lies on
// top of an earlier one.
std::string CanvasJson(const std::string& name, const std::string& children, int order = 0) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "sortingOrder": )" + std::to_string(order) +
         R"(}], "children": [)" + children + "]}";
}

// Anchors at opposite corners with a size of zero stretch the image over the whole canvas, so it
// covers the button wherever that is. `extra` goes into the Image component and must begin with a
// comma.
std::string Cover(const std::string& extra) {
  return R"({"name": "Cover", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "size": [0, 0]}, {"type": "Image", "color": "#00000080")" +
         extra + "}]}";
}

// In the sorting order case Upper is listed first, so being later in the scene cannot explain its
// win. The Cover cases change one property at a time to show which of them lets a touch through.
// The icon has no button of its own, so its touch must count for the parent A.
INSTANTIATE_TEST_SUITE_P(
    Cases, TopmostWidget,
    testing::Values(
        TopCase{"LaterSiblingIsOnTop", CanvasJson("Canvas", ButtonJson("A") + "," + ButtonJson("B")), "Canvas/B"},
        TopCase{"HigherSortingOrderIsOnTop",
                CanvasJson("Upper", ButtonJson("B"), 1) + "," + CanvasJson("Canvas", ButtonJson("A")), "Upper/B"},
        TopCase{"BlockingImageStopsTheTouch", CanvasJson("Canvas", ButtonJson("A") + "," + Cover("")), ""},
        TopCase{"ImageThatIsNoRaycastTargetLetsItThrough",
                CanvasJson("Canvas", ButtonJson("A") + "," + Cover(R"(, "raycastTarget": false)")), "Canvas/A"},
        TopCase{"TurnedOffImageLetsItThrough",
                CanvasJson("Canvas", ButtonJson("A") + "," + Cover(R"(, "enabled": false)")), "Canvas/A"},
        TopCase{"ImageBelowTheButtonDoesNotBlock", CanvasJson("Canvas", Cover("") + "," + ButtonJson("A")), "Canvas/A"},
        TopCase{"TextOverTheButtonLetsItThrough",
                CanvasJson("Canvas", ButtonJson("A") + R"(, {"name": "Label", "components": [{"type": "RectTransform",
                    "size": [400, 200]}, {"type": "Text", "text": "Go"}]})"),
                "Canvas/A"},
        TopCase{"IconInsideTheButtonPressesIt",
                CanvasJson("Canvas", R"({"name": "A", "components": [{"type": "RectTransform", "size": [400, 200]},
                    {"type": "Image"}, {"type": "Button"}], "children": [{"name": "Icon", "components": [
                    {"type": "RectTransform", "size": [100, 100]}, {"type": "Image", "color": "#FF0000"}]}]})"),
                "Canvas/A"}),
    [](const auto& info) { return std::string(info.param.name); });

// What counts is where the touch went down, not where it is now, so a drag that starts on a button
// stays with the UI and one that starts elsewhere never joins it.
TEST(TouchRouting, PointerIsOverTheUiOnlyForTouchesThatWentDownOnIt) {
  WidgetScene scene;
  scene.LoadCanvas(ButtonJson("Button"));
  scene.Touches(TouchLine(0, kInside, "began") + TouchLine(1, kOutside, "moved") + TouchLine(2, kOutside, "ended") +
                TouchLine(4, kOutside, "began") + TouchLine(5, kInside, "moved") + TouchLine(6, kInside, "ended"));
  std::vector<bool> over;
  for (int frame = 0; frame < 8; ++frame) {
    scene.Run(1);
    over.push_back(scene.canvas().IsPointerOverUI(0));
  }
  // Frames 0 to 2 are true although the first touch leaves the button at frame 1, and the frame of
  // its release still counts. Frame 3 has no touch. Frames 4 to 6 stay false although the second
  // touch moves onto the button.
  EXPECT_EQ(over, (std::vector<bool>{true, true, true, false, false, false, false, false}));
}

TEST(TouchRouting, DeactivatedButtonKeepsNoPress) {
  WidgetScene scene;
  scene.LoadCanvas(ButtonJson("Button"));
  int presses = 0;
  scene.Get<sb::Button>("Canvas/Button").onClick.AddListener([&presses] { ++presses; });
  scene.Touches(TouchLine(0, kInside, "began") + TouchLine(4, kInside, "ended"));
  scene.Run(2);
  scene.Find("Canvas/Button").SetActive(false);
  // A frame passes while the button is inactive, and it is active again before the release at
  // frame 4. Only a press forgotten on deactivation gives a count of 0 here.
  scene.Run(1);
  scene.Find("Canvas/Button").SetActive(true);
  scene.Run(4);
  EXPECT_EQ(presses, 0);
}

// The graphic is named by its full path, so the toggle has to be loaded directly under an object
// called Canvas. `extra` continues the Toggle component and must begin with a comma.
std::string ToggleJson(const std::string& extra) {
  return R"({"name": "Toggle", "components": [{"type": "RectTransform", "size": [400, 200]}, {"type": "Image"},
            {"type": "Toggle", "graphic": "Canvas/Toggle/On")" +
         extra + R"(}], "children": [{"name": "On", "components": [{"type": "Image", "raycastTarget": false}]}]})";
}

TEST(Toggle, PressFlipsTheStateTellsListenersAndShowsTheGraphic) {
  WidgetScene scene;
  scene.LoadCanvas(ToggleJson(R"(, "isOn": false, "onValueChanged": [{"target": "Counter", "call": "Take"},
                                                                      {"target": "Counter", "call": "Count"}])"));
  auto& toggle = scene.Get<sb::Toggle>("Canvas/Toggle");
  auto& graphic = scene.Get<sb::Image>("Canvas/Toggle/On");
  // Checked before any frame has run: loading alone must bring the graphic in line with `isOn`,
  // whose own image is enabled by default.
  EXPECT_FALSE(graphic.enabled());
  std::vector<bool> heard;
  toggle.onValueChanged.AddListener([&heard](bool on) { heard.push_back(on); });
  scene.Touches(TouchLine(1, kInside, "began") + TouchLine(2, kInside, "ended"));
  scene.Run(3);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(graphic.enabled());
  toggle.SetIsOn(true);  // no change, no notice
  toggle.SetIsOn(false);
  EXPECT_FALSE(graphic.enabled());
  // The tap gives true and SetIsOn(false) gives false. Setting the value it already had adds no
  // entry, so changes made by touch and by code follow the same rule.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  auto& counter = scene.Get<Counter>("Counter");
  EXPECT_EQ(counter.values, (std::vector<bool>{true, false}));
  // Count takes no value and can still be wired to a toggle; it runs once for each of the two
  // changes.
  EXPECT_EQ(counter.presses, 2);
}

TEST(Toggle, AuthoredStateIsShownFromTheStartWithoutNotice) {
  WidgetScene scene;
  scene.LoadCanvas(ToggleJson(R"(, "isOn": true, "onValueChanged": [{"target": "Counter", "call": "Take"}])"));
  // The frame gives a notice sent at the start of the scene the chance to arrive, so the empty
  // list below means that none was sent.
  scene.Run(1);
  EXPECT_TRUE(scene.Get<sb::Image>("Canvas/Toggle/On").enabled());
  EXPECT_TRUE(scene.Get<Counter>("Counter").values.empty());
}

}  // namespace

namespace {

// The screen size in pixels. The cases take a landscape, a narrower portrait and the default
// portrait shape, so a canvas scale that differs between drawing and touch would show.
struct EdgeCase {
  const char* name;
  int width, height;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class EdgeButton : public testing::TestWithParam<EdgeCase> {};

// A button in the screen's top-right corner is pressed where it is drawn, whatever the aspect.
TEST_P(EdgeButton, IsPressedWhereItIsDrawn) {
  const EdgeCase& c = GetParam();
  CanvasScene scene(c.width, c.height);
  // Anchors and pivot are all at the top-right, which puts the button's own corner exactly on the
  // screen's corner at any size.
  scene.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
        "pivot": [1, 1], "size": [200, 200]}, {"type": "Image", "color": "#FF0000"}, {"type": "Button"}]}]}]})");
  int presses = 0;
  scene.Get<sb::Button>("Canvas/Corner").onClick.AddListener([&presses] { ++presses; });
  // Three pixels in from both edges: on the 960 × 540 screen this is (957, 537). The same point is
  // tapped and read back as a pixel.
  const sb::Vec2 corner{c.width - 3.f, c.height - 3.f};
  const sb::Vec2 centre{c.width / 2.f, c.height / 2.f};
  // The second tap, at the centre, must press nothing. Without it a button that took touches
  // anywhere on the screen would pass as well.
  scene.Touches(TouchLine(1, corner, "began") + TouchLine(2, corner, "ended") + TouchLine(3, centre, "began") +
                TouchLine(4, centre, "ended"));
  scene.Run(6);
  EXPECT_EQ(scene.ScreenPixel(c.width - 3, c.height - 3).r, 255);
  EXPECT_EQ(presses, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, EdgeButton,
                         testing::Values(EdgeCase{"Wide", 960, 540}, EdgeCase{"Tall", 360, 800},
                                         EdgeCase{"Reference", 540, 960}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A button wired to its own template's root: each copy presses its own root, not the original.
TEST(WiredCopies, CallTheirOwnTarget) {
  WidgetScene scene;
  // The file has to be in place before the load that names it. The target "." stands for the
  // template's root, which carries the Counter, and not for the button that holds the wiring.
  scene.WriteFile("resources/Prefabs/Test/Counted.json", R"({"name": "Counted", "components": [{"type": "Counter"}],
      "children": [{"name": "Press", "components": [{"type": "RectTransform", "size": [400, 200]},
                   {"type": "Image"}, {"type": "Button", "onClick": [{"target": ".", "call": "Count"}]}]}]})");
  // The original is moved 600 units up, so the tap at the centre of the screen can reach only the
  // copy.
  scene.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"template": "Prefabs/Test/Counted", "name": "First", "position": [0, 600]}]}]})");
  sb::GameObject& first = scene.Find("Canvas/First");
  // The copy is made from the live object, whose wiring is already tied to its own root, so
  // copying has to point the call at the new root.
  sb::GameObject* copy = scene.engine().pool().Spawn(first, {0, 0, 0}, 0, &scene.Find("Canvas"));
  ASSERT_NE(copy, nullptr);
  scene.Touches(TouchLine(1, kInside, "began") + TouchLine(2, kInside, "ended"));
  scene.Run(4);
  EXPECT_EQ(copy->GetComponent<Counter>()->presses, 1);
  EXPECT_EQ(first.GetComponent<Counter>()->presses, 0);
}

}  // namespace

namespace {

TEST(WiredTarget, DestroyedMeanwhileIsSkippedAndLogged) {
  WidgetScene scene;
  scene.LoadCanvas(ButtonJson("Button", R"(, "onClick": [{"target": "Counter", "call": "Count"}])"));
  int presses = 0;
  scene.Get<sb::Button>("Canvas/Button").onClick.AddListener([&presses] { ++presses; });
  scene.engine().world().Destroy(&scene.Find("Counter"));
  // A frame runs between the destruction and the tap, and the log is cleared after it, so what is
  // captured later comes from the tap. That is also why the touches start at frame 2.
  scene.Run(1);
  scene.engine().log().ClearCaptured();
  scene.Touches(TouchLine(2, kInside, "began") + TouchLine(3, kInside, "ended"));
  scene.Run(4);
  EXPECT_EQ(presses, 1);  // the code listener still hears the press
  const auto& log = scene.engine().log().Captured();
  // Exactly one line for the one wired call. The assertion stops the test here if the log is
  // empty, before its first entry is read.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "widget operation \"Count\": its target is gone");
}

}  // namespace
