#pragma once
// A resizable window with a GPU renderer, or the software renderer when no GPU renderer
// opens (logged).
#include <memory>

#include "platform/render/render_target.h"

namespace sb {

class Log;

// Throws std::runtime_error when no window can be opened.
std::unique_ptr<RenderTarget> MakeWindowTarget(int width, int height, Log& log);

}  // namespace sb
