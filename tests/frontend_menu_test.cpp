/*
 * Plays the main menu as a user would: consent question, Play button, side panels, settings, skins
 * and widget sizes. The tests start a FrontEnd, put saved keys in its store if needed, open the
 * menu and tap widgets by path, then check the panels, the active scene, the store or the log. The
 * store must be filled before the menu loads, because the menu acts on it while loading. After a
 * tap the tests run about 0.6 s for a sliding panel and about 1 s for the fade into a level.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/audio/sound_manager.h"
#include "game/core/saved_keys.h"
#include "frontend_fixture.h"
#include "platform/engine/singleton.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "support/test_engine.h"
#include "game/ui/frontend/menu.h"

namespace {

using testing_support::FrontEnd;

constexpr const char* kGdprPanel = "Menu/Canvas/PanelGDPR/Panel";

// Scene names are compared without case: a load asked for as "level_1" has to match the build's
// "Level_1".
bool SameScene(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// The menu as a player meets it: loaded, and its first second (the fade from black) run.
void OpenMenu(FrontEnd& game) {
  game.Load("menu");
  game.RunSeconds(1.1);
}

// One start of the menu. The stored answer is 1 for No and 0 for YES, so a missing answer needs
// its own mark, -1.
struct ConsentCase {
  const char* what;
  const char* lang;
  int storedAnswer;  // -1: none stored
  bool asked;
  int resultGdprSdk;  // after the menu's first load; -1: not stored
};

TEST(MenuConsent, AsksOnlyWhereTheLanguageDoesNotSettleIt) {
  const ConsentCase cases[] = {
      {"Russian, first start", "ru", -1, false, 1},
      {"Japanese", "ja", -1, false, 1},
      {"Chinese", "zh", -1, false, 1},
      {"Ukrainian, an earlier YES is overwritten", "uk", 0, false, 1},
      {"Arabic", "ar", -1, false, 1},
      {"English, first start", "en", -1, true, -1},
      {"English, answered No before", "en", 1, false, 1},
      {"German, answered YES before", "de", 0, false, 0},
  };
  for (const ConsentCase& c : cases) {
    SCOPED_TRACE(c.what);
    FrontEnd game(c.lang);
    // An earlier answer is two keys: kResultGdpr says that there was one, kResultGdprSdk says
    // which. Both go in before OpenMenu, since the menu decides during its load whether to ask.
    if (c.storedAnswer >= 0) {
      game.store().SetInt(game::keys::kResultGdpr, 1);
      game.store().SetInt(game::keys::kResultGdprSdk, c.storedAnswer);
    }
    OpenMenu(game);
    EXPECT_EQ(game.IsShown(kGdprPanel), c.asked);
    // While the question is open the key must be absent. A stored 0 would already mean YES.
    if (c.resultGdprSdk < 0) {
      EXPECT_FALSE(game.store().HasKey(game::keys::kResultGdprSdk));
    } else {
      EXPECT_EQ(game.store().GetInt(game::keys::kResultGdpr), 1);
      EXPECT_EQ(game.store().GetInt(game::keys::kResultGdprSdk), c.resultGdprSdk);
    }
    // A substring search serves as the list lookup: "uk" is found, "en" and "de" are not.
    const bool settledByLanguage = std::string("ru ja zh uk ar").find(c.lang) != std::string::npos;
    // The logged number follows kResultGdpr, not the answer itself. German with a stored YES (0)
    // therefore expects "consentInt = 1", and English on a first start expects "consentInt = 0".
    // Where the language settles the matter, the line must not appear.
    EXPECT_EQ(game.Logged("consentInt = " + std::to_string(c.storedAnswer >= 0 ? 1 : 0)), !settledByLanguage);
  }
}

TEST(MenuConsent, AsksAtEveryMenuLoadUntilAnswered) {
  FrontEnd game;
  OpenMenu(game);
  EXPECT_TRUE(game.IsShown(kGdprPanel));
  // This loads the scene again in the same running engine, so the question has to come from the
  // store's state and not from a first-start flag.
  OpenMenu(game);
  EXPECT_TRUE(game.IsShown(kGdprPanel)) << "asked again: no answer yet";
  game.Tap("Menu/Canvas/PanelGDPR/Panel/ButtonNo");
  game.RunSeconds(0.6);
  EXPECT_FALSE(game.IsShown(kGdprPanel));
  OpenMenu(game);
  EXPECT_FALSE(game.IsShown(kGdprPanel));
  EXPECT_TRUE(game.Logged("consentInt = 1"));
}

// The button is the last part of its path under the consent panel.
struct AnswerCase {
  const char* button;
  int resultGdprSdk;
};

// A second reader of the store file sees the answer at once: it is on disk before the game
// could be killed, not waiting for the game to close.
TEST(MenuConsent, AnswersAreOnDiskAtOnce) {
  for (const AnswerCase& c : {AnswerCase{"ButtonNo", 1}, AnswerCase{"ButtonYES", 0}}) {
    SCOPED_TRACE(c.button);
    const auto dir = testing_support::FreshTempDir("consent");
    FrontEnd game("en", dir / "prefs.db");
    OpenMenu(game);
    game.Tap(std::string("Menu/Canvas/PanelGDPR/Panel/") + c.button);
    sb::Log log;
    log.SetEcho(false);
    // The game is still running with its own store open, so nothing written at shutdown can help
    // this reader.
    sb::KeyValueStore other((dir / "prefs.db").string(), log);
    EXPECT_EQ(other.GetInt(game::keys::kResultGdpr), 1);
    // The default of -1 tells a missing key from a stored YES, which is 0.
    EXPECT_EQ(other.GetInt(game::keys::kResultGdprSdk, -1), c.resultGdprSdk);
  }
}

// In Russian the question does not come up by itself, so the settings button is the way to it. The
// YES given there holds only until the next menu load.
TEST(MenuConsent, TheSettingsConsentButtonOpensThePanelAgain) {
  FrontEnd game("ru");
  OpenMenu(game);
  game.Tap("Menu/Canvas/ButtonSettings");
  game.RunSeconds(0.6);
  game.Tap("Menu/Canvas/PanelSettings/Panel/ButtonGDPR");
  game.RunSeconds(0.6);
  ASSERT_TRUE(game.IsShown(kGdprPanel));
  game.Tap("Menu/Canvas/PanelGDPR/Panel/ButtonYES");
  EXPECT_EQ(game.store().GetInt(game::keys::kResultGdprSdk), 0);
  OpenMenu(game);
  EXPECT_EQ(game.store().GetInt(game::keys::kResultGdprSdk), 1) << "the language rule rewrites it";
}

TEST(MenuPlay, AlwaysStartsLevelOneAfterTheFade) {
  FrontEnd game("ru");
  // The progress of 12 is there to be ignored: Play must not go on from the saved level.
  game.store().SetInt(game::keys::kProgress, 12);
  OpenMenu(game);
  game.Tap("Menu/Canvas/ButtonPlay");
  EXPECT_EQ(game.Count("VolumeOff"), 1);
  // The 54 frames here and the 2 of the tap stay short of the one-second fade of 60 frames; the 12
  // that follow take it past the end.
  game.RunSeconds(0.9);
  EXPECT_TRUE(SameScene(game->scenes().ActiveSceneName(), "menu")) << "still fading";
  game.RunSeconds(0.2);
  EXPECT_TRUE(SameScene(game->scenes().ActiveSceneName(), "Level_1"));
}

// The screen fader covers the buttons while it fades: a second press on Play lands on the
// cover, and the level loads once, a second after the first press.
TEST(MenuPlay, ASecondPressDuringTheFadeLoadsOnce) {
  FrontEnd game("ru");
  OpenMenu(game);
  int loads = 0;
  // Set after OpenMenu, so that the menu's own load is not counted.
  game->scenes().SetOnLoaded([&loads](const std::string&) { ++loads; });
  game.Tap("Menu/Canvas/ButtonPlay");
  game.RunSeconds(0.5);
  game.Tap("Menu/Canvas/ButtonPlay");
  EXPECT_EQ(game.Count("VolumeOff"), 1);
  // About 62 frames have now passed since the first press but only about 30 since the second. Had
  // the second press started the fade again, loads would still be 0.
  game.RunSeconds(0.5);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(SameScene(game->scenes().ActiveSceneName(), "Level_1"));
}

// A second request during the fade starts it again: only the last one loads, a full second
// after it.
TEST(MenuPlay, ASecondLoadRequestDuringTheFadeReplacesTheFirst) {
  FrontEnd game("ru");
  OpenMenu(game);
  std::vector<std::string> loaded;
  game->scenes().SetOnLoaded([&loaded](const std::string& name) { loaded.push_back(name); });
  auto* menu = game.Find("Menu").GetComponent<game::menu>();
  // The calls go straight to the menu component, because during the fade a second tap would not
  // get through to a button.
  menu->load_level("level_1");
  game.RunSeconds(0.5);
  menu->load_level("level_2");
  // 84 frames after the first request and 54 after the second: the first would have loaded by now
  // if it still counted.
  game.RunSeconds(0.9);
  EXPECT_TRUE(loaded.empty());
  game.RunSeconds(0.2);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_TRUE(SameScene(loaded.front(), "Level_2"));
}

TEST(MenuButtons, OpenTheirPanels) {
  const std::pair<const char*, const char*> cases[] = {
      {"Menu/Canvas_4/ButtonLevelSelect", "Menu/Canvas/PanelSelectLevel/PanelWorld1"},
      {"Menu/Canvas/ButtonSettings", "Menu/Canvas/PanelSettings/Panel"},
      {"Menu/Canvas/ButtonSkin", "Menu/Canvas/PanelSkin/Panel"},
      {"Menu/Canvas/ButtonOurGame", "Menu/Canvas/PanelOurGame/Panel"},
  };
  // Each pair gets a game of its own, so a panel left open cannot cover the next button.
  for (const auto& [button, panel] : cases) {
    SCOPED_TRACE(button);
    FrontEnd game("ru");
    OpenMenu(game);
    EXPECT_FALSE(game.IsShown(panel));
    game.Tap(button);
    game.RunSeconds(0.6);
    EXPECT_TRUE(game.IsShown(panel));
    // The comparison is exact, so the slide has to end on the centre itself and not merely near
    // it.
    EXPECT_EQ(game.Find(panel).LocalPosition(), sb::Vec3(0, 0, 0)) << "slid in to the centre";
  }
}

// Settings and skin are kept in the store file: a second start of the game on it finds them.
TEST(MenuSettings, SwitchesAndSkinSurviveARestart) {
  const auto dir = testing_support::FreshTempDir("restart");
  {
    // The inner block destroys the first game, and with it the open store, before the second one
    // starts on the same file.
    FrontEnd first("ru", dir / "prefs.db");
    OpenMenu(first);
    EXPECT_EQ(first.store().GetInt(game::keys::kMusicOn), 1) << "written on at the first start";
    EXPECT_EQ(first.store().GetInt(game::keys::kSoundOn), 1);
    first.Tap("Menu/Canvas/ButtonSettings");
    first.RunSeconds(0.6);
    first.Tap("Menu/Canvas/PanelSettings/Panel/ButtonMusic");
    EXPECT_EQ(sb::Singleton<game::SoundManager>(first.engine())->musicVolume, 0) << "silenced at once";
    first.Tap("Menu/Canvas/PanelSettings/Panel/ButtonBack");
    first.RunSeconds(0.6);
    first.Tap("Menu/Canvas/ButtonSkin");
    first.RunSeconds(0.6);
    // Two steps from the default ball: PlayerBall_v3, PlayerBall_cat, PlayerBall_robot. The third
    // ball belongs to Mark2, as the marks count from 0.
    first.Tap("Menu/Canvas/PanelSkin/Panel/ButtonNext");
    first.Tap("Menu/Canvas/PanelSkin/Panel/ButtonNext");
    EXPECT_EQ(first.store().GetString(game::keys::kCurrBall), "PlayerBall_robot");
  }
  FrontEnd second("ru", dir / "prefs.db");
  OpenMenu(second);
  // Music was switched off and sound left alone, so a restart that reset both, or mixed them up,
  // would show here.
  EXPECT_FALSE(second.Find("Menu/Canvas/PanelSettings/Panel/ButtonMusic").GetComponent<sb::Toggle>()->IsOn());
  EXPECT_TRUE(second.Find("Menu/Canvas/PanelSettings/Panel/ButtonSound").GetComponent<sb::Toggle>()->IsOn());
  EXPECT_EQ(sb::Singleton<game::SoundManager>(second.engine())->musicVolume, 0);
  EXPECT_EQ(sb::Singleton<game::SoundManager>(second.engine())->soundVolume, 1);
  const auto* preview = second.Find("Menu/Canvas/PanelSkin/Panel/ImageSkin").GetComponent<sb::Image>();
  const auto* robot = second.Find("Menu/Canvas/PanelSkin/Panel/Marks/Mark2").GetComponent<sb::Image>();
  // Comparing with the mark's sprite ties the preview to the ball without naming a picture file.
  EXPECT_EQ(preview->sprite, robot->sprite) << "the preview shows the kept ball";
  EXPECT_EQ(robot->color.a, 1) << "and its mark is the bright one";
  EXPECT_LT(second.Find("Menu/Canvas/PanelSkin/Panel/Marks/Mark0").GetComponent<sb::Image>()->color.a, 1);
}

TEST(MenuSkins, BrowseWithWrapAroundAndStoreEachChoiceAtOnce) {
  const auto dir = testing_support::FreshTempDir("skins");
  FrontEnd game("ru", dir / "prefs.db");
  OpenMenu(game);
  EXPECT_EQ(game.store().GetString(game::keys::kCurrBall), "PlayerBall_v3") << "written as the menu loads";
  game.Tap("Menu/Canvas/ButtonSkin");
  game.RunSeconds(0.6);
  // On this panel ButtonBack steps to the previous ball, while ButtonExit closes the panel. On the
  // settings panel ButtonBack is the one that closes.
  game.Tap("Menu/Canvas/PanelSkin/Panel/ButtonBack");
  EXPECT_EQ(game.store().GetString(game::keys::kCurrBall), "PlayerBall_slime") << "before the first is the last";
  game.Tap("Menu/Canvas/PanelSkin/Panel/ButtonNext");
  EXPECT_EQ(game.store().GetString(game::keys::kCurrBall), "PlayerBall_v3") << "after the last is the first";
  game.Tap("Menu/Canvas/PanelSkin/Panel/ButtonNext");
  sb::Log log;
  log.SetEcho(false);
  sb::KeyValueStore other((dir / "prefs.db").string(), log);
  EXPECT_EQ(other.GetString(game::keys::kCurrBall), "PlayerBall_cat") << "on disk without closing the panel";
}

// Every ball template of the art set can be chosen, each once, and browsing comes round
// after the last.
TEST(MenuSkins, OfferEveryBallOfTheArtSet) {
  std::vector<std::string> templates;
  // The expected list is read from the assets folder, so a ball added there without being offered
  // in the menu fails the test.
  for (const auto& file : std::filesystem::directory_iterator(std::string(SLINGBOUND_ASSETS) + "/resources/Prefabs/Player"))
    if (file.path().stem().string().starts_with("PlayerBall_")) templates.push_back(file.path().stem().string());
  FrontEnd game("ru");
  OpenMenu(game);
  game.Tap("Menu/Canvas/ButtonSkin");
  game.RunSeconds(0.6);
  std::vector<std::string> seen;
  // The choice is read before each tap: with N templates that makes N readings and N steps, which
  // ends on the first ball again.
  for (size_t i = 0; i < templates.size(); ++i) {
    seen.push_back(game.store().GetString(game::keys::kCurrBall));
    game.Tap("Menu/Canvas/PanelSkin/Panel/ButtonNext");
  }
  EXPECT_EQ(seen.front(), "PlayerBall_v3") << "the default ball first";
  EXPECT_EQ(game.store().GetString(game::keys::kCurrBall), "PlayerBall_v3") << "round to the first again";
  // Directory order is unspecified, so both lists are sorted. Comparing whole lists also catches a
  // ball offered twice, which pushes another one out.
  std::sort(seen.begin(), seen.end());
  std::sort(templates.begin(), templates.end());
  EXPECT_EQ(seen, templates);
}

// The front end's panels stay readable on a phone: no text under 40 canvas units, no button
// under 120.
TEST(MenuLayout, TextsAndButtonsAreLargeEnoughForAPhone) {
  for (const char* scene : {"menu", "Congratulation", "Logo", "Level_1"}) {  // Level_1: the tutorial
    SCOPED_TRACE(scene);
    FrontEnd game("ru");
    game.Load(scene);
    const sb::CanvasScaler scaler = game->Get<sb::CanvasSystem>().Scaler();
    std::vector<sb::Text*> texts;
    std::vector<sb::Selectable*> buttons;
    // The lists gather the widgets of all the scene's roots before anything is measured.
    for (const auto& root : game->world().Roots()) {
      root->GetComponentsInChildren(texts, true);
      root->GetComponentsInChildren(buttons, true);
    }
    for (sb::Text* text : texts) EXPECT_GE(text->fontSize, 40) << text->gameObject().Path();
    for (sb::Selectable* button : buttons) {
      const sb::Vec2 size = sb::CanvasRectOf(button->gameObject(), scaler).Size();
      // The shorter side counts: a button of 300 by 100 units fails on its height.
      EXPECT_GE(std::min(size.x, size.y), 120) << button->gameObject().Path();
    }
  }
}

TEST(MenuSkins, TheNextLevelsBallIsTheChosenOne) {
  FrontEnd game("ru");
  OpenMenu(game);
  game.Tap("Menu/Canvas/ButtonSkin");
  game.RunSeconds(0.6);
  game.Tap("Menu/Canvas/PanelSkin/Panel/ButtonNext");
  game.Tap("Menu/Canvas/PanelSkin/Panel/ButtonExit");
  game.RunSeconds(0.6);
  game.Tap("Menu/Canvas/ButtonPlay");
  ASSERT_TRUE(game.RunUntilScene("Level_1", 1.5));
  // RunUntilScene returns as soon as the scene's name is active; two more frames give the level
  // time to bring up its ball.
  game.RunFrames(2);
  const sb::GameObject* ball = testing_support::FindRootTagged(game->world(), "Player");
  ASSERT_NE(ball, nullptr);
  // One step on from the default PlayerBall_v3 is PlayerBall_cat.
  EXPECT_EQ(ball->name(), "PlayerBall_cat");
}

}  // namespace
