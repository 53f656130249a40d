/*
 * Writes a run's trace line by line and its final dump. TraceWriter hooks itself into the engine's
 * events and scene loads, and each hook ends in Write, which stamps the line and sends it to the
 * file.
 */
#include "platform/app/run_record.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/sdk/sdk_services.h"

namespace sb {

TraceWriter::TraceWriter(Engine& engine, const std::string& file) : m_engine(engine), m_out(file, std::ios::trunc) {
  // Fails before a hook is set: the destructor does not run for a constructor that throws, so
  // hooks set earlier would outlive the writer.
  if (!m_out) throw std::runtime_error("cannot write the trace file " + file);
  engine.events().SetTrace([this](const std::string& name, nlohmann::json args) {
    Write({{"event", name}, {"args", std::move(args)}});
  });
  engine.events().SetNoteSink([this](nlohmann::json line) { Write(std::move(line)); });
  engine.scenes().SetOnLoaded([this](const std::string& scene) { Write({{"scene", scene}}); });
}

// The hooks capture this, so the engine must still be alive here to have them cleared.
TraceWriter::~TraceWriter() {
  m_engine.events().SetTrace(nullptr);
  m_engine.events().SetNoteSink(nullptr);
  if (auto* services = m_engine.TryGet<SdkServices>()) services->SetTrace(nullptr);
  m_engine.scenes().SetOnLoaded(nullptr);
}

namespace {
// Game time to the microsecond: summed frame times carry float noise that says nothing.
double Rounded(double seconds) { return std::round(seconds * 1e6) / 1e6; }
}  // namespace

void TraceWriter::Write(nlohmann::json line) {
  nlohmann::json out = {{"frame", m_engine.time().FrameIndex()}, {"time", Rounded(m_engine.time().GameTime())}};
  // A line's own "frame" or "time" would replace the stamp.
  out.update(line);
  m_out << out.dump() << '\n';
  // Flushed per line so that the trace is in the file even if the run dies soon after.
  m_out.flush();
}

nlohmann::json DumpState(Engine& engine) {
  nlohmann::json dump = {{"scene", engine.scenes().ActiveSceneName()},
                         {"frame", engine.time().FrameCount()},
                         {"time", Rounded(engine.time().GameTime())},
                         {"timeScale", engine.time().TimeScale()}};
  // Stays an empty object rather than null when there is no store.
  nlohmann::json store = nlohmann::json::object();
  if (engine.HasStore())
    for (auto& [key, value] : engine.store().Entries()) store[key] = value;
  dump["store"] = store;
  for (auto& system : engine.Systems()) system->WriteDump(dump);
  return dump;
}

void WriteDump(Engine& engine, const std::string& file) {
  std::ofstream out(file, std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write the dump file " + file);
  out << DumpState(engine).dump(2) << '\n';
}

}  // namespace sb
