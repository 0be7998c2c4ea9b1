#include "level/gold.h"

#include <array>
#include <string>

#include "app/data/data_center.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "foundation/pool_base.h"
#include "level/spawner_tables.h"

namespace {

constexpr std::array<const char*, 3> kFallSounds{"SFX_Loot_CoinFall_pfb", "SFX_Loot_GoldFall_pfb",
                                                 "SFX_Loot_GemFall_pfb"};
constexpr const char* kSoundFolder = "Audio/SFX/Prefab/";

}  // namespace

void Gold::OnSpawn(const std::any& args) {
  // The sound child is made once per copy: a pooled coin is spawned again
  // and again, and each spawn would otherwise add another child.
  if (!soundMade_) MakeSound();
  time = 0;
  isUnSpawn = false;
  if (DataCenter::Instance().m_UserArgs.OptionSound == 1 && audioFail) audioFail->Play();
  // A kind outside the nine keeps the value it had.
  if (const auto range = spawner::GoldValueRange(type)) {
    eng::Random* const* given = std::any_cast<eng::Random*>(&args);
    eng::Random& random = given && *given ? **given : engine().random();
    goldNumber = random.Range(range->first, range->second);
  }
}

void Gold::MakeSound() {
  soundMade_ = true;
  if (soundIndex < 0 || soundIndex >= static_cast<int>(kFallSounds.size())) return;
  const std::string id = kFallSounds[static_cast<std::size_t>(soundIndex)];
  const auto tmpl = eng::LoadTemplate(kSoundFolder + id);
  if (!tmpl) {
    eng::Log::Error("Gold on \"" + object().name() + "\": no sound template " + id + "; it falls silently");
    return;
  }
  eng::Object& sound = eng::Instantiate(*tmpl, &transform());
  sound.transform().SetLocalPosition({0, 0, 0});
  eng::AudioSource* source = sound.GetComponent<eng::AudioSource>();
  if (!source) {
    eng::Log::Error("Gold on \"" + object().name() + "\": the sound template " + id + " has no AudioSource");
    return;
  }
  audioFail = eng::Ref<eng::AudioSource>(source);
}

void Gold::OnTriggerEnter(eng::Collider& other) {
  if (isUnSpawn || !other.CompareTag("Player")) return;
  // The subscribers leave before they run: a second touch in the same step
  // pays nothing.
  CallbackList<int, GoldType, eng::Ref<eng::Transform>, int> paying = std::move(Pickup);
  Pickup.Clear();
  paying.Raise(goldNumber, type, eng::Ref<eng::Transform>(&transform()), soundIndex);
  Leave();
}

void Gold::FixedUpdate() {
  if (isUnSpawn) return;
  time += eng::Time::fixedDeltaTime();
  if (time >= kLifetime) Leave();
}

// Taken or expired alike: the next drop of this copy carries only its own
// subscriber.
void Gold::Leave() {
  Pickup.Clear();
  UnSpaen();
}

void Gold::UnSpaen() {
  isUnSpawn = true;
  const std::string_view name = spawner::GoldPoolName(type);
  if (!name.empty()) PoolBase::Instance().SubUnSpawn(name, eng::Ref<eng::Object>(&object()));
}
