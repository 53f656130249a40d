#pragma once
// Outside text quoted in a message or a log line is cut to a short excerpt, so that a
// hostile file cannot make one run to kilobytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace sb {

inline constexpr size_t kMaxExcerpt = 60;

// At most about `limit` characters of the text, with "..." where it was cut.
inline std::string Excerpt(std::string_view text, size_t limit = kMaxExcerpt) {
  if (text.size() <= limit) return std::string(text);
  size_t cut = limit;
  // Never split a UTF-8 sequence.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

}  // namespace sb
