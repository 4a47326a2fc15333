#pragma once
// The file names of the game's UI packages under "UI/". The file "Evalueate" (so spelled)
// holds the package that calls itself "Evaluate": components are created from that name.
namespace tangent::UIPackageName {

inline constexpr const char* Preload = "Preload";
inline constexpr const char* Home = "Home";
inline constexpr const char* Win = "Win";
inline constexpr const char* Lost = "Lost";
inline constexpr const char* Restart = "Restart";
inline constexpr const char* Setting = "Setting";
inline constexpr const char* Evalueate = "Evalueate";
inline constexpr const char* ContactUs = "ContactUs";
inline constexpr const char* InfoTip = "InfoTip";

}  // namespace tangent::UIPackageName
