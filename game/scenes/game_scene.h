#pragma once
// The gameplay scene "GameScen": its builder and the templates of its level objects.
namespace tangent {
void RegisterGameScene();
}
