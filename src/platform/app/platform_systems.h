#pragma once
// Starts the facilities with outside backends (physics, drawing, input, audio ...), each
// with its real backend or the headless one the options ask for.
namespace sb {

class Engine;
struct LaunchOptions;

void AddPlatformSystems(Engine& engine, const LaunchOptions& options);

}  // namespace sb
