// Under continuous collision a fast ball can hit the same wall, leave it and hit it again within
// one physics step: each pair is still reported at most once per step.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/rigidbody.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

// Begin-contacts heard by one object, per physics step (by the other side's name). The engine's
// teardown still runs hooks, so the record lives as long as the program.
using StepLog = std::vector<std::map<std::string, int>>;

struct PerStepListener : Component {
  StepLog* log;
  explicit PerStepListener(StepLog& l) : log(&l) {}
  void FixedUpdate() override { log->emplace_back(); }  // the step that follows
  void OnCollisionEnter(const Collision& c) override {
    if (!log->empty()) ++log->back()[c.gameObject->name()];
  }
};

class ContactPairs : public testkit::EngineTest {
 protected:
  // A bouncy wall 0.02 thick whose inner face is `face` units from the origin along x.
  void Wall(const char* name, float face, float side) {
    auto& go = scene().CreateObject(name);
    auto& box = go.AddComponent<BoxCollider>(Vec2{0.02f, 1});
    auto bouncy = std::make_shared<PhysicsMaterial>();
    bouncy->bounciness = 1;
    bouncy->friction = 0;
    box.SetMaterial(bouncy);
    go.transform().SetPosition({side * (face + 0.01f), 0, 0});
  }
  GameObject& FastBall(const char* name, Vec2 at, Vec2 velocity, StepLog& log) {
    auto& go = scene().CreateObject(name);
    go.transform().SetLocalScale({0.05f, 0.05f, 1});
    go.transform().SetPosition({at, 0});
    auto& rb = go.AddComponent<Rigidbody>();
    rb.SetBullet(true);
    auto bouncy = std::make_shared<PhysicsMaterial>();
    bouncy->bounciness = 1;
    bouncy->friction = 0;
    go.AddComponent<CircleCollider>(0.5f).SetMaterial(bouncy);
    go.AddComponent<PerStepListener>(log);
    rb.SetVelocity(velocity);
    return go;
  }
};

TEST_F(ContactPairs, AFastBallBouncingBetweenCloseWallsHearsEachWallAtMostOncePerStep) {
  // 0.03 of free travel between the walls, and 0.18 of travel per step: several bounces a step.
  Wall("left", 0.04f, -1);
  Wall("right", 0.04f, 1);
  static StepLog log1, log2;
  log1.clear();
  log2.clear();
  FastBall("ball", {0, 0.2f}, {9, 0}, log1);
  FastBall("other", {0, -0.2f}, {-9, 0}, log2);
  Frames(30);

  for (StepLog* log : {&log1, &log2}) {
    ASSERT_GT(log->size(), 20u);
    std::map<std::string, int> total, mostInOneStep;
    for (const auto& step : *log)
      for (auto& [wall, count] : step) {
        total[wall] += count;
        mostInOneStep[wall] = std::max(mostInOneStep[wall], count);
      }
    EXPECT_EQ(mostInOneStep["left"], 1);
    EXPECT_EQ(mostInOneStep["right"], 1);
    // The pairs begin again in step after step, so the check above is not met by silence.
    EXPECT_GE(total["left"], 10);
    EXPECT_GE(total["right"], 10);
    EXPECT_EQ(total.size(), 2u) << "the balls never meet";
  }
}

}  // namespace
}  // namespace plat
