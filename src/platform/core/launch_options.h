#pragma once
// The command line: the contract that tests and tools drive (docs/engine.md lists it).
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sb {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScreenshotRequest {
  int64_t frame = 0;
  std::string file;
};

struct LaunchOptions {
  std::string scene;
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<double> dt;
  std::optional<std::pair<int, int>> size;
  std::string input;
  std::string record;  // the run's touches written as an --input script
  std::vector<ScreenshotRequest> screenshots;
  std::string prefs;
  std::string trace;
  std::string dump;
  uint32_t seed = 1;
  std::string lang;
  std::string ads = "local";
  std::string servicesScript;  // scripted outcomes of the local services (docs/services.md)
  std::string log;
  bool verbose = false;
  bool debugView = false;  // the level makers' view from the start (F3 toggles it)
  bool watch = false;      // reload the running level when its files change
  bool help = false;
  bool drawAll = false;   // headless: every frame drawn, not only the screenshotted ones
  std::string audioOut;   // the mix written to this WAV file through the loopback device
  bool uncapped = false;  // a window runs as fast as it can: no pacing, no vsync
};

// One command-line flag: the parser and --help both read the table of them.
struct Flag {
  std::string name;   // "--scene"
  std::string value;  // "NAME"; empty for a switch
  std::string help;   // one line
  std::function<void(LaunchOptions&, const std::string& value)> apply;  // throws UsageError
};
const std::vector<Flag>& Flags();

// Throws UsageError saying which argument is wrong and why.
LaunchOptions ParseCommandLine(const std::vector<std::string>& args);
// Throws UsageError naming the flag when a file the run will write (--screenshot, --dump,
// --trace, --log, --audio-out, --record) has no writable folder or is a folder.
void CheckOutputFiles(const LaunchOptions& options);
// One line per flag, from Flags().
std::string UsageText();

enum ExitCode : int { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

}  // namespace sb
