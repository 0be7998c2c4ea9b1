// A component that writes every trigger and collision call it gets into a
// shared journal as "<label>.<call>:<other object's name>", for tests of the
// physics callbacks.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"

namespace testsupport {

class ContactJournal : public eng::Component {
 public:
  ContactJournal(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  void OnTriggerEnter(eng::Collider& other) override { Note("TriggerEnter", other.object().name()); }
  void OnTriggerStay(eng::Collider& other) override { Note("TriggerStay", other.object().name()); }
  void OnTriggerExit(eng::Collider& other) override { Note("TriggerExit", other.object().name()); }
  void OnCollisionEnter(const eng::Collision& c) override {
    last = c;
    Note("CollisionEnter", c.collider ? c.collider->object().name() : "?");
  }
  void OnCollisionExit(const eng::Collision& c) override {
    last = c;
    Note("CollisionExit", c.collider ? c.collider->object().name() : "?");
  }

  eng::Collision last;

 private:
  void Note(const char* call, const std::string& other) { journal_->push_back(label_ + "." + call + ":" + other); }
  std::vector<std::string>* journal_;
  std::string label_;
};

}  // namespace testsupport

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"

namespace testsupport {

// A fixture of unit boxes whose contact calls go to one journal; Step runs
// one frame (one physics step) and returns what it heard.
class ContactTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // declared first: it outlives the engine's teardown
  eng::Engine engine;

  eng::Object& Box(const std::string& name, const eng::Vector3& at, bool trigger, int layer = 0) {
    eng::Object& o = engine.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(at);
    o.AddComponent<eng::BoxCollider>().SetIsTrigger(trigger);
    o.AddComponent<ContactJournal>(&journal, name);
    return o;
  }
  std::vector<std::string> Step() {
    journal.clear();
    engine.RunFrame(0.02f);
    return journal;
  }
};

}  // namespace testsupport
