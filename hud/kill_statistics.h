// The level's kill score, with a font-size pulse on every gain. Points add
// in 64 bits and the score holds at 2,147,483,647 (it never falls below 0),
// so a long boss fight cannot wrap it.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/ui/text.h"
#include "hud/base_ui.h"

class KillStatistics : public BaseUI {
 public:
  static constexpr int kRestSize = 50;
  // A pulse before any kill of a known level (every boss challenge) has no
  // size of its own: it grows to this.
  static constexpr int kFirstPulseSize = 75;

  void Init();
  int GetKillScore() const { return scoreNumber; }

  void eh_AddKillNumber(int monsterLevel);
  void eh_BossLevelKillScore(int points);

  // Points and pulse size of a kill of monster level 1 to 9; 0 points and
  // no size (0) for any other level.
  static int KillPoints(int monsterLevel);
  static int PulseSize(int monsterLevel);

  void Update() override;

  eng::Ref<eng::Text> scoreText;
  int scoreNumber = 0;
  eng::Color startColor{1, 0.85f, 0.2f, 1};
  eng::Color endColor{1, 1, 1, 1};
  bool isSizeAni = false;
  int targetSize = 0;
  int size = kRestSize;
  std::string role;

 protected:
  void addEventListener() override;
  void removeEventListener() override;

 private:
  void Add(long long points);
  void Shrink();
  void Rest();
};
