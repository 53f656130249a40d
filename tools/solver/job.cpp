/*
 * Builds jobs and turns them into JSON and back; ToJson and FromJson choose the fields by the same
 * tests on the kind, so a field added to one must be added to the other.
 */
#include "solver/job.h"

namespace solver {

Job Job::OfShot(const Shot& shot) {
  Job job;
  job.kind = Kind::Shot;
  job.shot = shot;
  return job;
}

// The shot here holds only what is added to the drag, so angle 0 and length 0 ask for the line's
// drag unchanged.
Job Job::OfDrag(const std::string& line, double angle, double length) {
  Job job;
  job.kind = Kind::Drag;
  job.lines = {line};
  job.shot.angle = angle;
  job.shot.length = length;
  return job;
}

Job Job::OfScript(std::vector<std::string> lines, std::optional<int64_t> until) {
  Job job;
  job.kind = Kind::Script;
  job.lines = std::move(lines);
  job.until = until;
  return job;
}

nlohmann::json Job::ToJson() const {
  // The kind goes out as its number: a Drag is 2 and carries both a shot and lines, a Settle is 0
  // and nothing more.
  nlohmann::json json = {{"kind", static_cast<int>(kind)}};
  if (kind == Kind::Shot || kind == Kind::Drag) {
    json["shot"] = {{"angle", shot.angle}, {"length", shot.length}, {"wait", shot.wait}, {"frames", shot.frames}};
    if (shot.from) json["shot"]["from"] = {shot.from->x, shot.from->y};
  }
  if (kind == Kind::Script || kind == Kind::Drag) json["lines"] = lines;
  if (kind == Kind::Script && until) json["until"] = *until;
  return json;
}

Job Job::FromJson(const nlohmann::json& json) {
  Job job;
  job.kind = static_cast<Kind>(json.at("kind").get<int>());
  if (job.kind == Kind::Shot || job.kind == Kind::Drag) {
    const nlohmann::json& s = json.at("shot");
    // Filled by position, so the list must follow the order of Shot's members; at() throws when a
    // field is missing.
    job.shot = {s.at("angle"), s.at("length"), s.at("wait"), s.at("frames"), std::nullopt};
    if (s.contains("from")) job.shot.from = sb::Vec2{s["from"][0].get<float>(), s["from"][1].get<float>()};
  }
  if (job.kind == Kind::Script || job.kind == Kind::Drag) job.lines = json.at("lines").get<std::vector<std::string>>();
  if (job.kind == Kind::Script && json.contains("until")) job.until = json["until"].get<int64_t>();
  return job;
}

}  // namespace solver
