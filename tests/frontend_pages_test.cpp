/*
 * Checks the level selection: which levels its two pages show for a saved progress, their stars
 * and locks, the star gate between the pages and the way back to the menu. OpenPages stores a
 * Progress, loads the menu and opens the selection, and the tests then look at buttons by path or
 * through PanelWorld. The last test leaves the real assets aside and feeds a small scene written
 * as JSON to a bare test engine, to see that wrong page data is reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/saved_keys.h"
#include "frontend_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_engine.h"
#include "game/ui/frontend/panel_select_level.h"
#include "game/ui/frontend/panel_world.h"

namespace {

using testing_support::FrontEnd;

constexpr const char* kSelect = "Menu/Canvas/PanelSelectLevel";
const std::string kPage1 = std::string(kSelect) + "/PanelWorld1";
const std::string kPage2 = std::string(kSelect) + "/PanelWorld2";
const std::string kGate = std::string(kSelect) + "/PanelCollectStar";

// A saved game in short. The progress is the highest open level: 4 shows levels 1 to 4, and 16
// opens the first level of page 2.
struct Progress {
  int progress = 0;           // 0: no key
  std::vector<int> stars{};   // stars of levels 1, 2, 3 ...
};

// The menu with that progress stored, the level selection opened and slid in.
void OpenPages(FrontEnd& game, const Progress& p) {
  // With 0 the key is not written at all, as on a first start. All keys go in before the menu
  // loads.
  if (p.progress > 0) game.store().SetInt(game::keys::kProgress, p.progress);
  // The list counts from 0 and levels from 1, so stars[0] is stored under level 1.
  for (size_t i = 0; i < p.stars.size(); ++i)
    game.store().SetInt(game::keys::StarLevelKey(static_cast<int>(i) + 1), p.stars[i]);
  game.Load("menu");
  game.RunSeconds(1.1);
  game.Tap("Menu/Canvas_4/ButtonLevelSelect");
  game.RunSeconds(0.6);
}

std::string Button(const std::string& page, int level) { return page + "/LevelButtons/Level" + std::to_string(level); }

// The numbers of the buttons that are visible now, in the page's own order. A hidden page gives an
// empty list, because its buttons are not active in the hierarchy.
std::vector<int> ShownLevels(FrontEnd& game, const std::string& page) {
  std::vector<int> shown;
  for (const game::BtnInfo& info : game.Find(page).GetComponent<game::PanelWorld>()->Buttons())
    if (info.button->gameObject().ActiveInHierarchy()) shown.push_back(info.level);
  return shown;
}

TEST(LevelPages, HoldWorldOneAndWorldTwoInOrder) {
  FrontEnd game("ru");
  OpenPages(game, {0, {}});
  std::vector<int> levels;
  for (const std::string& page : {kPage1, kPage2})
    for (const auto& button : game.Find(page + "/LevelButtons").Children())
      levels.push_back(std::stoi(button->Find("Text")->GetComponent<sb::Text>()->text));
  // An ASSERT, since the loop below indexes 29 entries: 15 on page 1 and 14 on page 2.
  ASSERT_EQ(levels.size(), 29u);
  for (int i = 0; i < 29; ++i) EXPECT_EQ(levels[i], i + 1);
}

// The next page's button shows once every level of the page is passed: its last level (15)
// open is not enough.
TEST(LevelPages, ShowTheButtonsUpToTheProgress) {
  struct Case {
    int progress;
    std::vector<int> shown;
    bool next;
  };
  std::vector<int> wholePage;
  for (int level = 1; level <= 15; ++level) wholePage.push_back(level);
  const Case cases[] = {
      {0, {1}, false},
      {1, {1}, false},
      {4, {1, 2, 3, 4}, false},
      {15, wholePage, false},
      {16, wholePage, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    FrontEnd game("ru");
    OpenPages(game, {c.progress, {}});
    EXPECT_EQ(ShownLevels(game, kPage1), c.shown);
    EXPECT_EQ(game.IsShown(kPage1 + "/ButtonNext"), c.next);
  }
}

TEST(LevelPages, ShowEachLevelsBestStars) {
  FrontEnd game("ru");
  // With progress 6 the levels 1 to 5 are all passed, so only the stored stars make a difference.
  OpenPages(game, {6, {0, 1, 2, 3, 5}});
  // The entry at index 0 is padding, so that the level itself is the index: level 5 with a stored
  // 5 expects expected[5] = 3.
  const int expected[] = {0, 0, 1, 2, 3, 3};  // by level; a stored 0 shows none, 5 shows three
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    int lit = 0;
    for (const char* star : {"/Star1", "/Star2", "/Star3"})
      lit += game.Find(Button(kPage1, level) + star).GetComponent<sb::Image>()->enabled() ? 1 : 0;
    EXPECT_EQ(lit, expected[level]);
  }
}

// Open by progress but without a map in the build yet: shown, locked, never loaded.
TEST(LevelPages, LevelsWithoutAMapAreShownLocked) {
  FrontEnd game("ru");
  // Progress 29 opens the whole of page 1, so a lock seen here can only come from the build list.
  OpenPages(game, {29, {}});
  for (int level = 1; level <= 15; ++level) {
    SCOPED_TRACE(level);
    const bool built = game->scenes().IsInBuild("Level_" + std::to_string(level));
    EXPECT_TRUE(game.IsShown(Button(kPage1, level)));
    EXPECT_EQ(game.Find(Button(kPage1, level)).GetComponent<sb::Button>()->interactable, built);
    EXPECT_EQ(game.IsShown(Button(kPage1, level) + "/Lock"), !built);
  }
  // Finds the last level of the unbroken run from Level_1. If levels 1 to 5 were built, last would
  // be 5 and Level6 the button to tap; with all 15 built there is no locked button and the tap is
  // skipped.
  int last = 1;
  while (game->scenes().IsInBuild("Level_" + std::to_string(last + 1)) && last < 15) ++last;
  if (last < 15) {
    game.Tap(Button(kPage1, last + 1));
    // Longer than the one-second fade, so a load started by mistake would have changed the scene
    // by now.
    game.RunSeconds(1.2);
    EXPECT_EQ(game->scenes().ActiveSceneName(), "menu") << "a locked button does nothing";
  }
}

TEST(LevelPages, ALevelButtonLoadsItsLevelAndFadesTheSelectionOut) {
  FrontEnd game("ru");
  OpenPages(game, {2, {}});
  game.Tap(Button(kPage1, 2));
  // Long enough for the slide, yet short of the scene change. IsShown goes through Find, which
  // throws once the menu's objects are gone.
  game.RunSeconds(0.6);
  EXPECT_FALSE(game.IsShown(std::string(kSelect) + "/Fade"));
  EXPECT_FALSE(game.IsShown(kPage1)) << "slid out upwards";
  ASSERT_TRUE(game.RunUntilScene("Level_2", 1));
}

// The missing count is compared only where the gate holds.
struct GateCase {
  const char* what;
  int stars;  // over levels 1 to 15
  bool passes;
  int missing;
};

// 45 stars on page 1: the gate asks for 45 × 70 / 100 = 31.
TEST(LevelPages, TheNextPageIsBehindTheStarGate) {
  // The product is 31.5 and the fraction is dropped, so 30 and 31 lie on either side of the limit.
  const GateCase cases[] = {
      {"30 stars: one missing", 30, false, 1},
      {"31 stars pass", 31, true, 0},
      {"all 45", 45, true, 0},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.what);
    Progress p{16, {}};
    // Deals the stars out three at a time from level 1. For 31, levels 1 to 10 get 3, level 11
    // gets 1 and the rest 0; the inner max keeps the later levels from going negative.
    for (int level = 1, left = c.stars; level <= 15; ++level, left -= 3) p.stars.push_back(std::min(3, std::max(0, left)));
    FrontEnd game("ru");
    OpenPages(game, p);
    ASSERT_TRUE(game.IsShown(kPage1 + "/ButtonNext")) << "every level of the page is passed";
    game.Tap(kPage1 + "/ButtonNext");
    game.RunSeconds(0.6);
    EXPECT_EQ(game.IsShown(kGate + "/Panel"), !c.passes);
    EXPECT_EQ(game.IsShown(kPage2), c.passes);
    EXPECT_EQ(game.IsShown(kPage1), !c.passes);
    if (!c.passes) {
      EXPECT_EQ(game.Find(kGate + "/Panel/TextStarNeed").GetComponent<sb::Text>()->text, std::to_string(c.missing));
      continue;
    }
    EXPECT_EQ(game.Find(kPage2).LocalPosition(), sb::Vec3(0, 0, 0));
    // Progress 16 reaches just one level into page 2.
    EXPECT_EQ(ShownLevels(game, kPage2), std::vector<int>{16});
    EXPECT_EQ(game.Find(kPage2).GetComponent<game::PanelWorld>()->gameObject().Find("ButtonNext"), nullptr)
        << "world 2 is the last page";
    game.Tap(kPage2 + "/ButtonPrev");
    game.RunSeconds(0.6);
    EXPECT_TRUE(game.IsShown(kPage1));
    EXPECT_FALSE(game.IsShown(kPage2));
  }
}

TEST(LevelPages, TheMenuButtonClosesTheSelection) {
  FrontEnd game("ru");
  OpenPages(game, {0, {}});
  game.Tap(kPage1 + "/ButtonMenu");
  game.RunSeconds(0.6);
  EXPECT_FALSE(game.IsShown(kPage1));
  EXPECT_FALSE(game.IsShown(std::string(kSelect) + "/Fade"));
  // Tapping a button of the menu proves more than a hidden page does: a cover left over from the
  // selection would catch the touch.
  game.Tap("Menu/Canvas/ButtonSettings");
  game.RunSeconds(0.6);
  EXPECT_TRUE(game.IsShown("Menu/Canvas/PanelSettings/Panel")) << "the menu takes touches again";
}

// The smallest level selection: one page with one level button, spoiled by each case.
std::string SelectionScene(int pageNumber, const std::string& buttonText) {
  // The number and the text are pasted into the JSON as they are, so the text must not contain
  // quotes or backslashes.
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "PanelSelectLevel", "components": [{"type": "PanelSelectLevel"}], "children": [
      {"name": "Fade", "components": [{"type": "Image"}]},
      {"name": "Page", "components": [{"type": "PanelWorld", "m_curr_world": )" +
         std::to_string(pageNumber) + R"(}], "children": [
        {"name": "LockButton"},
        {"name": "LevelButtons", "children": [{"name": "Level", "components": [{"type": "Image"}, {"type": "Button"}],
          "children": [{"name": "Text", "components": [{"type": "Text", "text": ")" + buttonText + R"("}]},
                       {"name": "Star1", "components": [{"type": "Image"}]},
                       {"name": "Star2", "components": [{"type": "Image"}]},
                       {"name": "Star3", "components": [{"type": "Image"}]}]}]}]},
      {"name": "PanelCollectStar", "components": [{"type": "PanelCollectStar"}], "children": [
        {"name": "Fade", "components": [{"type": "Image"}]},
        {"name": "Panel", "children": [{"name": "TextStarNeed", "components": [{"type": "Text"}]},
                                       {"name": "ButtonBack", "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]}]}]})";
}

// The message is the part of the error text that has to name the fault.
struct BadPageCase {
  const char* what;
  int pageNumber;
  const char* buttonText;
  const char* message;
};

TEST(LevelPages, AuthoringFaultsStopTheLoadNamingThePlace) {
  const BadPageCase cases[] = {
      {"a page numbered out of its place", 2, "1", "page \"Page\" is numbered 2 but is page 1"},
      {"a button without a level number", 1, "one", "level button \"LevelButtons/Level/Text\" says \"one\""},
      {"a number with more after it", 1, "1a", "says \"1a\", not a level number"},
  };
  for (const BadPageCase& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TestEngine test;
    try {
      test.LoadSceneJson("Pages", SelectionScene(c.pageNumber, c.buttonText));
      // Loading and showing share one try block, so the fault may be reported at either step. The
      // failure below is reached only if both went through.
      test->world().Find("Canvas/PanelSelectLevel")->GetComponent<game::PanelSelectLevel>()->ShowPanel();
      ADD_FAILURE() << "loaded";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // The error must also name the panel, so that an author can find the place in the scene.
      EXPECT_NE(std::string(e.what()).find("PanelSelectLevel"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
