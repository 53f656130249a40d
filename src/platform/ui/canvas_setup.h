#pragma once
// Starts the canvas (sb::CanvasSystem) and registers its widgets by the names scene data
// uses: Canvas, Image, Text, Button, Toggle. Start input first; start drawing first for the
// canvas to be drawn.
namespace sb {

class Engine;
struct LaunchOptions;

void AddCanvasSystem(Engine& engine, const LaunchOptions& options);

}  // namespace sb
