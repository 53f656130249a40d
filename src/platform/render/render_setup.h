#pragma once
// Starts drawing, animation and the device services, and registers their components
// (Camera, SpriteRenderer, LineRenderer, ParticleSystem, Animator).
namespace sb {

class Engine;
struct LaunchOptions;

void AddRenderSystem(Engine& engine, const LaunchOptions& options);

}  // namespace sb
