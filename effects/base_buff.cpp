#include "effects/base_buff.h"

#include "app/data/data_center.h"

namespace {

// Ages grow by the physics step, a float sum: fifty steps of 0.02 s may add
// up to a hair under 1 s. Within this margin a time counts as reached, so a
// 1-s buff acts and ends on its fiftieth step, not its fifty-first.
constexpr float kReachedMargin = 1e-4f;

bool Reached(float value, float limit) { return value + kReachedMargin >= limit; }

}  // namespace

// The data centre logs a type without a row; the buff then keeps an empty
// row with only its type, so its owner still finds it by type when it ends.
BaseBuff::BaseBuff(BuffType type, float time, IBuffOwner& owner) : type_(type), owner_(&owner) {
  if (std::optional<BuffData> row = DataCenter::Instance().GetBuffData(type)) {
    MyData = std::move(*row);
    hasRow_ = true;
  }
  MyData.Type = type;
  duration_ = time > 0 ? time : MyData.MaxTime;
}

void BaseBuff::Start() {
  owner_->OnAddBuff(*this);
  owner_->OnBuffMakeEffect(*this);
}

// A buff without a row has no period to keep; it only expires.
bool BaseBuff::Update(float tick) {
  age_ += tick;
  actionTimer_ += tick;
  if (hasRow_ && !killed_ && Reached(actionTimer_, MyData.ChangeTime)) {
    actionTimer_ = 0;
    owner_->OnBuffMakeEffect(*this);
  }
  return Reached(age_, duration_);
}

void BaseBuff::End() { owner_->OnRemoveBuff(*this); }

void BaseBuff::Kill() {
  killed_ = true;
  age_ = duration_;
}
