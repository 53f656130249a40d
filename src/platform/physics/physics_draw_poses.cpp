// Drawing between physics steps: a frame falls between two steps (50 a second), so moving
// bodies are drawn at the pose that far from the last step to the next, then put back before
// anything else reads them. Bodies that slept through the last step are drawn where they are.
#include "platform/engine/engine.h"
#include "platform/physics/box2d_convert.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace sb {

void Physics2D::BeforeDraw() {
  m_drawnBetweenSteps.clear();
  const float fraction = m_engine.time().StepFraction();
  for (Rigidbody2D* body : m_stepped) {
    if (body->m_body->GetType() == b2_staticBody || !body->m_body->IsEnabled()) continue;
    GameObject& object = body->gameObject();
    Vec2 position;
    float degrees = 0;
    if (!body->m_pose.PoseBetweenSteps(object, fraction, position, degrees)) continue;
    m_drawnBetweenSteps.push_back({&object, object.LocalPosition(), object.LocalRotation()});
    m_placing = &object;
    object.SetPosition({position.x, position.y, object.Position().z});
    object.SetRotation(degrees);
    m_placing = nullptr;
  }
}

void Physics2D::AfterDraw() {
  for (const DrawnBetweenSteps& drawn : m_drawnBetweenSteps) {
    m_placing = drawn.object;
    drawn.object->SetLocalPosition(drawn.localPosition);
    drawn.object->SetLocalRotation(drawn.localRotation);
    m_placing = nullptr;
  }
  m_drawnBetweenSteps.clear();
}

}  // namespace sb
