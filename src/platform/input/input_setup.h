#pragma once
// Starts sb::Input. It hears SDL's events through the window facility's event pump (the one
// place that polls SDL), so start the window first; headless runs have no events. With a
// --input file, scripted touches replace the pointer.
namespace sb {

class Engine;
struct LaunchOptions;

// Throws DataError naming the file and line when the --input file is bad.
void AddInputSystem(Engine& engine, const LaunchOptions& options);

}  // namespace sb
