// The command line as a player and a tool meet it: a plain run's terminal, the debug log,
// --help and the docs' table of flags, and the golden state of a scripted Playground run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

struct RunResult {
  int exitCode;
  std::string terminal;  // stdout and stderr
};

RunResult RunGame(const std::string& args, const std::string& environment = "") {
  const std::string command = environment + " " + std::string(SLINGBOUND_EXE) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CommandLine : public testing::Test {
 protected:
  ~CommandLine() override { fs::remove_all(dir); }
  // The Playground's follow camera writes its debug lines ("m_half_width = ...", "dedf").
  std::string Playground(int frames) {
    return "--scene Playground --headless --frames " + std::to_string(frames) + " --prefs " +
           (dir / "prefs.db").string();
  }
  fs::path dir = testing_support::FreshTempDir("cli");
};

TEST_F(CommandLine, APlainRunPrintsNothingAndItsDebugLinesGoToTheDataFolder) {
  RunResult plain = RunGame(Playground(5));
  ASSERT_EQ(plain.exitCode, 0) << plain.terminal;
  EXPECT_EQ(plain.terminal, "");
  EXPECT_THAT(ReadFile(dir / "debug.log"), HasSubstr("m_half_width = "));

  RunResult verbose = RunGame(Playground(5) + " --verbose");
  EXPECT_THAT(verbose.terminal, HasSubstr("m_half_width = "));
  EXPECT_THAT(verbose.terminal, HasSubstr("dedf"));

  const fs::path named = dir / "named.log";
  RunResult logged = RunGame(Playground(5) + " --log " + named.string());
  EXPECT_EQ(logged.terminal, "");
  EXPECT_THAT(ReadFile(named), HasSubstr("dedf"));
}

// A window on a machine without a sound card: one line of ours, the libraries' page in the log.
TEST_F(CommandLine, AMissingSoundDeviceIsOneWarningAndTheLibrariesLinesGoToTheLog) {
  RunResult r = RunGame("--scene Playground --frames 3 --prefs " + (dir / "prefs.db").string(),
                        "SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH=" + (dir / "none.conf").string());
  ASSERT_EQ(r.exitCode, 0) << r.terminal;
  EXPECT_EQ(r.terminal, "warning: no sound: cannot open the default sound device; the game runs silent\n");
  EXPECT_THAT(ReadFile(dir / "debug.log"), HasSubstr("audio library: ALSA lib"));
}

TEST_F(CommandLine, ErrorsReachTheTerminalWithoutVerbose) {
  RunResult r = RunGame("--scene NoSuchScene --headless --frames 1 --prefs " + (dir / "prefs.db").string());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_THAT(r.terminal, HasSubstr("no scene \"NoSuchScene\""));
}

TEST_F(CommandLine, TheDebugLogKeepsTheLastRunsAndStaysSmall) {
  for (int run = 0; run < sb::Log::kRunsKept + 2; ++run) {
    sb::Log log;
    log.SetEcho(false);
    ASSERT_TRUE(log.OpenRunLog(dir / "data"));
    log.Line("run " + std::to_string(run));
  }
  EXPECT_THAT(ReadFile(dir / "data" / "debug.log"), HasSubstr("run " + std::to_string(sb::Log::kRunsKept + 1)));
  EXPECT_THAT(ReadFile(dir / "data" / "debug.1.log"), HasSubstr("run " + std::to_string(sb::Log::kRunsKept)));
  EXPECT_FALSE(fs::exists(dir / "data" / ("debug." + std::to_string(sb::Log::kRunsKept) + ".log")));

  sb::Log chatty;
  chatty.SetEcho(false);
  ASSERT_TRUE(chatty.OpenFile(dir / "chatty.log"));
  const std::string line(100, 'x');
  for (size_t written = 0; written < 3 * sb::Log::kFileLimit; written += line.size()) chatty.Line(line);
  EXPECT_LE(fs::file_size(dir / "chatty.log"), sb::Log::kFileLimit + 100);
  EXPECT_THAT(ReadFile(dir / "chatty.log"), HasSubstr("the debug log is full"));
}

// "| `--scene NAME` | ..." rows of docs/engine.md's section on the command line.
std::vector<std::string> DocumentedFlags() {
  std::ifstream in(std::string(SLINGBOUND_SOURCE) + "/docs/engine.md");
  const std::regex row(R"(^\| `(--[^`]+)` \|.*)");
  std::vector<std::string> flags;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## The command line";
    std::smatch m;
    if (inSection && std::regex_match(line, m, row))
      flags.push_back(std::regex_replace(m[1].str(), std::regex(R"(\\\|)"), "|"));  // "\|" in a table cell
  }
  return flags;
}

// A value each flag takes, by the name --help gives it.
std::string ExampleOf(const sb::Flag& flag) {
  static const std::map<std::string, std::string> examples = {
      {"N", "3"}, {"SECONDS", "0.02"}, {"WxH", "540x960"}, {"FRAME:FILE", "3:shot.png"}, {"local|off", "off"}};
  auto it = examples.find(flag.value);
  return it == examples.end() ? "x" : it->second;
}

TEST(Help, ListsEveryFlagOnALineOfItsOwnAsTheDocsTableDoes) {
  RunResult help = RunGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  std::vector<std::string> parsed;
  for (const sb::Flag& flag : sb::Flags()) {
    const std::string shown = flag.name + (flag.value.empty() ? "" : " " + flag.value);
    parsed.push_back(shown);
    EXPECT_THAT(help.terminal, HasSubstr("\n  " + shown + "  ")) << shown;
    EXPECT_NO_THROW(sb::ParseCommandLine(flag.value.empty() ? std::vector<std::string>{flag.name}
                                                             : std::vector<std::string>{flag.name, ExampleOf(flag)}))
        << shown;
  }
  EXPECT_EQ(DocumentedFlags(), parsed);
}

// The state hash of a scripted Playground run: the same build of the physics and the same
// level give the same bits. When the physics or the Playground changes on purpose, run
//   slingbound --scene Playground --headless --frames 240 --dt 0.02 --input F --dump D
// with the script below and record D's "physicsHash" here.
constexpr uint64_t kPlaygroundGoldenHash = 8995060566355848047u;

TEST_F(CommandLine, AScriptedPlaygroundRunEndsInItsRecordedState) {
  std::ofstream(dir / "drag.jsonl") << R"({"frame": 30, "drag": {"from": [270, 300], "to": [250, 250], "frames": 10}})"
                                    << "\n";
  RunResult r = RunGame(Playground(240) + " --dt 0.02 --input " + (dir / "drag.jsonl").string() + " --dump " +
                        (dir / "dump.json").string());
  ASSERT_EQ(r.exitCode, 0) << r.terminal;
  const auto dump = nlohmann::json::parse(ReadFile(dir / "dump.json"));
  EXPECT_EQ(dump["physicsHash"].get<uint64_t>(), kPlaygroundGoldenHash);
}

}  // namespace
