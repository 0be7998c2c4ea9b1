// The enemy as the owner of its timed buffs. Only BrokenTendon reaches an
// enemy in play (hits of attack type 8, which stop it moving); any other type
// runs for its row's MaxTime and shows its start effect and sound.
#include <memory>

#include "effects/buff_book.h"
#include "enemies/enemy_base.h"

void EnemyBase::addBuff(BuffType type) {
  const float seconds = type == BuffType::BrokenTendon ? kBrokenTendonSeconds : 0;
  buffbook::Add(buffList, buffDic, std::make_shared<BaseBuff>(type, seconds, *this));
}

bool EnemyBase::HasBuff(BuffType type) const { return buffDic.contains(type); }

void EnemyBase::updateBuff(float tick) { buffbook::Update(buffList, rmBuffList, tick); }

void EnemyBase::OnAddBuff(BaseBuff& buff) { buffbook::ShowStart(buffPreDic, buff, transform()); }

void EnemyBase::OnRemoveBuff(BaseBuff& buff) { buffbook::Remove(buffList, buffDic, buffPreDic, buff); }

void EnemyBase::OnBuffMakeEffect(BaseBuff& /*buff*/) {}
