#pragma once
// `--trace` lines of the outside services: ad loads and notices ({"ad", "load"} or
// {"ad", "notice"}) and analytics events ({"analytics"}), stamped like every trace line.
namespace sb {

class Engine;
class TraceWriter;

void TraceServices(Engine& engine, TraceWriter& trace);

}  // namespace sb
