/*
 * Turns the arguments into LaunchOptions and reports bad input as a UsageError that names the flag
 * or argument. ParseCommandLine goes through the list once, with flags that need a value consuming
 * the next argument, and leaves the check that involves two flags until the end. CheckOutputFiles
 * is a separate call because it looks at the disk, which parsing does not.
 */
#include "platform/app/launch_options.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>

#include "platform/core/excerpt.h"

namespace sb {

namespace {
// The whole text must be the number: for "12a" the parse stops at the "a" and the value is
// refused. Leading spaces and a plus sign are refused too, as from_chars does not skip them.
template <class T>
T ParseNumber(const std::string& flag, const std::string& text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  const bool whole = end == text.data() + text.size();
  // Empty text is reported as invalid, not out of range, so front() is only reached with at least
  // one character.
  if (ec == std::errc::result_out_of_range && whole)
    throw UsageError(flag + ": \"" + Excerpt(text) + "\" is too " + (text.front() == '-' ? "small" : "large"));
  if (ec != std::errc() || !whole) throw UsageError(flag + ": \"" + Excerpt(text) + "\" is not a number");
  return value;
}

// Splits at the first "x", so "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
// is not a whole number. Both limits, 16 and 8192, are themselves allowed.
std::pair<int, int> ParseSize(const std::string& text) {
  size_t x = text.find('x');
  if (x == std::string::npos) throw UsageError("--size: expected WxH, such as 540x960, found \"" + text + "\"");
  int w = ParseNumber<int>("--size", text.substr(0, x));
  int h = ParseNumber<int>("--size", text.substr(x + 1));
  if (w < 16 || h < 16 || w > 8192 || h > 8192) throw UsageError("--size: " + text + " is out of range");
  return {w, h};
}

// Splits at the first colon, so the file name may contain more: "10:a:b.png" means frame 10 and
// file "a:b.png".
ScreenshotRequest ParseScreenshot(const std::string& text) {
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 == text.size())
    throw UsageError("--screenshot: expected FRAME:FILE, found \"" + text + "\"");
  int64_t frame = ParseNumber<int64_t>("--screenshot", text.substr(0, colon));
  if (frame < 0) throw UsageError("--screenshot: the frame cannot be negative");
  return {frame, text.substr(colon + 1)};
}
// Frames count from 0, so --frames 10 ends with frame 9 and a screenshot at 10 is refused. Without
// --frames the run has no known end and any frame is accepted.
void CheckScreenshotFrames(const LaunchOptions& o) {
  if (!o.frames) return;
  for (const ScreenshotRequest& shot : o.screenshots)
    if (shot.frame >= *o.frames)
      throw UsageError("--screenshot: frame " + std::to_string(shot.frame) + " is never reached: --frames " +
                       std::to_string(*o.frames) + " runs frames 0 to " + std::to_string(*o.frames - 1));
}

// A file the run will write: refused now, not after the run, when it cannot be.
void CheckWritable(const std::string& flag, const std::string& file) {
  namespace fs = std::filesystem;
  // With an error code these queries return false for a path that does not exist instead of
  // throwing, so the failure becomes a UsageError here.
  std::error_code ec;
  if (fs::is_directory(file, ec)) throw UsageError(flag + ": " + file + " is a folder");
  fs::path folder = fs::path(file).parent_path();
  // A bare name such as "out.png" has no parent path; it is written to the working directory.
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) throw UsageError(flag + ": cannot write " + file + ": no folder " + folder.string());
  if (::access(folder.c_str(), W_OK) != 0)
    throw UsageError(flag + ": cannot write " + file + ": the folder " + folder.string() + " is not writable");
}
}  // namespace

void CheckOutputFiles(const LaunchOptions& o) {
  for (const ScreenshotRequest& shot : o.screenshots) CheckWritable("--screenshot", shot.file);
  if (!o.dump.empty()) CheckWritable("--dump", o.dump);
  if (!o.trace.empty()) CheckWritable("--trace", o.trace);
  if (!o.log.empty()) CheckWritable("--log", o.log);
}

LaunchOptions ParseCommandLine(const std::vector<std::string>& args) {
  LaunchOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Advances the loop's own index, so the value is not looked at again as a flag. It is taken
    // whatever it looks like: "--scene --headless" names a scene "--headless".
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(flag + " needs a value");
      return args[++i];
    };
    if (flag == "--help" || flag == "-h") {
      // Parsing goes on, so a bad argument after --help is still an error.
      o.help = true;
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--scene") {
      o.scene = value();
    } else if (flag == "--frames") {
      o.frames = ParseNumber<int64_t>(flag, value());
      if (*o.frames < 0) throw UsageError("--frames cannot be negative");
    } else if (flag == "--dt") {
      o.dt = ParseNumber<double>(flag, value());
      // Written as a negated range so that "nan", which from_chars accepts for a double, fails as
      // well: its comparisons are false.
      if (!(*o.dt > 0 && *o.dt <= 1)) throw UsageError("--dt must be above 0 and at most 1 second");
    } else if (flag == "--size") {
      o.size = ParseSize(value());
    } else if (flag == "--input") {
      o.input = value();
    } else if (flag == "--screenshot") {
      // Repeats add up here, while for the other flags with a value the last one given wins.
      o.screenshots.push_back(ParseScreenshot(value()));
    } else if (flag == "--prefs") {
      o.prefs = value();
    } else if (flag == "--trace") {
      o.trace = value();
    } else if (flag == "--dump") {
      o.dump = value();
    } else if (flag == "--seed") {
      // The type is unsigned, so "-1" is refused as not a number rather than wrapped round.
      o.seed = ParseNumber<uint32_t>(flag, value());
    } else if (flag == "--lang") {
      o.lang = value();
    } else if (flag == "--ads") {
      o.ads = value();
      if (o.ads != "local" && o.ads != "off") throw UsageError("--ads: expected local or off, found \"" + o.ads + "\"");
    } else if (flag == "--services-script") {
      o.servicesScript = value();
    } else if (flag == "--log") {
      o.log = value();
    } else if (flag == "--debug-view") {
      o.debugView = true;
    } else {
      throw UsageError("unknown argument \"" + Excerpt(flag) + "\"");
    }
  }
  // Waits until all arguments are read, because --frames may come after --screenshot.
  CheckScreenshotFrames(o);
  return o;
}

const char* UsageText() {
  return "usage: slingbound [--scene NAME] [--headless] [--frames N] [--dt SECONDS] [--size WxH]\n"
         "                  [--input FILE] [--screenshot FRAME:FILE]... [--prefs FILE] [--trace FILE]\n"
         "                  [--dump FILE] [--seed N] [--lang CODE] [--ads local|off] [--log FILE]\n"
         "                  [--services-script FILE] [--debug-view]\n";
}

}  // namespace sb
