#pragma once
// Resources by path: object templates, sprites, clips ... each kind with its own loader,
// cached so that every user of a path shares one copy.
//   - "Prefabs/Player/PlayerBall_v3" (no extension): looked up under assets/resources/ with
//     the extensions of the kind's loader;
//   - "sprites/balls/ball.png" (with extension): relative to the assets folder.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace sb {


class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Resources {
 public:
  template <class R>
  using Loader = std::function<std::shared_ptr<const R>(const std::filesystem::path& file)>;

  explicit Resources(std::filesystem::path assetsRoot) : m_root(std::move(assetsRoot)) {}

  const std::filesystem::path& AssetsRoot() const { return m_root; }
  std::filesystem::path ResourceFolder() const { return m_root / "resources"; }

  template <class R>
  void SetLoader(std::string kind, std::vector<std::string> extensions, Loader<R> loader) {
    m_loaders[typeid(R)] = LoaderEntry{
        std::move(kind), std::move(extensions),
        [loader](const std::filesystem::path& f) -> std::shared_ptr<const void> { return loader(f); }};
  }

  // Throws ResourceError naming the path when there is no such resource.
  template <class R>
  std::shared_ptr<const R> Load(const std::string& path) {
    return std::static_pointer_cast<const R>(LoadErased(typeid(R), path, true));
  }
  template <class R>
  std::shared_ptr<const R> TryLoad(const std::string& path) {
    return std::static_pointer_cast<const R>(LoadErased(typeid(R), path, false));
  }
  // Every resource of the kind directly inside a folder, sorted by file name, with the names.
  template <class R>
  std::vector<std::pair<std::string, std::shared_ptr<const R>>> LoadAll(const std::string& folder) {
    std::vector<std::pair<std::string, std::shared_ptr<const R>>> out;
    for (auto& [name, ptr] : LoadAllErased(typeid(R), folder))
      out.emplace_back(name, std::static_pointer_cast<const R>(ptr));
    return out;
  }
  bool Exists(const std::type_info& kind, const std::string& path) const;
  // The file a path names for a kind, or empty when there is none.
  std::filesystem::path Locate(const std::type_info& kind, const std::string& path) const;

  // What is cached, by kind and path, with the file each was read from.
  struct Cached {
    std::filesystem::path file;
    std::shared_ptr<const void> resource;
  };
  using Cache = std::map<std::pair<std::type_index, std::string>, Cached>;
  // Every file behind the cache: what a running game has read.
  std::vector<std::filesystem::path> CachedFiles() const;
  // Drops what was read from these files, so that the next loads read them again; returns the
  // cache as it was, for a caller that finds the new files bad to put it back.
  Cache Forget(const std::vector<std::filesystem::path>& files);
  void Restore(Cache cache) { m_cache = std::move(cache); }

 private:
  struct LoaderEntry {
    std::string kind;
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<const void>(const std::filesystem::path&)> load;
  };
  const LoaderEntry& EntryFor(const std::type_info& kind) const;
  std::shared_ptr<const void> LoadErased(const std::type_info& kind, const std::string& path, bool required);
  std::vector<std::pair<std::string, std::shared_ptr<const void>>> LoadAllErased(
      const std::type_info& kind, const std::string& folder);

  std::filesystem::path m_root;
  std::map<std::type_index, LoaderEntry> m_loaders;
  Cache m_cache;
};

}  // namespace sb
