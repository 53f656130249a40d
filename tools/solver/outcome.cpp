/*
 * Carries an outcome through JSON and back, and judges whether two outcomes count as the same. The
 * table of end names serves both directions, so a report written by ToJson is read again by
 * FromJson.
 */
#include "solver/outcome.h"

#include <stdexcept>

namespace solver {

namespace {

constexpr std::pair<End, const char*> kEndNames[] = {{End::Rest, "rest"},     {End::Death, "death"},
                                                     {End::Finish, "finish"}, {End::Reached, "reached"},
                                                     {End::Idle, "idle"},     {End::Interrupted, "interrupted"},
                                                     {End::Failed, "failed"}};

End EndOfName(const std::string& name) {
  for (auto [end, text] : kEndNames)
    if (name == text) return end;
  // This is no JSON exception, so it passes through FromJson's catch with its own message.
  throw std::runtime_error("a report with an unknown end \"" + name + "\"");
}

}  // namespace

const char* EndName(End end) {
  for (auto [e, text] : kEndNames)
    if (e == end) return text;
  return "?";
}

nlohmann::json Outcome::ToJson() const {
  return {{"end", EndName(end)}, {"frame", frame}, {"at", {at.x, at.y}}, {"stars", stars}, {"checkpoint", checkpoint},
          {"lines", lines},      {"angle", angle}, {"length", length},   {"error", error}};
}

Outcome Outcome::FromJson(const nlohmann::json& json) {
  try {
    Outcome o;
    o.end = EndOfName(json.at("end"));
    o.frame = json.at("frame");
    // The checked at() makes a place with fewer than two numbers throw, which the catch below
    // turns into a malformed report.
    o.at = {json.at("at").at(0).get<float>(), json.at("at").at(1).get<float>()};
    o.stars = json.at("stars").get<std::vector<std::string>>();
    o.checkpoint = json.at("checkpoint");
    o.lines = json.at("lines").get<std::vector<std::string>>();
    o.angle = json.at("angle");
    o.length = json.at("length");
    o.error = json.at("error");
    return o;
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("a malformed report: ") + e.what());
  }
}

bool SameOutcome(const Outcome& a, const Outcome& b, float placeTolerance) {
  // The star lists are compared element by element, so both must be in the same order, which
  // sorting gives.
  if (a.end != b.end || a.stars != b.stars || a.checkpoint != b.checkpoint) return false;
  // A tolerance of 0 asks for exactly the same place.
  return a.end != End::Rest || (a.at - b.at).Magnitude() <= placeTolerance;
}

}  // namespace solver
