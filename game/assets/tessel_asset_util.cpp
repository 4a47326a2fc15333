/*
 * Resolves caller-given relative paths inside the packaged or writable folder and turns the files
 * found there into bytes, textures or bundles. Both path functions share one refusal check, so a
 * refused path reaches the other functions as nullopt and takes the same branch as a missing file.
 * Lookups that consult both folders try the packaged copy first. Downloads go through
 * LoaderCluster and, when a save path is given, are written to disk before the callback runs.
 * Nothing is remembered between calls, and the local fetches run their callback before they
 * return, despite the Async in some names.
 */
#include "game/assets/tessel_asset_util.h"

#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/storage/data_folders.h"
#include "platform/storage/files.h"

namespace tangent {

namespace {

// Logs the refusal here, so callers only have to test the optional; `folder` serves the message
// alone.
std::optional<std::filesystem::path> Confine(const plat::ConfinedPath& joined, const char* folder,
                                             const std::string& relativePath) {
  if (joined) return joined.path();
  plat::Log::Error("@TesselAssetUtil refused the path \"" + relativePath + "\" in the " + folder +
                   " data folder: " + joined.reason());
  return std::nullopt;
}

// Pictures, downloads and bundles: none a game of this size keeps is near this.
constexpr std::size_t kMaxDataFileBytes = std::size_t{128} << 20;

// An absent file and a read that yields nothing both give null, so callers cannot tell them apart.
Bytes ReadFile(const std::filesystem::path& file) {
  if (!plat::Files::Exists(file)) return nullptr;
  auto bytes = plat::Files::ReadAll(file, kMaxDataFileBytes);
  if (!bytes) return nullptr;
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
}

}  // namespace

std::optional<std::filesystem::path> TesselAssetUtil::PackagedPath(const std::string& relativePath) {
  return Confine(plat::DataFolders::PackagedFile(relativePath), "packaged", relativePath);
}

std::optional<std::filesystem::path> TesselAssetUtil::WritablePath(const std::string& relativePath) {
  return Confine(plat::DataFolders::WritableFile(relativePath), "writable", relativePath);
}

// Tests existence only: true does not promise that the file decodes as a picture. A path refused
// by both folders logs two errors, one for each.
bool TesselAssetUtil::HasCachedImage(const std::string& relativePath) {
  auto packaged = PackagedPath(relativePath);
  if (packaged && plat::Files::Exists(*packaged)) return true;
  auto writable = WritablePath(relativePath);
  return writable && plat::Files::Exists(*writable);
}

void TesselAssetUtil::FetchTexFromLocal(const std::string& relativePath, const TexCallee& callee) {
  FetchTexInStreamAsync(relativePath, [relativePath, callee](const plat::TexturePtr& packaged) {
    // Null here means the packaged file is missing or did not decode; either way the writable copy
    // gets its turn.
    if (packaged) return callee(packaged);
    auto writable = WritablePath(relativePath);
    if (writable && plat::Files::Exists(*writable)) return callee(GenTex(*writable));
    callee(nullptr);
  });
}

void TesselAssetUtil::FetchTexInStreamAsync(const std::string& relativePath, const TexCallee& callee) {
  auto packaged = PackagedPath(relativePath);
  if (!packaged || !plat::Files::Exists(*packaged)) return callee(nullptr);
  callee(GenTex(*packaged));
}

plat::TexturePtr TesselAssetUtil::GenTex(const Bytes& bytes) {
  plat::Engine* engine = plat::Engine::Current();
  if (!engine) {
    plat::Log::Error("@TesselAssetUtil GenTex needs a running engine to make a texture");
    return nullptr;
  }
  std::span<const std::uint8_t> data;
  // Null bytes leave the span empty, so they take the same route through the decoder as an empty
  // file.
  if (bytes) data = *bytes;
  return plat::Texture::FromImageBytes(engine->graphics().renderer(), data, "downloaded picture");
}

plat::TexturePtr TesselAssetUtil::GenTex(const std::filesystem::path& fullPath) {
  Bytes bytes = ReadFile(fullPath);
  if (!bytes) {
    plat::Log::Error("@TesselAssetUtil GenTex: " + fullPath.string() + " does not exist");
    return nullptr;
  }
  return GenTex(bytes);
}

void TesselAssetUtil::FetchRawBytesInStreamAsync(const std::string& relativePath, const BytesCallee& callee) {
  auto packaged = PackagedPath(relativePath);
  Bytes bytes = packaged ? ReadFile(*packaged) : nullptr;
  // An empty file is turned into null, so the callee gets either null or at least one byte.
  if (!bytes || bytes->empty()) {
    plat::Log::Warning("Fail 2 load " + relativePath);
    bytes = nullptr;
  }
  callee(relativePath, bytes);
}

Bytes TesselAssetUtil::ReadRawBytesFromLocal(const std::string& relativePath, const std::filesystem::path& fullPath) {
  // A given fullPath skips the confinement, and relativePath is then ignored.
  if (!fullPath.empty()) return ReadFile(fullPath);
  auto writable = WritablePath(relativePath);
  return writable ? ReadFile(*writable) : nullptr;
}

void TesselAssetUtil::DownloadFile(const std::string& url, const DownloadCallee& callee, const std::string& pathSave2) {
  std::optional<std::filesystem::path> target;
  // Resolved before the request, so a refused path costs no download. Without a save path `target`
  // stays nullopt, which the lambda reads as nothing to save.
  if (!pathSave2.empty()) {
    target = WritablePath(pathSave2);
    if (!target) return callee(url, nullptr);
  }
  // Everything is captured by value because the lambda can run frames after this call returns.
  // Each call wraps a new lambda with its own identity, so two calls for one URL share the
  // transfer but both get their callback.
  LoaderCluster::inst().Load(url, calleeBytes([url, callee, target, pathSave2](const Bytes& bytes) {
    if (!bytes || bytes->empty()) {
      plat::Log::Warning("Fail 2 load " + url);
      return callee(url, nullptr);
    }
    // A failed save delivers null although the bytes arrived: when a save path was given, non-null
    // bytes mean the file was written.
    if (target && !Save2Local(pathSave2, bytes, *target)) return callee(url, nullptr);
    callee(url, bytes);
  }));
}

bool TesselAssetUtil::Save2Local(const std::string& relativePath, const Bytes& bytes, const std::filesystem::path& fullPath) {
  std::optional<std::filesystem::path> file = fullPath.empty() ? WritablePath(relativePath) : fullPath;
  if (!file) return false;
  static const std::vector<std::uint8_t> kNothing;
  // Null bytes write an empty file. The static empty vector lets both branches be references, so
  // the data is not copied.
  return plat::Files::WriteAll(*file, bytes ? *bytes : kNothing);
}

void TesselAssetUtil::FetchABFromLocal(const std::string& relativePath, const BundleCallee& callee, bool packWithApp) {
  if (packWithApp) {
    auto packaged = PackagedPath(relativePath);
    if (packaged && plat::Files::Exists(*packaged)) {
      // A packaged bundle that fails to load does not end the search; the writable copy is tried
      // next.
      if (auto bundle = AssetBundle::LoadFromFile(*packaged)) return callee(bundle);
    }
  }
  auto writable = WritablePath(relativePath);
  // Last resort, so its result is delivered as it is, null included.
  if (writable && plat::Files::Exists(*writable)) return callee(AssetBundle::LoadFromFile(*writable));
  callee(nullptr);
}

}  // namespace tangent
