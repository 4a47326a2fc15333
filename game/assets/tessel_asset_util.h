#pragma once
// Files of the packaged and the writable data folders, textures and bundles made from them, and
// downloads kept in the writable folder.
//
// Every relative path comes from a caller and is joined to its folder through the data folders'
// confinement: an empty or absolute path, a ".." step or a way out through a link is refused
// with an error naming the path, and the operation answers as for a missing file (null, false).
// A `fullPath` is the caller's own, chosen by code rather than by outside input, and is used as
// it stands.
//
// The packaged folder is a plain folder on the desktop, so it is read directly; an Android build
// reads it through the download cluster instead (the packaged folder is inside the APK there).
// Writes go to a temporary file beside the target that replaces it only when complete, so a
// failed save never leaves half a file under the final name.
#include <filesystem>
#include <optional>
#include <string>

#include "game/assets/asset_bundle.h"
#include "game/assets/loader_cluster.h"
#include "game/core/callee.h"

namespace tangent {

struct TesselAssetUtil {
  using TexCallee = std::function<void(const plat::TexturePtr&)>;
  using BytesCallee = std::function<void(const std::string& relativePath, const Bytes&)>;
  using BundleCallee = std::function<void(const AssetBundlePtr&)>;
  using DownloadCallee = std::function<void(const std::string& url, const Bytes&)>;

  static bool HasCachedImage(const std::string& relativePath);
  static void FetchTexFromLocal(const std::string& relativePath, const TexCallee& callee);
  static void FetchTexInStreamAsync(const std::string& relativePath, const TexCallee& callee);
  // A texture from PNG or JPEG bytes (its size and format are the image's); null, with the
  // reason logged, for bytes that are no image.
  static plat::TexturePtr GenTex(const Bytes& bytes);
  static plat::TexturePtr GenTex(const std::filesystem::path& fullPath);
  static void FetchRawBytesInStreamAsync(const std::string& relativePath, const BytesCallee& callee);
  // The whole file of the writable folder (or fullPath when given); null when it does not exist.
  static Bytes ReadRawBytesFromLocal(const std::string& relativePath, const std::filesystem::path& fullPath = {});
  // Downloads through the cluster; when pathSave2 is not empty the bytes are kept under it in
  // the writable folder before callee runs. A save path that is refused fails at once, before
  // any request.
  static void DownloadFile(const std::string& url, const DownloadCallee& callee, const std::string& pathSave2 = {});
  // Replaces the file (creating its folders); false, with an error logged, when refused or failed.
  static bool Save2Local(const std::string& relativePath, const Bytes& bytes, const std::filesystem::path& fullPath = {});
  static void FetchABFromLocal(const std::string& relativePath, const BundleCallee& callee, bool packWithApp);

  // The confined path in each folder, or nullopt with an error naming the path and the reason.
  static std::optional<std::filesystem::path> PackagedPath(const std::string& relativePath);
  static std::optional<std::filesystem::path> WritablePath(const std::string& relativePath);
};

}  // namespace tangent
