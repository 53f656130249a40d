#pragma once
// Opening the game's window on a real display.
struct SDL_Window;

namespace sb {

class Log;

// A resizable window of about width × height pixels, made smaller (same shape) when the
// display has less room. Throws std::runtime_error, naming --headless, when there is no
// display to show it on.
SDL_Window* OpenWindow(int width, int height, Log& log);
void CloseWindow(SDL_Window* window);

}  // namespace sb
