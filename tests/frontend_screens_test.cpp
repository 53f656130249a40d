/*
 * Covers the screens and keys around the menu: the logo, the congratulation screen, the back key,
 * the buttons to web pages and the service screens, and how the store file is first written. The
 * tests run the real scenes in a FrontEnd and time their checks to just before and just after a
 * change of scene. What would leave the game, such as opening a browser, is checked by the line it
 * leaves in the log.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/audio/sound_manager.h"
#include "game/setup/game_setup.h"
#include "game/core/saved_keys.h"
#include "frontend_fixture.h"
#include "platform/store/key_value_store.h"
#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/engine/singleton.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_engine.h"
#include "game/ui/frontend/congratulation.h"

namespace {

using testing_support::FrontEnd;

TEST(LogoScreen, IsTheFirstSceneAndGoesToTheMenuWhenItsAnimationEnds) {
  FrontEnd game;
  // The first scene is named in the code and again in the build list, and the two must agree.
  EXPECT_EQ(std::string(game::kFirstScene), "Logo");
  std::ifstream buildList(std::string(SLINGBOUND_ASSETS) + "/build.json");
  EXPECT_EQ(nlohmann::json::parse(buildList)["scenes"][0]["name"], "Logo") << "first in the build list";
  game.Load("Logo");
  EXPECT_EQ(sb::Singleton<game::SoundManager>(game.engine())->fadeSpeed, 3);
  // With the frame run by Load that makes 115 frames, just short of the two seconds of 120.
  game.RunSeconds(1.9);
  EXPECT_EQ(game->scenes().ActiveSceneName(), "Logo");
  EXPECT_TRUE(game.RunUntilScene("menu", 0.3)) << "about 2 seconds of logo";
}

// SQLite counts the file's commits in its header.
uint32_t CommitsOf(const std::filesystem::path& file) {
  // The counter is the big-endian number in bytes 24 to 27: 0, 0, 1, 2 reads as 258. If the file
  // can't be read, the header stays zero and the result is 0. Widening to uint32_t first keeps the
  // shift by 24 out of the sign bit of an int.
  std::ifstream in(file, std::ios::binary);
  unsigned char header[28] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  return uint32_t{header[24]} << 24 | uint32_t{header[25]} << 16 | uint32_t{header[26]} << 8 | header[27];
}

// A first start syncs the disk for one commit, not one for the file and one for each key: the
// store's table comes with the keys the menu writes as it opens.
TEST(FirstStart, CreatesTheStoreWithTheMenusFirstKeysInOneCommit) {
  const auto dir = testing_support::FreshTempDir("first-start");
  {
    FrontEnd game("en", dir / "prefs.db");
    game.Load("Logo");
    ASSERT_TRUE(game.RunUntilScene("menu", 3));
    game.RunSeconds(1);
    // Counted while the game still runs and before a second store opens the file, so neither
    // closing nor the other reader adds to it.
    EXPECT_EQ(CommitsOf(dir / "prefs.db"), 1u);
    sb::Log log;
    log.SetEcho(false);
    sb::KeyValueStore other((dir / "prefs.db").string(), log);
    EXPECT_EQ(other.GetInt(game::keys::kMusicOn), 1) << "on disk at once";
    EXPECT_EQ(other.GetInt(game::keys::kSoundOn), 1);
  }
  // Removed only after the block has closed the game, whose store file lies in this directory.
  std::filesystem::remove_all(dir);
}

// After the last level the level flow asks for the next level's scene; the build answers
// with the congratulation screen, whose back button returns to the menu.
TEST(CongratulationScreen, FollowsTheLastLevelAndLeadsBackToTheMenu) {
  FrontEnd game("ru");
  ASSERT_TRUE(game->scenes().IsInBuild("Level_30"));
  game.Load("Level_30");
  // The scene keeps the name Level_30 although its content is the congratulation screen, so the
  // component is what identifies it.
  ASSERT_NE(game.Find("Congratulation").GetComponent<game::Congratulation>(), nullptr);
  game.RunSeconds(1.1);
  EXPECT_FALSE(game.Find("Congratulation/ImageFade").GetComponent<sb::Image>()->enabled()) << "out of black";
  auto* sound = sb::Singleton<game::SoundManager>(game.engine());
  // The pointer is kept across the change of scene: the same source with a later play time means
  // that the music was neither replaced nor started again.
  sb::AudioSource* music = sound->current;
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  game.Tap("Congratulation/ButtonBack");
  game.RunSeconds(0.9);
  EXPECT_EQ(game->scenes().ActiveSceneName(), "Level_30");
  EXPECT_TRUE(game.RunUntilScene("menu", 0.3));
  const float before = music->time();
  game.RunSeconds(0.5);
  EXPECT_EQ(sound->current, music) << "the menu music goes on";
  EXPECT_GT(music->time(), before) << "without starting again";
}

// The level flow's "next level" after level 29 (here Level_2's map under the last level's
// name) finds the congratulation screen.
TEST(CongratulationScreen, IsWhereTheNextLevelAfterTheLastLeads) {
  FrontEnd game("ru");
  game->scenes().AddScene({"Level_29", "levels/Level_2.tmj"});
  game.Load("Level_29");
  game.RunSeconds(1.1);
  // Broadcasting the event by hand stands for finishing the level, so no solution has to be
  // played.
  game->events().Broadcast("NextScene");
  EXPECT_TRUE(game.RunUntilScene("Level_30", 2));
  EXPECT_NE(game.Find("Congratulation").GetComponent<game::Congratulation>(), nullptr);
}

TEST(BackKey, ClosesThePanelOnTopThenAsksBeforeQuitting) {
  FrontEnd game("ru");
  game.Load("menu");
  game.RunSeconds(1.1);
  game.Tap("Menu/Canvas_4/ButtonLevelSelect");
  game.RunSeconds(0.6);
  ASSERT_TRUE(game.IsShown("Menu/Canvas/PanelSelectLevel/PanelWorld1"));
  game.PressKey(SDLK_ESCAPE);
  game.RunSeconds(0.6);
  EXPECT_FALSE(game.IsShown("Menu/Canvas/PanelSelectLevel/PanelWorld1"));
  // One press closes one thing: the panel goes, and the quit question must not come up with it.
  EXPECT_FALSE(game.IsShown("Menu/Canvas/PanelQuit/Panel"));

  game.Tap("Menu/Canvas/ButtonSettings");
  game.RunSeconds(0.6);
  game.PressKey(SDLK_AC_BACK);
  game.RunSeconds(0.6);
  EXPECT_FALSE(game.IsShown("Menu/Canvas/PanelSettings/Panel")) << "the phone's back button too";

  game.Tap("Menu/Canvas/ButtonSkin");
  game.RunSeconds(0.6);
  // On this panel ButtonBack changes the ball, so the back key could close the panel and still
  // alter the choice.
  const std::string skin = game.store().GetString("CurrBall");
  game.PressKey(SDLK_ESCAPE);
  game.RunSeconds(0.6);
  EXPECT_FALSE(game.IsShown("Menu/Canvas/PanelSkin/Panel"));
  EXPECT_EQ(game.store().GetString("CurrBall"), skin) << "closed, not browsed";

  game.PressKey(SDLK_ESCAPE);
  game.RunSeconds(0.6);
  ASSERT_TRUE(game.IsShown("Menu/Canvas/PanelQuit/Panel")) << "nothing open: the question";
  game.PressKey(SDLK_ESCAPE);
  game.RunSeconds(0.6);
  EXPECT_FALSE(game.IsShown("Menu/Canvas/PanelQuit/Panel")) << "back again: stay";
  EXPECT_FALSE(game->QuitRequested());
  game.PressKey(SDLK_ESCAPE);
  game.RunSeconds(0.6);
  game.Tap("Menu/Canvas/PanelQuit/Panel/ButtonYES");
  // The request is only noted by the engine; the fixture decides when to stop running frames.
  EXPECT_TRUE(game->QuitRequested());
}

// The consent question is answered by its own buttons: the back key leaves it up.
TEST(BackKey, LeavesTheConsentQuestionUp) {
  // English with a fresh store is a case where the question comes up by itself.
  FrontEnd game("en");
  game.Load("menu");
  game.RunSeconds(1.1);
  ASSERT_TRUE(game.IsShown("Menu/Canvas/PanelGDPR/Panel"));
  game.PressKey(SDLK_ESCAPE);
  game.RunSeconds(0.6);
  EXPECT_TRUE(game.IsShown("Menu/Canvas/PanelGDPR/Panel"));
  EXPECT_FALSE(game.IsShown("Menu/Canvas/PanelQuit/Panel"));
}

TEST(BackKey, OnTheCongratulationScreenGoesToTheMenu) {
  FrontEnd game("ru");
  game.Load("Congratulation");
  game.RunSeconds(1.1);
  game.PressKey(SDLK_ESCAPE);
  EXPECT_TRUE(game.RunUntilScene("menu", 1.2));
}

// A button's path and the address that must appear in the log after a press.
struct PageCase {
  const char* button;
  const char* address;
};

// Each button opens its address from assets/config/services.json, once a press.
TEST(WebPages, ButtonsOpenTheConfiguredAddresses) {
  const PageCase cases[] = {
      {"Menu/Canvas/PanelOurGame/Panel/ButtonGoToVORNAX", "https://play.google.com/store/apps/developer?id=Slingbound"},
      {"Menu/Canvas/PanelOurGame/Panel/ButtonTwitter", "https://twitter.com/slingbound_game"},
      {"Menu/Canvas/PanelOurGame/Panel/ButtonVK", "https://vk.com/slingbound_game"},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.button);
    FrontEnd game("ru");
    game.Load("menu");
    game.RunSeconds(1.1);
    game.Tap("Menu/Canvas/ButtonOurGame");
    game.RunSeconds(0.6);
    const std::string opened = std::string("OpenUrl (headless, not opened): ") + c.address;
    game.Tap(c.button);
    EXPECT_TRUE(game.Logged(opened));
    // Without clearing, the line of the first press would still satisfy the check for the second.
    game->log().ClearCaptured();
    game.Tap(c.button);
    EXPECT_TRUE(game.Logged(opened)) << "again on the next press";
    EXPECT_TRUE(game.IsShown("Menu/Canvas/PanelOurGame/Panel")) << "the panel stays open";
  }
  // The privacy link sits on the consent panel, which does not come up in Russian, so this part
  // needs an English start.
  FrontEnd game("en");
  game.Load("menu");
  game.RunSeconds(1.1);
  game.Tap("Menu/Canvas/PanelGDPR/Panel/ButtonAppodealPrivacy");
  EXPECT_TRUE(game.Logged("OpenUrl (headless, not opened): https://www.appodeal.com/privacy-policy"));
}

// Only web addresses reach the browser; nothing goes through a shell.
TEST(WebPages, TheDeviceOpensOnlyHttpAddresses) {
  FrontEnd game;
  sb::Device& device = game->Get<sb::Device>();
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "",
                              "; rm -rf ~", "$(reboot)", "http:/x"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(device.OpenUrl(refused));
    // Logged compares whole lines, so the refused text has to appear in the message unchanged.
    EXPECT_TRUE(game.Logged(std::string("error: OpenUrl refused \"") + refused +
                            "\": only http:// and https:// addresses open"));
  }
}

TEST(GameServiceButtons, WaitForSignInThenOpenTheServiceScreens) {
  // A null title means that only the presence of the screen's title object is checked, not its
  // words.
  const std::pair<const char*, const char*> cases[] = {{"Menu/Canvas/ButtonAchivement", "Achievements"},
                                                       {"Menu/Canvas/ButtonLiderboard", nullptr}};
  for (const auto& [button, title] : cases) {
    SCOPED_TRACE(button);
    FrontEnd game("ru");
    game.Load("menu");
    EXPECT_FALSE(game.Find(button).GetComponent<sb::Button>()->interactable) << "before sign-in";
    game.RunSeconds(2.2);
    ASSERT_TRUE(game.Find(button).GetComponent<sb::Button>()->interactable) << "within 2 s of the sign-in";
    game.Tap(button);
    // The world's own Find gives null for a missing object, where the fixture's Find would throw,
    // so the ASSERT can report it.
    sb::GameObject* screen = game->world().Find("ServiceScreen/Panel/Title");
    ASSERT_NE(screen, nullptr);
    if (title) {
      EXPECT_EQ(screen->GetComponent<sb::Text>()->text, title);
    }
  }
}

}  // namespace

// In a level the back key pauses the game, and closes the pause panel again by resuming.
TEST(BackKey, InALevelPausesAndResumes) {
  FrontEnd game("ru");
  game.Load("Level_1");
  game.RunSeconds(1.2);
  game.PressKey(SDLK_ESCAPE);
  // Frames go on while the game is paused: the panel has to appear, and the next key has to work,
  // at a time scale of 0.
  game.RunSeconds(0.6);
  ASSERT_TRUE(game.IsShown("Level/Canvas/PanelPause/Panel"));
  EXPECT_EQ(game->time().TimeScale(), 0);
  game.PressKey(SDLK_AC_BACK);
  game.RunSeconds(0.6);
  EXPECT_FALSE(game.IsShown("Level/Canvas/PanelPause/Panel"));
  EXPECT_EQ(game->time().TimeScale(), 1);
  // Counts over the whole run, so the fixture's own Load at the start must not have broadcast this
  // event either.
  EXPECT_EQ(game.Count("LoadScene"), 0) << "resumed, not sent to the menu";
}
