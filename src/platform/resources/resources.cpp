/*
 * Finds the file behind a resource name, loads it with the loader set for its type and caches the
 * result by type and name. Single loads and whole folders both pass through LoadErased, so they
 * share copies. Pointers are stored without their type; the templates in the header cast them back
 * using the type in the key. A type's loader must be set before its first lookup.
 */
#include "platform/resources/resources.h"

#include <algorithm>

namespace sb {

namespace fs = std::filesystem;

const Resources::LoaderEntry& Resources::EntryFor(const std::type_info& kind) const {
  auto it = m_loaders.find(kind);
  // This can reach TryLoad and Exists too, which otherwise report a missing file without throwing.
  if (it == m_loaders.end())
    throw ResourceError(std::string("no loader for resources of type ") + kind.name());
  return it->second;
}

fs::path Resources::Locate(const std::type_info& kind, const std::string& path) const {
  const LoaderEntry& entry = EntryFor(kind);
  if (path.empty() || path.find("..") != std::string::npos) return {};
  fs::path given(path);
  // Any dot in the last part counts: "Ball.v2" has the extension ".v2", so it is sought under the
  // assets root and the loader's extensions are not tried.
  if (given.has_extension()) {
    fs::path file = m_root / given;
    return fs::is_regular_file(file) ? file : fs::path{};
  }
  // The first extension that matches wins, so their order in SetLoader matters.
  for (const std::string& ext : entry.extensions) {
    fs::path file = ResourceFolder() / (path + ext);
    if (fs::is_regular_file(file)) return file;
  }
  return {};
}

bool Resources::Exists(const std::type_info& kind, const std::string& path) const {
  return !Locate(kind, path).empty();
}

std::shared_ptr<const void> Resources::LoadErased(const std::type_info& kind, const std::string& path,
                                                  bool required) {
  // The key is the name as given, so two spellings of one file are loaded and cached separately.
  auto key = std::make_pair(std::type_index(kind), path);
  if (auto it = m_cache.find(key); it != m_cache.end()) return it->second.resource;
  const LoaderEntry& entry = EntryFor(kind);
  fs::path file = Locate(kind, path);
  if (file.empty()) {
    if (!required) return nullptr;
    throw ResourceError("no " + entry.kind + " \"" + path + "\" in " + m_root.string());
  }
  // A loader that throws leaves the cache unchanged.
  auto loaded = entry.load(file);
  m_cache[key] = Cached{file, loaded};
  return loaded;
}

std::vector<fs::path> Resources::CachedFiles() const {
  std::vector<fs::path> files;
  files.reserve(m_cache.size());
  for (const auto& [key, cached] : m_cache) files.push_back(cached.file);
  return files;
}

Resources::Cache Resources::Forget(const std::vector<fs::path>& files) {
  // The copy shares the resources, so dropped ones stay alive at least as long as the caller holds
  // it.
  Cache before = m_cache;
  std::erase_if(m_cache, [&files](const auto& item) {
    // Paths compare as written, without consulting the disk, so `files` must be spelled as
    // CachedFiles() returns them.
    return std::find(files.begin(), files.end(), item.second.file) != files.end();
  });
  return before;
}

std::vector<std::pair<std::string, std::shared_ptr<const void>>> Resources::LoadAllErased(
    const std::type_info& kind, const std::string& folder) {
  const LoaderEntry& entry = EntryFor(kind);
  std::vector<std::pair<std::string, std::shared_ptr<const void>>> out;
  fs::path dir = ResourceFolder() / folder;
  if (!fs::is_directory(dir)) return out;
  std::vector<fs::path> files;
  for (auto& f : fs::directory_iterator(dir)) {
    if (!f.is_regular_file()) continue;
    std::string ext = f.path().extension().string();
    if (std::find(entry.extensions.begin(), entry.extensions.end(), ext) != entry.extensions.end())
      files.push_back(f.path());
  }
  // Directory iteration has no fixed order; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    // Without its extension the name forms the same key as a plain Load, such as "folder/name".
    std::string name = f.stem().string();
    out.emplace_back(name, LoadErased(kind, folder + "/" + name, true));
  }
  return out;
}

}  // namespace sb
