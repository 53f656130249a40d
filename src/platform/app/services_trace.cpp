/*
 * Passes the SDK services a callback writing their lines to `trace`, which is held by reference
 * and must outlive it.
 */
#include "platform/app/services_trace.h"

#include "platform/engine/engine.h"
#include "platform/app/run_record.h"
#include "platform/sdk/sdk_services.h"

namespace sb {

void TraceServices(Engine& engine, TraceWriter& trace) {
  engine.Get<SdkServices>().SetTrace([&trace](nlohmann::json line) { trace.Write(std::move(line)); });
}

}  // namespace sb
