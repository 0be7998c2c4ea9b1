// A component that writes each lifecycle call it gets into a shared journal,
// for tests that check the order of engine calls.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace testsupport {

using Journal = std::vector<std::string>;

class Recorder : public eng::Component {
 public:
  Recorder() = default;
  explicit Recorder(Journal* journal, std::string label = "r") : journal_(journal), label_(std::move(label)) {}
  void Attach(Journal* journal, std::string label) {
    journal_ = journal;
    label_ = std::move(label);
  }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* call) {
    if (journal_) journal_->push_back(label_ + "." + call);
  }
  Journal* journal_ = nullptr;
  std::string label_;
};

}  // namespace testsupport
