#pragma once
// Opened SDL_ttf fonts, one per file, face, pixel size and style, kept open for the life of
// the library (opening a face costs far more than drawing with it). Holds SDL_ttf
// initialised while it exists; SDL_ttf counts initialisations, so several libraries coexist.
#include <map>
#include <set>
#include <string>
#include <tuple>

#include <SDL_ttf.h>

#include "platform/render/text/font_registry.h"

namespace plat::text {

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool ready() const { return ready_; }
  // Null when the file does not open (logged once per file).
  TTF_Font* Get(const ResolvedFace& face, int pixelSize, bool underline);
  std::size_t openCount() const { return fonts_.size(); }

 private:
  bool ready_ = false;
  std::map<std::tuple<std::string, long, int, int>, TTF_Font*> fonts_;
  std::set<std::string> failed_;
};

}  // namespace plat::text
