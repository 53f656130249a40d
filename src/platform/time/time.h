#pragma once
// Frame time: scaled and unscaled, the global time scale and the fixed physics step.
#include <cstdint>

namespace sb {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaxDeltaTime = 1.f / 3.f;

  // Called once per frame with the real time that passed.
  void BeginFrame(double realDelta);
  // A frame while the game is held (docs/engine.md): real time passes, game time does not.
  void BeginHeldFrame(double realDelta);
  // Fixed steps due this frame; each call takes one from the accumulator.
  bool TakeFixedStep();
  // Drops the time gap after the app comes back from the background.
  void ResetAccumulator() { m_accumulator = 0; }
  // How far the time not yet stepped is towards the next fixed step, 0 to 1.
  float StepFraction() const { return static_cast<float>(m_accumulator / kFixedDeltaTime); }
  void SetInFixedStep(bool on) { m_inFixedStep = on; }

  // Frame time in scaled seconds; inside a fixed step, the fixed step.
  float DeltaTime() const { return m_inFixedStep ? kFixedDeltaTime : m_delta; }
  float UnscaledDeltaTime() const { return m_unscaledDelta; }
  float FixedDeltaTime() const { return kFixedDeltaTime; }
  float TimeScale() const { return m_timeScale; }
  void SetTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }
  // Scaled game time since start, and real time since start.
  double GameTime() const { return m_time; }
  double UnscaledTime() const { return m_unscaledTime; }
  double RealtimeSinceStartup() const { return m_unscaledTime; }
  int64_t FrameCount() const { return m_frame; }
  // The frame being run, counted from 0 as scripted touches and screenshots name frames; what
  // happens before the first frame (the first scene load) belongs to frame 0.
  int64_t FrameIndex() const { return m_frame > 0 ? m_frame - 1 : 0; }

 private:
  float m_timeScale = 1;
  float m_delta = 0;
  float m_unscaledDelta = 0;
  double m_time = 0;
  double m_unscaledTime = 0;
  double m_accumulator = 0;
  int64_t m_frame = 0;
  bool m_inFixedStep = false;
};

}  // namespace sb
