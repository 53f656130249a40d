/*
 * Registers the loaders that turn .png files into textures and sprites. Both share one
 * SpriteCatalog: the texture loader asks it whether a picture is opaque, the sprite loader for
 * pivot, scale and border. A sprite gets its texture by asking the engine's resources for the same
 * path, which leads back to the texture loader. Whether the renderer draws in software is settled
 * once, at registration, and selects between keeping decoded surfaces and making SDL textures.
 */
#include "platform/render/image_loaders.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/engine.h"
#include "platform/render/sprite.h"
#include "platform/render/render_target.h"
#include "platform/render/sprite_catalog.h"
#include "platform/render/texture.h"

namespace sb {

namespace fs = std::filesystem;

namespace {
// The pixels software drawing keeps: an opaque picture as decoded, any other as ARGB8888;
// null when the file cannot be read (SDL_GetError says why).
SDL_Surface* DecodeForSoftware(const fs::path& file, bool opaque) {
  SDL_Surface* image = IMG_Load(file.string().c_str());
  if (!image) return nullptr;
  const Uint32 format = image->format->format;
  // An opaque picture may stay in any format but a palette one: 24-bit RGB is kept as decoded,
  // while an 8-bit indexed picture is converted. A picture with transparency is kept only if it is
  // already ARGB8888.
  if (opaque ? !SDL_ISPIXELFORMAT_INDEXED(format) : format == SDL_PIXELFORMAT_ARGB8888) return image;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
  // The source is freed whether or not the conversion worked; on failure the caller gets null,
  // just as for an unreadable file.
  SDL_FreeSurface(image);
  return converted;
}

// The decoded image is freed once the renderer holds its pixels. In software the pixels are
// kept instead; an opaque picture, drawn from a copy scaled once, lets them go after that.
std::shared_ptr<const Texture> LoadTexture(SDL_Renderer* renderer, const std::weak_ptr<const void>& alive,
                                           const fs::path& file, bool software, bool opaque) {
  if (software) {
    SDL_Surface* pixels = DecodeForSoftware(file, opaque);
    if (!pixels) throw ResourceError("cannot read the image " + file.string() + ": " + SDL_GetError());
    std::function<SDL_Surface*()> decodeAgain;
    // The path is captured by value because the function outlives this call. Only opaque pictures
    // get one; for the others it stays empty.
    if (opaque) decodeAgain = [file] { return DecodeForSoftware(file, true); };
    return std::make_shared<const Texture>(renderer, pixels, opaque, std::move(decodeAgain), alive);
  }
  // The unique_ptr frees the surface on each way out, including the throw when no texture can be
  // made. Its width and height are still read in the return statement, before it goes.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> image(IMG_Load(file.string().c_str()), SDL_FreeSurface);
  if (!image) throw ResourceError("cannot read the image " + file.string() + ": " + IMG_GetError());
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image.get());
  if (!texture) throw ResourceError("cannot make a texture of " + file.string() + ": " + SDL_GetError());
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return std::make_shared<const Texture>(texture, image->w, image->h, alive);
}

// The key used for both the catalog and the resources: with the root /game/assets, the file
// /game/assets/sprites/a.png becomes sprites/a.png, with forward slashes on every platform.
std::string AssetPath(Engine& engine, const fs::path& file) {
  return file.lexically_relative(engine.resources().AssetsRoot()).generic_string();
}

std::shared_ptr<const Sprite> LoadSprite(Engine& engine, const SpriteCatalog& catalog, const fs::path& file) {
  const std::string path = AssetPath(engine, file);
  auto sprite = std::make_shared<Sprite>();
  sprite->path = path;
  sprite->texture = engine.resources().Load<Texture>(path);
  // The sprite covers the whole picture, so its size is known only after the texture has loaded.
  sprite->rect = {0, 0, static_cast<float>(sprite->texture->Width()), static_cast<float>(sprite->texture->Height())};
  SpriteLook look = catalog.Find(path);
  sprite->pivot = look.pivot;
  sprite->pixelsPerUnit = look.pixelsPerUnit;
  sprite->border = look.border;
  return sprite;
}
}  // namespace

void RegisterImageLoaders(Engine& engine, SDL_Renderer* renderer, std::weak_ptr<const void> rendererAlive) {
  auto catalog = std::make_shared<SpriteCatalog>(engine.resources().AssetsRoot() / "sprites" / "sprites.json");
  const bool software = DrawsInSoftware(renderer);
  // The lambdas share ownership of the catalog, so it outlives this function. The engine is held
  // by reference and the renderer as a bare pointer, so both must still exist when a loader runs.
  engine.resources().SetLoader<Texture>(
      "image", {".png"}, [&engine, catalog, renderer, rendererAlive, software](const fs::path& file) {
        return LoadTexture(renderer, rendererAlive, file, software, catalog->Find(AssetPath(engine, file)).opaque);
      });
  engine.resources().SetLoader<Sprite>("sprite", {".png"}, [&engine, catalog](const fs::path& file) {
    return std::shared_ptr<const Sprite>(LoadSprite(engine, *catalog, file));
  });
}

}  // namespace sb
