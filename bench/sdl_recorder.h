#pragma once
// Records the SDL drawing calls the game makes while a recording is open, and replays them
// on the same software renderer and textures, so that a frame's drawing can be timed as bare
// SDL doing the same work. The bench program defines the recorded SDL functions itself: each
// keeps the call while recording and passes it on to SDL's own.
#include <functional>
#include <vector>

namespace bench_support {

class SdlRecording {
 public:
  SdlRecording();  // records until Stop or the end of its life
  ~SdlRecording();
  SdlRecording(const SdlRecording&) = delete;
  SdlRecording& operator=(const SdlRecording&) = delete;
  void Stop();
  int Count() const { return static_cast<int>(m_calls.size()); }
  // Makes every recorded call again, in order.
  void Replay() const;

  // A recorded call, made again with the values it was given.
  using Call = std::function<void()>;
  void Add(Call call) { m_calls.push_back(std::move(call)); }

 private:
  std::vector<Call> m_calls;
};

}  // namespace bench_support
