/*
 * Checks the ball templates from two sides. The art folder supplies the list of skins, and for
 * each one the template of the same name is instantiated in a fresh engine and inspected for its
 * components, child objects, sprites and effects. Hand-written scenes with a part left out then
 * have to fail while loading, with a message that gives the object's path and the missing part.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene_builder.h"
#include "game/player/arrow_control.h"
#include "game/player/control_ball.h"
#include "game/player/damage_player.h"
#include "game/player/player_image_scale.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestEngine;

// Every skin picture of the art set, by its name: the template of the same name must exist.
std::vector<std::string> SkinNames() {
  std::vector<std::string> names;
  // Names come from the folder, so a new skin picture is tested without editing a list. The prefix
  // test skips other pictures kept there, such as aim_mark.png.
  for (const auto& entry : fs::directory_iterator(fs::path(SLINGBOUND_ASSETS) / "sprites/balls")) {
    const std::string stem = entry.path().stem().string();
    if (stem.rfind("PlayerBall_", 0) == 0) names.push_back(stem);
  }
  return names;
}

// The placeholder turns a missing renderer or sprite into a readable mismatch instead of a null
// dereference. Otherwise the pointer refers to the sprite's own path string, so use it only while
// that sprite is loaded.
const char* SpritePath(const sb::GameObject& object) {
  auto* renderer = object.GetComponent<sb::SpriteRenderer>();
  return renderer && renderer->sprite ? renderer->sprite->path.c_str() : "(no sprite)";
}

// Spawns a copy as the spawner does and checks the parts the game and the hazards rely on.
void ExpectPlayableBall(TestEngine& test, const std::string& skin) {
  auto tmpl = test->resources().Load<sb::ObjectTemplate>("Prefabs/Player/" + skin);
  sb::GameObject& ball = *sb::Instantiate(test.engine(), *tmpl, {0, 0, 0}, 0);
  EXPECT_EQ(ball.name(), skin);
  EXPECT_EQ(ball.tag(), "Player");
  EXPECT_EQ(ball.layer(), sb::LayerFromName("Player"));

  auto* body = ball.GetComponent<sb::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->bullet) << "no tunnelling through thin walls";
  EXPECT_EQ(body->gravityScale, 9) << "the exit portal gives this back";
  EXPECT_EQ(body->bodyType, sb::RigidbodyType2D::Dynamic);
  EXPECT_NE(ball.GetComponent<sb::CircleCollider2D>(), nullptr);
  EXPECT_NE(ball.GetComponent<game::ArrowControl>(), nullptr);
  EXPECT_NE(ball.GetComponent<game::PlayerImageScale>(), nullptr);

  // The ASSERT checks return from this helper alone, which is enough to protect the dereferences
  // below them.
  const sb::GameObject* image = ball.Find("Image");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(std::string(SpritePath(*image)), "sprites/balls/" + skin + ".png");

  const sb::GameObject* arrow = ball.Find("Arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_GE(arrow->Children().size(), 8u);
  for (const auto& mark : arrow->Children()) EXPECT_STREQ(SpritePath(*mark), "sprites/balls/aim_mark.png");

  auto* control = ball.GetComponent<game::ControlBall>();
  auto* damage = ball.GetComponent<game::DamagePlayer>();
  ASSERT_NE(control, nullptr);
  ASSERT_NE(damage, nullptr);
  // Both effects are spawned through the pool, because a reference that is set does not yet prove
  // that its template yields a particle system.
  for (const auto& effect : {control->m_anim_sparcles, damage->m_anim_destory}) {
    ASSERT_NE(effect, nullptr);
    sb::GameObject* copy = test->pool().Spawn(*effect, {0, 0, 0}, 0);
    EXPECT_NE(copy->GetComponent<sb::ParticleSystem>(), nullptr) << effect->file;
  }
}

TEST(BallTemplates, EverySkinOfTheArtSetIsAPlayableBall) {
  const std::vector<std::string> skins = SkinNames();
  // Without a minimum count, an empty listing would let the loop below pass without checking
  // anything.
  ASSERT_GE(skins.size(), 7u);
  for (const std::string& skin : skins) {
    SCOPED_TRACE(skin);
    TestEngine test;
    test.LoadSceneJson("Empty", R"({"objects": []})");
    ExpectPlayableBall(test, skin);
  }
}

// The object is JSON text placed inside a scene's object list; the message need only occur
// somewhere in the exception's text.
struct BrokenBall {
  const char* what;
  const char* object;
  const char* message;
};

// Made-up balls that lack a part: the load says which object lacks what, instead of failing
// at the first touch.
TEST(BallTemplates, ABallWithoutItsPartsFailsToLoadNamingTheObject) {
  const BrokenBall cases[] = {
      {"no arrow", R"({"name": "Ball", "components": [{"type": "Rigidbody2D"}, {"type": "ArrowControl"}]})",
       "Ball: ArrowControl needs a child \"Arrow\""},
      {"a mark without a sprite renderer",
       R"({"name": "Ball", "components": [{"type": "ArrowControl"}], "children": [{"name": "Arrow", "children": [{"name": "Mark"}]}]})",
       "Ball/Arrow/Mark: an aim mark needs a SpriteRenderer"},
      {"no aim arrow beside the control",
       R"({"name": "Ball", "components": [{"type": "Rigidbody2D"}, {"type": "ControlBall"}]})",
       "Ball: ControlBall needs a Rigidbody2D and an ArrowControl"},
  };
  for (const BrokenBall& c : cases) {
    SCOPED_TRACE(c.what);
    TestEngine test;
    try {
      test.LoadSceneJson("Broken", std::string(R"({"objects": [)") + c.object + "]}");
      // Reached only if the load did not throw; it records the failure, and the remaining cases
      // still run.
      ADD_FAILURE() << "loaded";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
