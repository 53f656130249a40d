#pragma once
// Starts sb::Input. It hears SDL's events through the window facility's event pump (the one
// place that polls SDL), so start the window first; headless runs have no events. With a
// --input file, scripted touches replace the pointer; with --record, every frame's touches
// are written as such a script.
namespace sb {

class Engine;
struct LaunchOptions;

// Throws DataError naming the file and line when the --input file is bad, and
// std::runtime_error naming the --record file when it cannot be written.
void AddInputSystem(Engine& engine, const LaunchOptions& options);

}  // namespace sb
