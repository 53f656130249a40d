#pragma once
// Starts drawing (and the window it draws in, when none runs yet) and registers its
// components (Camera, SpriteRenderer, LineRenderer, ParticleSystem).
namespace sb {

class Engine;
struct LaunchOptions;

void AddRenderSystem(Engine& engine, const LaunchOptions& options);

}  // namespace sb
