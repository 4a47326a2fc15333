/*
 * Runs particle systems frame by frame and checks how many particles live, where they are and what
 * is drawn. MakeSystem creates a quiet, seeded system; each test then sets the bursts, rate or
 * shape it needs before the first frame, and playback starts without a call to Play. Counts follow
 * from frame arithmetic at 60 frames per second. GetParticles and SetParticles copy particles out
 * and back for tests that inspect or change them one by one.
 */
#include <gtest/gtest.h>

#include "effects_fixture.h"
#include "platform/effects/particle_system.h"

namespace plat {
using testkit::EffectsTest;
using testkit::Frame;
using testkit::Pixel;
namespace {

class ParticleSystemTest : public EffectsTest {
 protected:
  // With the rate at 0, nothing is emitted until a test adds bursts or a rate. The fixed seed
  // makes the random speeds between 1 and 2 repeat from run to run.
  ParticleSystem& MakeSystem() {
    auto& ps = scene().CreateObject("ps").AddComponent<ParticleSystem>();
    ps.useAutoRandomSeed = false;
    ps.randomSeed = 7;
    ps.rateOverTime = 0;
    ps.startSize = 0.3f;
    ps.startSpeed = MinMax(1, 2);
    ps.startLifetime = 2;
    ps.simulationSpace = ParticleSimulationSpace::World;
    return ps;
  }
};

TEST_F(ParticleSystemTest, BurstsEmitExactlyTheirCounts) {
  struct Case {
    ParticleBurst burst;
    int frames;
    int expected;
  };
  // A burst is its time, count, cycles and the interval between cycles. In the last two rows
  // bursts of 10 fall at 0, 0.1 and 0.2 s: 20 frames pass all three, while 10 frames, under 0.17
  // s, pass two.
  const Case cases[] = {
      {{0, 30, 1, 0.01f}, 1, 30},     // a burst at 0 fires on the first step
      {{0, 30, 1, 0.01f}, 60, 30},    // and only once per cycle
      {{0.5f, 12, 1, 0.01f}, 28, 0},  // not before its time (at most 28 steps, 0.467 s)
      {{0.5f, 12, 1, 0.01f}, 32, 12},
      {{0, 10, 3, 0.1f}, 20, 30},     // three bursts 0.1 s apart
      {{0, 10, 3, 0.1f}, 10, 20},
  };
  for (const Case& c : cases) {
    ParticleSystem& ps = MakeSystem();
    ps.bursts = {c.burst};
    Frames(c.frames);
    // The longest run is one second and particles live for two, so none has died and the live
    // count equals the number emitted.
    EXPECT_EQ(ps.particleCount(), c.expected) << "burst at " << c.burst.time << " x" << c.burst.cycles << ", "
                                              << c.frames << " frames";
    // Removes this round's system before the next case makes its own.
    scene().DestroyImmediate(ps.gameObject());
  }
}

TEST_F(ParticleSystemTest, MaximumParticleCountIsNeverExceeded) {
  ParticleSystem& ps = MakeSystem();
  ps.maxParticles = 20;
  ps.bursts = {{0, 100}};
  // 10 more particles per frame on top of a burst of 100, so emission keeps pressing against the
  // maximum of 20.
  ps.rateOverTime = 600;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    ASSERT_LE(ps.particleCount(), 20) << "frame " << i;
  }
  EXPECT_EQ(ps.particleCount(), 20);
  std::vector<Particle> many(50);
  ps.SetParticles(many, 50);
  EXPECT_EQ(ps.particleCount(), 20) << "writing back more than the maximum keeps the maximum";
}

TEST_F(ParticleSystemTest, RateEmitsSteadilyAndParticlesDieAtTheirLifetime) {
  ParticleSystem& ps = MakeSystem();
  ps.rateOverTime = 30;
  ps.startLifetime = 0.5f;
  Frames(31);  // 0.5 s of emission
  // 30 per second over 0.5 s makes 15; the tolerance of 1 allows for a birth or death falling on a
  // frame boundary.
  EXPECT_NEAR(ps.particleCount(), 15, 1);
  Frames(60);  // a steady state: half a second's worth alive
  EXPECT_NEAR(ps.particleCount(), 15, 1);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  // 27 frames are 0.45 s, so the youngest particles remain; three more complete their 0.5 s.
  Frames(27);  // the newest particle has less than 0.5 s left
  EXPECT_GT(ps.particleCount(), 0) << "stopping lets live particles finish";
  Frames(3);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleSystemTest, StopAndClearEndsEverythingAtOnce) {
  ParticleSystem& ps = MakeSystem();
  ps.bursts = {{0, 10}};
  Frames(2);
  ps.Stop(ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isStopped());
  ps.Play();  // restarts the cycle: the burst fires again
  Frames(1);
  EXPECT_EQ(ps.particleCount(), 10);
}

TEST_F(ParticleSystemTest, OneShotSystemStopsPlayingAfterItsDurationAndLastParticle) {
  ParticleSystem& ps = MakeSystem();
  ps.loop = false;
  ps.duration = 0.5f;
  ps.startLifetime = 0.25f;
  ps.rateOverTime = 60;
  // Just past the 0.5 s duration: emission has ended, but the last particles have up to 0.25 s to
  // live, and the system counts as playing until they are gone.
  Frames(31);
  const int emitted = ps.particleCount();
  EXPECT_GT(emitted, 0);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());
  // 20 frames are 0.33 s, longer than the remaining lifetime.
  Frames(20);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesReadMovedAndWrittenBackStayMoved) {
  ParticleSystem& ps = MakeSystem();
  ps.maxParticles = 40;
  ps.bursts = {{0, 25}};
  Frames(10);
  std::vector<Particle> buffer(ps.maxParticles);
  // The return value is the number of live particles. The buffer may be longer, so only its first
  // n entries count.
  const int n = ps.GetParticles(buffer);
  ASSERT_EQ(n, 25);
  EXPECT_EQ(buffer.size(), 40u) << "a buffer sized to the maximum is not shrunk";
  for (int i = 0; i < n; ++i) {
    buffer[i].position = {2, 1, 0};
    buffer[i].velocity = {};
  }
  ps.SetParticles(buffer, n);
  // Starts empty, so GetParticles has to make room for the 25 itself.
  std::vector<Particle> again;
  ASSERT_EQ(ps.GetParticles(again), 25);
  for (const Particle& p : again) EXPECT_EQ(p.position, Vec3(2, 1, 0));

  Frame f = Draw();  // all 25 dots drawn on one spot
  EXPECT_GT(f.AtWorld({2, 1}).r, 200);
  // A dot of size 0.3 reaches 0.15 from its centre, so 0.3 to the side must be black.
  EXPECT_LT(f.AtWorld({2.3f, 1}).r, 10);

  again[0].remainingLifetime = 0;  // written back dead: gone at the next step
  ps.SetParticles(again, 25);
  Frames(1);
  EXPECT_EQ(ps.particleCount(), 24);
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesOtherSeedOthers) {
  // Builds a system, runs three frames, copies the positions out and destroys it, so every call
  // starts from the seed with a new system.
  auto positionsWith = [&](std::uint32_t seed) {
    ParticleSystem& ps = MakeSystem();
    ps.randomSeed = seed;
    ps.bursts = {{0, 5}};
    ps.shape = ParticleShape::Circle;
    ps.radius = 0.5f;
    Frames(3);
    std::vector<Particle> out;
    ps.GetParticles(out);
    scene().DestroyImmediate(ps.gameObject());
    std::vector<Vec3> pos;
    for (auto& p : out) pos.push_back(p.position);
    return pos;
  };
  // Compared for exact equality: the same seed has to give the same numbers, not merely close
  // ones.
  EXPECT_EQ(positionsWith(3), positionsWith(3));
  EXPECT_NE(positionsWith(3), positionsWith(4));
}

TEST_F(ParticleSystemTest, ShapeConeAndGravityShapeTheMotion) {
  ParticleSystem& ps = MakeSystem();
  ps.startSpeed = 1;
  ps.directionAngle = 0;  // to the right
  ps.spread = 30;
  ps.gravityModifier = 1;
  ps.bursts = {{0, 50}};
  ps.transform().SetLocalPosition({1, 0, 0});
  Frames(61);  // the burst on the first step, then one second of flight
  std::vector<Particle> out;
  ASSERT_EQ(ps.GetParticles(out), 50);
  for (const Particle& p : out) {
    // One second of gravity took 9.81 off the vertical speed. Adding it back recovers the launch
    // direction, which a spread of 30 keeps within 15 degrees of the axis.
    float angle = std::atan2(p.velocity.y + 9.81f, p.velocity.x) * kRad2Deg;  // without gravity's second
    EXPECT_LE(std::fabs(angle), 15.01f);
    EXPECT_NEAR(p.velocity.y - std::sin(angle * kDeg2Rad), -9.81f, 1e-3);
    // Even at 15 degrees a particle covers cos 15 = 0.966 units in the second, reaching x = 1.966.
    EXPECT_GT(p.position.x, 1.9f) << "started at the object, moved about one unit right";
  }
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindLocalOnesTravel) {
  for (auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
    ParticleSystem& ps = MakeSystem();
    ps.simulationSpace = space;
    ps.startSpeed = 0;
    ps.bursts = {{0, 1}};
    Frames(1);
    // The object moves after the particle was born and no step follows before Draw. A local
    // particle therefore appears at the new place only because drawing applies the current
    // transform.
    ps.transform().SetLocalPosition({-2, -1, 0});
    Frame f = Draw();
    bool world = space == ParticleSimulationSpace::World;
    EXPECT_EQ(f.AtWorld({0, 0}).r > 200, world);
    EXPECT_EQ(f.AtWorld({-2, -1}).r > 200, !world);
    scene().DestroyImmediate(ps.gameObject());
  }
}

}  // namespace
}  // namespace plat
