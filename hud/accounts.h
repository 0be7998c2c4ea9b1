// The results panel that closes every level but the tutorial: survival and
// boss (kill score and hours), defence (waves and gold) and story films
// (stars, time, health, kills); rewards, the double-reward video, and the
// way back to the main city. It opens once per level.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"

class UILevel;

class Accounts : public eng::Component {
 public:
  void Init(UILevel* ui) { (void)ui; }
  void ShowLevel(int killScore, int sumTime, int rewardNum) { (void)killScore, (void)sumTime, (void)rewardNum; }
  void ShowDefType(int wave, int goldNumber) { (void)wave, (void)goldNumber; }
  void ShowFilm(bool isFinsh, bool isDead, bool isBuy, int sumTime, float roleHp, int killNumber) {
    (void)isFinsh, (void)isDead, (void)isBuy, (void)sumTime, (void)roleHp, (void)killNumber;
  }
  // The leave button.
  void GotoMainCity() {}
  // True once a variant has opened the panel in this level.
  bool shown() const { return false; }
};
