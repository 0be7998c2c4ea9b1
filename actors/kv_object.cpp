/*
 * Supplies the base actor's lifecycle steps: they record identity, pose and life state, while the
 * damage entry points do nothing until a subclass overrides them.
 */
#include "actors/kv_object.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

eng::Vector3 KvObject::GetPosition() const { return transform().position(); }

void KvObject::Create(const std::any&) {
  Vision = 10;
  ViewTransform = &transform();
  ViewGameObj = &object();
  CurState = ObjectLifeCycle::Create;
}

void KvObject::EnterScene(int guid, eng::Vector3 pos, eng::Vector3 rot) {
  Guid = guid;
  transform().SetPosition(pos);
  transform().SetEulerAngles(rot);
  CurState = ObjectLifeCycle::Create;
}

void KvObject::DoDamage(int, int, const std::string&, int, int, int) {}
void KvObject::DoDamage(int, int, int, eng::Transform*, float, float, bool) {}

void KvObject::Revive(eng::Vector3, eng::Vector3) { CurState = ObjectLifeCycle::Revive; }

void KvObject::Trigger(const char* name) const {
  // MyAnim is looked up at each call; when it is empty the trigger is dropped silently, so callers
  // need no check.
  if (eng::Animator* animator = MyAnim.get()) animator->SetTrigger(name);
}
