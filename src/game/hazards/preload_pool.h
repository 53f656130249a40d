#pragma once
// Fills the object pool with copies of listed templates before the level's first frame, so
// the first shots and sparks cost no object building.
#include <memory>
#include <vector>

#include "platform/scene/fields.h"
#include "platform/scene/object_template.h"

namespace game {

class PreloadPool : public sb::Component {
 public:
  struct Pair {
    int m_count = 1;
    std::shared_ptr<const sb::ObjectTemplate> m_object;
  };
  std::vector<Pair> m_list_preload;

  static void Fields(sb::FieldList<PreloadPool>& f) { f("m_list_preload", &PreloadPool::m_list_preload); }

 protected:
  void Start() override;
};

}  // namespace game

namespace sb {
template <>
struct FieldCodec<game::PreloadPool::Pair> {
  static void Read(game::PreloadPool::Pair& out, const Json& j, ReadContext& ctx, const std::string& ptr);
  static void Copy(const game::PreloadPool::Pair& src, game::PreloadPool::Pair& dst, CopyContext&) { dst = src; }
};
}  // namespace sb
