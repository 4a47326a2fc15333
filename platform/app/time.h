#pragma once
// Frame time as game code reads it. Scaled time (deltaTime, time) follows timeScale and is
// capped per frame at maximumDeltaTime, so one long stall never becomes one giant step;
// unscaled and real time do not stop when the game is paused by timeScale 0.
namespace plat {

struct TimeState {
  float deltaTime = 0;            // seconds of scaled game time since the last frame
  float unscaledDeltaTime = 0;    // seconds since the last frame, capped, not scaled
  float time = 0;                 // scaled seconds since start-up
  double timeAsDouble = 0;        // the same, kept exactly enough to count frames by
  double deltaTimeAsDouble = 0;
  float unscaledTime = 0;
  double realtimeSinceStartup = 0;  // real seconds at the start of this frame
  int frameCount = 0;             // frames begun since start-up
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;   // seconds per physics step
  float maximumDeltaTime = 1.0f / 3.0f;  // seconds; cap of one frame's step
  bool inFixedStep = false;       // deltaTime reads fixedDeltaTime during fixed steps
};

namespace Time {
float deltaTime();
float unscaledDeltaTime();
float time();
double timeAsDouble();
float unscaledTime();
// Real time now (not frame-start): reads the clock, so work within a frame can measure itself.
double realtimeSinceStartup();
int frameCount();
float timeScale();
void SetTimeScale(float scale);
float fixedDeltaTime();
float maximumDeltaTime();
void SetMaximumDeltaTime(float seconds);
}  // namespace Time

}  // namespace plat
