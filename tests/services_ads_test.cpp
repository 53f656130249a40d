// The ads manager on the local ad network: pacing, the ban, the rewarded video's "RVF", the
// "npa" request extra, failed loads, and the game held under a card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>

#include "game/core/saved_keys.h"
#include "platform/sdk/sdk_services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "game/services/appodeal_manager.h"
#include "services_fixture.h"
#include "support/test_engine.h"

namespace {

using game::TypeRewarded;
using testing_support::ServicesRun;
using Notices = std::vector<std::string>;

// Cards that close themselves as soon as they may: the interstitial at once.
constexpr const char* kQuickViewer = R"({"interstitialCloseDelay": 0, "viewerCloseAfter": [0]})";

// Matches a fragment anywhere in a captured log line, so callers needn't know what else the line
// holds.
bool Logged(ServicesRun& run, const std::string& text) {
  auto& lines = run->log().Captured();
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The gaps between allowed requests are 6, 3, 3, 3 and then 21: 15 + 21 is 36, 36 + 21 is 57, and
// the next would be 78, past the loop's end. Nothing is shown here, so no ban interferes with the
// count.
TEST(AdsPacing, AllowsTheSixthNinthTwelfthAndFifteenthRequestsThenEveryTwentyFirst) {
  ServicesRun run;
  std::vector<int> allowed;
  for (int request = 1; request <= 60; ++request)
    if (run.Ads().isCanShowshowInterstitial()) allowed.push_back(request);
  EXPECT_EQ(allowed, (std::vector<int>{6, 9, 12, 15, 36, 57}));
}

TEST(AdsPacing, TheBanLastsTwentySecondsOfGameTimeAndRefusedRequestsStillCount) {
  ServicesRun run(kQuickViewer);
  game::AppodealManager& ads = run.Ads();
  run.Seconds(1.1);
  ASSERT_TRUE(ads.isLoadedInterstitial());
  // Uses up the five refusals before the sixth request, which is allowed and lets the show below
  // start the ban.
  for (int i = 0; i < 5; ++i) ASSERT_FALSE(ads.isCanShowshowInterstitial());
  ASSERT_TRUE(ads.isCanShowshowInterstitial());
  ASSERT_TRUE(ads.showInterstitial());
  ASSERT_TRUE(run.RunUntilReleased());

  // By the pacing alone the third of these requests would be allowed, so its refusal shows that
  // the ban is checked as well.
  for (int i = 0; i < 3; ++i) {  // the counter runs down to 0 and below, the ban stands
    run.Seconds(1);
    EXPECT_FALSE(ads.isCanShowshowInterstitial()) << "request " << i + 1 << " after the show";
  }
  // Thirty seconds pass in real time but none in game time, so the ban must not get any shorter.
  run->time().SetTimeScale(0);
  run.Seconds(30);
  EXPECT_FALSE(ads.isCanShowshowInterstitial()) << "the ban ran out while the game was paused";
  run->time().SetTimeScale(1);
  // The loop's 3 s and these 16 s make 19 s of game time; the 1.2 s below bring it to 20.2, just
  // past the ban. The request after that is allowed at once because the refused ones have already
  // run the counter down.
  run.Seconds(16);
  EXPECT_FALSE(ads.isCanShowshowInterstitial()) << "19 s of game time into the ban";
  run.Seconds(1.2);
  EXPECT_TRUE(ads.isCanShowshowInterstitial()) << "the first request after the ban";
}

TEST(AdsInterstitial, ClosingOneLoadsANewOneAndTheGameStandsStillWhileItShows) {
  ServicesRun run(R"({"interstitialCloseDelay": 3, "viewerCloseAfter": [4]})");
  run.LoadScene("CoreTest");  // ticks in scaled and in real time
  game::AppodealManager& ads = run.Ads();
  run.Seconds(1.1);
  ASSERT_TRUE(ads.isLoadedInterstitial());
  const double gameTime = run->time().GameTime();
  const int64_t shownAt = run->time().FrameIndex();
  ASSERT_TRUE(ads.showInterstitial());
  run.Frames(1);
  EXPECT_TRUE(run->Held());
  ASSERT_TRUE(run.RunUntilReleased());
  const int64_t releasedAt = run->time().FrameIndex();

  EXPECT_GE(releasedAt - shownAt, 4 * 60) << "the scripted viewer closes it after 4 s";
  // Compared exactly, without a tolerance: game time must not advance by even one frame while the
  // card holds the game.
  EXPECT_EQ(run->time().GameTime(), gameTime) << "game time ran under the card";
  for (auto& line : run.lines)
    if (line.contains("event")) {
      // The range leaves out the frame in which the ad was shown, as events of that frame may come
      // before the hold, and takes in the frame of the release.
      EXPECT_FALSE(line["frame"] > shownAt && line["frame"] <= releasedAt) << line.dump() << " while the card showed";
    }
  // Gives the replacement time to load, which is what adds the last "loaded" to the notices below.
  run.Seconds(1.1);
  EXPECT_EQ(run.Notices("interstitial"), (Notices{"loaded", "opening", "closed", "loaded"}));
  EXPECT_TRUE(ads.isLoadedInterstitial()) << "the new interstitial";
  // Lines without an "event" key are in the trace too; value() gives them an empty string, where
  // reading the key directly would fail.
  EXPECT_TRUE(std::any_of(run.lines.begin(), run.lines.end(), [&](auto& l) {
    return l.value("event", "") == "RealTick" && l["frame"] > releasedAt;
  })) << "the game runs again";
}

// The card's own widgets live on its clock while the game is held: the interstitial's close
// button is drawn solid once it appears, as the rewarded card's is from the start, and
// darkens under the finger that closes the card.
TEST(AdsCards, TheCloseButtonIsSolidOnceItShowsAndDarkensUnderAFinger) {
  for (const bool rewarded : {false, true}) {
    SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
    // Sets no viewerCloseAfter, since the test's own finger has to close the card.
    ServicesRun run(R"({"interstitialCloseDelay": 1})");
    game::AppodealManager& ads = run.Ads();
    run.Seconds(1.1);
    ASSERT_TRUE(rewarded ? ads.showRewardedVideo(TypeRewarded::NONE) : ads.showInterstitial());
    run.Frames(1);
    sb::GameObject* close = run->world().Find("AdCard/Close");
    ASSERT_NE(close, nullptr);
    // The interstitial's button stays hidden for the scripted delay of 1 s, while the rewarded
    // card has its button from the first frame. The 1.1 s below outlast that delay.
    EXPECT_EQ(close->activeSelf(), rewarded) << "an interstitial's close button waits";
    run.Seconds(1.1);
    ASSERT_TRUE(close->ActiveInHierarchy());
    const sb::Image& picture = *close->GetComponent<sb::Image>();
    EXPECT_EQ(picture.DrawColor(), picture.color) << "drawn as if disabled";

    run.Touch("AdCard/Close", 3);
    run.Frames(2);
    // The finger is still down after two frames, so the pressed colour can be seen. The button and
    // picture belong to the card and are read before the release that closes it.
    EXPECT_EQ(picture.DrawColor(), close->GetComponent<sb::Button>()->pressedColor);
    ASSERT_TRUE(run.RunUntilReleased(1)) << "the finger's release closes the card";
  }
}

struct RewardedCase {
  const char* name;
  // Seconds until the scripted viewer closes the card. The cases below show that 6 earns the
  // reward and 4 does not.
  double viewerCloseAfter;
  TypeRewarded type;
  // The exact sequence of the video's notices up to its close, which leaves out "rewarded" when
  // the viewer goes too early.
  Notices notices;
  bool paid;  // "RVF" follows: the network reported the reward
};
// The test library finds this through the argument's type, so it must stay in the same namespace
// as RewardedCase.
void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.name; }


class AdsRewarded : public testing::TestWithParam<RewardedCase> {};

// The checkpoint offer pauses the game (time scale 0) before it asks for the video. The
// reward's notice reaches the game when the card closes; "RVF" follows it by half a second of
// real time, and a video closed before its reward reports nothing.
TEST_P(AdsRewarded, RvfFollowsHalfASecondOfRealTimeAfterTheRewardEvenWhenPaused) {
  const RewardedCase& c = GetParam();
  // std::to_string writes 0.2 as "0.200000", which is still a valid JSON number.
  ServicesRun run(R"({"viewerCloseAfter": [)" + std::to_string(c.viewerCloseAfter) + "]}");
  game::AppodealManager& ads = run.Ads();
  run.Seconds(1.1);
  ASSERT_TRUE(ads.IsLoadedRewardedVideo());
  run->time().SetTimeScale(0);
  ASSERT_TRUE(ads.showRewardedVideo(c.type));
  ASSERT_TRUE(run.RunUntilReleased());
  EXPECT_FALSE(ads.IsLoadedRewardedVideo()) << "the shown video is used up";
  // The two waits straddle the half second: 0.45 s is too early for "RVF", and 0.6 s in all is
  // enough. The time scale is still 0, so a timer on game time would never fire here.
  run.Seconds(0.45);
  EXPECT_EQ(run.Count("RVF"), 0) << "half a second of real time first";
  run.Seconds(0.15);

  EXPECT_EQ(run.Notices("rewarded"), c.notices);
  ASSERT_EQ(run.Count("RVF"), c.paid ? 1 : 0);
  if (c.paid) {
    const auto rvf = std::find_if(run.lines.begin(), run.lines.end(), [](auto& l) { return l.value("event", "") == "RVF"; });
    // The last argument is the number of the type passed to showRewardedVideo, so the game can
    // tell which offer was paid for.
    EXPECT_EQ((*rvf)["args"], nlohmann::json::array({0, "", static_cast<int>(c.type)}));
  }
  EXPECT_EQ(Logged(run, "Rewarded event received for 1 reward"), c.paid);
  EXPECT_EQ(run.Count("RewardedVideoClosed"), 0) << "waits for game time";
  // "RewardedVideoClosed" runs on game time, unlike "RVF", so it can arrive only once the scale is
  // back at 1. By the end of this wait 1.2 s have passed since the close, enough for the next
  // video to load as well.
  run->time().SetTimeScale(1);
  run.Seconds(0.6);
  EXPECT_EQ(run.Count("RewardedVideoClosed"), 1);
  EXPECT_EQ(run.Count("RVF"), c.paid ? 1 : 0) << "nothing more comes later";
  EXPECT_TRUE(ads.IsLoadedRewardedVideo()) << "a new video loaded after the close";
}

INSTANTIATE_TEST_SUITE_P(
    Viewers, AdsRewarded,
    testing::Values(RewardedCase{"WatchedToTheEnd", 6, TypeRewarded::TAKE_CHECKPOINT,
                                 {"loaded", "opening", "started", "rewarded", "closed"}, true},
                    RewardedCase{"SkippedBeforeHalfASecond", 0.2, TypeRewarded::NEXT_SCENE,
                                 {"loaded", "opening", "started", "closed"}, false},
                    RewardedCase{"SkippedASecondBeforeTheReward", 4, TypeRewarded::NEXT_SCENE,
                                 {"loaded", "opening", "started", "closed"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ConsentCase {
  const char* name;
  // Empty means that the key is never written, which is a different case from a stored 0.
  std::optional<int> stored;
  nlohmann::json extras;
};
void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }


class AdsConsent : public testing::TestWithParam<ConsentCase> {};

// The answer is stored before the ads manager is first asked for, because the requests of this run
// go by the value found at that point.
TEST_P(AdsConsent, TheStoredAnswerAtStartDecidesEveryRequestOfTheRun) {
  ServicesRun run(kQuickViewer);
  if (GetParam().stored) run->store().SetInt(game::keys::kResultGdprSdk, *GetParam().stored);
  game::AppodealManager& ads = run.Ads();
  run.Seconds(1.1);
  // A later answer in the consent panel waits for the next start.
  run->store().SetInt(game::keys::kResultGdprSdk, GetParam().stored == 1 ? 0 : 1);
  ASSERT_TRUE(ads.showInterstitial());
  ASSERT_TRUE(run.RunUntilReleased());
  run.Frames(2);

  int loads = 0;
  // The stored answer was flipped before the show: 1 became 0, and anything else became 1. Had the
  // load after the close read it again, its extras would differ from those of the first two loads.
  for (auto& line : run.lines)
    if (line.contains("load")) {
      ++loads;
      EXPECT_EQ(line["load"], GetParam().extras) << line.dump();
    }
  EXPECT_EQ(loads, 3) << "an interstitial and a video at start, a new interstitial after the close";
  // The fallback is -1, so reading 0 shows that the key really was written.
  EXPECT_EQ(run->store().GetInt(game::keys::kAds, -1), 0);
}

// Just the value 1 adds "npa"; a missing answer and other numbers send an empty object. That has
// to be spelled json::object(), because a default json is null and would not compare equal to it.
INSTANTIATE_TEST_SUITE_P(Answers, AdsConsent,
                         testing::Values(ConsentCase{"Missing", std::nullopt, nlohmann::json::object()},
                                         ConsentCase{"Personalised", 0, nlohmann::json::object()},
                                         ConsentCase{"NonPersonalised", 1, {{"npa", "1"}}},
                                         ConsentCase{"AnyOtherValue", 2, nlohmann::json::object()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdsNonPersonalised, TheCardSaysSo) {
  ServicesRun run(R"({"interstitialCloseDelay": 1, "viewerCloseAfter": [1]})");
  run->store().SetInt(game::keys::kResultGdprSdk, 1);
  game::AppodealManager& ads = run.Ads();
  run.Seconds(1.1);
  ASSERT_TRUE(ads.isLoadedInterstitial());
  ASSERT_TRUE(ads.showInterstitial());
  // No frame runs between the show and this lookup: the card exists as soon as showInterstitial
  // returns.
  sb::GameObject* card = run->world().Find("AdCard");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->Find("Card/NonPersonalised")->activeSelf());
}

struct FailureCase {
  const char* name;
  const char* script;
  // The ads mode passed to the run: "local" takes its results from the script, while "off" fails
  // the loads without one.
  const char* ads;
  std::string message;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }


class AdsFailedLoad : public testing::TestWithParam<FailureCase> {};

TEST_P(AdsFailedLoad, StaysFailedAndIsNotRetried) {
  ServicesRun run(GetParam().script, {}, GetParam().ads);
  game::AppodealManager& ads = run.Ads();
  // Long enough for a retry to show up as a second notice or a third load in the checks below.
  run.Seconds(5);
  EXPECT_FALSE(ads.isLoadedInterstitial());
  EXPECT_FALSE(ads.IsLoadedRewardedVideo());
  for (const char* kind : {"interstitial", "rewarded"}) EXPECT_EQ(run.Notices(kind), Notices{"failedToLoad"}) << kind;
  int loads = 0;
  for (auto& line : run.lines) {
    // Adds 1 for a line with a "load" key and 0 otherwise. The total of 2 is one request for each
    // kind of ad, and it holds with ads off too.
    loads += line.contains("load");
    if (line.contains("message")) {
      EXPECT_EQ(line["message"], GetParam().message);
    }
  }
  EXPECT_EQ(loads, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AdsFailedLoad,
    testing::Values(FailureCase{"NoFill", R"({"interstitialLoads": ["no_fill"], "rewardedLoads": ["no_fill"]})", "local",
                                "no fill"},
                    FailureCase{"NetworkError", R"({"interstitialLoads": ["error"], "rewardedLoads": ["error"]})",
                                "local", "network error"},
                    FailureCase{"AdsOff", "{}", "off", "ads are turned off (--ads off)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsLoading, ASlowLoadIsNotLoadedUntilItsTimeHasPassed) {
  ServicesRun run(R"({"adLoadSeconds": 3})");
  game::AppodealManager& ads = run.Ads();
  // Stops 0.1 s short of the scripted 3 s; the next wait ends 0.1 s beyond them.
  run.Seconds(2.9);
  EXPECT_FALSE(ads.isLoadedInterstitial());
  run.Seconds(0.2);
  EXPECT_TRUE(ads.isLoadedInterstitial());
  EXPECT_TRUE(ads.IsLoadedRewardedVideo());
}

// The command line's contract: a scripted ads run shows the pacing and the notices in --trace.
TEST(AdsHeadlessRun, TheTraceShowsTheSixthRequestShownAndARewardedVideo) {
  auto dir = testing_support::FreshTempDir("ads-run");
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before the game starts.
  std::ofstream(dir / "script.json") << R"({"viewerCloseAfter": [3.5, 6]})";
  // At 540 x 960 the panel's buttons sit at x 270: INTERSTITIAL at y 645, REWARDED VIDEO at 555.
  std::ofstream taps(dir / "taps.jsonl");
  // Writes a finger going down and, one frame later, coming up at the same point, which the button
  // takes as a click.
  auto tap = [&](int frame, int y) {
    taps << R"({"frame": )" << frame << R"(, "touches": [{"id": 0, "x": 270, "y": )" << y << R"(, "phase": "began"}]})" << "\n"
         << R"({"frame": )" << frame + 1 << R"(, "touches": [{"id": 0, "x": 270, "y": )" << y << R"(, "phase": "ended"}]})" << "\n";
  };
  // The taps fall on frames 80, 86, 92, 98, 104 and 110; the pacing refuses the first five, so the
  // interstitial opens at the sixth.
  for (int i = 0; i < 6; ++i) tap(80 + 6 * i, 645);
  // At 60 frames a second the interstitial closes about 210 frames after frame 110, near 320, so
  // by 400 the game is running again. The video then takes about 360 frames, which leaves room
  // before frame 900 for "RVF" and the next load.
  tap(400, 555);
  // Flushes the taps to disk; the child process reads this file while the stream is still in scope
  // here.
  taps.close();
  const std::string command = std::string(SLINGBOUND_EXE) + " --scene ServicesTest --headless --frames 900 --prefs " +
                              (dir / "prefs.db").string() + " --services-script " + (dir / "script.json").string() +
                              " --input " + (dir / "taps.jsonl").string() + " --trace " + (dir / "trace.jsonl").string() +
                              " > " + (dir / "out.txt").string() + " 2>&1";
  // A failure returns before remove_all, so the trace and out.txt stay in the folder to be looked
  // at.
  ASSERT_EQ(std::system(command.c_str()), 0);

  std::ifstream in(dir / "trace.jsonl");
  std::vector<std::string> seen;
  for (std::string text; std::getline(in, text);) {
    auto line = nlohmann::json::parse(text);
    if (line.contains("notice")) seen.push_back(line["ad"].get<std::string>() + " " + line["notice"].get<std::string>());
    if (line.value("event", "") == "RVF") seen.push_back("RVF " + line["args"].dump());
  }
  // The whole order is fixed, including the rewarded video loading ahead of the interstitial at
  // the start. The five refused taps leave no notice at all.
  EXPECT_EQ(seen, (std::vector<std::string>{"rewarded loaded", "interstitial loaded", "interstitial opening",
                                            "interstitial closed", "interstitial loaded", "rewarded opening",
                                            "rewarded started", "rewarded rewarded", "rewarded closed",
                                            "RVF [0,\"\",1]", "rewarded loaded"}));
  std::filesystem::remove_all(dir);
}

}  // namespace
