#pragma once
// Messages between the solver's processes: one JSON text per packet of a local sequenced
// socket, which may carry one more socket along (handed over with SCM_RIGHTS).
#include <optional>
#include <string>
#include <utility>

namespace solver {

// A connected pair of sockets; throws std::runtime_error when none can be made.
std::pair<int, int> MakeChannel();
// Throws std::runtime_error when the other side is gone.
void SendMessage(int fd, const std::string& text, int passFd = -1);
// None when the other side has closed its end. `passedFd` gets the socket carried along,
// or -1.
std::optional<std::string> ReceiveMessage(int fd, int* passedFd = nullptr);

}  // namespace solver
