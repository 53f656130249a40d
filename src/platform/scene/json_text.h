#pragma once
// Outside JSON (scenes, templates, maps, tilesets, scripted input, the services' files) is read
// with a bound on its nesting, so that no file can take the readers' recursion past the stack;
// and values quoted in error messages are cut to a short excerpt.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/data_error.h"

namespace sb {

// Objects and lists inside each other; our own files stay far below it.
inline constexpr int kMaxJsonNesting = 64;

// Text nested deeper than kMaxJsonNesting.
class JsonNestingError : public DataError {
 public:
  using DataError::DataError;
};

// Throws JsonNestingError or DataError (for text that is not JSON) naming the file and
// place, with the byte.
nlohmann::json ParseJsonText(std::string_view text, const std::string& file, const std::string& place = "");
// Reads the file first; "cannot open" names `file` itself, errors are reported against
// `reportFile` (a tileset's errors name its map).
nlohmann::json ParseJsonFile(const std::filesystem::path& file, const std::string& reportFile,
                             const std::string& place = "");

// A value written as JSON, cut as Excerpt cuts text.
std::string JsonExcerpt(const nlohmann::json& value, size_t limit = kMaxExcerpt);

}  // namespace sb
