#pragma once
// Registers every scene of the game with the engine by name.
namespace tangent {
void RegisterScenes();
}
