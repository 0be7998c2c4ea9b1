// Timed buffs and the holders they act on. A buff is built for its type with
// its configured row (BuffData) and a duration, then started: it tells its
// owner it began, acts at once and again every ChangeTime seconds, and tells
// the owner when it ends. Player roles and enemies are the owners.
#pragma once

#include "app/data/buff_records.h"
#include "app/data/game_enums.h"

class BaseBuff;

class IBuffOwner {
 public:
  virtual void OnAddBuff(BaseBuff& buff) = 0;
  virtual void OnRemoveBuff(BaseBuff& buff) = 0;
  virtual void OnBuffMakeEffect(BaseBuff& buff) = 0;

 protected:
  ~IBuffOwner() = default;
};

class BaseBuff {
 public:
  // `time` of 0 or less means the row's MaxTime. A type without a row is
  // logged and keeps an empty row: no effect, no sound, no periodic action
  // after the start, expired at its first Update. Holders do not add it.
  BaseBuff(BuffType type, float time, IBuffOwner& owner);
  virtual ~BaseBuff() = default;
  BaseBuff(const BaseBuff&) = delete;
  BaseBuff& operator=(const BaseBuff&) = delete;

  // The owner's OnAddBuff, then OnBuffMakeEffect.
  virtual void Start();
  // Ages the buff by `tick`; every ChangeTime of age it acts again unless it
  // was killed (at every tick for a ChangeTime of 0 or less). True once the
  // age has reached the duration.
  virtual bool Update(float tick);
  // The owner's OnRemoveBuff.
  virtual void End();
  // Expires at the next Update.
  virtual void Kill();

  BuffType Type() const { return type_; }
  float duration() const { return duration_; }
  float age() const { return age_; }
  bool killed() const { return killed_; }
  // Whether the buff table has a row for the type.
  bool HasRow() const { return hasRow_; }

  BuffData MyData;

 private:
  BuffType type_;
  IBuffOwner* owner_;
  float duration_ = 0;
  float age_ = 0;
  float actionTimer_ = 0;
  bool killed_ = false;
  bool hasRow_ = false;
};
