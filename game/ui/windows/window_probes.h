#pragma once
// The screens' part of the state dump, for scripts: "windows.opened" (the open windows' ids in
// the order they opened), "windows.top" (the top visible window's id, or null), "settings"
// (the sound switch, the vibration image, the language in the middle row) and "rating" (the
// stars chosen, whether the rate button shows); the last two are null while their window is
// closed. Registered once per run at start-up.
namespace tangent::WindowProbes {
void Register();
}
