#include "platform/render/image_loaders.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/app/engine.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/texture.h"

namespace sb {

namespace fs = std::filesystem;

namespace {
std::shared_ptr<const Texture> LoadTexture(SDL_Renderer* renderer, const std::weak_ptr<const void>& alive,
                                           const fs::path& file) {
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> image(IMG_Load(file.string().c_str()), SDL_FreeSurface);
  if (!image) throw ResourceError("cannot read the image " + file.string() + ": " + IMG_GetError());
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image.get());
  if (!texture) throw ResourceError("cannot make a texture of " + file.string() + ": " + SDL_GetError());
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return std::make_shared<const Texture>(texture, image->w, image->h, alive);
}

std::shared_ptr<const Sprite> LoadSprite(Engine& engine, const SpriteCatalog& catalog, const fs::path& file) {
  const std::string path = file.lexically_relative(engine.resources().AssetsRoot()).generic_string();
  auto sprite = std::make_shared<Sprite>();
  sprite->path = path;
  sprite->texture = engine.resources().Load<Texture>(path);
  sprite->rect = {0, 0, static_cast<float>(sprite->texture->Width()), static_cast<float>(sprite->texture->Height())};
  SpriteLook look = catalog.Find(path);
  sprite->pivot = look.pivot;
  sprite->pixelsPerUnit = look.pixelsPerUnit;
  sprite->border = look.border;
  return sprite;
}
}  // namespace

void RegisterImageLoaders(Engine& engine, SDL_Renderer* renderer, std::weak_ptr<const void> rendererAlive) {
  engine.resources().SetLoader<Texture>("image", {".png"}, [renderer, rendererAlive](const fs::path& file) {
    return LoadTexture(renderer, rendererAlive, file);
  });
  auto catalog = std::make_shared<SpriteCatalog>(engine.resources().AssetsRoot() / "sprites" / "sprites.json");
  engine.resources().SetLoader<Sprite>("sprite", {".png"}, [&engine, catalog](const fs::path& file) {
    return std::shared_ptr<const Sprite>(LoadSprite(engine, *catalog, file));
  });
}

}  // namespace sb
