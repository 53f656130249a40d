#pragma once
// Headless drawing: the software renderer on a surface in memory, the same on every machine.
#include <memory>

#include "platform/render/render_target.h"

namespace sb {

std::unique_ptr<RenderTarget> MakeOffscreenTarget(int width, int height);

}  // namespace sb
