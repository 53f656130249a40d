// The tables of layers in docs/engine.md and docs/game.md are the ones the build makes (CMake
// writes each stack's libraries and what each uses to engine_layers.txt and game_layers.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

using Table = std::map<std::string, std::string>;

// Only spaces are stripped; a tab or carriage return stays and would make two tables differ.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

struct Stack {
  const char* name;
  const char* built;  // CMake's file
  const char* doc;    // under docs/
};

void PrintTo(const Stack& stack, std::ostream* out) { *out << stack.name; }

const Stack kStacks[] = {
    {"Engine", SLINGBOUND_LAYERS, "engine.md"},
    {"Game", SLINGBOUND_GAME_LAYERS, "game.md"},
};

// The line "render: window" becomes layers["render"] = "window". Lines without a colon are
// skipped, and a file that cannot be opened gives an empty table.
Table FromBuild(const Stack& stack) {
  std::ifstream in(stack.built);
  Table layers;
  for (std::string line; std::getline(in, line);) {
    const auto colon = line.find(':');
    if (colon != std::string::npos) layers[line.substr(0, colon)] = Trim(line.substr(colon + 1));
  }
  return layers;
}

// The rows "| `render` | `window` |" of the section "## Layers".
Table FromDocs(const Stack& stack) {
  std::ifstream in(std::string(SLINGBOUND_SOURCE) + "/docs/" + stack.doc);
  // The name must be lowercase letters in backticks, so a heading row or a row of dashes does not
  // match, and a row must have exactly two cells.
  const std::regex row(R"(^\| `([a-z]+)` \|([^|]*)\|$)");
  Table layers;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    // Each "## " heading decides again, so the next section ends the table; a "### " heading
    // changes nothing because its third character is not a space.
    if (line.rfind("## ", 0) == 0) inSection = line == "## Layers";
    std::smatch m;
    if (!inSection || !std::regex_match(line, m, row)) continue;
    std::string uses = m[2];
    // The values are compared as text, so the order of the uses and the commas between them must
    // match the build's file too.
    uses.erase(std::remove(uses.begin(), uses.end(), '`'), uses.end());
    layers[m[1]] = Trim(uses);
  }
  return layers;
}

class Layers : public testing::TestWithParam<Stack> {};

TEST_P(Layers, TheDocsTableIsTheBuildsLibrariesAndWhatEachUses) {
  const Table build = FromBuild(GetParam());
  // Two empty tables would compare equal, so a missing or empty build file has to fail here.
  ASSERT_FALSE(build.empty()) << "no layers in " << GetParam().built;
  EXPECT_EQ(FromDocs(GetParam()), build);
}

INSTANTIATE_TEST_SUITE_P(Stacks, Layers, testing::ValuesIn(kStacks),
                         [](const testing::TestParamInfo<Stack>& info) { return std::string(info.param.name); });

}  // namespace
