#pragma once
// Plays an AnimatorController on its object: the current state's frames go to the object's
// SpriteRenderer (sprite), its colour keys to that renderer's colour, and its scale keys to
// the transform's local scale. Game code drives it with triggers and bools; the animator
// steps once per frame after every Update, so a trigger set in an Update shows the same frame.
//
// A trigger stays set until a transition uses it. At most one transition fires per step;
// transitions from any state are checked first, and one of them leads back into the current
// state only when a trigger asks for it (so a bool does not restart a state every frame).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/effects/animator_controller.h"
#include "platform/scene/component.h"

namespace plat {

class SpriteRenderer;

class Animator : public Component {
 public:
  float speed = 1;  // multiplies scaled game time

  // Loads a packaged controller ("Anim/board"); false, with an error logged, when it cannot.
  bool Load(std::string_view resourcePath);
  // Starts the controller in its initial state; false, with an error logged, when it does
  // not validate (the animator then keeps what it had).
  bool SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // Jumps to a state at its start, whatever the transitions say.
  void Play(std::string_view stateName);

  // Empty without a controller.
  const std::string& GetCurrentStateName() const;
  float stateTime() const { return stateTime_; }  // seconds in the current state
  // stateTime over the state's length (1 = once through; loops go on past 1).
  float normalizedTime() const;

  // Advances by dt seconds and applies the pose (the engine does this every frame).
  void Step(float dt);
  void LateUpdate() override;
  // Switched on again, the animator starts over in its default state with its parameters at
  // their defaults, as a freshly made one would.
  void OnEnable() override;

 private:
  struct Value {
    AnimatorParameterType type;
    bool value;
  };
  // A transition with the states and values it names.
  struct Link {
    const AnimatorTransition* transition;
    const AnimatorState* from;  // for a transition from one state
    const AnimatorState* to;
    Value* trigger;             // null: none needed
    Value* boolParameter;       // null: none needed
    // The transition's conditions, copied here so that a frame's checks read one place.
    bool needsTrigger;
    bool needsBool;
    bool boolValue;
    bool hasExitTime;
    float exitTime;
  };
  Value* FindValue(std::string_view name, AnimatorParameterType type, const char* verb);
  // Parameters at their defaults, in the initial state.
  void Restart();
  void Enter(const AnimatorState& state, float time);
  bool TryTransition();
  bool Holds(const Link& link) const;
  void ApplyPose();
  SpriteRenderer* Renderer();  // the object's sprite renderer, looked up once and kept

  std::shared_ptr<const AnimatorController> controller_;
  const AnimatorState* state_ = nullptr;
  float stateTime_ = 0;
  float stateLength_ = 0;   // of the current state
  bool stateStill_ = false;  // the current state shows one pose all along
  // Whether a way out of the current state may hold this frame: one waits for a point in time,
  // or the state was just entered or a parameter was set since the ways out last did not hold.
  // Otherwise nothing they read has changed, and neither has the answer.
  bool stateTimed_ = false;
  bool mayLeave_ = true;
  std::map<std::string, Value, std::less<>> values_;  // node-based: links_ point into it
  std::vector<Link> links_;
  std::vector<const Link*> stateLinks_;  // those that may leave the current state
  Handle<SpriteRenderer> renderer_;
};

}  // namespace plat
