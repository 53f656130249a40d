#pragma once
// Reads animator controller files (format in docs/engine/anim.md); every error names the
// file and the JSON pointer of the bad value.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/animator_controller.h"

namespace sb {

class Engine;

std::shared_ptr<const AnimatorController> ReadAnimatorController(Engine& engine, const nlohmann::json& doc,
                                                                 const std::string& file);
// Registers the loader of controller files ("anim/Spike.json") with the engine's resources.
void RegisterAnimatorControllerLoader(Engine& engine);

}  // namespace sb
