#pragma once
// The state handed down the tree while drawing: where the object lies on the window, the
// opacity it inherits and the clip rectangle in force. Also the two primitives everything is
// drawn with (a solid quad and a textured quad), so objects never talk to SDL themselves.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"
#include "platform/ui/affine.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace plat::ui {

// Counts what the kit issued in the last frame of this engine run (benchmarks read them).
struct DrawStats {
  int quads = 0;
  int objects = 0;
};
DrawStats& drawStats();

// A quad as handed to SDL_RenderGeometry (benchmarks replay them with raw SDL calls).
struct CapturedQuad {
  SDL_Texture* texture = nullptr;
  std::uint64_t textureSerial = 0;  // Texture::serial, 0 for a filled quad
  bool opaqueTexture = false;
  float xy[8] = {};
  std::uint8_t rgba[4] = {};
  bool clipped = false;
  Rect clip;  // window pixels, when clipped
  bool operator==(const CapturedQuad&) const = default;
};
// While set, every quad the kit of this engine run issues is also appended here.
void SetDrawCapture(std::vector<CapturedQuad>* out);

struct DrawContext {
  SDL_Renderer* renderer = nullptr;
  Affine toWindow;      // object-local coordinates -> window pixels
  float alpha = 1;      // inherited opacity
  bool clipped = false;
  Rect clip;            // window pixels, when clipped
  // Where the frame's counts and captured quads go (the root hands down its kit's), if anywhere.
  DrawStats* stats = nullptr;
  std::vector<CapturedQuad>* capture = nullptr;
  // Quads still to be left undrawn (listed all the same): those the backdrop already shows.
  int* skip = nullptr;
};

// A rectangle (x, y, w, h in local coordinates) filled with colour.
void FillQuad(const DrawContext& ctx, Rect local, Color color);
// A texture stretched over the local rectangle, tinted (vertex colour multiplies the texels).
void DrawTexture(const DrawContext& ctx, const Texture& texture, Rect local, Color tint);
// Draws a listed quad again, as it was drawn (blend mode aside, which is the texture's own).
void DrawCaptured(SDL_Renderer* renderer, const CapturedQuad& quad);

}  // namespace plat::ui
