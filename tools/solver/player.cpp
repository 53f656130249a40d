#include "solver/player.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "solver/level_run.h"
#include "solver/pausing_panels.h"

namespace solver {

namespace {

constexpr int kPanelSlideFrames = 40;  // a panel slides in for 0.5 s before its button is pressed
constexpr int kPanelCloseFrames = 30;  // a pressed panel that still stops the game after this is stuck
constexpr int kStillFrames = 180;      // a ball this long in one place without a rest goes nowhere
constexpr float kStillDistance = 0.01f;
constexpr double kShortestDrag = 0.1;  // a drag made shorter than nothing stays a drag

class Player {
 public:
  Player(LevelRun& run, const PlayRules& rules, std::optional<Shot> shot = std::nullopt)
      : m_run(run), m_rules(rules), m_shot(shot) {}

  // One frame. A panel that stops the game is pressed once it has slid in, when `answer`.
  void Step(bool answer) {
    if (answer) AnswerPanel();
    m_run.Step();
    WatchStillness();
  }

  // Death or finish in the last frame, or a rest once the ball has been launched.
  std::optional<End> Ended() {
    const FrameNotes& notes = m_run.Notes();
    if (notes.death) return End::Death;
    if (notes.finish) return End::Finish;
    m_inPortal = m_inPortal || notes.portalTookBall;
    if (m_launched && !m_inPortal && notes.rest && notes.rest->grounded) return End::Rest;
    return std::nullopt;
  }

  // Follows the ball until it rests, dies, finishes, or `limit` frames have run.
  Outcome PlayOut(int64_t limit) {
    m_launched = true;
    while (m_run.NextFrame() < limit) {
      Step(true);
      if (auto end = Ended()) return Result(*end);
      if (m_stillFrames >= kStillFrames && !m_inPortal) return Result(End::Idle);
    }
    return Result(End::Idle);
  }

  void Add(std::vector<std::string> lines, const std::string& what) {
    m_run.UseScript(lines, what);
    m_lines.insert(m_lines.end(), lines.begin(), lines.end());
  }

  Outcome Result(End end) const {
    Outcome o;
    o.end = end;
    o.frame = m_run.NextFrame() - 1;
    o.at = m_run.BallPosition();
    o.stars.assign(m_run.StarsTaken().begin(), m_run.StarsTaken().end());
    o.checkpoint = m_run.CheckpointTaken();
    o.lines = m_lines;
    if (m_shot) {
      o.angle = m_shot->angle;
      o.length = m_shot->length;
    }
    return o;
  }

 private:
  void AnswerPanel() {
    if (m_run.engine().Held()) {
      AnswerAdCard();
      return;
    }
    m_cardPressed = false;
    if (!m_run.Paused()) {
      m_pausedSince.reset();
      return;
    }
    const int64_t frame = m_run.NextFrame();
    if (!m_pausedSince) m_pausedSince = frame;
    if (frame == *m_pausedSince + kPanelSlideFrames) Press(frame);
    if (frame == *m_pausedSince + kPanelSlideFrames + kPanelCloseFrames)
      throw std::runtime_error("frame " + std::to_string(frame) +
                               ": the game stays stopped after its panel was pressed");
  }

  // A video watched to its end is closed; one press per card.
  void AnswerAdCard() {
    if (m_cardPressed) return;
    if (const std::optional<PanelButton> button = AdCardButton(m_run.engine())) {
      Tap(*button);
      m_cardPressed = true;
    }
  }

  void Press(int64_t frame) {
    const std::optional<PanelButton> button = PausingPanelButton(m_run.engine(), m_rules.checkpoint);
    if (!button)
      throw std::runtime_error("frame " + std::to_string(frame) + ": the game stopped with no panel to press on");
    Tap(*button);
  }

  // A finger down on the button in the next frame and up in the one after.
  void Tap(const PanelButton& button) {
    const int64_t frame = m_run.NextFrame();
    Add({TouchLine(frame, button.at, "began"), TouchLine(frame + 1, button.at, "ended")},
        "the press on " + button.path);
  }

  // Stillness counts only while game time runs: a panel or a video stands the ball still.
  void WatchStillness() {
    const sb::Vec2 at = m_run.BallPosition();
    const bool still = (at - m_lastPlace).Magnitude() < kStillDistance;
    m_stillFrames = still && !m_run.Paused() && !m_run.engine().Held() ? m_stillFrames + 1 : 0;
    m_lastPlace = at;
  }

  LevelRun& m_run;
  const PlayRules& m_rules;
  std::optional<Shot> m_shot;
  std::vector<std::string> m_lines;
  std::optional<int64_t> m_pausedSince;
  bool m_cardPressed = false;
  bool m_launched = false;
  bool m_inPortal = false;
  int m_stillFrames = 0;
  sb::Vec2 m_lastPlace;
};

Outcome PlayShot(LevelRun& run, const Shot& shot, const PlayRules& rules) {
  Player player(run, rules, shot);
  const int64_t earliest = run.NextFrame() + shot.wait;
  while (run.NextFrame() < earliest || run.Paused()) {
    player.Step(true);
    if (auto end = player.Ended()) return player.Result(*end);
  }
  const int64_t press = run.NextFrame();
  player.Add({DragLine(shot, press, {run.Screen(), run.TouchScale()})}, "the shot");
  const int64_t release = press + shot.frames + 1;
  while (run.NextFrame() <= release) {
    player.Step(false);
    if (run.Paused()) return player.Result(End::Interrupted);
    if (auto end = player.Ended()) return player.Result(*end);
  }
  return player.PlayOut(release + rules.shotFrames);
}

// The drag of a script line, turned and lengthened, pressed in the line's frame.
Outcome PlayDrag(LevelRun& run, const Job& job, const PlayRules& rules) {
  const nlohmann::json line = nlohmann::json::parse(job.lines.at(0));
  const nlohmann::json& drag = line.at("drag");
  const sb::Vec2 from{drag.at("from")[0].get<float>(), drag.at("from")[1].get<float>()};
  const sb::Vec2 to{drag.at("to")[0].get<float>(), drag.at("to")[1].get<float>()};
  Shot shot = ShotOfDrag(from, to, drag.value("frames", 1), {run.Screen(), run.TouchScale()});
  shot.angle += job.shot.angle;
  shot.length = std::max(kShortestDrag, shot.length + job.shot.length);
  shot.wait = static_cast<int>(std::max<int64_t>(0, line.at("frame").get<int64_t>() - run.NextFrame()));
  return PlayShot(run, shot, rules);
}

// The frame after the script's last touch.
int64_t ScriptEnd(const std::vector<std::string>& lines) {
  int64_t end = 0;
  for (const std::string& text : lines) {
    const nlohmann::json line = nlohmann::json::parse(text);
    const int64_t frame = line.at("frame");
    end = std::max(end, line.contains("drag") ? frame + line["drag"].value("frames", 1) + 2 : frame + 1);
  }
  return end;
}

// The script's own touches answer its panels. Without an end frame it plays until the
// finish, a death, or a shot's time after its last touch.
Outcome PlayScript(LevelRun& run, const Job& job, const PlayRules& rules) {
  Player player(run, rules);
  if (!job.lines.empty()) run.UseScript(job.lines, "the script");
  const int64_t end = job.until.value_or(std::max(run.NextFrame(), ScriptEnd(job.lines)) + rules.shotFrames);
  while (run.NextFrame() < end) {
    player.Step(false);
    const FrameNotes& notes = run.Notes();
    if (notes.death) return player.Result(End::Death);
    if (notes.finish) return player.Result(End::Finish);
  }
  return player.Result(job.until ? End::Reached : End::Idle);
}

}  // namespace

Outcome Play(LevelRun& run, const Job& job, const PlayRules& rules) {
  switch (job.kind) {
    case Job::Kind::Settle:
      return Player(run, rules).PlayOut(run.NextFrame() + rules.shotFrames);
    case Job::Kind::Shot:
      return PlayShot(run, job.shot, rules);
    case Job::Kind::Drag:
      return PlayDrag(run, job, rules);
    case Job::Kind::Script:
      return PlayScript(run, job, rules);
  }
  return {};
}

}  // namespace solver
