// A part of the engine that takes part in the frame (physics, navigation,
// animation, tweens, input, rendering, audio, scenes). The engine makes each
// module on first use and calls it at its phase of every frame.
#pragma once

namespace eng {

class Engine;

class EngineModule {
 public:
  explicit EngineModule(Engine& engine) : engine_(engine) {}
  virtual ~EngineModule() = default;
  EngineModule(const EngineModule&) = delete;
  EngineModule& operator=(const EngineModule&) = delete;

  Engine& engine() const { return engine_; }

  // Order among modules of the same phase (lower first): animators 100,
  // navigation agents 200, tweens 300.
  virtual int order() const { return 0; }

  // Start of the frame, after the frame counter grew (scene loads apply here).
  virtual void OnFrameBegin() {}
  // After the per-step calls of one physics step.
  virtual void OnPhysicsStep(float /*fixedDeltaTime*/) {}
  // Pointer, touch and keyboard dispatch, before the per-frame calls.
  virtual void OnInput() {}
  // After the sequences of the frame: animators, agents and tweens advance.
  virtual void OnAdvance(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
  // After the late per-frame calls.
  virtual void OnRender() {}

 private:
  Engine& engine_;
};

}  // namespace eng
