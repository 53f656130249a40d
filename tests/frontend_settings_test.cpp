#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/audio/sound_manager.h"
#include "game/core/saved_keys.h"
#include "frontend_fixture.h"
#include "platform/engine/singleton.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/toggle.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

// The settings panel alone, with both toggles authored off.
constexpr const char* kScene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "PanelSettings", "components": [{"type": "PanelSettings"}], "children": [
    {"name": "Fade", "components": [{"type": "Image", "color": "#000000FF"}]},
    {"name": "Panel", "children": [
      {"name": "ButtonBack", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "ButtonGDPR", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "ButtonSound", "components": [{"type": "Image"}, {"type": "Toggle", "isOn": false}]},
      {"name": "ButtonMusic", "components": [{"type": "Image"}, {"type": "Toggle", "isOn": false}]}]}]}]}]})";

struct SwitchCase {
  const char* what;
  std::optional<int> stored;  // MUSIC_ON and SOUND_ON
  bool on;
};

// What the store says is what the toggles show and the sound manager plays; a first start
// (no key) is on everywhere, whatever state the toggles were authored in.
TEST(SettingsPanel, TogglesFollowTheStoreAndAMissingKeyMeansOn) {
  const SwitchCase cases[] = {
      {"first start", std::nullopt, true},
      {"stored off", 0, false},
      {"stored on", 1, true},
      {"any value above 0 is on", 5, true},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestEngine test;
    if (c.stored) {
      test->store().SetInt(game::keys::kMusicOn, *c.stored);
      test->store().SetInt(game::keys::kSoundOn, *c.stored);
    }
    test.LoadSceneJson("Settings", kScene);
    for (const char* path : {"Canvas/PanelSettings/Panel/ButtonMusic", "Canvas/PanelSettings/Panel/ButtonSound"})
      EXPECT_EQ(test->world().Find(path)->GetComponent<sb::Toggle>()->IsOn(), c.on) << path;
    auto* sound = sb::Singleton<game::SoundManager>(test.engine());
    EXPECT_EQ(sound->musicVolume, c.on ? 1 : 0);
    EXPECT_EQ(sound->soundVolume, c.on ? 1 : 0);
    EXPECT_EQ(test->store().GetInt(game::keys::kMusicOn), c.stored.value_or(1)) << "loading writes nothing else";
  }
}

// A second reader of the store file sees each switch as soon as it is pressed in the menu,
// before the game could be killed.
TEST(SettingsPanel, EachSwitchIsOnDiskAtOnce) {
  const auto dir = testing_support::FreshTempDir("settings");
  testing_support::FrontEnd game("ru", dir / "prefs.db");
  game.Load("menu");
  game.RunSeconds(1.1);
  game.Tap("Menu/Canvas/ButtonSettings");
  game.RunSeconds(0.6);
  for (const auto& [button, key] : {std::pair{"ButtonMusic", game::keys::kMusicOn}, {"ButtonSound", game::keys::kSoundOn}}) {
    SCOPED_TRACE(button);
    game.Tap(std::string("Menu/Canvas/PanelSettings/Panel/") + button);
    sb::Log log;
    log.SetEcho(false);
    sb::KeyValueStore other((dir / "prefs.db").string(), log);
    EXPECT_EQ(other.GetInt(key, -1), 0);
  }
}

}  // namespace
