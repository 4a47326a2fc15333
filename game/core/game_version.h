#pragma once
// Product facts shown in logs, the device report and the window title.
namespace tangent {
inline constexpr const char* kProductName = "Tangent";
inline constexpr const char* kCompanyName = "Tangent Games";
inline constexpr const char* kVersion = "0.1.0";
inline constexpr const char* kApplicationId = "com.tangent.game";
}  // namespace tangent
