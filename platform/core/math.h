#pragma once
// Small value types shared by every engine module. World units are metres-like game units;
// screen units are window pixels with the origin at the top left and y growing downwards.
#include <cmath>
#include <cstdint>

namespace plat {

inline constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this to get radians: 90 * kDeg2Rad is about 1.5708, half of kPi.
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// Float sine, cosine, arc tangent, power and hypotenuse with the same bits on every build. The
// C libraries' float functions differ in the last bit now and then (glibc's on the desktop,
// musl's in the browser), and one bit is enough for a route to play out differently a few
// hundred frames later. Both libraries' double functions are within one double ulp, so
// evaluated in double and rounded once to float, the results agree. Gameplay, transforms,
// colliders and eases use these, never std::sin and the like on floats.
namespace fmath {
inline float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
inline float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
inline float Atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
inline float Pow(float b, float e) { return static_cast<float>(std::pow(static_cast<double>(b), static_cast<double>(e))); }
inline float Hypot(float x, float y) { return static_cast<float>(std::hypot(static_cast<double>(x), static_cast<double>(y))); }
}  // namespace fmath

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // The divisor must be non-zero for a finite result; Normalized makes that check itself.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  // Skips the square root, which is enough for comparing lengths: compare it with the squared
  // limit, 25 for a length of 5.
  constexpr float SqrLength() const { return x * x + y * y; }
  // (3, 4) has length 5 and gives (0.6, 0.8). A vector of almost no length gives (0, 0) instead of
  // dividing by zero, so callers can't count on a unit length.
  Vec2 Normalized() const { float l = Length(); return l > 1e-12f ? *this / l : Vec2{}; }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // t is not clamped: from 0 to 10, t = 0.5 gives 5 and t = 1.5 runs on to 15.
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected, with z = 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Colour with components in 0..1, alpha included.
struct Color {
  // The default is opaque white, which leaves another colour unchanged when multiplied with it.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Alpha is multiplied too, so tinting with a half-transparent colour halves the opacity.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // 0xRRGGBB, fully opaque.
  static constexpr Color FromRgb(std::uint32_t rgb) {
    // 0xFF8000 gives r = 1, g = 128 / 255 (about 0.502) and b = 0; bits above the lowest 24 are
    // ignored.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
  }
  std::uint8_t R8() const { return To8(r); }
  std::uint8_t G8() const { return To8(g); }
  std::uint8_t B8() const { return To8(b); }
  std::uint8_t A8() const { return To8(a); }

 private:
  // Clamping comes before the conversion so that values outside 0..1 can't wrap round in a byte:
  // 1.2 gives 255 and -0.1 gives 0. Rounding is to nearest, so 0.5 becomes 127.5 and then 128.
  static std::uint8_t To8(float v) { return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); }
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  // The left and top edges are inside, the right and bottom ones outside, so a point on the border
  // of two adjoining rectangles belongs to one. With x = 0 and w = 10, 0 is in and 10 is out; zero
  // size contains nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace plat
