// The fight scene's day, night and weather. The level clock calls Init once
// and ChangeEnvironmentLight every game hour; each hour maps to one of nine
// light presets (main light turn, colour, intensity, ambient colour, fog),
// tweened towards over the preset's length. Each change of preset may start
// a rain of 5 to 10 game hours, with particles, lightning and, once in
// 999,999 flashes, a strike on the player. The scene turns red while the
// local player is dead.
//
// In network play only the start of a rain comes from the host
// ("net_NowRain"); every peer runs its own presets, rain end and lightning.
#pragma once

#include <array>
#include <vector>

#include "app/data/game_enums.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/light.h"
#include "engine/tween/tween.h"

namespace eng {
class Object;
}

// One light preset, set in the level's template.
struct LightArgs {
  eng::Vector3 lightAngle{50, -30, 0};  // local Euler degrees of the system; for rain presets also a lightning direction
  eng::Color lightColor = eng::Color::White();
  float lightIntensity = 1;
  float shadowStrength = 1;
  eng::Color ambientColor{0.2f, 0.2f, 0.2f, 1};
  bool isFog = false;  // not read: fog stays off
  eng::Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStart = 0;
  float fogEnd = 300;
  int hours = 1;  // game hours the tweens towards this preset last
};

class TimeLightSystem : public eng::Component {
 public:
  static constexpr int kPresetCount = 9;
  static constexpr int kParticleCount = 6;
  static constexpr int kMinRainHours = 5;
  static constexpr int kMaxRainHours = 10;
  // The part of the day and the preset of each game hour 0 to 23.
  static constexpr std::array<int, 24> kHourTimeTypes{5, 5, 6, 6, 6, 6, 0, 0, 1, 1, 2, 2,
                                                      2, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5, 5};
  static constexpr std::array<int, 24> kHourPresets{7, 7, 8, 8, 8, 8, 0, 0, 1, 1, 2, 2,
                                                    2, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7};

  // The scene's system: the one that woke last; empty once it is destroyed.
  static eng::Ref<TimeLightSystem> s_Singleton;

  // The scene's system, or nullptr. A scene without one is logged once, at
  // the first ask, and again only after a system has come and gone.
  static TimeLightSystem* Find();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // One-time set-up for the level: hides the rain rigs, applies preset
  // StartLightInide at once and returns StartTimeHours. A template with too
  // few presets or particle objects is logged once and its light is left
  // as it is from then on.
  int Init(float hourLength);
  // The clock's new hour of the day (0 to 23; anything else keeps the preset).
  void ChangeEnvironmentLight(int hour);
  // Tints the ambient colour towards deadRedColor in 0.2 s. While the tint
  // is already on the colour to come back to stays the living one.
  void DeadRed();
  // Tweens the tint back in 0.2 s; the living ambient shows again when done.
  void Revive();
  // The host's rain arriving on another peer. A length outside 5 to 10 is
  // a malformed message: logged and ignored.
  void NetNowRain(int rainLength);
  // True when num is at least an integer drawn from 1 to 100.
  bool Rate(int num);

  bool IsDeadRed() const { return isDead; }

  // --- Template.
  int rainRate = 0;
  eng::Ref<eng::Light> m_Light;
  std::vector<LightArgs> lightArgs;
  std::vector<LightArgs> rainlightArgs;
  eng::Color deadRedColor{0.45f, 0.05f, 0.05f, 1};
  int StartTimeHours = 8;
  int StartLightInide = 1;
  bool CanRain = true;
  eng::Ref<eng::Object> rainEffect;
  eng::Ref<eng::Light> sanDian;
  std::vector<eng::Ref<eng::Object>> pars;

  // --- Run time.
  TimeType currectTimeType = TimeType::Morning;
  int timeTypeIndex = 0;
  float hourTime = 0;
  eng::Color ambientSkyColor{0.2f, 0.2f, 0.2f, 1};
  eng::Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float startFogDic = 0;
  float endFogDic = 300;
  bool isDead = false;
  eng::Color remberColor{};
  eng::Color tempColor{};
  bool isRain = false;
  int rainTemp = 0;
  int rainLength = 0;
  float shanDianTime = 0;
  float shandianRate = 20;
  eng::Ref<eng::Object> godEffect;
  bool isgod = false;
  int godTime = 0;

 private:
  void NowRain();
  void StartRain(int length);
  void EndRain();
  void ChangeTimeType(int index);
  void NetSendNowRain(int length);
  void TryLightning();
  void Strike();
  void SanDianComplete();
  void CloseSanDian();
  void ReviveColor() { isDead = false; }
  // Logs what the template lacks; true when it has everything the cycle needs.
  bool CheckTemplate() const;
  void SetRainRigsActive(bool active);
  int Draw(int min, int maxIncluded);

  static bool s_reportedMissing;

  bool usable_ = true;    // false once the template was found lacking
  bool applied_ = false;  // a preset has been applied by Init
  eng::Tween tint_;
  eng::Tween flash_;
  std::vector<eng::Tween> presetTweens_;
};
