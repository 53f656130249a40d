// Bad controller files stop the scene load with the file and the place named.
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace {

// Each controller breaks one rule, so the error can only come from the spot named beside it.
TEST(AnimatorControllerData, ErrorsNameTheFileAndThePlace) {
  struct Case {
    const char* controller;
    // The path from the file's root to the fault, with indexes from 0: "/states/1/name" is the
    // second of two states called A. A missing field has no path of its own, so a looping clip
    // without a length is reported at the clip, "/clips/0".
    const char* place;
    const char* message;
  } cases[] = {
      {R"({"states": []})", "/states", "at least one state"},
      {R"({"states": [{"name": "A", "clip": "nope"}]})", "/states/0/clip", "no clip \"nope\""},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name", "twice"},
      {R"({"states": [{"name": "A", "transitions": [{"to": "B", "atEnd": true}]}]})", "/states/0/transitions/0/to",
       "no state \"B\""},
      {R"({"states": [{"name": "A", "transitions": [{"to": "A", "trigger": "Go"}]}]})",
       "/states/0/transitions/0/trigger", "not in \"triggers\""},
      {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})", "/states/0/transitions/0", "either"},
      {R"({"states": [{"name": "A"}], "defaultState": "Z"})", "/defaultState", "no state"},
      {R"({"states": [{"name": "A"}], "clips": [{"name": "c", "tracks": [{"property": "size", "keys": [{"time": 0, "value": 1}]}]}]})",
       "/clips/0/tracks/0/property", "expected one of"},
      {R"({"states": [{"name": "A"}], "clips": [{"name": "c", "tracks": [{"property": "position", "keys": [{"time": 0, "value": "up"}]}]}]})",
       "/clips/0/tracks/0/keys/0/value", "expected a vector"},
      {R"({"states": [{"name": "A"}], "clips": [{"name": "c", "tracks": [{"property": "rotation", "keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 0}]}]}]})",
       "/clips/0/tracks/0/keys/1/time", "must not go down"},
      {R"({"states": [{"name": "A"}], "clips": [{"name": "c", "length": 0.5, "events": [{"time": 1, "function": "F"}]}]})",
       "/clips/0/length", "shorter"},
      {R"({"states": [{"name": "A"}], "clips": [{"name": "c", "loop": true}]})", "/clips/0", "length above 0"},
      {R"({"states": [{"name": "A"}], "clips": [{"name": "c", "tracks": [{"property": "sprite", "keys": [{"time": 0, "value": "sprites/none.png"}]}]}]})",
       "/clips/0/tracks/0/keys/0/value", "sprites/none.png"},
      {R"({"states": [{"name": "A", "speeed": 2}]})", "/states/0/speeed", "unknown key"},
  };
  // Every case loads into a scene of its own, so a failed load leaves nothing behind for the next.
  for (const Case& c : cases) {
    testing_support::RenderScene scene;
    scene.WriteFile("anim/Bad.json", c.controller);
    try {
      scene.Load(R"({"objects": [{"name": "X", "components": [{"type": "Animator", "controller": "anim/Bad.json"}]}]})");
      // Reached only when Load did not throw. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.controller;
    } catch (const std::exception& e) {
      const std::string what = e.what();
      // The colon after the place makes the path match to its end: an error at "/clips/0/length"
      // would not pass for "/clips/0".
      EXPECT_NE(what.find("Bad.json: at " + std::string(c.place) + ":"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      // The same message must also say where the scene refers to the controller, here the first
      // component of the first object.
      EXPECT_NE(what.find("/objects/0/components/0/controller"), std::string::npos) << what;
    }
  }
}

}  // namespace
