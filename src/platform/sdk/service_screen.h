#pragma once
// The local game service's own screens, drawn over the game: the achievements (each with its
// name, and the date it was unlocked or "Locked") and the leaderboard (the player's best).
// A back button closes them.
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/full_screen_view.h"

namespace sb {

class Engine;
class SdkServices;

struct ServiceScreenRow {
  std::string icon;  // sprite path
  std::string name;
  std::string detail;
  bool dim = false;  // a locked achievement
};

class ServiceScreen {
 public:
  static constexpr const char* kTemplate = "Services/ServiceScreen";

  ServiceScreen(Engine& engine, SdkServices& services, const std::string& title, const std::string& subtitle,
                const std::vector<ServiceScreenRow>& rows);
  // Returns false once the back button has closed it.
  bool Tick();

 private:
  void AddRow(Engine& engine, GameObject& rowTemplate, const ServiceScreenRow& row, int index);

  std::unique_ptr<FullScreenView> m_view;
  bool m_closeRequested = false;
};

}  // namespace sb
