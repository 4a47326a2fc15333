// Box2D times every phase of every step for b2World::GetProfile, with gettimeofday: a score of
// clock reads per step, a third of what a level's step costs on a machine whose clock reads are
// slow, for a profile this game never reads. Debian's shared libbox2d calls these three members
// through its procedure linkage table, so the program's own definitions take their place, as a
// program's operator new takes the place of the library's: the timers read no clock and the
// profile holds zeros. Nothing the simulation computes depends on the profile.
//
// The browser build links Box2D statically from source, where two definitions would clash: it
// keeps Box2D's own timers.
#include "platform/physics/box2d_timer.h"

#if !defined(__EMSCRIPTEN__)
#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
#endif

namespace plat {

void LinkQuietBox2DTimers() {}

}  // namespace plat
