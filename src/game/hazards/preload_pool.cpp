/*
 * Has the engine's pool preload the listed templates on Start, and reads the list's entries from
 * JSON.
 */
#include "game/hazards/preload_pool.h"

#include "platform/engine/engine.h"

namespace game {

void PreloadPool::Start() {
  // An entry with no template, or with a count of zero or less, is skipped silently.
  for (const Pair& pair : m_list_preload)
    if (pair.m_object && pair.m_count > 0) engine().pool().Preload(*pair.m_object, pair.m_count);
}

}  // namespace game

namespace sb {

void FieldCodec<game::PreloadPool::Pair>::Read(game::PreloadPool::Pair& out, const Json& j, ReadContext& ctx,
                                               const std::string& ptr) {
  if (!j.is_object()) ctx.Fail(ptr, "expected {\"m_count\": N, \"m_object\": \"template path\"}, found " + JsonKindName(j));
  // A key left out keeps what the pair already holds: for a fresh Pair, one copy and no template.
  for (auto& [key, value] : j.items()) {
    if (key == "m_count")
      FieldCodec<int>::Read(out.m_count, value, ctx, ptr + "/" + key);
    else if (key == "m_object")
      FieldCodec<std::shared_ptr<const ObjectTemplate>>::Read(out.m_object, value, ctx, ptr + "/" + key);
    else
      ctx.Fail(ptr + "/" + key, "PreloadPool.Pair has no field \"" + key + "\"");
  }
}

}  // namespace sb
