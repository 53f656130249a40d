#pragma once
// Device services: the browser, the system language and the platform's name.
#include <string>

#include "platform/core/system.h"

namespace sb {

class Engine;
struct LaunchOptions;

class Device : public System {
 public:
  Device(Engine& engine, const LaunchOptions& options);

  // Opens an http:// or https:// address in the browser; anything else is refused with a
  // log line. Headless runs log the address and open nothing. False when not opened.
  bool OpenUrl(const std::string& url);
  // Two-letter language code in lower case ("en", "ru"): --lang, else the first preferred
  // locale, else "en".
  const std::string& SystemLanguage() const { return m_language; }
  // "Linux", "Windows", "Mac OS X", "Android", "iOS" ...
  std::string Platform() const;

 private:
  Engine& m_engine;
  bool m_headless;
  std::string m_language;
};

void AddDeviceSystem(Engine& engine, const LaunchOptions& options);

}  // namespace sb
