/*
 * Builds an AnimatorController from a JSON document, with a second pass over the states for their
 * transitions. Triggers and clips come before the states because a state names its clip;
 * transitions come last because they can name a state further down the list. Clip and state names
 * become indexes and triggers become hashes, so a bad reference fails here. The readers share one
 * context and count on its Fail not returning: lines after a check use the value without looking
 * again.
 */
#include "platform/anim/controller_reader.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/render/sprite.h"
#include "platform/scene/fields.h"

namespace sb {

template <>
struct EnumNames<TrackProperty> {
  static constexpr std::pair<const char*, TrackProperty> values[] = {
      {"position", TrackProperty::Position}, {"rotation", TrackProperty::Rotation},
      {"scale", TrackProperty::Scale},       {"color", TrackProperty::Color},
      {"sprite", TrackProperty::Sprite},     {"active", TrackProperty::Active}};
};
template <>
struct EnumNames<Interpolation> {
  static constexpr std::pair<const char*, Interpolation> values[] = {{"linear", Interpolation::Linear},
                                                                     {"step", Interpolation::Step}};
};

namespace {
using Json = nlohmann::json;

std::string At(const std::string& ptr, const std::string& key) { return ptr + "/" + key; }
std::string At(const std::string& ptr, size_t index) { return ptr + "/" + std::to_string(index); }

class ControllerReader {
 public:
  ControllerReader(Engine& engine, const std::string& file) : m_ctx{engine, engine.resources(), file, {}} {}

  std::shared_ptr<const AnimatorController> Read(const Json& doc) {
    Expect(doc, "", {"triggers", "defaultState", "states", "clips"});
    auto controller = std::make_shared<AnimatorController>();
    controller->file = m_ctx.file;
    if (doc.contains("triggers")) Read(controller->triggers, doc["triggers"], "/triggers");
    ReadList(doc, "clips", "", [&](const Json& j, const std::string& ptr) {
      controller->clips.push_back(ReadClip(j, ptr));
    });
    // ReadList takes a missing list for an empty one, so the demand for a state is made here
    // first; contains() goes before doc["states"] because a const Json must not be indexed by an
    // absent key.
    if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
      m_ctx.Fail("/states", "a controller needs a list of at least one state");
    ReadList(doc, "states", "", [&](const Json& j, const std::string& ptr) {
      controller->states.push_back(ReadState(j, ptr, *controller));
    });
    ResolveTransitions(doc["states"], *controller);
    if (doc.contains("defaultState")) controller->defaultState = StateIndex(doc["defaultState"], "/defaultState", *controller);
    return controller;
  }

 private:
  template <class T>
  void Read(T& out, const Json& j, const std::string& ptr) {
    FieldCodec<T>::Read(out, j, m_ctx, ptr);
  }

  // Turns a misspelt key into an error instead of a setting quietly left at its default. Required
  // keys are not checked here; each reader asks for its own.
  void Expect(const Json& j, const std::string& ptr, std::initializer_list<const char*> keys) {
    if (!j.is_object()) m_ctx.Fail(ptr, "expected an object, found " + JsonKindName(j));
    std::set<std::string> known(keys.begin(), keys.end());
    for (auto& [key, value] : j.items())
      if (!known.count(key)) m_ctx.Fail(At(ptr, key), "unknown key \"" + key + "\"");
  }

  // Calls each(element, pointer) in file order. A missing key counts as an empty list, while a
  // present value that is no array fails, null included.
  template <class F>
  void ReadList(const Json& j, const char* key, const std::string& ptr, F each) {
    auto it = j.find(key);
    if (it == j.end()) return;
    const std::string listPtr = At(ptr, key);
    if (!it->is_array()) m_ctx.Fail(listPtr, "expected a list, found " + JsonKindName(*it));
    for (size_t i = 0; i < it->size(); ++i) each((*it)[i], At(listPtr, i));
  }

  AnimationClip ReadClip(const Json& j, const std::string& ptr) {
    Expect(j, ptr, {"name", "length", "loop", "tracks", "events"});
    AnimationClip clip;
    if (!j.contains("name")) m_ctx.Fail(ptr, "a clip needs a \"name\"");
    Read(clip.name, j["name"], At(ptr, "name"));
    if (j.contains("loop")) Read(clip.loop, j["loop"], At(ptr, "loop"));
    // Latest time in the clip. The last key of each track is enough, since ReadTime lets no key go
    // back. Tracks ending at 0.5 and 0.8 with an event at 1.0 give 1.0, which becomes the length
    // when the file names none; a "length" of 0.9 would then fail and 1.5 pass.
    float lastTime = 0;
    ReadList(j, "tracks", ptr, [&](const Json& t, const std::string& tptr) {
      clip.tracks.push_back(ReadTrack(t, tptr));
      if (!clip.tracks.back().keys.empty()) lastTime = std::max(lastTime, clip.tracks.back().keys.back().time);
    });
    ReadList(j, "events", ptr, [&](const Json& e, const std::string& eptr) {
      Expect(e, eptr, {"time", "function"});
      AnimationEvent event;
      ReadTime(event.time, e, eptr, clip.events.empty() ? 0 : clip.events.back().time);
      if (!e.contains("function")) m_ctx.Fail(eptr, "an event needs a \"function\"");
      Read(event.function, e["function"], At(eptr, "function"));
      clip.events.push_back(event);
      lastTime = std::max(lastTime, event.time);
    });
    clip.length = lastTime;
    if (j.contains("length")) {
      Read(clip.length, j["length"], At(ptr, "length"));
      if (clip.length < lastTime)
        m_ctx.Fail(At(ptr, "length"), "the clip is shorter than its last key or event at " + std::to_string(lastTime));
    }
    // Length 0 comes about with no tracks or events, or with all of them at time 0; a loop would
    // have no period to wrap around.
    if (clip.loop && clip.length <= 0) m_ctx.Fail(ptr, "a looping clip needs a length above 0");
    return clip;
  }

  // Shared by keys and events. `previous` is 0 for the first of a list, so a negative time fails
  // there; an equal time passes, so 0, 0.5, 0.5 is accepted and 0, 0.5, 0.4 is not.
  void ReadTime(float& out, const Json& j, const std::string& ptr, float previous) {
    if (!j.contains("time")) m_ctx.Fail(ptr, "needs a \"time\"");
    Read(out, j["time"], At(ptr, "time"));
    if (out < previous) m_ctx.Fail(At(ptr, "time"), "times must not go down (the one before is " + std::to_string(previous) + ")");
  }

  Track ReadTrack(const Json& j, const std::string& ptr) {
    Expect(j, ptr, {"path", "property", "interpolation", "keys"});
    Track track;
    if (j.contains("path")) Read(track.path, j["path"], At(ptr, "path"));
    if (!j.contains("property")) m_ctx.Fail(ptr, "a track needs a \"property\"");
    Read(track.property, j["property"], At(ptr, "property"));
    if (j.contains("interpolation")) Read(track.interpolation, j["interpolation"], At(ptr, "interpolation"));
    // A sprite or an on/off flag has nothing between two keys, so Step replaces even an explicit
    // "linear".
    if (track.property == TrackProperty::Sprite || track.property == TrackProperty::Active)
      track.interpolation = Interpolation::Step;
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
      m_ctx.Fail(At(ptr, "keys"), "a track needs a list of at least one key");
    ReadList(j, "keys", ptr, [&](const Json& k, const std::string& kptr) {
      track.keys.push_back(ReadKey(track.property, k, kptr, track.keys.empty() ? 0 : track.keys.back().time));
    });
    return track;
  }

  // The property picks where the value goes: a sprite into key.sprite, the others into the leading
  // slots of key.value, three for position and scale, one for rotation and active, four for color.
  Keyframe ReadKey(TrackProperty property, const Json& j, const std::string& ptr, float previous) {
    Expect(j, ptr, {"time", "value"});
    Keyframe key;
    ReadTime(key.time, j, ptr, previous);
    if (!j.contains("value")) m_ctx.Fail(ptr, "a key needs a \"value\"");
    const Json& v = j["value"];
    const std::string vptr = At(ptr, "value");
    switch (property) {
      case TrackProperty::Position:
      case TrackProperty::Scale: {
        Vec3 p{0, 0, property == TrackProperty::Scale ? 1.f : 0.f};
        Read(p, v, vptr);
        // A two-part scale gets z 1, whatever the codec put there: [2, 3] ends up as 2, 3, 1. A
        // position's z stays as the codec leaves it.
        if (v.size() == 2 && property == TrackProperty::Scale) p.z = 1;
        key.value[0] = p.x, key.value[1] = p.y, key.value[2] = p.z;
        break;
      }
      case TrackProperty::Rotation: Read(key.value[0], v, vptr); break;
      case TrackProperty::Color: {
        Color c;
        Read(c, v, vptr);
        key.value[0] = c.r, key.value[1] = c.g, key.value[2] = c.b, key.value[3] = c.a;
        break;
      }
      case TrackProperty::Sprite: Read(key.sprite, v, vptr); break;
      case TrackProperty::Active: {
        bool on = true;
        Read(on, v, vptr);
        key.value[0] = on ? 1.f : 0.f;
        break;
      }
    }
    return key;
  }

  // Accepts "transitions" as a key but leaves it unread for ResolveTransitions, as their targets
  // may not exist yet.
  AnimatorState ReadState(const Json& j, const std::string& ptr, const AnimatorController& controller) {
    Expect(j, ptr, {"name", "clip", "speed", "transitions"});
    AnimatorState state;
    if (!j.contains("name")) m_ctx.Fail(ptr, "a state needs a \"name\"");
    Read(state.name, j["name"], At(ptr, "name"));
    state.hash = AnimatorHash(state.name);
    // States are looked up by hash among those already read, so it is the second of two equal
    // names that gets reported.
    if (controller.FindState(state.hash) >= 0) m_ctx.Fail(At(ptr, "name"), "the state \"" + state.name + "\" is there twice");
    if (j.contains("speed")) Read(state.speed, j["speed"], At(ptr, "speed"));
    if (j.contains("clip")) {
      std::string name;
      Read(name, j["clip"], At(ptr, "clip"));
      // Clip names are compared as text and the first match wins; the state then keeps the clip's
      // position in the list, so clips must keep their order from here on.
      auto it = std::find_if(controller.clips.begin(), controller.clips.end(),
                             [&](const AnimationClip& c) { return c.name == name; });
      if (it == controller.clips.end()) m_ctx.Fail(At(ptr, "clip"), "no clip \"" + name + "\" in \"clips\"");
      state.clip = static_cast<int>(it - controller.clips.begin());
    }
    return state;
  }

  int StateIndex(const Json& j, const std::string& ptr, const AnimatorController& controller) {
    std::string name;
    Read(name, j, ptr);
    int index = controller.FindState(AnimatorHash(name));
    if (index < 0) m_ctx.Fail(ptr, "no state \"" + name + "\"");
    return index;
  }

  // Relies on ReadState having added one state per JSON element, in order, which makes states[i]
  // and controller.states[i] the same state.
  void ResolveTransitions(const Json& states, AnimatorController& controller) {
    for (size_t i = 0; i < states.size(); ++i)
      ReadList(states[i], "transitions", At("/states", i), [&](const Json& t, const std::string& ptr) {
        Expect(t, ptr, {"to", "trigger", "atEnd"});
        AnimatorTransition transition;
        if (!t.contains("to")) m_ctx.Fail(ptr, "a transition needs a state \"to\"");
        transition.to = StateIndex(t["to"], At(ptr, "to"), controller);
        if (t.contains("atEnd")) Read(transition.atEnd, t["atEnd"], At(ptr, "atEnd"));
        if (t.contains("trigger")) {
          std::string trigger;
          Read(trigger, t["trigger"], At(ptr, "trigger"));
          if (std::find(controller.triggers.begin(), controller.triggers.end(), trigger) == controller.triggers.end())
            m_ctx.Fail(At(ptr, "trigger"), "\"" + trigger + "\" is not in \"triggers\"");
          transition.trigger = AnimatorHash(trigger);
        }
        // Exactly one of the two must hold. With neither, false == false fails; with both, true ==
        // true fails. A trigger hash of 0 counts as no trigger, and "atEnd": false beside a
        // trigger is fine.
        if (transition.atEnd == (transition.trigger != 0))
          m_ctx.Fail(ptr, "a transition is taken either on a \"trigger\" or \"atEnd\"");
        controller.states[i].transitions.push_back(transition);
      });
  }

  ReadContext m_ctx;
};
}  // namespace

std::shared_ptr<const AnimatorController> ReadAnimatorController(Engine& engine, const Json& doc,
                                                                 const std::string& file) {
  return ControllerReader(engine, file).Read(doc);
}

// The loader keeps a reference to the engine, so it must not be called once the engine is gone.
void RegisterAnimatorControllerLoader(Engine& engine) {
  engine.resources().SetLoader<AnimatorController>(
      "animator controller", {".json"}, [&engine](const std::filesystem::path& file) {
        return ReadAnimatorController(engine, ParseJsonFile(file, file.string()), file.string());
      });
}

}  // namespace sb
