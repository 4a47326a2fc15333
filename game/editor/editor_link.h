#pragma once
// What play asks of the editor, and the only header of editor/ that gameplay/ includes: whether
// the editor scene runs (and which map it edits), the map store, the pointer strokes the editor
// takes over, and the link lines. Each call finds the scene's editor components itself and does
// nothing (or answers "no") while the scene has none, so play needs no editor types.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tangent {

class Circle;
struct MapData;

namespace EditorLink {

// The scene is the editor ("EditTest"); and, there, the map it edits and whether the panel's
// test switch lets the ball fly.
bool IsOpen();
int EditMapId();
bool CanTest();

// The map `jsonName` from the scene's map store; false with the reason, also when the scene has
// no store.
bool TryReadMap(const std::string& jsonName, MapData& out, std::string* why);

// The editor's strokes, in window pixels.
void TouchBegin(plat::Vec3 p);
void Drag(plat::Vec3 p);
void TouchUp(plat::Vec3 p);

// The white link line through skipped circles, and the green guide line along a path.
void DrawLinkLine(const std::vector<Circle*>& circles);
void DrawDropLine(const std::vector<plat::Vec3>& path);

}  // namespace EditorLink
}  // namespace tangent
