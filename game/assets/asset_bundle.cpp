#include "game/assets/asset_bundle.h"

#include <zip.h>
#include <zlib.h>

#include <future>
#include <set>

#include "game/assets/zip_raw_names.h"
#include "platform/core/log.h"
#include "platform/core/worker_pool.h"
#include "platform/storage/files.h"

namespace tangent {

namespace {

// One per thread, so a failure on the worker of LoadFromMemoryAsync does not show in LastError on
// the thread that asked.
thread_local std::string tLastError;

AssetBundlePtr Refuse(const std::string& what, const std::string& why) {
  tLastError = why;
  plat::Log::Error("@AssetBundle can't build " + what + ": " + why);
  return nullptr;
}

// Discarding closes the archive without writing anything back and also releases the source it
// owns.
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

const char* NameProblem(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name.find('\0') != std::string_view::npos) return "holds a NUL byte";
  if (name.find_first_of("\n\r") != std::string_view::npos) return "holds a line break";
  if (name.front() == '/' || name.front() == '\\') return "is absolute";
  if (name.size() >= 2 && name[1] == ':') return "is absolute";  // "C:..." on the systems that have drives
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return "has a '..' step";
    start = end + 1;
  }
  return nullptr;
}

bool IsSafeRelativeName(std::string_view name) { return NameProblem(name) == nullptr; }

std::string NormalisedEntryName(std::string_view name) {
  std::string out;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view step = name.substr(start, end - start);
    if (!step.empty() && step != ".") {
      if (!out.empty()) out += '/';
      out += step;
    }
    start = end + 1;
  }
  return out;
}

std::string AssetBundle::LastError() { return tLastError; }

namespace {

struct Planned {
  zip_uint64_t index;
  std::string name;  // normalised
  std::uint64_t size;
  std::optional<std::uint32_t> crc;  // as the archive declares it
};

// An entry whose Unix mode says it is a symbolic link: its "contents" are a path to follow,
// which a bundle never holds.
bool IsLink(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0170000) == 0120000;
}

// A printable form of a name from outside, for a message.
std::string Shown(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '\0') out += "\\0";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

}  // namespace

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
  const auto rawNames = RawEntryNames(bytes);
  if (!rawNames || rawNames->size() != static_cast<std::size_t>(count))
    return Refuse(what, "its central directory cannot be read");

  // Every entry is judged, and the sizes summed, before a byte is unpacked.
  std::vector<Planned> plan;
  std::set<std::string> names;
  std::uint64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
      return Refuse(what, "entry " + std::to_string(i) + " cannot be read (" + zip_strerror(archive.get()) + ")");
    const std::string& raw = (*rawNames)[index];
    if (const char* problem = NameProblem(raw)) return Refuse(what, "the entry \"" + Shown(raw) + "\" " + problem);
    if (raw.back() == '/') continue;  // a folder
    if (IsLink(archive.get(), index)) return Refuse(what, "the entry \"" + Shown(raw) + "\" is a symbolic link");
    std::string name = NormalisedEntryName(raw);
    if (name.empty()) return Refuse(what, "the entry \"" + Shown(raw) + "\" names no file");
    if (!names.insert(name).second) return Refuse(what, "the entry \"" + name + "\" appears twice");
    total += st.size;
    if (st.size > kMaxUnpackedBytes || total > kMaxUnpackedBytes)
      return Refuse(what, "it unpacks to more than " + std::to_string(kMaxUnpackedBytes >> 20) + " MiB");
    plan.push_back({index, std::move(name), st.size,
                    st.valid & ZIP_STAT_CRC ? std::optional<std::uint32_t>(st.crc) : std::nullopt});
  }

  auto bundle = std::make_shared<AssetBundle>();
  bundle->name_ = what;
  for (Planned& p : plan) {
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), p.index, 0));
    if (!file) return Refuse(what, "the entry \"" + p.name + "\" cannot be opened (" + zip_strerror(archive.get()) + ")");
    // One byte more than declared: libzip checks the CRC only when a read reaches the end of
    // the entry, and an entry that holds more than it declares shows it by that byte.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(p.size) + 1);
    const zip_int64_t read = zip_fread(file.get(), data.data(), data.size());
    if (read < 0)
      return Refuse(what, "the entry \"" + p.name + "\" is damaged (" + zip_file_strerror(file.get()) + ")");
    if (static_cast<zip_uint64_t>(read) > p.size)
      return Refuse(what, "the entry \"" + p.name + "\" holds more than the " + std::to_string(p.size) + " bytes it declares");
    if (static_cast<zip_uint64_t>(read) < p.size)
      return Refuse(what, "the entry \"" + p.name + "\" holds less than the " + std::to_string(p.size) + " bytes it declares");
    data.pop_back();
    // libzip checks the CRC of what it inflates, not of an entry stored as it is: checked here.
    if (p.crc && crc32_z(0, data.data(), data.size()) != *p.crc)
      return Refuse(what, "the entry \"" + p.name + "\" is damaged (CRC error)");
    bundle->entries_.emplace(std::move(p.name), std::move(data));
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
  auto promise = std::make_shared<std::promise<AssetBundlePtr>>();
  std::shared_future<AssetBundlePtr> future = promise->get_future().share();
  // The task owns the bytes it reads and hands back only the finished bundle.
  auto build = [promise, bytes = std::move(bytes), what = std::move(what)] {
    promise->set_value(bytes ? LoadFromMemory(*bytes, what) : Refuse(what, "there are no bytes"));
  };
  // A pool that takes no more tasks is ending with the run: the bundle is built here and now.
  if (!plat::WorkerPool::Get().Post(build)) build();
  return future;
}

// The span points into the bundle's own storage, so the caller must keep the bundle alive while
// using it. An empty entry gives an empty span, not nullopt.
std::optional<std::span<const std::uint8_t>> AssetBundle::LoadAsset(const std::string& path) const {
  auto it = entries_.find(path);
  if (it == entries_.end()) return std::nullopt;
  return std::span<const std::uint8_t>(it->second);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  // Names come out in the map's sorted order, not the archive's.
  std::vector<std::string> names;
  for (const auto& [name, data] : entries_) names.push_back(name);
  return names;
}

}  // namespace tangent
