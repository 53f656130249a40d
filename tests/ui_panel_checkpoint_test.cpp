// The checkpoint offer: the game stops while it is open, either button gives the game back
// at once, and the video's report takes the checkpoint of the offer.
#include <gtest/gtest.h>

#include <string>

#include "game/core/game_events.h"
#include "game/level/check_point.h"
#include "platform/scene/object_template.h"
#include "platform/scene/scene_builder.h"
#include "platform/engine/singleton.h"
#include "platform/ui/button.h"
#include "game/services/appodeal_manager.h"
#include "game/services/type_rewarded.h"
#include "game/ui/panel_check_point_video.h"
#include "ui_panel_fixture.h"

namespace {

using testing_support::PanelLevel;

constexpr int kSecond = 60;
constexpr int kSlide = 40;
constexpr const char* kOffer = "PanelCheckPointVideo";

// Rewarded videos that load at once, half a second long, watched to their reward and closed.
constexpr const char* kQuickVideos =
    R"({"adLoadSeconds": 0.1, "rewardedLength": 0.5, "viewerCloseAfter": [0.6]})";

class CheckPointOffer : public testing::Test {
 protected:
  explicit CheckPointOffer(const char* services = kQuickVideos) : level("Playground", 1.0 / 60, services) {
    sb::Singleton<game::AppodealManager>(level.engine());
    level.Frames(kSecond / 2);
    first = Place({-10, -270, 0});
    second = Place({10, -270, 0});
    level.Frames(1);
  }

  game::CheckPoint* Place(sb::Vec3 at) {
    auto tmpl = level.engine().resources().Load<sb::ObjectTemplate>("Prefabs/Level/CheckPoint");
    return sb::Instantiate(level.engine(), *tmpl, at, 0)->GetComponent<game::CheckPoint>();
  }
  void Offer(game::CheckPoint* checkpoint) { level.engine().events().Broadcast(game::events::kShowPanelChP, checkpoint); }
  void ReportVideo(game::TypeRewarded type) {
    level.engine().events().Broadcast(game::events::kRVF, 1, std::string("Reward"), type);
  }
  bool WatchInteractable() { return level.Get<sb::Button>("Canvas/PanelCheckPointVideo/Panel/ButtonMove").interactable; }
  float TimeScale() { return level.engine().time().TimeScale(); }
  // The checkpoints that "CheckPoint" named, in order.
  std::vector<nlohmann::json> Taken() {
    std::vector<nlohmann::json> taken;
    for (const auto& e : level.events)
      if (e.name == game::events::kCheckPoint) taken.push_back(e.args[0]);
    return taken;
  }

  PanelLevel level;
  game::CheckPoint* first = nullptr;
  game::CheckPoint* second = nullptr;
};

TEST_F(CheckPointOffer, StopsTheGameAndSlidesInWhileItStandsStill) {
  Offer(first);
  EXPECT_EQ(TimeScale(), 0.f);
  level.Frames(kSlide);
  EXPECT_TRUE(level.Shown(kOffer));
  EXPECT_EQ(level.Body(kOffer).LocalPosition(), sb::Vec3(0, 0, 0));
  EXPECT_TRUE(WatchInteractable());
}

TEST_F(CheckPointOffer, DecliningGivesTheGameBackAndLeavesTheCheckpointUntaken) {
  Offer(first);
  level.Frames(kSlide);
  level.Press("Canvas/PanelCheckPointVideo/Panel/ButtonBack");
  EXPECT_EQ(TimeScale(), 1.f);
  level.Frames(kSlide);
  EXPECT_FALSE(level.Shown(kOffer));
  EXPECT_FALSE(level.Find("Canvas/PanelCheckPointVideo/Fade").activeSelf());
  EXPECT_NE(first->m_state, game::CheckPoint::State::CHEKPOINT_TAKE);
  Offer(first);
  EXPECT_TRUE(level.Shown(kOffer)) << "the same checkpoint may be offered again";
}

// Watching: the game runs on at once, the video plays over it, and its report takes the
// checkpoint that was offered first, not one that asked while the offer was open.
TEST_F(CheckPointOffer, AWatchedVideoTakesTheOfferedCheckpoint) {
  Offer(first);
  Offer(second);
  level.Frames(kSlide);
  level.Press("Canvas/PanelCheckPointVideo/Panel/ButtonMove");
  EXPECT_EQ(TimeScale(), 1.f);
  ASSERT_TRUE(level.run.RunUntilReleased(10)) << "the video card closes";
  level.Frames(kSecond);
  ASSERT_EQ(Taken().size(), 1u);
  EXPECT_EQ(Taken()[0], nlohmann::json(first->gameObject().Path() + ":CheckPoint"));
  EXPECT_EQ(first->m_state, game::CheckPoint::State::CHEKPOINT_TAKE);
  EXPECT_FALSE(level.Shown(kOffer));
}

TEST_F(CheckPointOffer, ALevelSkipReportDoesNotTakeIt) {
  Offer(first);
  level.Press("Canvas/PanelCheckPointVideo/Panel/ButtonBack");
  ReportVideo(game::TypeRewarded::NEXT_SCENE);
  level.Frames(kSecond);
  EXPECT_TRUE(Taken().empty());
}

class CheckPointOfferWithoutVideos : public CheckPointOffer {
 protected:
  CheckPointOfferWithoutVideos() : CheckPointOffer(R"({"adLoadSeconds": 0.1, "rewardedLoads": ["no_fill"]})") {}
};

TEST_F(CheckPointOfferWithoutVideos, OnlyDecliningIsPossible) {
  Offer(first);
  level.Frames(kSlide);
  EXPECT_FALSE(WatchInteractable());
  level.Press("Canvas/PanelCheckPointVideo/Panel/ButtonMove");
  EXPECT_TRUE(level.Shown(kOffer));
  EXPECT_EQ(TimeScale(), 0.f);
}

}  // namespace
