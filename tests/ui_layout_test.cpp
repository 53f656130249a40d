// Canvas scaling to screens of other aspects, rect layout, and what the canvas draws.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace {

using testing_support::CanvasScene;

// The expected scale is the smaller of width / 1080 and height / 1920, so that the whole reference
// area fits. The visible area is the screen size divided by that scale: for 1536 × 2048 the ratios
// are 1.422 and 1.067, so 1.067 is taken and 1536 / 1.067 = 1440 units show across.
struct ScaleCase {
  const char* name;
  int width, height;
  float scale;
  sb::Vec2 visible;  // canvas units shown
};
// GoogleTest finds this overload by the argument's type and prints the case's name in its
// messages; without it the struct would appear as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class CanvasScaling : public testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaling, ShowsTheWholeReferenceAreaCentred) {
  const ScaleCase& c = GetParam();
  const sb::CanvasScaler scaler{c.width, c.height};
  EXPECT_FLOAT_EQ(scaler.Scale(), c.scale);
  const sb::Bounds visible = scaler.VisibleArea();
  EXPECT_NEAR(visible.Size().x, c.visible.x, 0.01f);
  EXPECT_NEAR(visible.Size().y, c.visible.y, 0.01f);
  // The canvas origin is the middle of the screen, so extra room on one axis is split evenly
  // between both sides.
  EXPECT_EQ(visible.center, sb::Vec2{});
  const sb::Vec2 centre = scaler.CanvasToScreen({0, 0});
  EXPECT_EQ(centre, (sb::Vec2{c.width / 2.f, c.height / 2.f}));
  // The top-left corner of the reference area goes to the screen and back, which shows that the
  // two conversions undo each other away from the centre, where a wrong scale would not show.
  const sb::Vec2 corner{-540, 960};
  const sb::Vec2 back = scaler.ScreenToCanvas(scaler.CanvasToScreen(corner));
  EXPECT_NEAR(back.x, corner.x, 1e-3f);
  EXPECT_NEAR(back.y, corner.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         testing::Values(ScaleCase{"Reference", 1080, 1920, 1, {1080, 1920}},
                                         ScaleCase{"HalfSize", 540, 960, 0.5f, {1080, 1920}},
                                         ScaleCase{"WideLandscape", 1920, 1080, 0.5625f, {3413.333f, 1920}},
                                         ScaleCase{"TallPhone", 1080, 2400, 1, {1080, 2400}},
                                         ScaleCase{"Tablet", 1536, 2048, 1.0666667f, {1440, 1920}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both strings are pasted into the scene right after the object's name, so each must be a run of
// complete JSON members with no comma at either end.
struct LayoutCase {
  const char* name;
  const char* parent;  // components of the parent under the canvas
  const char* child;   // components of the child
  sb::Vec2 min, max;   // the child's rect in canvas units
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class RectLayout : public testing::TestWithParam<LayoutCase> {};

// On a 1080 × 2400 screen: one pixel per canvas unit, the canvas spans x ±540, y ±1200.
TEST_P(RectLayout, PlacesTheChildInItsParent) {
  const LayoutCase& c = GetParam();
  CanvasScene scene(1080, 2400);
  scene.Load(std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Parent", )") + c.parent + R"(, "children": [{"name": "Child", )" + c.child + "}]}]}]}");
  // The rect is read straight after loading, without running a frame, so the layout must follow
  // from the transforms and the scaler alone.
  const sb::Bounds rect = sb::CanvasRectOf(scene.Find("Canvas/Parent/Child"), scene.canvas().Scaler());
  EXPECT_NEAR(rect.Min().x, c.min.x, 1e-3f);
  EXPECT_NEAR(rect.Min().y, c.min.y, 1e-3f);
  EXPECT_NEAR(rect.Max().x, c.max.x, 1e-3f);
  EXPECT_NEAR(rect.Max().y, c.max.y, 1e-3f);
}

// Each rect can be worked out by hand: the anchor point in the parent plus the position gives the
// pivot, and the size spreads from there. For the top-right case the parent fills the screen, the
// anchor is (540, 1200), the pivot lands on (520, 1180), and 200 units left and down give (320,
// 980). Where the anchors are apart, the size is added to the stretch between them: 400 - 40 = 360
// units, or x ±180. Under a parent scaled by 2 the child's centre is 100 + 2 × 50 = 200 and its
// width 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    testing::Values(
        LayoutCase{"CentredByDefault", R"("components": [])", R"("components": [])", {-50, -50}, {50, 50}},
        LayoutCase{"PositionMovesThePivot", R"("position": [100, -20], "components": [])",
                   R"("position": [10, 0], "components": [{"type": "RectTransform", "size": [40, 20]}])",
                   {90, -30}, {130, -10}},
        LayoutCase{"PivotAtTheBottomLeft", R"("components": [])",
                   R"("components": [{"type": "RectTransform", "pivot": [0, 0], "size": [100, 50]}])", {0, 0},
                   {100, 50}},
        LayoutCase{"AnchoredToTheScreensTopRight",
                   R"("components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                       "size": [0, 0]}])",
                   R"("position": [-20, -20], "components": [{"type": "RectTransform", "anchorMin": [1, 1],
                       "anchorMax": [1, 1], "pivot": [1, 1], "size": [200, 200]}])",
                   {320, 980}, {520, 1180}},
        LayoutCase{"StretchedWithAMargin",
                   R"("components": [{"type": "RectTransform", "size": [400, 200]}])",
                   R"("components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                       "size": [-40, -20]}])",
                   {-180, -90}, {180, 90}},
        LayoutCase{"AnchoredToTheParentsLeftEdge",
                   R"("components": [{"type": "RectTransform", "size": [400, 200]}])",
                   R"("components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                       "pivot": [0, 0.5], "size": [50, 50]}])",
                   {-200, -25}, {-150, 25}},
        LayoutCase{"ParentScaleScalesPositionAndSize", R"("position": [100, 0], "scale": [2, 2, 1], "components": [])",
                   R"("position": [50, 0], "components": [{"type": "RectTransform", "size": [10, 10]}])",
                   {190, -10}, {210, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// A corner-anchored red mark and a green image of the reference size, on screens of other
// aspects: the mark keeps to the screen's corner, the reference area is whole and centred.
constexpr const char* kCornerAndReference = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Reference", "components": [{"type": "RectTransform", "size": [1080, 1920]},
                                         {"type": "Image", "color": "#00FF00"}]},
    {"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                       "pivot": [1, 1], "size": [120, 120]}, {"type": "Image", "color": "#FF0000"}]}
  ]}]})";

// Probes are kept away from the edges of the shapes, so rounding an edge by a pixel does not
// change the result.
struct Probe {
  int x, y;  // screen pixels, origin bottom-left
  sb::Rgba8 colour;
};

// In the wide case the reference covers x 143.75 to 256.25 and the mark the last 12.5 pixels of
// the corner. In the tall case the reference covers y 40 to 360 and the mark is 20 pixels wide.
// Black probes lie outside both.
struct AspectCase {
  const char* name;
  int width, height;
  std::vector<Probe> probes;
};
void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.name; }

class CanvasOnScreen : public testing::TestWithParam<AspectCase> {};

constexpr sb::Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

TEST_P(CanvasOnScreen, KeepsAnchorsAtTheEdgesAndTheReferenceWhole) {
  const AspectCase& c = GetParam();
  CanvasScene scene(c.width, c.height);
  scene.Load(kCornerAndReference);
  // One frame has to run before pixels are read, since loading the scene does not draw it.
  scene.Run(1);
  for (const Probe& p : c.probes) {
    // Alpha is left out of the comparison; the colour channels are checked one by one so that a
    // failure shows which one differs.
    const sb::Rgba8 seen = scene.ScreenPixel(p.x, p.y);
    EXPECT_EQ(seen.r, p.colour.r) << "at " << p.x << ", " << p.y;
    EXPECT_EQ(seen.g, p.colour.g) << "at " << p.x << ", " << p.y;
    EXPECT_EQ(seen.b, p.colour.b) << "at " << p.x << ", " << p.y;
  }
}

// Wide 400 × 200: 0.104 pixels a unit; the reference is 112.5 pixels wide in the middle.
// Tall 180 × 400: 1/6 pixel a unit; the reference is 320 pixels high in the middle.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasOnScreen,
                         testing::Values(AspectCase{"Wide", 400, 200,
                                                    {{398, 198, kRed}, {200, 100, kGreen}, {200, 198, kGreen},
                                                     {20, 100, kBlack}, {380, 20, kBlack}}},
                                         AspectCase{"Tall", 180, 400,
                                                    {{178, 398, kRed}, {90, 200, kGreen}, {1, 200, kGreen},
                                                     {90, 20, kBlack}, {90, 375, kBlack}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The world sprite has a high sorting order to show that this order counts only within the world
// and does not lift it above the canvas. At 100 × 100 the scale is 0.052, so the mark is about 10
// pixels wide around the centre pixel that is read.
TEST(CanvasDrawing, DrawsOverTheWorld) {
  CanvasScene scene(100, 100);
  scene.Load(R"({"objects": [
    {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "backgroundColor": "#000000"}]},
    {"name": "Tile", "components": [{"type": "SpriteRenderer", "sprite": "sprites/ui/fade.png", "color": "#0000FF",
                                     "sortingOrder": 1000}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Mark", "components": [{"type": "RectTransform", "size": [200, 200]},
                                      {"type": "Image", "color": "#FF0000"}]}]}
  ]})");
  scene.Run(1);
  EXPECT_EQ(scene.ScreenPixel(50, 50).r, 255);
  // No blue may remain, which rules out the sprite showing over the mark or through it.
  EXPECT_EQ(scene.ScreenPixel(50, 50).b, 0);
}

TEST(CanvasDrawing, TextIsDrawnInItsRectAndFollowsItsString) {
  CanvasScene scene(270, 480);
  scene.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "RectTransform", "size": [600, 200]},
       {"type": "Text", "text": "", "fontSize": 120, "font": "fonts/Dosis-ExtraBold.otf", "color": "#FFFFFF"}]}]}]})");
  // Counts bright pixels over the whole screen and, on the way, checks that each lies in the
  // label's rect. The scale is 0.25, so 600 × 200 units are 150 × 50 pixels around (135, 240). It
  // reads the last frame drawn, so a frame must run after each change of text.
  auto litPixels = [&scene] {
    int lit = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 270; ++x)
        if (scene.ScreenPixel(x, y).r > 128) {
          ++lit;
          EXPECT_TRUE(x >= 135 - 75 && x <= 135 + 75 && y >= 240 - 25 && y <= 240 + 25) << x << ", " << y;
        }
    return lit;
  };
  scene.Run(1);
  // Nothing may be lit before a string is set, so the pixels counted later come from the text.
  EXPECT_EQ(litPixels(), 0);
  scene.Get<sb::Text>("Canvas/Label").text = "42";
  scene.Run(1);
  const int two = litPixels();
  EXPECT_GT(two, 50);
  scene.Get<sb::Text>("Canvas/Label").text = "4242";
  scene.Run(1);
  // Twice the digits should light about twice the pixels; the bound of one and a half times leaves
  // room for smoothing at the glyph edges.
  EXPECT_GT(litPixels(), two * 3 / 2);
  EXPECT_TRUE(scene.engine().log().Captured().empty());  // the font was found
}

}  // namespace

namespace {

// The panel art at two widths, its bottom-left corner pinned: a sliced image keeps the
// corner's pixels, a simple one stretches them.
struct SliceCase {
  const char* name;
  const char* drawMode;
  bool cornersAlike;
};
void PrintTo(const SliceCase& c, std::ostream* os) { *os << c.name; }

class ImageDrawMode : public testing::TestWithParam<SliceCase> {};

// Each call builds a scene of its own, so the two widths share no state. Only the width varies; at
// 300 units the panel is 150 pixels wide, enough for two borders of 48 without squeezing them.
std::vector<sb::Rgba8> CornerPixels(const char* drawMode, int width) {
  CanvasScene scene(540, 960);
  scene.Load(std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "position": [-500, -300], "components": [{"type": "RectTransform", "pivot": [0, 0],
        "size": [)") + std::to_string(width) + R"(, 400]}, {"type": "Image", "sprite": "sprites/ui/panel_9slice.png",
        "drawMode": ")" + drawMode + R"("}]}]}]})");
  scene.Run(1);
  // The canvas point (-500, -300) is screen pixel (20, 330); the border is 96 units, 48 pixels.
  std::vector<sb::Rgba8> pixels;
  // The samples span 40 pixels from the corner in steps of 3, 14 each way, and so stay inside the
  // 48-pixel border. Going further would reach the middle part, which stretches in a sliced image
  // too.
  for (int y = 330; y < 370; y += 3)
    for (int x = 20; x < 60; x += 3) pixels.push_back(scene.ScreenPixel(x, y));
  return pixels;
}

// Both lists must have the same length, as b is read at every index of a; CornerPixels gives 196
// pixels for any width.
bool Alike(const std::vector<sb::Rgba8>& a, const std::vector<sb::Rgba8>& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
  return true;
}

// The simple mode is the counter-check: it shows that stretching the art from 300 to 900 units
// does change these pixels, without which equal corners in the sliced mode would prove nothing.
TEST_P(ImageDrawMode, SlicedKeepsTheBorderUnstretched) {
  const auto narrow = CornerPixels(GetParam().drawMode, 300);
  const auto wide = CornerPixels(GetParam().drawMode, 900);
  EXPECT_EQ(Alike(narrow, wide), GetParam().cornersAlike);
}

INSTANTIATE_TEST_SUITE_P(Modes, ImageDrawMode,
                         testing::Values(SliceCase{"Sliced", "sliced", true}, SliceCase{"Simple", "simple", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The parameter is the font path as the scene writes it, and the log must repeat it in that form.
class FontFallback : public testing::TestWithParam<const char*> {};

// A font that is missing, or named outside the assets folder, is logged and the default drawn.
TEST_P(FontFallback, LogsTheFontAndDrawsTheDefault) {
  CanvasScene scene(270, 480);
  scene.Load(std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "RectTransform", "size": [600, 200]},
       {"type": "Text", "text": "42", "fontSize": 120, "font": ")") + GetParam() + R"("}]}]}]})");
  scene.Run(1);
  const auto& log = scene.engine().log().Captured();
  // Exactly one entry is wanted for the one frame run. The assertion ends the test on a mismatch,
  // since log[0] is read next.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(std::string("font \"") + GetParam() + "\" not found in the assets folder"), std::string::npos)
      << log[0];
  // The scanned area is the label's own 150 × 50 pixel rect. The scene gives no text colour, so
  // the count relies on the default one having red above 128.
  int lit = 0;
  for (int y = 215; y < 265; ++y)
    for (int x = 60; x < 210; ++x) lit += scene.ScreenPixel(x, y).r > 128;
  EXPECT_GT(lit, 50);
}

// The paths are a missing file inside the folder, one that climbs out of it, and an absolute one.
// The last two must be refused even on a machine where the file exists.
INSTANTIATE_TEST_SUITE_P(Paths, FontFallback,
                         testing::Values("fonts/NoSuchFont.otf", "../fonts/Dosis-SemiBold.otf",
                                         "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));

}  // namespace

namespace {

// At a scale where the border falls between pixels, the nine pieces still meet without a gap.
TEST(SlicedImage, ShowsNoSeamBetweenItsPieces) {
  // On this screen the height decides the scale, 540 / 1920 = 0.28125, which puts the piece
  // borders at fractions of a pixel.
  CanvasScene scene(960, 540);
  scene.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Pill", "components": [{"type": "RectTransform", "size": [900, 300]},
       {"type": "Image", "sprite": "sprites/ui/button_pill_green.png", "drawMode": "sliced"}]}]}]})");
  scene.Run(1);
  // 0.28125 pixels a unit: the pill spans x 353.4..606.6; its outline is a few pixels thick.
  for (int y : {262, 270, 278})
    for (int x = 360; x <= 600; ++x) {
      const sb::Rgba8 p = scene.ScreenPixel(x, y);
      // The background is black, so a fully black pixel inside the pill counts as a gap. The first
      // one ends the test, which avoids a message for each pixel of a long seam. The rows stay
      // near the middle of the pill, which spans y 227.8 to 312.2.
      ASSERT_FALSE(p.r == 0 && p.g == 0 && p.b == 0) << "background shows at " << x << ", " << y;
    }
}

}  // namespace
