/*
 * Turns the command line into LaunchOptions through a single table of flags. ParseCommandLine
 * looks each argument up in Flags() and lets the entry's function check and store the value, while
 * UsageText prints the same table, so a flag added there is both parsed and listed. What depends
 * on several flags is checked after the loop. CheckOutputFiles, which looks at the file system, is
 * a separate call. Errors leave as UsageError.
 */
#include "platform/core/launch_options.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "platform/core/excerpt.h"

namespace sb {

namespace {
// The whole text must be the number: from_chars skips no leading space and takes no plus sign, and
// anything left over, as in "12a", is refused. For an unsigned type a minus sign is refused as
// well, so --seed -1 is "not a number".
template <class T>
T ParseNumber(const std::string& flag, const std::string& text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  const bool whole = end == text.data() + text.size();
  // Out of range still moves the end past the digits, so "whole" tells a number that is too big
  // from one followed by other text. The text cannot be empty here, which text.front() relies on.
  if (ec == std::errc::result_out_of_range && whole)
    throw UsageError(flag + ": \"" + Excerpt(text) + "\" is too " + (text.front() == '-' ? "small" : "large"));
  if (ec != std::errc() || !whole) throw UsageError(flag + ": \"" + Excerpt(text) + "\" is not a number");
  return value;
}

std::pair<int, int> ParseSize(const std::string& text) {
  // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
  // not a number. Both sides must lie in 16 to 8192, ends included.
  size_t x = text.find('x');
  if (x == std::string::npos) throw UsageError("--size: expected WxH, such as 540x960, found \"" + text + "\"");
  int w = ParseNumber<int>("--size", text.substr(0, x));
  int h = ParseNumber<int>("--size", text.substr(x + 1));
  if (w < 16 || h < 16 || w > 8192 || h > 8192) throw UsageError("--size: " + text + " is out of range");
  return {w, h};
}

ScreenshotRequest ParseScreenshot(const std::string& text) {
  // The first colon ends the frame number, so the file name may contain colons itself:
  // "12:a:b.png" is frame 12 and the file "a:b.png".
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 == text.size())
    throw UsageError("--screenshot: expected FRAME:FILE, found \"" + text + "\"");
  int64_t frame = ParseNumber<int64_t>("--screenshot", text.substr(0, colon));
  if (frame < 0) throw UsageError("--screenshot: the frame cannot be negative");
  return {frame, text.substr(colon + 1)};
}

void CheckScreenshotFrames(const LaunchOptions& o) {
  // Without --frames the run has no known end, so no frame can be ruled out.
  if (!o.frames) return;
  // Frames count from 0: with --frames 10 the last one is 9, and a screenshot of frame 10 is
  // refused.
  for (const ScreenshotRequest& shot : o.screenshots)
    if (shot.frame >= *o.frames)
      throw UsageError("--screenshot: frame " + std::to_string(shot.frame) + " is never reached: --frames " +
                       std::to_string(*o.frames) + " runs frames 0 to " + std::to_string(*o.frames - 1));
}

// A file the run will write: refused now, not after the run, when it cannot be.
void CheckWritable(const std::string& flag, const std::string& file) {
  namespace fs = std::filesystem;
  // With an error code is_directory returns false for a path that does not exist, instead of
  // throwing; the output file usually does not exist yet.
  std::error_code ec;
  if (fs::is_directory(file, ec)) throw UsageError(flag + ": " + file + " is a folder");
  fs::path folder = fs::path(file).parent_path();
  // A bare name such as "out.png" has no parent path and goes to the current folder.
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) throw UsageError(flag + ": cannot write " + file + ": no folder " + folder.string());
  if (::access(folder.c_str(), W_OK) != 0)
    throw UsageError(flag + ": cannot write " + file + ": the folder " + folder.string() + " is not writable");
}
}  // namespace

// An empty name means the flag was not given. The first file that fails ends the check, so one
// problem is reported at a time.
void CheckOutputFiles(const LaunchOptions& o) {
  for (const ScreenshotRequest& shot : o.screenshots) CheckWritable("--screenshot", shot.file);
  if (!o.dump.empty()) CheckWritable("--dump", o.dump);
  if (!o.trace.empty()) CheckWritable("--trace", o.trace);
  if (!o.log.empty()) CheckWritable("--log", o.log);
  if (!o.audioOut.empty()) CheckWritable("--audio-out", o.audioOut);
  if (!o.record.empty()) CheckWritable("--record", o.record);
}

// Built on the first call and kept for the rest of the run, so the reference stays valid. An empty
// value marks a switch, which takes no argument; its function gets an empty string and ignores it.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--scene", "NAME", "start in that scene (any letter case)",
       [](LaunchOptions& o, const std::string& v) { o.scene = v; }},
      {"--headless", "", "no window, no sound; frames of --dt (default 1/60 s), drawn only when screenshotted",
       [](LaunchOptions& o, const std::string&) { o.headless = true; }},
      {"--frames", "N", "exit 0 after N frames",
       [](LaunchOptions& o, const std::string& v) {
         o.frames = ParseNumber<int64_t>("--frames", v);
         if (*o.frames < 0) throw UsageError("--frames cannot be negative");
       }},
      {"--dt", "SECONDS", "fixed frame time (0 < dt <= 1)",
       [](LaunchOptions& o, const std::string& v) {
         o.dt = ParseNumber<double>("--dt", v);
         // Written as a negated range so that NaN, which from_chars accepts and which fails every
         // comparison, is refused too.
         if (!(*o.dt > 0 && *o.dt <= 1)) throw UsageError("--dt must be above 0 and at most 1 second");
       }},
      {"--size", "WxH", "the screen in pixels (default 540x960)",
       [](LaunchOptions& o, const std::string& v) { o.size = ParseSize(v); }},
      {"--input", "FILE", "scripted touches (JSON lines) instead of the pointer",
       [](LaunchOptions& o, const std::string& v) { o.input = v; }},
      {"--record", "FILE", "write the run's touches as an --input script (frames of --dt)",
       [](LaunchOptions& o, const std::string& v) { o.record = v; }},
      {"--screenshot", "FRAME:FILE", "write a PNG of that frame (repeatable)",
       [](LaunchOptions& o, const std::string& v) { o.screenshots.push_back(ParseScreenshot(v)); }},
      {"--prefs", "FILE", "the store file instead of the per-user one",
       [](LaunchOptions& o, const std::string& v) { o.prefs = v; }},
      {"--trace", "FILE", "one JSON line per broadcast event and per scene load",
       [](LaunchOptions& o, const std::string& v) { o.trace = v; }},
      {"--dump", "FILE", "the state when the run ends (scene, store, bodies, physics hash)",
       [](LaunchOptions& o, const std::string& v) { o.dump = v; }},
      {"--seed", "N", "random seed (default 1)",
       [](LaunchOptions& o, const std::string& v) { o.seed = ParseNumber<uint32_t>("--seed", v); }},
      {"--lang", "CODE", "the language instead of the system's (en, ru, pt_BR ...)",
       [](LaunchOptions& o, const std::string& v) { o.lang = v; }},
      {"--ads", "local|off", "the local ad network, or none (every ad load fails)",
       [](LaunchOptions& o, const std::string& v) {
         if (v != "local" && v != "off") throw UsageError("--ads: expected local or off, found \"" + v + "\"");
         o.ads = v;
       }},
      {"--services-script", "FILE", "how the local ads, game service and analytics behave",
       [](LaunchOptions& o, const std::string& v) { o.servicesScript = v; }},
      {"--log", "FILE", "the debug log goes to this file instead of the data folder's",
       [](LaunchOptions& o, const std::string& v) { o.log = v; }},
      {"--debug-view", "", "the level makers' view from the start (F3 toggles it)",
       [](LaunchOptions& o, const std::string&) { o.debugView = true; }},
      {"--watch", "", "reload the level when its map, templates or tilesets change",
       [](LaunchOptions& o, const std::string&) { o.watch = true; }},
      {"--verbose", "", "the terminal shows the debug log too, not only warnings and errors",
       [](LaunchOptions& o, const std::string&) { o.verbose = true; }},
      {"--draw-all", "", "headless: draw every frame, not only the screenshotted ones",
       [](LaunchOptions& o, const std::string&) { o.drawAll = true; }},
      {"--audio-out", "FILE", "write the mix to this WAV file (instead of a sound device)",
       [](LaunchOptions& o, const std::string& v) { o.audioOut = v; }},
      {"--uncapped", "", "a window runs as fast as it can: no 60 Hz pacing, no vsync",
       [](LaunchOptions& o, const std::string&) { o.uncapped = true; }},
      {"--help", "", "this list", [](LaunchOptions& o, const std::string&) { o.help = true; }},
  };
  return flags;
}

// Expects the arguments without the program's name, which would be refused as unknown. A flag
// given twice keeps its last value, except --screenshot, which adds to a list.
LaunchOptions ParseCommandLine(const std::vector<std::string>& args) {
  LaunchOptions o;
  const std::vector<Flag>& flags = Flags();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string name = args[i] == "-h" ? "--help" : args[i];
    // The whole argument must match, so "--scene=NAME" is unknown; the value has to be an argument
    // of its own.
    auto flag = std::find_if(flags.begin(), flags.end(), [&](const Flag& f) { return name == f.name; });
    if (flag == flags.end()) throw UsageError("unknown argument \"" + Excerpt(args[i]) + "\"");
    if (flag->value.empty()) {
      flag->apply(o, "");
      continue;
    }
    if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
    // Takes the next argument whatever it looks like, so a value may begin with a dash, and steps
    // over it so that it is not read as a flag.
    flag->apply(o, args[++i]);
  }
  // Has to wait until every argument is read, since --frames may come after --screenshot.
  CheckScreenshotFrames(o);
  return o;
}

std::string UsageText() {
  std::string text = "usage: slingbound [OPTION]...\n";
  for (const Flag& flag : Flags()) {
    std::string left = "  " + flag.name + (flag.value.empty() ? "" : " " + flag.value);
    // Help texts line up at column 28, with at least two spaces before them: "  --dt SECONDS" is
    // 14 characters and gets 14 spaces. A left part longer than 26 pushes its own help text to the
    // right.
    left.resize(std::max<size_t>(left.size() + 2, 28), ' ');
    text += left + flag.help + "\n";
  }
  return text;
}

}  // namespace sb
