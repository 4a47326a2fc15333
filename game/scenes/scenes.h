#pragma once
// Registers every scene of the game with the engine by name.
#include <string>
#include <vector>

namespace tangent {
void RegisterScenes();

// The packaged images of the first picture with the home window on it (the home window hides
// the preload window under it, so only its own are drawn). The application decodes them while
// the display starts; an image missing from the list is only decoded later, when drawn.
std::vector<std::string> HomePictureImages();
}  // namespace tangent
