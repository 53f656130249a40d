#pragma once
// Scales a whole picture into a streaming ARGB8888 texture of another size, sampling the
// nearest source pixel as SDL's software renderer does.
struct SDL_Surface;
struct SDL_Texture;

namespace sb {

// False (SDL_GetError() says why) when the texture cannot be written.
bool ScalePicture(const SDL_Surface& source, SDL_Texture* target, int width, int height);

}  // namespace sb
