#pragma once
// An error in authored data: names the file and the place in it (a JSON pointer, a Tiled
// object id), so the author can go straight to it.
#include <stdexcept>
#include <string>

namespace sb {

class DataError : public std::runtime_error {
 public:
  DataError(std::string file, std::string place, const std::string& message)
      : std::runtime_error(file + ": " + (place.empty() ? "" : "at " + place + ": ") + message),
        m_file(std::move(file)),
        m_place(std::move(place)) {}
  const std::string& File() const { return m_file; }
  const std::string& Place() const { return m_place; }

 private:
  std::string m_file;
  std::string m_place;
};

}  // namespace sb
