// docs/engine.md's table of layers is the one the build makes (CMake writes its libraries
// and what each uses to engine_layers.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

using Layers = std::map<std::string, std::string>;

// Strips spaces alone, not tabs. For "  window " the first and last kept positions are 2 and 7,
// which gives 6 characters; a blank text returns early, before npos could enter the arithmetic.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

Layers FromBuild() {
  // A file that cannot be opened yields an empty map, which the test rejects before comparing.
  std::ifstream in(SLINGBOUND_LAYERS);
  Layers layers;
  for (std::string line; std::getline(in, line);) {
    const auto colon = line.find(':');
    if (colon != std::string::npos) layers[line.substr(0, colon)] = Trim(line.substr(colon + 1));
  }
  return layers;
}

// The rows "| `render` | `window` |" of the section "## Layers".
Layers FromDocs() {
  std::ifstream in(std::string(SLINGBOUND_SOURCE) + "/docs/engine.md");
  // The name must stand in backquotes, so the table's heading and divider rows do not match.
  const std::regex row(R"(^\| `([a-z]+)` \|([^|]*)\|$)");
  Layers layers;
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    // Another second-level heading ends the section, while a third-level one does not, as its
    // third character is not a space.
    if (line.rfind("## ", 0) == 0) inSection = line == "## Layers";
    std::smatch m;
    if (!inSection || !std::regex_match(line, m, row)) continue;
    std::string uses = m[2];
    // The remaining text is compared as a string, so the order and separators of the used layers
    // must equal the build's.
    uses.erase(std::remove(uses.begin(), uses.end(), '`'), uses.end());
    layers[m[1]] = Trim(uses);
  }
  return layers;
}

TEST(EngineLayers, TheDocsTableIsTheBuildsLibrariesAndWhatEachUses) {
  const Layers build = FromBuild();
  ASSERT_FALSE(build.empty()) << "no layers in " << SLINGBOUND_LAYERS;
  EXPECT_EQ(FromDocs(), build);
}

}  // namespace
