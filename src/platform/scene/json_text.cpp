#include "platform/scene/json_text.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>


namespace sb {

namespace {
// Messages of the JSON library quote the token they stopped at, which can be long.
constexpr size_t kMaxParserMessage = 160;

std::string At(const std::string& place, size_t byte) {
  return (place.empty() ? "" : place + ", ") + "byte " + std::to_string(byte);
}

// Linear and without recursion: it must be safe on exactly the texts it rejects.
void CheckNesting(std::string_view text, const std::string& file, const std::string& place) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonNesting)
        throw JsonNestingError(file, At(place, i + 1),
                        "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels of objects and lists");
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
}
}  // namespace

nlohmann::json ParseJsonText(std::string_view text, const std::string& file, const std::string& place) {
  CheckNesting(text, file, place);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw DataError(file, At(place, e.byte), "malformed JSON: " + Excerpt(e.what(), kMaxParserMessage));
  }
}

nlohmann::json ParseJsonFile(const std::filesystem::path& file, const std::string& reportFile,
                             const std::string& place) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw DataError(reportFile, place, file.string() + " is a folder");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(reportFile, place, file.string() == reportFile ? "cannot open the file" : "cannot open " + file.string());
  const std::string text(std::istreambuf_iterator<char>(in), {});
  return ParseJsonText(text, reportFile, place);
}

std::string JsonExcerpt(const nlohmann::json& value, size_t limit) {
  // Replace, not throw, on text that is not UTF-8: the excerpt is for a message.
  return Excerpt(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), limit);
}

}  // namespace sb
