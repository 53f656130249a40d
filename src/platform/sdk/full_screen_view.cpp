/*
 * Builds a screen from a template and holds the game from construction to destruction, while the
 * owner's Tick runs the screen's widgets.
 */
#include "platform/sdk/full_screen_view.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/scene/object_template.h"
#include "platform/scene/scene_builder.h"
#include "platform/sdk/sdk_services.h"

namespace sb {

FullScreenView::FullScreenView(Engine& engine, SdkServices& services, const std::string& templatePath)
    : m_engine(engine), m_services(services), m_templatePath(templatePath) {
  auto tmpl = engine.resources().Load<ObjectTemplate>(templatePath);
  m_root = Instantiate(engine, *tmpl, {0, 0, 0}, 0);
  m_rootId = m_root->Id();
  engine.world().MarkPersistent(m_root);
  // Comes last: if loading or building throws, the destructor does not run and nothing would
  // release the game.
  m_services.HoldGame();
}

FullScreenView::~FullScreenView() {
  if (m_services.ShuttingDown()) return;
  m_services.ReleaseGame();
  World& world = m_engine.world();
  // The id check keeps a root already destroyed elsewhere from being touched through a stale
  // pointer.
  if (m_engine.IsQuitting() || !world.IsAlive(m_root, m_rootId)) return;
  // Switched off first, because Destroy only queues the object.
  m_root->SetActive(false);
  world.Destroy(m_root);
}

void FullScreenView::Tick() const { m_engine.world().RunFrameOf(*m_root); }

bool FullScreenView::BackKeyPressed() const {
  const Input* input = m_engine.TryGet<Input>();
  return input && (input->GetKeyDown("AC Back") || input->GetKeyDown("Escape"));
}

GameObject& FullScreenView::Child(const std::string& path) const {
  if (GameObject* child = m_root->Find(path)) return *child;
  throw DataError(m_templatePath, path, "no such child");
}

}  // namespace sb
