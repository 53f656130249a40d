/*
 * Shows a titled list over the game, built once in the constructor from a template whose single
 * row is cloned for each entry. The owner then calls Tick until it returns false. Closing destroys
 * the view, so Tick must not be called again after that.
 */
#include "platform/sdk/service_screen.h"

#include "platform/engine/engine.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace sb {

ServiceScreen::ServiceScreen(Engine& engine, SdkServices& services, const std::string& title,
                             const std::string& subtitle, const std::vector<ServiceScreenRow>& rows)
    : m_view(std::make_unique<FullScreenView>(engine, services, kTemplate)) {
  m_view->Widget<Text>("Panel/Title").text = title;
  m_view->Widget<Text>("Panel/Subtitle").text = subtitle;
  GameObject& rowTemplate = m_view->Child("Panel/Rows/Row");
  // The template row is hidden only after the copies are taken from it; with no rows the list is
  // simply empty.
  for (size_t i = 0; i < rows.size(); ++i) AddRow(engine, rowTemplate, rows[i], static_cast<int>(i));
  // The listener keeps this pointer, so the screen must stay at one address while its view is
  // open.
  rowTemplate.SetActive(false);
  // Closed at the next tick, not while the canvas walks its touches.
  m_view->Widget<Button>("Panel/Back").onClick.AddListener([this] { m_closeRequested = true; });
}

bool ServiceScreen::Tick() {
  if (m_closeRequested || m_view->BackKeyPressed()) {
    m_view.reset();
    return false;
  }
  m_view->Tick();
  return true;
}

void ServiceScreen::AddRow(Engine& engine, GameObject& rowTemplate, const ServiceScreenRow& row, int index) {
  GameObject* copy = rowTemplate.Parent()->AttachChild(CloneDetached(rowTemplate));
  // The index makes the name unique, and the widget paths below find this copy by it.
  copy->SetName("Row" + std::to_string(index));
  // Rows stack down from the template's place, one row height apart.
  const RectTransform* rect = rowTemplate.GetComponent<RectTransform>();
  const float height = rect ? rect->size.y : 100;
  Vec3 at = rowTemplate.LocalPosition();
  // With a height of 80, row 2 sits 160 below the template and row 0 exactly on it.
  at.y -= height * static_cast<float>(index);
  copy->SetLocalPosition(at);
  const std::string path = "Panel/Rows/" + copy->name() + "/";
  m_view->Widget<Image>(path + "Icon").sprite = engine.resources().Load<Sprite>(row.icon);
  m_view->Widget<Text>(path + "Name").text = row.name;
  m_view->Widget<Text>(path + "Detail").text = row.detail;
  if (row.dim)
    for (const char* part : {"Icon", "Name", "Detail"}) m_view->Widget<Graphic>(path + part).color.a *= 0.45f;
}

}  // namespace sb
