#pragma once
// What a run leaves behind for tests and tools: the trace (one JSON line per broadcast game
// event, per note of the game and per scene load) and the dump written when the run ends.
#include <fstream>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace sb {

class Engine;

class TraceWriter {
 public:
  // Throws std::runtime_error naming the file when it cannot be written.
  TraceWriter(Engine& engine, const std::string& file);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

 // One line stamped with the frame and the game time (services add theirs through it).
  void Write(nlohmann::json line);

 private:
  Engine& m_engine;
  std::ofstream m_out;
};

nlohmann::json DumpState(Engine& engine);
void WriteDump(Engine& engine, const std::string& file);

}  // namespace sb
