/*
 * Settles the language once, at construction, and screens each address before handing it to SDL.
 * OpenUrl checks the scheme first, then headless mode, and only then tries to open, so a wrong
 * address is logged as an error in headless runs too.
 */
#include "platform/device/device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/engine/engine.h"
#include "platform/core/launch_options.h"

namespace sb {

namespace {
constexpr const char* kFallbackLanguage = "en";

std::string Lower(std::string text) {
  // Taken as unsigned char because tolower is undefined for negative values, which bytes above 127
  // would be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// "pt_BR" and "pt-BR" give "pt".
std::string LanguagePart(const std::string& locale) { return Lower(locale.substr(0, locale.find_first_of("_-."))); }

std::string PreferredLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return kFallbackLanguage;
  std::string language = locales[0].language ? LanguagePart(locales[0].language) : "";
  // The language has been copied into a string by now, so SDL's list can go.
  SDL_free(locales);
  return language.empty() ? kFallbackLanguage : language;
}

bool IsWebAddress(const std::string& url) {
  std::string lower = Lower(url);
  for (const char* scheme : {"http://", "https://"}) {
    std::string s = scheme;
    if (lower.size() > s.size() && lower.compare(0, s.size(), s) == 0) return true;
  }
  return false;
}
}  // namespace

Device::Device(Engine& engine, const LaunchOptions& options)
    : m_engine(engine),
      m_headless(options.headless),
      m_language(options.lang.empty() ? PreferredLanguage() : LanguagePart(options.lang)) {}

bool Device::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    m_engine.log().Error("OpenUrl refused \"" + url + "\": only http:// and https:// addresses open");
    return false;
  }
  if (m_headless) {
    m_engine.log().Line("OpenUrl (headless, not opened): " + url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    m_engine.log().Error("OpenUrl could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

std::string Device::Platform() const { return SDL_GetPlatform(); }

void AddDeviceSystem(Engine& engine, const LaunchOptions& options) {
  engine.AddSystem(std::make_unique<Device>(engine, options));
}

}  // namespace sb
