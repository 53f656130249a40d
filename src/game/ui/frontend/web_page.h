#pragma once
// The maker's and the ad network's web pages, by their place in assets/config/services.json.
// Only the configured addresses open, and only http(s) ones (the device refuses the rest);
// the browser is asked directly, never through a shell.
#include <string>

#include "platform/sdk/services_config.h"

namespace sb {
class Engine;
}

namespace game {

using WebPage = std::string sb::ServicesConfig::Web::*;

// Empty (logged) when the services are not running.
std::string WebAddress(sb::Engine& engine, WebPage page);
void OpenWebAddress(sb::Engine& engine, const std::string& url);

}  // namespace game
