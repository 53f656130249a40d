#pragma once
// Drawing into the window: a GPU renderer, or the software renderer when no GPU renderer
// opens (logged).
#include <memory>

#include "platform/render/render_target.h"

namespace sb {

class Log;

// Throws std::runtime_error when the window takes no renderer at all.
std::unique_ptr<RenderTarget> MakeWindowTarget(SDL_Window* window, Log& log);

}  // namespace sb
