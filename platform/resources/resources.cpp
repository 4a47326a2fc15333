#include "platform/resources/resources.h"

#include <SDL.h>


#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/storage/data_folders.h"
#include "platform/storage/regular_file.h"

namespace plat {

Resources& Resources::Get() { return Engine::CurrentModule<Resources>(); }

std::optional<std::filesystem::path> Resources::Find(std::string_view path, std::initializer_list<const char*> extensions) {
  // A designer's overlay folder (--resource-overlay) is searched first, with the same
  // confinement, so a map or a picture can be tried without rebuilding the package.
  if (Engine* e = Engine::Current(); e && !e->config().resourceOverlay.empty()) {
    // The overlay tries its whole extension list before the package is looked at, so an overlay
    // .jpg wins over a packaged .png of the same path.
    for (const char* ext : extensions) {
      ConfinedPath p = SafeJoin(e->config().resourceOverlay, std::string(path) + ext);
      std::error_code ec;
      if (p && std::filesystem::is_regular_file(*p, ec)) return *p;
    }
  }
  for (const char* ext : extensions) {
    std::string name = std::string(path) + ext;
    ConfinedPath p = DataFolders::PackagedFile(name);
    // A refusal ends the search at once instead of trying the next extension. Having no packaged
    // folder is passed over without a warning here.
    if (!p) {
      if (p.refusal() != PathRefusal::NoFolder) Log::Warning("Resources: refused \"" + std::string(path) + "\": " + p.reason());
      return std::nullopt;
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(*p, ec)) return *p;
  }
  return std::nullopt;
}

namespace {

// Texts and data files of the package or an overlay: maps, language files, UI packages.
constexpr std::size_t kMaxResourceBytes = std::size_t{64} << 20;

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  ReadResult r = ReadRegularFile(file, kMaxResourceBytes);
  if (!r.bytes) {
    Log::Error("Resources: cannot read " + file.string() + ": " + r.why);
    return std::nullopt;
  }
  return std::string(r.bytes->begin(), r.bytes->end());
}

void Missing(std::string_view kind, std::string_view path) {
  Log::Warning("Resources: no " + std::string(kind) + " at \"" + std::string(path) + "\"");
}

}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = Find(path, {".txt", ".json", ".xml", ".bytes", ".csv", ""});
  if (!file) { Missing("text", path); return std::nullopt; }
  return ReadFile(*file);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
  auto file = Find(path, {".bytes", ".bin", "", ".txt", ".json", ".png", ".ogg", ".wav"});
  if (!file) { Missing("file", path); return std::nullopt; }
  auto text = ReadFile(*file);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

TexturePtr Resources::LoadTexture(std::string_view path) {
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  auto file = Find(path, {".png", ".jpg", ""});
  if (!file) { Missing("texture", path); return nullptr; }
  std::string why;
  Engine* e = Engine::Current();
  SDL_Renderer* renderer = e ? e->graphics().renderer() : nullptr;
  // A picture without alpha comes out of the decoder in the format the frame is drawn in, so its
  // upload neither looks at every pixel nor converts it.
  const std::uint32_t opaqueFormat = OpaquePictureFormat(renderer);
  SDL_Surface* surface = DecodeImageFile(*file, why, opaqueFormat);
  if (!surface) {
    Log::Error("Resources: cannot decode " + file->string() + ": " + why);
    return nullptr;
  }
  const bool opaque = opaqueFormat != 0 && surface->format->format == opaqueFormat;
  TexturePtr t = Texture::FromSurface(renderer, surface, file->string(), opaque);
  SDL_FreeSurface(surface);
  if (t) textures_.emplace(std::string(path), t);
  return t;
}

TexturePtr Resources::DecodeTexture(std::span<const std::uint8_t> bytes, std::string_view what) {
  Engine* e = Engine::Current();
  return Texture::FromImageBytes(e ? e->graphics().renderer() : nullptr, bytes, std::string(what));
}

int Resources::UnloadUnusedAssets() {
  // A count of 1 means that the map holds the only reference.
  return static_cast<int>(std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; }));
}

SpritePtr Resources::LoadSprite(std::string_view path, float pixelsPerUnit) {
  return Sprite::FromTexture(LoadTexture(path), pixelsPerUnit);
}

std::optional<std::filesystem::path> Resources::FindFont(std::string_view path) {
  auto file = Find(path, {".ttf", ".otf", ".ttc", ""});
  if (!file) Missing("font", path);
  return file;
}

void Resources::Defer(std::function<void()> work) {
  Engine* e = Engine::Current();
  // Asked between frames, the coming frame is already a later one.
  int frame = e ? e->time().frameCount : 0;
  // With frameCount 8, work asked for inside the frame is stamped 8 and runs in frame 9; asked for
  // between frames, it is stamped 7 and runs in frame 8.
  deferred_.push_back({e && e->inFrame() ? frame : frame - 1, std::move(work)});
}

void Resources::BeforeUpdate() {
  // Work asked for during frame N runs at the start of frame N+1's update, never in the call.
  if (deferred_.empty()) return;
  const int frame = Engine::Current()->time().frameCount;
  // Due work leaves the queue before any of it runs, because a callback may call Defer and so
  // change deferred_. Such new work waits for a later frame.
  std::vector<Deferred> due;
  std::erase_if(deferred_, [&](Deferred& d) {
    if (d.askedOnFrame >= frame) return false;
    due.push_back(std::move(d));
    return true;
  });
  for (auto& d : due) d.work();
}

void Resources::LoadTextAsync(std::string path, std::function<void(std::optional<std::string>)> done) {
  Defer([this, path = std::move(path), done = std::move(done)] { done(LoadText(path)); });
}

void Resources::LoadTextureAsync(std::string path, std::function<void(TexturePtr)> done) {
  Defer([this, path = std::move(path), done = std::move(done)] { done(LoadTexture(path)); });
}

}  // namespace plat
