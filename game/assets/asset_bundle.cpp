#include "game/assets/asset_bundle.h"

#include <zip.h>

#include <thread>

#include "platform/core/log.h"
#include "platform/storage/files.h"

namespace tangent {

namespace {

thread_local std::string tLastError;

AssetBundlePtr Refuse(const std::string& what, const std::string& why) {
  tLastError = why;
  plat::Log::Error("@AssetBundle can't build " + what + ": " + why);
  return nullptr;
}

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

bool IsSafeRelativeName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  if (name.front() == '/' || name.front() == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // "C:..." on the systems that have drives
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string AssetBundle::LastError() { return tLastError; }

AssetBundlePtr AssetBundle::LoadFromMemory(std::span<const std::uint8_t> bytes, const std::string& what) {
  tLastError.clear();
  if (bytes.empty()) return Refuse(what, "there are no bytes");
  zip_error_t error;
  zip_error_init(&error);
  // The source only borrows the bytes (freep 0); the archive is discarded before they go.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) {
    std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    return Refuse(what, why);
  }
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) {
    std::string why = std::string("not a zip archive (") + zip_error_strerror(&error) + ")";
    zip_source_free(source);
    zip_error_fini(&error);
    return Refuse(what, why);
  }
  zip_error_fini(&error);

  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count < 0 || static_cast<std::uint64_t>(count) > kMaxEntries)
    return Refuse(what, "it holds " + std::to_string(count) + " entries, more than " + std::to_string(kMaxEntries));

  auto bundle = std::make_shared<AssetBundle>();
  bundle->name_ = what;
  std::uint64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
        !(st.valid & ZIP_STAT_SIZE))
      return Refuse(what, "entry " + std::to_string(i) + " cannot be read (" + zip_strerror(archive.get()) + ")");
    std::string name = st.name;
    if (!name.empty() && name.back() == '/') continue;  // a folder
    if (!IsSafeRelativeName(name))
      return Refuse(what, "the entry \"" + name + "\" is absolute or has a '..' step");
    total += st.size;
    if (st.size > kMaxUnpackedBytes || total > kMaxUnpackedBytes)
      return Refuse(what, "it unpacks to more than " + std::to_string(kMaxUnpackedBytes >> 20) + " MiB");
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
    if (!file) return Refuse(what, "the entry \"" + name + "\" cannot be opened (" + zip_strerror(archive.get()) + ")");
    std::vector<std::uint8_t> data(static_cast<std::size_t>(st.size));
    const zip_int64_t read = data.empty() ? 0 : zip_fread(file.get(), data.data(), data.size());
    if (read < 0 || static_cast<zip_uint64_t>(read) != st.size)
      return Refuse(what, "the entry \"" + name + "\" is damaged (" + zip_file_strerror(file.get()) + ")");
    if (!bundle->entries_.emplace(std::move(name), std::move(data)).second)
      return Refuse(what, "the entry \"" + std::string(st.name) + "\" appears twice");
  }
  return bundle;
}

AssetBundlePtr AssetBundle::LoadFromFile(const std::filesystem::path& file) {
  auto bytes = plat::Files::ReadAll(file, kMaxArchiveBytes);
  if (!bytes) {
    tLastError = "no such file";
    plat::Log::Error("@AssetBundle can't build " + file.string() + ": no such file");
    return nullptr;
  }
  return LoadFromMemory(*bytes, file.string());
}

std::shared_future<AssetBundlePtr> AssetBundle::LoadFromMemoryAsync(Bytes bytes, std::string what) {
  std::promise<AssetBundlePtr> promise;
  std::shared_future<AssetBundlePtr> future = promise.get_future().share();
  // The worker owns the bytes it reads and hands back only the finished bundle.
  std::thread([promise = std::move(promise), bytes = std::move(bytes), what = std::move(what)]() mutable {
    if (!bytes) {
      promise.set_value(Refuse(what, "there are no bytes"));
      return;
    }
    promise.set_value(LoadFromMemory(*bytes, what));
  }).detach();
  return future;
}

std::optional<std::span<const std::uint8_t>> AssetBundle::LoadAsset(const std::string& path) const {
  auto it = entries_.find(path);
  if (it == entries_.end()) return std::nullopt;
  return std::span<const std::uint8_t>(it->second);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (const auto& [name, data] : entries_) names.push_back(name);
  return names;
}

}  // namespace tangent
