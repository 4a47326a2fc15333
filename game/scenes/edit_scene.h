#pragma once
// The level editor's scene "EditTest": the gameplay scene's level controller, ball, circle
// templates and camera, with the editor on and its panel.
namespace tangent {
void RegisterEditScene();
}
