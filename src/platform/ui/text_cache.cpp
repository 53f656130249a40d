/*
 * Turns a string into wrapped lines of white text, one texture each. Layout first checks the
 * caller's slot; on a miss it gets a font through Font and FontFile, splits the text in Wrap and
 * renders each line in RenderLine. Fonts and file lookups are cached here, failures included,
 * while layouts belong to the slots.
 */
#include "platform/ui/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>

#include "platform/core/log.h"
#include "platform/render/texture.h"

namespace sb {

namespace {
constexpr const char* kDefaultFont = "fonts/Dosis-SemiBold.otf";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Keeps empty parts: "a\n\nb" gives "a", "" and "b", which is how blank lines survive, and an
// empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

int LineWidth(TTF_Font* font, const std::string& line) {
  int w = 0, h = 0;
  TTF_SizeUTF8(font, line.c_str(), &w, &h);
  return w;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot, Log& log)
    : m_renderer(renderer), m_assetsRoot(std::move(assetsRoot)), m_log(log), m_alive(std::make_shared<int>(0)) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

TextCache::~TextCache() {
  // Fonts must be closed before TTF_Quit shuts the library down; null entries stand for fonts that
  // did not open.
  for (auto& [key, font] : m_fonts)
    if (font) TTF_CloseFont(font);
  TTF_Quit();
}

const TextLayout* TextCache::Layout(TextLayoutSlot& slot, const std::string& font, int pixelSize,
                                    const std::string& text, int wrapWidth) {
  // A new slot has no layout and so misses. Colour and alignment are not compared, so changing
  // them costs no new layout.
  if (slot.layout && slot.font == font && slot.pixelSize == pixelSize && slot.text == text &&
      slot.wrapWidth == wrapWidth)
    return slot.layout.get();
  TTF_Font* ttf = Font(font, pixelSize);
  if (!ttf) return nullptr;
  auto layout = std::make_shared<TextLayout>();
  layout->lineHeight = TTF_FontLineSkip(ttf);
  for (const std::string& line : Wrap(ttf, text, wrapWidth)) layout->lines.push_back(RenderLine(ttf, line));
  // Replacing the slot lets go of the old layout, and with it the line textures that nothing else
  // holds.
  slot = TextLayoutSlot{font, text, pixelSize, wrapWidth, std::move(layout)};
  return slot.layout.get();
}

// Tries the asked-for font, then the default, then the system font, and returns an empty path when
// none is a file.
std::filesystem::path TextCache::FontFile(const std::string& font) {
  auto known = m_fontFiles.find(font);
  if (known != m_fontFiles.end()) return known->second;
  std::vector<std::filesystem::path> choices{m_assetsRoot / kDefaultFont, kSystemFont};
  // Like every resource path, a font's stays inside the assets folder.
  const bool inAssets = font.find("..") == std::string::npos && !std::filesystem::path(font).is_absolute();
  if (!font.empty() && inAssets) choices.insert(choices.begin(), m_assetsRoot / font);
  std::filesystem::path found;
  for (auto& c : choices)
    if (std::filesystem::is_regular_file(c)) {
      found = c;
      break;
    }
  // The first choice is the wanted file, so any other result is logged. A path outside the assets
  // folder never joins the choices and is logged even when the default is found.
  if (found != choices.front() || !inAssets)
    m_log.Line("font \"" + (font.empty() ? std::string(kDefaultFont) : font) +
               "\" not found in the assets folder; texts use " +
               (found.empty() ? std::string("nothing (they are not drawn)") : found.string()));
  // Caching the result, even an empty one, limits the message to one per font name.
  return m_fontFiles[font] = found;
}

TTF_Font* TextCache::Font(const std::string& font, int pixelSize) {
  auto key = std::make_pair(font, pixelSize);
  auto it = m_fonts.find(key);
  if (it != m_fonts.end()) return it->second;
  const std::filesystem::path file = FontFile(font);
  TTF_Font* opened = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
  if (!file.empty() && !opened) m_log.Line("cannot open the font " + file.string() + ": " + TTF_GetError());
  // A failed open is stored as null, so it is neither retried nor logged again on later frames.
  return m_fonts[key] = opened;
}

// Lines break at the text's line breaks, and at the last word gap that keeps a line within
// the width; a word wider than the width stands alone on its line.
std::vector<std::string> TextCache::Wrap(TTF_Font* font, const std::string& text, int wrapWidth) const {
  std::vector<std::string> lines;
  for (const std::string& paragraph : Split(text, '\n')) {
    std::string line;
    for (const std::string& word : Split(paragraph, ' ')) {
      std::string longer = line.empty() ? word : line + " " + word;
      // If "one two" fits but "one two six" does not, "one two" is stored and "six" starts the
      // next line. The empty check lets a first word through at any width, so no blank line
      // precedes a wide word.
      if (!line.empty() && LineWidth(font, longer) > wrapWidth) {
        lines.push_back(line);
        line = word;
      } else {
        line = std::move(longer);
      }
    }
    // Stores the paragraph's last line, or an empty one for a blank paragraph.
    lines.push_back(line);
  }
  return lines;
}

TextLine TextCache::RenderLine(TTF_Font* font, const std::string& line) const {
  // An empty line gets no texture but stays in the layout, so it still takes up a line's height.
  if (line.empty()) return {};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return {};
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
  // The size is read before the surface is freed.
  const int width = surface->w, height = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return {};
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return {std::make_shared<Texture>(texture, width, height, m_alive), width};
}

}  // namespace sb
