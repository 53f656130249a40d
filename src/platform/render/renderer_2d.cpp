/*
 * Puts a renderer into the render system's list on enable and takes it out on disable.
 */
#include "platform/render/renderer_2d.h"

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace sb {

void Renderer2D::OnEnable() { engine().Get<RenderSystem>().AddRenderer(this); }
void Renderer2D::OnDisable() { engine().Get<RenderSystem>().RemoveRenderer(this); }

}  // namespace sb
