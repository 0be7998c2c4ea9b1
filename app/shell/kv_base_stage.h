// A stage of the program (logo, loading, main city, fight), bound to one
// scene. The stage manager enters it, and turns the engine's scene callbacks
// into its OnLoadOver and Exit. Parameters are untyped: a load-over or exit
// gets the scene (eng::SceneInfo), an enter gets nothing.
#pragma once

#include <any>

class KvBaseStage {
 public:
  explicit KvBaseStage(int id) : id_(id) {}
  virtual ~KvBaseStage() = default;
  KvBaseStage(const KvBaseStage&) = delete;
  KvBaseStage& operator=(const KvBaseStage&) = delete;

  // The stage id: 1 logo, 2 loading, 3 main city, 666 fight.
  int Id() const { return id_; }

  virtual void Enter(const std::any& param);
  virtual void StartLoadScene(const std::any& param);
  // Raises "OnSceneLoadOver_0i" with the stage id.
  virtual void OnLoadOver(const std::any& param);
  virtual void Tick(float tick);
  // Lets go of the assets the stage's scene used.
  virtual void Exit(const std::any& param);

 private:
  int id_;
};
