#pragma once
// Writes the touches of a run as a touch script (--record FILE): one line for each frame in
// which a finger went down, moved, lifted or was taken away, numbered as the frame that read
// it. A finger a line leaves out stays where it is, as the playback holds it, so playing the
// file gives every frame the touch list it had. One thing a script cannot say: a primary
// pointer that went down and up between two frames, which a window reports as up in the
// frame its touch began; its replay is up a frame later, and the recorder warns.
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>

namespace sb {

class Input;
class Log;

class TouchRecorder {
 public:
  // `replayScreen` is the screen a replay with the same flags has (--size, or the default); a
  // run on another screen (a window made smaller to fit the display) is told how to replay.
  // Throws std::runtime_error naming the file when it cannot be written.
  TouchRecorder(std::string file, std::pair<int, int> replayScreen, Log& log);

  // What `input` read in `frame`. Each line is flushed, so a run that ends abruptly leaves
  // what it played. Throws std::runtime_error naming the file when a line cannot be written.
  void Record(int64_t frame, const Input& input);

 private:
  std::string m_file;
  std::ofstream m_out;
  std::pair<int, int> m_replayScreen;
  std::pair<int, int> m_screenTold;
  Log& m_log;
};

}  // namespace sb
