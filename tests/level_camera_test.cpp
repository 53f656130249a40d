#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "support/test_engine.h"

namespace {

using testing_support::TestEngine;

// --- PerfectPixel: the camera sized so that art pixels cover whole screen pixels.

struct PixelCase {
  const char* what;
  int screenHeight;
  std::string overrides;  // JSON list
  float size;
  std::string logLine;
};

TEST(PerfectPixel, SizesTheCameraToAWholeMultipleOfTheArtPixels) {
  const PixelCase cases[] = {
      {"no override", 1920, "[]", 4.8f, "1920 4.8 2 100"},
      {"an override for this height", 1920,
       R"([{"referenceOrthographicSize": 1080, "referencePixelsPerUnit": 90},
           {"referenceOrthographicSize": 1920, "referencePixelsPerUnit": 60}])",
       16.f / 3, "1920 5.3333335 3 60"},
      {"an override for another height", 1920, R"([{"referenceOrthographicSize": 1080, "referencePixelsPerUnit": 60}])",
       4.8f, "1920 4.8 2 100"},
      {"a screen smaller than the reference keeps a scale of 1", 400, "[]", 2.f, "400 2 1 100"},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestEngine test(std::pair{c.screenHeight * 9 / 16, c.screenHeight});
    test.LoadSceneJson("Pixels", R"({"objects": [{"name": "Camera", "components": [
        {"type": "Camera"},
        {"type": "PerfectPixel", "referenceOrthographicSize": 1080, "referencePixelsPerUnit": 100,
         "overrides": )" + c.overrides + "}]}]}");
    test.RunFrames(1);
    auto* camera = test->world().Find("Camera")->GetComponent<sb::Camera>();
    EXPECT_NEAR(camera->orthographicSize, c.size, 1e-5f);
    const auto& log = test->log().Captured();
    EXPECT_NE(std::find(log.begin(), log.end(), c.logLine), log.end()) << "log line " << c.logLine;
  }
}

}  // namespace
