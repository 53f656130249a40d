// A paused level under its panel's dim: software drawing keeps the dimmed picture of the frame
// under the panel while nothing under it changes, and must never show it once something does.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "support/test_engine.h"
#include "ui_panel_fixture.h"

namespace {

using testing_support::PanelLevel;

TEST(DimmedFrame, WhatChangesUnderAPausedPanelShowsAtOnce) {
  PanelLevel level("Level_2");
  level.Frames(30);
  level.Press("Canvas/ButtonPause");
  level.Frames(60);  // the panel is in and the dim at its full alpha: the frame under it is kept
  ASSERT_TRUE(level.Shown("PanelPause"));
  sb::GameObject* ball = testing_support::FindRootTagged(level.engine().world(), "Player");
  ASSERT_NE(ball, nullptr);
  sb::RenderSystem& render = level.engine().Get<sb::RenderSystem>();
  const sb::Camera& camera = *sb::Camera::Main(level.engine());
  const sb::Vec3 at = camera.WorldToScreenPoint(ball->Position());
  auto pixel = [&] {
    return render.ReadPixel(static_cast<int>(at.x), render.Height() - 1 - static_cast<int>(at.y));
  };
  const sb::Rgba8 withBall = pixel();
  level.Frames(2);
  EXPECT_EQ(pixel(), withBall) << "nothing changed";

  ball->SetPosition(ball->Position() + sb::Vec3{3, 0, 0});
  level.Frames(1);
  const sb::Rgba8 without = pixel();
  EXPECT_NE(without, withBall) << "the ball moved away under the dim";
  level.Frames(3);
  EXPECT_EQ(pixel(), without);
}

}  // namespace
