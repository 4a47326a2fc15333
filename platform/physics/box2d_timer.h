#pragma once
// Box2D's profiling timers, replaced by ones that read no clock (box2d_timer.cpp says why).

namespace plat {

// Does nothing: calling it keeps the replacement timers in every program that has a physics
// world (a static library's object file joins a program only when something uses it).
void LinkQuietBox2DTimers();

}  // namespace plat
