/*
 * Checks which levels isBan and isBanRewardedVideo answer true for, and what the saved-key readers
 * return from a store before and after a value is written.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/common_state_game.h"
#include "game/core/saved_keys.h"
#include "platform/store/key_value_store.h"
#include "support/test_engine.h"

namespace {

struct BanCase {
  int level;
  bool ban;
  bool banRewardedVideo;
};
// GoogleTest finds this overload by argument type and prints the level in a failure in place of
// the struct's raw bytes.
void PrintTo(const BanCase& c, std::ostream* os) { *os << "level " << c.level; }

class BanTest : public ::testing::TestWithParam<BanCase> {};

TEST_P(BanTest, WorldEndsAndTheLastLevel) {
  game::CommonStateGame state;
  EXPECT_EQ(state.isBan(GetParam().level), GetParam().ban);
  EXPECT_EQ(state.isBanRewardedVideo(GetParam().level), GetParam().banRewardedVideo);
}

// The neighbours 14 and 16 show that the answer for 15 does not spill over, and 29 is the case
// where the two queries differ. The lambda yields names such as Level15, which must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Levels, BanTest,
                         ::testing::Values(BanCase{15, true, true}, BanCase{29, false, true}, BanCase{14, false, false},
                                           BanCase{16, false, false}, BanCase{1, false, false},
                                           BanCase{42, true, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(CommonStateGameTest, BeforeAnyLevelBothQueriesAreFalse) {
  game::CommonStateGame state;
  EXPECT_EQ(state.CurrLevel, 0);
  EXPECT_FALSE(state.isBan());
  EXPECT_FALSE(state.isBanRewardedVideo());
}

TEST(SavedKeysTest, MissingKeysReadAsTheirDefaults) {
  testing_support::TestEngine t;
  sb::KeyValueStore& store = t->store();
  EXPECT_EQ(game::keys::ReadProgress(store), 1);
  EXPECT_EQ(game::keys::ReadStarLevel(store, 4), 0);
  EXPECT_EQ(game::keys::ReadCurrBall(store), "PlayerBall_v3");
  EXPECT_EQ(game::keys::StarLevelKey(15), "StarLevel15");
  // Written under the literal key, so changing the name that ReadProgress uses fails here; such a
  // change would lose players' saved progress.
  store.SetInt("Progress", 5);
  EXPECT_EQ(game::keys::ReadProgress(store), 5);
}

}  // namespace
