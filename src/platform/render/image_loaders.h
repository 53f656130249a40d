#pragma once
// Loaders of textures and sprites by image path, on the renderer that draws them.
#include <memory>

struct SDL_Renderer;

namespace sb {

class Engine;

void RegisterImageLoaders(Engine& engine, SDL_Renderer* renderer, std::weak_ptr<const void> rendererAlive);

}  // namespace sb
