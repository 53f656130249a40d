#pragma once
// Authored fields: each component declares its fields once, by their code names,
//   static void Fields(FieldList<Saw>& f) { f("speed", &Saw::speed)("road", &Saw::road); }
// which gives loading from scene data, copies of live objects and clear errors.
// Field kinds: bool, int, float, double, string, Vec2, Vec3, Color, named enums, lists of
// any of these, references to objects (GameObject*) or components (Saw*), and resources
// (std::shared_ptr<const Sprite> and the like, loaded by path through Resources).
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/core/type_name.h"
#include "platform/resources/resources.h"
#include "platform/scene/component.h"
#include "platform/scene/data_error.h"
#include "platform/scene/enum_names.h"
#include "platform/scene/json_text.h"

namespace sb {

class Engine;
class GameObject;
class Component;
using Json = nlohmann::json;

// A reference to resolve once the whole file is built.
struct PendingRef {
  std::string path;
  std::string pointer;
  std::string expected;                           // "object" or a component type name
  std::function<bool(GameObject* target)> assign;  // false when the target lacks the component
};

struct ReadContext {
  Engine& engine;  // for facilities' own fields; the scene layer uses only the resources
  Resources& resources;
  std::string file;
  std::vector<PendingRef> refs;
  [[noreturn]] void Fail(const std::string& pointer, const std::string& message) const {
    throw DataError(file, pointer, message);
  }
};

// Maps originals to their copies, so references inside a copied tree point into the copy.
struct CopyContext {
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;
};

std::string JsonKindName(const Json& j);
Color ParseColor(const std::string& text, bool& ok);
std::string FormatColor(Color c);

// A JSON integer that fits T without wrapping.
template <class T>
bool FitsInteger(const Json& j) {
  if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
  const int64_t v = j.get<int64_t>();
  if constexpr (std::is_unsigned_v<T>) return v >= 0 && static_cast<uint64_t>(v) <= std::numeric_limits<T>::max();
  else return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
}

// A number that a float holds (JSON's 1e300 does not); fails naming the place otherwise.
double ReadFiniteNumber(const Json& j, ReadContext& ctx, const std::string& ptr);

template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  static void Read(T& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) ctx.Fail(ptr, "expected true or false, found " + JsonKindName(j));
      out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
      if (!j.is_number_integer()) ctx.Fail(ptr, "expected an integer, found " + JsonKindName(j));
      if (!FitsInteger<T>(j))
        ctx.Fail(ptr, "expected an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                          std::to_string(std::numeric_limits<T>::max()) + ", found " + JsonExcerpt(j));
      out = j.get<T>();
    } else {
      out = static_cast<T>(ReadFiniteNumber(j, ctx, ptr));
    }
  }
  static void Copy(const T& src, T& dst, CopyContext&) { dst = src; }
};

template <>
struct FieldCodec<std::string> {
  static void Read(std::string& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
    if (!j.is_string()) ctx.Fail(ptr, "expected a string, found " + JsonKindName(j));
    out = j.get<std::string>();
  }
  static void Copy(const std::string& src, std::string& dst, CopyContext&) { dst = src; }
};

template <>
struct FieldCodec<Vec2> {
  static void Read(Vec2& out, const Json& j, ReadContext& ctx, const std::string& ptr);
  static void Copy(const Vec2& src, Vec2& dst, CopyContext&) { dst = src; }
};

template <>
struct FieldCodec<Vec3> {
  static void Read(Vec3& out, const Json& j, ReadContext& ctx, const std::string& ptr);
  static void Copy(const Vec3& src, Vec3& dst, CopyContext&) { dst = src; }
};

template <>
struct FieldCodec<Color> {
  static void Read(Color& out, const Json& j, ReadContext& ctx, const std::string& ptr);
  static void Copy(const Color& src, Color& dst, CopyContext&) { dst = src; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(E& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
    if (!j.is_string() || !EnumFromName(j.get<std::string>(), out)) {
      std::string names;
      for (auto& [n, v] : EnumNames<E>::values) names += std::string(names.empty() ? "" : ", ") + n;
      ctx.Fail(ptr, "expected one of " + names + ", found " + JsonExcerpt(j));
    }
  }
  static void Copy(const E& src, E& dst, CopyContext&) { dst = src; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(std::vector<T>& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
    if (!j.is_array()) ctx.Fail(ptr, "expected a list, found " + JsonKindName(j));
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      FieldCodec<T>::Read(out[i], j[i], ctx, ptr + "/" + std::to_string(i));
  }
  static void Copy(const std::vector<T>& src, std::vector<T>& dst, CopyContext& ctx) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) FieldCodec<T>::Copy(src[i], dst[i], ctx);
  }
};

// Object and component references: a path from the file's root ("Canvas/PanelPause"),
// "@id" for an object with that id, or null.
void ReadReference(const Json& j, ReadContext& ctx, const std::string& ptr, std::string expected,
                   std::function<bool(GameObject*)> assign);

template <>
struct FieldCodec<GameObject*> {
  static void Read(GameObject*& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
    out = nullptr;
    ReadReference(j, ctx, ptr, "object", [&out](GameObject* target) {
      out = target;
      return true;
    });
  }
  static void Copy(GameObject* const& src, GameObject*& dst, CopyContext& ctx) {
    auto it = ctx.objects.find(src);
    dst = it == ctx.objects.end() ? src : it->second;
  }
};

template <class C>
struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static void Read(C*& out, const Json& j, ReadContext& ctx, const std::string& ptr) {
    out = nullptr;
    ReadReference(j, ctx, ptr, ReadableTypeName(typeid(C)), [&out](GameObject* target) {
      out = target->GetComponent<C>();
      return out != nullptr;
    });
  }
  static void Copy(C* const& src, C*& dst, CopyContext& ctx) {
    auto it = ctx.components.find(src);
    dst = it == ctx.components.end() ? src : static_cast<C*>(it->second);
  }
};

// Resources by path; R names its kind for messages and is loaded through Resources.
template <class R>
struct FieldCodec<std::shared_ptr<const R>> {
  static void Read(std::shared_ptr<const R>& out, const Json& j, ReadContext& ctx,
                   const std::string& ptr);
  static void Copy(const std::shared_ptr<const R>& src, std::shared_ptr<const R>& dst, CopyContext&) {
    dst = src;
  }
};

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&, ReadContext&, const std::string&)> read;
  std::function<void(const Component&, Component&, CopyContext&)> copy;
};

template <class C>
class FieldList {
 public:
  explicit FieldList(std::vector<FieldInfo>& out) : m_out(out) {}

  template <class T, class Owner>
    requires std::is_base_of_v<Owner, C>
  FieldList& operator()(const char* name, T Owner::*member) {
    m_out.push_back(FieldInfo{
        name,
        [member](Component& c, const Json& j, ReadContext& ctx, const std::string& ptr) {
          FieldCodec<T>::Read(static_cast<C&>(c).*member, j, ctx, ptr);
        },
        [member](const Component& src, Component& dst, CopyContext& ctx) {
          FieldCodec<T>::Copy(static_cast<const C&>(src).*member, static_cast<C&>(dst).*member, ctx);
        }});
    return *this;
  }

 private:
  std::vector<FieldInfo>& m_out;
};

}  // namespace sb

#include "platform/resources/resources.h"

namespace sb {
template <class R>
void FieldCodec<std::shared_ptr<const R>>::Read(std::shared_ptr<const R>& out, const Json& j,
                                                 ReadContext& ctx, const std::string& ptr) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string()) ctx.Fail(ptr, "expected a resource path, found " + JsonKindName(j));
  try {
    out = ctx.resources.template Load<R>(j.get<std::string>());
  } catch (const std::exception& e) {
    ctx.Fail(ptr, e.what());
  }
}
}  // namespace sb
