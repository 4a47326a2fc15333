// The blur filter: three passes of a separable box blur over the image's pixels (close to a
// Gaussian), run once and kept as a new texture.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/util/image_file.h"
#include "platform/app/engine.h"
#include "platform/core/module.h"
#include "platform/core/log.h"
#include "platform/render/image_prefetch.h"
#include "platform/resources/resources.h"
#include "platform/ui/ui_textures.h"
#include "platform/util/image_file.h"

namespace plat::ui {
namespace {

// Lives with the engine, so blurred textures go before the renderer they belong to.
class BlurCache : public Module {
 public:
  std::map<std::pair<std::string, int>, TexturePtr> textures;
};

// One horizontal box pass of radius r over rows of `w` RGBA pixels, from src into dst.
void BoxPassRows(const std::vector<std::uint8_t>& src, std::vector<std::uint8_t>& dst, int w, int h, int r) {
  const int window = 2 * r + 1;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = &src[static_cast<size_t>(y) * w * 4];
    std::uint8_t* out = &dst[static_cast<size_t>(y) * w * 4];
    for (int ch = 0; ch < 4; ++ch) {
      int sum = 0;
      for (int i = -r; i <= r; ++i) sum += row[std::clamp(i, 0, w - 1) * 4 + ch];
      for (int x = 0; x < w; ++x) {
        out[x * 4 + ch] = static_cast<std::uint8_t>(sum / window);
        sum += row[std::min(x + r + 1, w - 1) * 4 + ch] - row[std::max(x - r, 0) * 4 + ch];
      }
    }
  }
}

void Transpose(const std::vector<std::uint8_t>& src, std::vector<std::uint8_t>& dst, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      std::copy_n(&src[(static_cast<size_t>(y) * w + x) * 4], 4, &dst[(static_cast<size_t>(x) * h + y) * 4]);
}

}  // namespace

TexturePtr LoadUITexture(const std::string& path) {
  Engine* engine = Engine::Current();
  if (!engine || path.empty()) return nullptr;
  // The images of the first picture may have been decoded while the display started.
  if (auto* prefetch = engine->findModule<ImagePrefetch>(); prefetch && prefetch->knows(path)) {
    if (auto file = Resources::Find(path, {".png", ".jpg", ""}))
      if (TexturePtr t = prefetch->TextureFor(path, *file, engine->graphics().renderer())) return t;
  }
  return Resources::Get().LoadTexture(path);
}

TexturePtr BlurredUITexture(const std::string& path, float size) {
  Engine* engine = Engine::Current();
  if (!engine || path.empty()) return nullptr;
  auto& cache = engine->module<BlurCache>().textures;
  auto key = std::make_pair(path, static_cast<int>(std::lround(size * 100000)));
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto file = Resources::Find(path, {".png", ".jpg"});
  if (!file) {
    Log::Warning("@BlurFilter no image " + path);
    return nullptr;
  }
  std::string why;
  SDL_Surface* rgba = DecodeImageFile(*file, why);  // RGBA32
  if (!rgba) {
    Log::Warning("@BlurFilter can't read " + file->string() + ": " + why);
    return nullptr;
  }
  int w = rgba->w, h = rgba->h;
  int radius = std::max(1, static_cast<int>(std::lround(size * std::min(w, h))));
  std::vector<std::uint8_t> a(static_cast<size_t>(w) * h * 4), b(a.size());
  for (int y = 0; y < h; ++y)
    std::copy_n(static_cast<std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, w * 4, &a[static_cast<size_t>(y) * w * 4]);
  for (int pass = 0; pass < 3; ++pass) {
    BoxPassRows(a, b, w, h, radius);
    Transpose(b, a, w, h);
    BoxPassRows(a, b, h, w, radius);
    Transpose(b, a, h, w);
  }
  for (int y = 0; y < h; ++y)
    std::copy_n(&a[static_cast<size_t>(y) * w * 4], w * 4, static_cast<std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch);
  TexturePtr tex = Texture::FromSurface(engine->graphics().renderer(), rgba, "blur of " + path);
  SDL_FreeSurface(rgba);
  cache[key] = tex;
  return tex;
}

}  // namespace plat::ui
