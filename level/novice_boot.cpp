/*
 * Runs the tutorial's scenery in step with its HUD. Init comes first: it hides the zombies and
 * stores the scene's light and fog values. Trigger boxes then call the step methods by number, and
 * these pass the lesson to the HUD and change the scenery where the step needs it. For the
 * darkening, OnLight animates fields of NoviceBoot and FixedUpdate copies them to the render
 * settings.
 */
#include "level/novice_boot.h"

#include <string>

#include "app/data/consts.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/render_module.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "hud/ui_level.h"
#include "level/teach_enemy.h"
#include "level/ui_novice_boot.h"

namespace {

constexpr float kDoorHeight = 6.5f;
constexpr float kDarkFogStart = 25;
constexpr float kDarkFogEnd = 40;

void SetShown(const eng::Ref<eng::Object>& go, bool shown) {
  if (go) go->SetActive(shown);
}

eng::RenderSettings& Settings() { return eng::Render().settings(); }

}  // namespace

void NoviceBoot::Init(UINoviceBoot* hud, UILevel* ui) {
  uiNoviceBoot = eng::Ref<UINoviceBoot>(hud);
  uiLevel = eng::Ref<UILevel>(ui);
  SetShown(zudang1, false);
  // A shorter second list is reported but does not stop the set-up; the loop below passes null for
  // each index it lacks.
  if (enemyPoints2.size() < enemyPoints.size())
    eng::Log::Error("NoviceBoot: enemyPoints2 holds " + std::to_string(enemyPoints2.size()) + " zombies, enemyPoints " +
                    std::to_string(enemyPoints.size()) + "; the missing ones of the second group are left out");
  for (std::size_t i = 0; i < enemyPoints.size(); ++i) {
    for (TeachEnemy* zombie : {enemyPoints[i].get(), i < enemyPoints2.size() ? enemyPoints2[i].get() : nullptr}) {
      if (!zombie) continue;
      // Each zombie is set up first and hidden afterwards; UpateEnemy and ShowGreande later only
      // have to switch the objects on.
      zombie->Init();
      zombie->object().SetActive(false);
    }
  }
  SetShown(effect1, false);
  isStartChange = false;
  // The fade starts from the scene's own values; without this copy it would start from the fields'
  // defaults and the view would jump.
  const eng::RenderSettings& s = Settings();
  ambientSkyColor = s.ambientLight;
  fogColor = s.fogColor;
  startFogDic = s.fogStartDistance;
  endFogDic = s.fogEndDistance;
}

void NoviceBoot::ShowPath() {
  SetShown(path1, true);
  SetShown(shiTi, true);
}

void NoviceBoot::UpateEnemy() {
  for (const eng::Ref<TeachEnemy>& zombie : enemyPoints)
    if (zombie) zombie->object().SetActive(true);
}

void NoviceBoot::ShowShot() {
  if (uiNoviceBoot) uiNoviceBoot->ShowShot();
}

void NoviceBoot::ShowRun() {
  if (uiNoviceBoot) uiNoviceBoot->ShowRun();
}

void NoviceBoot::ShowBuy() {
  SetShown(effect1, true);
  if (uiNoviceBoot) uiNoviceBoot->ShowBuy();
}

void NoviceBoot::ShowGreande() {
  if (uiNoviceBoot) uiNoviceBoot->ShowGreande();
  // Bounded by both lists, like the loop in Init, so it wakes just the zombies that were hidden
  // there: with 3 in enemyPoints and 5 in enemyPoints2, the first 3.
  for (std::size_t i = 0; i < enemyPoints.size() && i < enemyPoints2.size(); ++i)
    if (enemyPoints2[i]) enemyPoints2[i]->object().SetActive(true);
}

void NoviceBoot::ShowCan() {
  if (uiNoviceBoot) uiNoviceBoot->ShowCan();
}

void NoviceBoot::OnLight() {
  if (lights) {
    eng::Light* light = lights.get();
    eng::tween::To<float>(*light, [light] { return light->intensity; }, [light](float v) { light->intensity = v; },
                          0.0f, 1)
        .SetEase(eng::Ease::Linear);
  }
  if (uiNoviceBoot) uiNoviceBoot->OnLight();
  // Both helpers animate a field of this component, not the render settings, and take its value at
  // that time as the start. The change is linear: a fog start of 75 passes (75 + 25) / 2 = 50
  // halfway to kDarkFogStart.
  auto color = [this](eng::Color* field, eng::Color end) {
    eng::tween::To<eng::Color>(*this, [field] { return *field; }, [field](eng::Color c) { *field = c; }, end, 1)
        .SetEase(eng::Ease::Linear);
  };
  auto distance = [this](float* field, float end) {
    eng::tween::To<float>(*this, [field] { return *field; }, [field](float v) { *field = v; }, end, 1)
        .SetEase(eng::Ease::Linear);
  };
  color(&ambientSkyColor, eng::Color{0, 0, 0, 1});
  color(&fogColor, fogcolor1);
  distance(&startFogDic, kDarkFogStart);
  distance(&endFogDic, kDarkFogEnd);
  // The darkness is fog: it shows only with fog on.
  Settings().fog = true;
  // From here FixedUpdate writes the four values at every physics step, also after the fade has
  // ended, so a change made to them elsewhere is overwritten.
  isStartChange = true;
}

void NoviceBoot::FixedUpdate() {
  // Until the darkening begins, the scene's own light and fog are left alone.
  if (!isStartChange) return;
  eng::RenderSettings& s = Settings();
  s.ambientLight = ambientSkyColor;
  s.fogColor = fogColor;
  s.fogStartDistance = startFogDic;
  s.fogEndDistance = endFogDic;
}

void NoviceBoot::EndTeach() {
  // Sound and movement both need the door object; a missing sound template is logged and the door
  // still moves.
  if (tieMen) {
    const std::string path = std::string(Consts::P_EaxAudio2) + "EAX_Build_Door_pfb";
    if (auto tmpl = eng::LoadTemplate(path)) {
      eng::Object& sound = eng::Instantiate(*tmpl, tieMen->transform().position(), tieMen->transform().rotation());
      if (eng::AudioSource* source = sound.GetComponent<eng::AudioSource>()) source->Play();
      StartSequence(DropSoundLater(eng::Ref<eng::Object>(&sound)));
    } else {
      eng::Log::Error("NoviceBoot: no door sound \"" + path + "\"");
    }
    eng::tween::MoveY(tieMen->transform(), kDoorHeight, 0.5f);
  }
  if (uiNoviceBoot) uiNoviceBoot->EndTeach();
}

// The reference is taken by value because the coroutine outlives the call that starts it. It is
// tested again after the wait, as the sound may have been destroyed in those 5 seconds.
eng::Sequence NoviceBoot::DropSoundLater(eng::Ref<eng::Object> sound) {
  co_await eng::Seconds(5);
  if (sound) engine().Destroy(*sound);
}

void NoviceBoot::CloseBuy() {
  if (uiNoviceBoot) uiNoviceBoot->CloseBuy();
}

void NoviceBoot::Exit() {
  if (uiNoviceBoot) uiNoviceBoot->ExitNoviceBoot();
}

void NoviceBootRunCollider::Awake() {
  // References already set are kept; otherwise the box is looked up on this object and the
  // NoviceBoot through its parents.
  if (!box) box = eng::Ref<eng::BoxCollider>(GetComponent<eng::BoxCollider>());
  if (!novi) novi = eng::Ref<NoviceBoot>(GetComponentInParent<NoviceBoot>());
}

void NoviceBootRunCollider::OnTriggerEnter(eng::Collider& other) {
  if (fired_ || !other.CompareTag("Player")) return;
  // Set before the checks below, so a trigger with a bad step or no NoviceBoot is used up too and
  // logs its error once. The flag also holds when there is no box to switch off.
  fired_ = true;
  if (box) box->SetEnabled(false);
  // With kSteps at 9, step 8 passes and 9 is refused. A new case in the switch needs kSteps raised
  // as well, or it is never reached.
  if (indexFun < 0 || indexFun >= kSteps) {
    eng::Log::Error("NoviceBootRunCollider \"" + object().name() + "\": indexFun " + std::to_string(indexFun) +
                    " is not a step 0 to 8; the trigger is off and nothing runs");
    return;
  }
  eng::Log::Info("Tutorial step " + std::to_string(indexFun));
  NoviceBoot* boot = novi.get();
  if (!boot) {
    eng::Log::Error("NoviceBootRunCollider \"" + object().name() + "\": no NoviceBoot; step " +
                    std::to_string(indexFun) + " does nothing");
    return;
  }
  // The numbers are stored in the scene's triggers, so renumbering a case changes what existing
  // triggers do.
  switch (indexFun) {
    case 0: boot->ShowShot(); break;
    case 1: boot->ShowRun(); break;
    case 2: boot->ShowBuy(); break;
    case 3: boot->ShowGreande(); break;
    case 4: boot->ShowCan(); break;
    case 5: boot->OnLight(); break;
    case 6: boot->EndTeach(); break;
    case 7: boot->CloseBuy(); break;
    case 8: boot->Exit(); break;
    default: break;
  }
}
