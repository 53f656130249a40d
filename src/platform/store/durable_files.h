#pragma once
// Writes that must survive a kill or a power cut: every byte written, and a folder synced so
// that a file created or renamed in it is there after a crash.
#include <filesystem>
#include <string_view>

namespace sb {

// False with errno set when a write fails.
bool WriteAll(int fd, std::string_view bytes);
void SyncFolder(const std::filesystem::path& folder);

}  // namespace sb
