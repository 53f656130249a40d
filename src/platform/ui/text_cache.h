#pragma once
// Text drawn with SDL_ttf: fonts opened once per file and pixel size, each laid-out line
// rendered once into a texture that lives as long as some text shows it. A text keeps its
// layout in a slot and is laid out again only when its words, font, size or width change.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace sb {

class Log;
class Texture;

struct TextLine {
  std::shared_ptr<const Texture> texture;  // null for an empty line
  int width = 0;                           // pixels
};

struct TextLayout {
  std::vector<TextLine> lines;
  int lineHeight = 0;  // pixels from one line's top to the next one's
};

struct TextLayoutSlot {
  std::string font;
  std::string text;
  int pixelSize = 0;
  int wrapWidth = 0;
  std::shared_ptr<const TextLayout> layout;
};

class TextCache {
 public:
  // Fonts are looked up in `assetsRoot`; the default font is the game's, else DejaVu Sans.
  TextCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot, Log& log);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The layout of `text` wrapped to `wrapWidth` pixels, or null when no font opens.
  const TextLayout* Layout(TextLayoutSlot& slot, const std::string& font, int pixelSize, const std::string& text,
                           int wrapWidth);

 private:
  TTF_Font* Font(const std::string& font, int pixelSize);
  std::filesystem::path FontFile(const std::string& font);
  std::vector<std::string> Wrap(TTF_Font* font, const std::string& text, int wrapWidth) const;
  TextLine RenderLine(TTF_Font* font, const std::string& line) const;

  SDL_Renderer* m_renderer;
  std::filesystem::path m_assetsRoot;
  Log& m_log;
  std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
  std::map<std::string, std::filesystem::path> m_fontFiles;
  // Textures made here are left to SDL (which frees them with the renderer) once this is gone.
  std::shared_ptr<const void> m_alive;
};

}  // namespace sb
