// Device services: which addresses open, the language and the platform.
#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "render_fixture.h"

namespace {

using testing_support::HeadlessOptions;
using testing_support::RenderScene;

TEST(Device, OnlyWebAddressesAreOpenedAndHeadlessOpensNone) {
  // OpenUrl returns false in both outcomes, so the logged text is what tells a refused address
  // from one that was accepted but left unopened. The table covers schemes in mixed case, leading
  // spaces and a scheme with nothing after it.
  struct Case {
    const char* url;
    const char* logged;
  } cases[] = {
      {"file:///etc/passwd", "refused"},
      {"javascript:alert(1)", "refused"},
      {"JavaScript:alert(1)", "refused"},
      {"ftp://example.org/", "refused"},
      {"", "refused"},
      {"http://", "refused"},
      {"  https://example.org", "refused"},
      {"https://twitter.com/maker", "headless, not opened"},
      {"HTTP://vk.com/maker", "headless, not opened"},
  };
  RenderScene scene;
  sb::Device& device = scene.engine().Get<sb::Device>();
  for (const Case& c : cases) {
    // Cleared for each case, so a count of 1 means that this call wrote exactly one line and that
    // front() is its line.
    scene.engine().log().ClearCaptured();
    EXPECT_FALSE(device.OpenUrl(c.url)) << c.url;
    ASSERT_EQ(scene.engine().log().Captured().size(), 1u) << c.url;
    const std::string& line = scene.engine().log().Captured().front();
    EXPECT_NE(line.find(c.logged), std::string::npos) << line;
    EXPECT_NE(line.find(c.url), std::string::npos) << line;
  }
}

// Region and script parts are cut off after either separator, and capitals are lowered: pt_BR
// gives pt, zh-Hant gives zh and EN gives en.
TEST(Device, LanguageFromTheCommandLineIsTheTwoLetterCode) {
  struct Case {
    const char* lang;
    const char* language;
  } cases[] = {{"ru", "ru"}, {"pt_BR", "pt"}, {"zh-Hant", "zh"}, {"EN", "en"}};
  for (const Case& c : cases) {
    sb::LaunchOptions options = HeadlessOptions(8, 8);
    options.lang = c.lang;
    RenderScene scene(options);
    EXPECT_EQ(scene.engine().Get<sb::Device>().SystemLanguage(), c.language) << c.lang;
  }
  // This test sets no language here, so the code depends on what the engine falls back to, and
  // just its length can be checked.
  RenderScene fromSystem;
  EXPECT_EQ(fromSystem.engine().Get<sb::Device>().SystemLanguage().size(), 2u);
}

TEST(Device, PlatformIsNamed) {
  RenderScene scene;
  EXPECT_FALSE(scene.engine().Get<sb::Device>().Platform().empty());
}

}  // namespace
