#pragma once
// The local ad network's full-screen card: a house ad of the game's own skins or levels.
// An interstitial shows its close button after a few seconds; a rewarded video counts down
// on screen and may be skipped (closed) at any time, which earns nothing. The card runs on
// real time while the game underneath is held.
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/full_screen_view.h"
#include "platform/sdk/services_config.h"

namespace sb {

class Engine;
class SdkServices;
class RectTransform;
class Text;

enum class AdKind { Interstitial, Rewarded };

struct AdCardOptions {
  AdKind kind = AdKind::Interstitial;
  HouseAd houseAd;
  bool nonPersonalised = false;
  double closeDelay = 3;    // interstitial: seconds before the close button shows
  double length = 5;        // rewarded: seconds until the reward
  double viewerCloseAfter = -1;  // a scripted viewer closes it then (or as soon as it may); < 0: a person
};

struct AdCardNotices {
  std::function<void()> started;   // the video's first frame is on screen
  std::function<void()> rewarded;  // the countdown ran out before the card was closed
  std::function<void()> closed;
};

class AdCard {
 public:
  static constexpr const char* kTemplate = "Services/AdCard";

  AdCard(Engine& engine, SdkServices& services, AdCardOptions options, AdCardNotices notices);
  // Real time since the last tick. Returns false once the card has closed.
  bool Tick(double realDelta);
  bool Closed() const { return m_closed; }

 private:
  void Close();
  bool MayClose() const;
  void ShowTimes();

  AdCardOptions m_options;
  AdCardNotices m_notices;
  std::unique_ptr<FullScreenView> m_view;
  Text& m_countdown;
  GameObject& m_close;
  RectTransform& m_progress;  // the rewarded video's bar, filled as it plays
  float m_progressWidth;
  double m_elapsed = 0;
  bool m_started = false;
  bool m_rewarded = false;
  bool m_closeRequested = false;
  bool m_closed = false;
};

}  // namespace sb
