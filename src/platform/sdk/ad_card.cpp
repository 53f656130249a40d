/*
 * Shows a house ad full screen and runs its clock on the time its owner passes to Tick. A tick
 * deals with closing first, then adds time, gives the reward and refreshes the texts and the bar.
 * A rewarded card sends started, then rewarded if it lasts long enough; closed comes last for both
 * kinds.
 */
#include "platform/sdk/ad_card.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace sb {

namespace {
// Rounds up, so 2.1 shows as 3 and 0 does not appear while time is left.
std::string WholeSeconds(double seconds) { return std::to_string(static_cast<int>(std::ceil(seconds))); }
}  // namespace

// The widget references point into m_view, which must be built before them; they are good only
// until Close frees it.
AdCard::AdCard(Engine& engine, SdkServices& services, AdCardOptions options, AdCardNotices notices)
    : m_options(std::move(options)),
      m_notices(std::move(notices)),
      m_view(std::make_unique<FullScreenView>(engine, services, kTemplate)),
      m_countdown(m_view->Widget<Text>("Card/Countdown")),
      m_close(m_view->Child("Close")),
      m_progress(m_view->Widget<RectTransform>("Card/Progress/Fill")),
      m_progressWidth(m_view->Widget<RectTransform>("Card/Progress").size.x) {
  m_view->Widget<Image>("Card/Picture").sprite = engine.resources().Load<Sprite>(m_options.houseAd.picture);
  m_view->Widget<Text>("Card/Title").text = m_options.houseAd.title;
  m_view->Widget<Text>("Card/Line").text = m_options.houseAd.line;
  m_view->Widget<Text>("Card/Badge").text = m_options.kind == AdKind::Rewarded ? "Rewarded video" : "Ad";
  m_view->Child("Card/NonPersonalised").SetActive(m_options.nonPersonalised);
  m_view->Child("Card/Progress").SetActive(m_options.kind == AdKind::Rewarded);
  // Closed at the next tick, not inside the press: the press is delivered while the canvas
  // walks its touches, and closing takes the card's widgets away.
  m_view->Widget<Button>("Close").onClick.AddListener([this] { m_closeRequested = true; });
  ShowTimes();
}

bool AdCard::Tick(double realDelta) {
  if (m_closed) return false;
  // The back key must ask MayClose, while the button is simply inactive until then.
  if (m_closeRequested || (MayClose() && m_view->BackKeyPressed())) {
    Close();
    return false;
  }
  if (!m_started) {
    // The first tick is the first frame with the card on screen: the video is playing.
    m_started = true;
    if (m_options.kind == AdKind::Rewarded) m_notices.started();
  } else {
    // The first tick adds nothing: with a length of 5 and ticks of 1 s, the reward comes on the
    // sixth.
    m_elapsed += realDelta;
  }
  if (m_options.kind == AdKind::Rewarded && !m_rewarded && m_elapsed >= m_options.length) {
    m_rewarded = true;
    m_notices.rewarded();
  }
  // Tested after the reward, so a viewer closing exactly at the length still earns it. An
  // interstitial set to 1 s with a closeDelay of 3 closes at 3.
  if (m_options.viewerCloseAfter >= 0 && m_elapsed >= m_options.viewerCloseAfter && MayClose()) Close();
  if (m_closed) return false;
  ShowTimes();
  m_view->Tick();
  return true;
}

bool AdCard::MayClose() const { return m_options.kind == AdKind::Rewarded || m_elapsed >= m_options.closeDelay; }

void AdCard::ShowTimes() {
  m_close.SetActive(MayClose());
  if (m_options.kind == AdKind::Rewarded) {
    // 2 s of 5 fill 0.4 of the bar; a length of 0 gives a full bar without dividing.
    const double played = m_options.length > 0 ? std::min(1.0, m_elapsed / m_options.length) : 1.0;
    m_progress.size.x = static_cast<float>(played) * m_progressWidth;
  }
  if (m_options.kind == AdKind::Rewarded)
    m_countdown.text = m_rewarded ? "Reward earned!" : "Reward in " + WholeSeconds(m_options.length - m_elapsed) + " s";
  else
    m_countdown.text = MayClose() ? "" : "You can close this ad in " + WholeSeconds(m_options.closeDelay - m_elapsed) + " s";
}

void AdCard::Close() {
  if (m_closed) return;
  m_closed = true;
  // The view goes before the notice, so the handler runs with the game already released.
  m_view.reset();
  m_notices.closed();
}

}  // namespace sb
