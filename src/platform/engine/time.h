#pragma once
// Frame time, scaled time and the time scale. Pause sets the scale to 0: frame ticks still run with
// a frame time of 0, delayed calls and timed routines wait. A frame time above maximumDeltaTime is
// cut to it, so a long stall never moves the runner through a train.
namespace ld::engine {

struct TimeState {
  float deltaTime = 0.0f;          // scaled, capped
  float unscaledDeltaTime = 0.0f;  // capped
  float time = 0.0f;               // scaled time since the engine began
  float unscaledTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.1f;
  float fixedTime = 0.0f;  // scaled time of the last physics tick
  int frameCount = 0;
};

// Facade over the current engine's clock, for game code.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are taken as 0
  static float fixedDeltaTime();
  static int frameCount();
};

}  // namespace ld::engine
