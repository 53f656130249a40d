#pragma once
// An error in authored data: names the file and the place in it (a JSON pointer, a Tiled
// object id), so the author can go straight to it. Values quoted in a message are cut to a
// short excerpt (Excerpt), and the place and message are bounded too, so that a hostile
// file cannot make a message run to kilobytes.
#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/core/excerpt.h"

namespace sb {

class DataError : public std::runtime_error {
 public:
  static constexpr size_t kMaxPlace = 200;
  static constexpr size_t kMaxMessage = 400;

  DataError(std::string file, std::string place, const std::string& message)
      : std::runtime_error(file + ": " + (place.empty() ? "" : "at " + Excerpt(place, kMaxPlace) + ": ") +
                           Excerpt(message, kMaxMessage)),
        m_file(std::move(file)),
        m_place(std::move(place)) {}
  const std::string& File() const { return m_file; }
  const std::string& Place() const { return m_place; }

 private:
  std::string m_file;
  std::string m_place;
};

}  // namespace sb
