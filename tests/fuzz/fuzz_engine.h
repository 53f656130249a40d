#pragma once
// A headless engine with the game registered, made once per process, for the targets that
// load scenes.
#include <filesystem>
#include <string>

#include "platform/engine/engine.h"

namespace fuzz {

// A headless engine on `assetsRoot`, the game's components registered, its store in the
// scratch folder, its log kept quiet. Made on first use and kept for the process.
sb::Engine& SharedEngine(const std::filesystem::path& assetsRoot);
// Loads the scene; when it builds, runs a few frames. Bad data may throw any std::exception
// (that is the loader saying no); crashes and sanitizer reports are the findings.
void LoadAndRun(sb::Engine& engine, const std::string& scene, int frames);

}  // namespace fuzz
