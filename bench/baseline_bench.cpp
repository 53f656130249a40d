// The bare libraries doing the least of a Playground frame's work, so that the level's
// figures read as ratios: a clear and present on SDL's software renderer, and Box2D stepping
// a bullet ball in a shaft of the Playground's size.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <SDL.h>


namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kStep = 0.02f;

void RawSdlClearAndPresent(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 14, 16, 48, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    benchmark::DoNotOptimize(surface->pixels);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(RawSdlClearAndPresent)->Unit(benchmark::kMicrosecond);

// A 48 × 280 shaft with 24 ledges, as chains, and the ball relaunched every 90 frames.
void RawBox2DShaft(benchmark::State& state) {
  b2World world(b2Vec2(0, -9.81f));
  const b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  const b2Vec2 shaft[] = {{2, -2}, {46, -2}, {46, -274}, {2, -274}};
  b2ChainShape outline;
  outline.CreateLoop(shaft, 4);
  ground->CreateFixture(&outline, 0);
  for (int i = 0; i < 24; ++i) {
    const float y = -262.f + 11 * i;
    const float left = i % 2 ? 2.f : 34.f;
    const b2Vec2 ledge[] = {{left, y}, {left + 12, y}, {left + 12, y - 1}, {left, y - 1}};
    b2ChainShape chain;
    chain.CreateLoop(ledge, 4);
    ground->CreateFixture(&chain, 0);
  }
  b2BodyDef ballDef;
  ballDef.type = b2_dynamicBody;
  ballDef.bullet = true;
  ballDef.gravityScale = 9;
  ballDef.position.Set(6, -273.5f);
  b2Body* ball = world.CreateBody(&ballDef);
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.density = 1.4f;
  fixture.friction = 0.5f;
  fixture.restitution = 0.25f;
  ball->CreateFixture(&fixture);
  double accumulator = 0;
  long frame = 0;
  for (auto _ : state) {
    if (frame++ % 90 == 0) ball->SetLinearVelocity(b2Vec2(frame % 180 ? 25.f : -25.f, 70));
    for (accumulator += kFrame; accumulator >= kStep; accumulator -= kStep) world.Step(kStep, 8, 3);
    benchmark::DoNotOptimize(ball->GetPosition());
  }
}
BENCHMARK(RawBox2DShaft)->Unit(benchmark::kMicrosecond);

}  // namespace
