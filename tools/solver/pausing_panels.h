#pragma once
// The panels that stop a level in the middle of play (the tutorial, a checkpoint's offer, the
// star gate) and the local ads' full-screen cards that hold it, and the button a player
// presses on each to play on.
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "solver/job.h"

namespace sb {
class Engine;
}

namespace solver {

struct PanelButton {
  std::string path;  // the button's object, for messages
  sb::Vec2 at;       // its centre on the screen, in touch pixels
};

// The button to press on the panel that is up now; none when no such panel is up.
std::optional<PanelButton> PausingPanelButton(sb::Engine& engine, CheckpointChoice checkpoint);
// The close button of the ad card up now, once a player would press it: a rewarded video's
// when its bar has filled (earlier earns nothing), an interstitial's as soon as it shows.
std::optional<PanelButton> AdCardButton(sb::Engine& engine);

}  // namespace solver
