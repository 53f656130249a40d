/*
 * Each SDL function defined here takes the place of SDL's own, looks up the real one and sends the
 * call through Pass. Pass hands a closure holding the arguments to the SdlRecording that
 * g_recording points to, then makes the real call and returns its result. Replay runs those
 * closures later and calls the real functions directly, so the renderer and textures they name
 * must still exist by then.
 */
#include "sdl_recorder.h"

#include <SDL.h>
#include <dlfcn.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench_support {

namespace {
SdlRecording* g_recording = nullptr;
// SDL calls its own public functions too (a geometry call becomes copies); only the
// outermost call is the game's.
thread_local int t_depth = 0;

template <class F>
F Real(const char* name) {
  // RTLD_NEXT searches the libraries loaded after this one; a plain lookup could find the function
  // defined here, which would then call itself without end.
  auto f = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
  if (!f) throw std::runtime_error(std::string("no SDL function ") + name);
  return f;
}

// Passes the call on to SDL and, when the game made it while recording, keeps what `replay`
// makes of it (made only then, so that calls outside a recording take no heap blocks).
template <class Result, class Replay, class Forward>
Result Pass(Replay replay, Forward forward) {
  // Kept before the call is made, so a call that SDL rejects is recorded as well.
  if (g_recording && t_depth == 0) g_recording->Add(replay());
  ++t_depth;
  const Result result = forward();
  --t_depth;
  return result;
}

// A null rect stays null on replay. get() points into the object itself, so it remains right when
// the closure holding it is copied.
struct OptionalRect {
  SDL_Rect rect{};
  bool set = false;
  explicit OptionalRect(const SDL_Rect* r) : rect(r ? *r : SDL_Rect{}), set(r != nullptr) {}
  const SDL_Rect* get() const { return set ? &rect : nullptr; }
};
}  // namespace

SdlRecording::SdlRecording() {
  if (g_recording) throw std::logic_error("one SDL recording at a time");
  g_recording = this;
}
SdlRecording::~SdlRecording() { Stop(); }
void SdlRecording::Stop() {
  // The destructor calls Stop again, and by then another recording may be open, which must stay
  // open.
  if (g_recording == this) g_recording = nullptr;
}
// Stop the recording first: these calls start with t_depth at 0, so a recorded function called
// from inside SDL would be added to m_calls while the loop walks it.
void SdlRecording::Replay() const {
  for (const Call& call : m_calls) call();
}

}  // namespace bench_support

using bench_support::Pass;
using Call = bench_support::SdlRecording::Call;

// The static makes the lookup happen once per function, on its first call.
#define SB_REAL(name) static const auto real = bench_support::Real<decltype(&name)>(#name)

extern "C" {

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  SB_REAL(SDL_SetRenderDrawColor);
  return Pass<int>([&] { return Call([=] { real(renderer, r, g, b, a); }); }, [&] { return real(renderer, r, g, b, a); });
}

int SDL_RenderClear(SDL_Renderer* renderer) {
  SB_REAL(SDL_RenderClear);
  return Pass<int>([&] { return Call([=] { real(renderer); }); }, [&] { return real(renderer); });
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
  SB_REAL(SDL_SetRenderDrawBlendMode);
  return Pass<int>([&] { return Call([=] { real(renderer, mode); }); }, [&] { return real(renderer, mode); });
}

int SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
  SB_REAL(SDL_SetTextureColorMod);
  return Pass<int>([&] { return Call([=] { real(texture, r, g, b); }); }, [&] { return real(texture, r, g, b); });
}

int SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 a) {
  SB_REAL(SDL_SetTextureAlphaMod);
  return Pass<int>([&] { return Call([=] { real(texture, a); }); }, [&] { return real(texture, a); });
}

int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode) {
  SB_REAL(SDL_SetTextureBlendMode);
  return Pass<int>([&] { return Call([=] { real(texture, mode); }); }, [&] { return real(texture, mode); });
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* target) {
  SB_REAL(SDL_RenderCopy);
  const bench_support::OptionalRect s(source), t(target);  // copied: the game's rects do not outlive the call
  return Pass<int>([&] { return Call([=] { real(renderer, texture, s.get(), t.get()); }); },
                   [&] { return real(renderer, texture, source, target); });
}

int SDL_RenderGeometryRaw(SDL_Renderer* renderer, SDL_Texture* texture, const float* xy, int xyStride,
                          const SDL_Color* color, int colorStride, const float* uv, int uvStride, int vertices,
                          const void* indices, int indexCount, int indexSize) {
  SB_REAL(SDL_RenderGeometryRaw);
  auto replay = [&] {
    using Bytes = std::vector<unsigned char>;
    auto copy = [](const void* p, size_t n) {
      const auto* b = static_cast<const unsigned char*>(p);
      return p ? Bytes(b, b + n) : Bytes{};
    };
    const size_t n = static_cast<size_t>(vertices);
    // Shared, so that copying the std::function does not copy the arrays. Strides are in bytes: 4
    // vertices with a stride of 20 keep 80 bytes per attribute, and 6 indices of 4 bytes keep 24.
    auto kept = std::make_shared<const std::array<Bytes, 4>>(std::array<Bytes, 4>{
        copy(xy, n * static_cast<size_t>(xyStride)), copy(color, n * static_cast<size_t>(colorStride)),
        copy(uv, n * static_cast<size_t>(uvStride)), copy(indices, static_cast<size_t>(indexCount * indexSize))});
    return Call([=] {
      const std::array<Bytes, 4>& k = *kept;
      // The captured uv and indices are only tested for null, never read; data() of an empty
      // vector need not be null.
      real(renderer, texture, reinterpret_cast<const float*>(k[0].data()), xyStride,
           reinterpret_cast<const SDL_Color*>(k[1].data()), colorStride,
           uv ? reinterpret_cast<const float*>(k[2].data()) : nullptr, uvStride, vertices,
           indices ? k[3].data() : nullptr, indexCount, indexSize);
    });
  };
  return Pass<int>(replay, [&] {
    return real(renderer, texture, xy, xyStride, color, colorStride, uv, uvStride, vertices, indices, indexCount,
                indexSize);
  });
}

}  // extern "C"
