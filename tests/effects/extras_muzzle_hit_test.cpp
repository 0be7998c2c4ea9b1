// The muzzle effect on the weapon and the puff at a hit: where they sit,
// what they show and sound, when they go back, and what a template without
// its sounds or variants does. No sound is configured, so every sound played
// shows in the log as "Audio not config <id>".
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "effects/hit_effect.h"
#include "effects/role_self_effect.h"
#include "engine/base/log.h"
#include "tests/effects/extras_fixture.h"

namespace {

// Spawns muzzle effects and hit puffs from pools whose templates the tests write as JSON, then
// steps the engine and checks the copies. A muzzle gets the shot's arguments in Spawn, which by
// itself places it on the weapon and plays a sound. A puff comes out of Spawn with its variants
// hidden, and a later OpenEffect call picks the variant and the sound. Time moves only through
// Steps, so the recycle checks look a little before and a little after the limit.
constexpr const char* kNotConfig = "Audio not config ";

class ExtrasMuzzle : public extrastest::ExtrasScene {
 protected:
  // The argument is raw JSON pasted between the braces of the component's fields object, so it
  // must be a valid list of members.
  void Muzzle(const std::string& fields) {
    engine.Module<eng::Resources>().ClearCache();  // a template written again is read again
    Template("AKSelfEffect",
             R"({"active": false, "components": [{"type": "RoleSelfEffect", "fields": {)" + fields + "}}]}");
  }
  EffectArgs Shot() const {
    EffectArgs args = Args("AK");
    args.effectAngle = {10, 20, 0};
    return args;
  }
};

TEST_F(ExtrasMuzzle, TheMuzzleSitsOnTheWeaponTurnedByTheRoleOnlyWhenItUsesTheAngle) {
  // The weapon is turned so that a muzzle given a world rotation instead of a local one would be
  // off by these 45 degrees.
  weapon->SetEulerAngles({0, 45, 0});
  for (bool isAngle : {false, true}) {
    SCOPED_TRACE(isAngle);
    // Both passes write a template of the same name, so the pools are emptied to make the second
    // pass spawn from the new text.
    PoolBase::Instance().RemoveAll();
    Muzzle(std::string(R"("audioPath": ["SFX_A_pfb"], "isAngle": )") + (isAngle ? "true" : "false"));
    eng::Ref<eng::Object> muzzle = Pool("AKSelfEffect")->Spawn(std::any(Shot()));
    ASSERT_TRUE(muzzle && muzzle->activeSelf());
    EXPECT_EQ(muzzle->name(), "AKSelfEffect");
    EXPECT_EQ(muzzle->transform().parent(), weapon);
    EXPECT_EQ(muzzle->transform().localPosition(), (eng::Vector3{0, 0, 0}));
    // The shot's angle {10, 20, 0} is expected with its signs turned. A quaternion and its
    // negative are the same rotation, hence the absolute value of the dot product.
    const eng::Quaternion expected = isAngle ? eng::Euler(-10, -20, 0) : eng::Quaternion(1, 0, 0, 0);
    EXPECT_NEAR(std::abs(glm::dot(muzzle->transform().localRotation(), expected)), 1, 1e-5f);
  }
}

TEST_F(ExtrasMuzzle, TheMuzzleGoesBackAfterItsOwnRecycleTimeNotTheShots) {
  Muzzle(R"("audioPath": ["SFX_A_pfb"], "currectRecycleTime": 0.3)");
  eng::Ref<eng::Object> muzzle = Pool("AKSelfEffect")->Spawn(std::any(Shot()));  // the shot's is 2 s
  // At 0.02 s a step, 14 steps make 0.28 s and 16 make 0.32 s, on either side of the template's
  // 0.3 s.
  Steps(14);
  EXPECT_TRUE(muzzle->activeSelf());
  Steps(2);
  EXPECT_FALSE(muzzle->activeSelf());
  EXPECT_TRUE(Pool("AKSelfEffect")->Contains(muzzle));
  EXPECT_EQ(muzzle->transform().parent(), nullptr) << "a copy in the pool does not die with the weapon";
}

TEST_F(ExtrasMuzzle, EachSpawnPlaysOneOfItsFiringSoundsAtRandom) {
  // The short recycle time lets each muzzle go back within the two steps that end a pass.
  Muzzle(R"("audioPath": ["SFX_A_pfb", "SFX_B_pfb"], "currectRecycleTime": 0.02)");
  int a = 0, b = 0;
  for (int shot = 0; shot < 20; ++shot) {
    // A fresh capture for each shot limits the count to the sound of that one spawn.
    eng::LogCapture log;
    Pool("AKSelfEffect")->Spawn(std::any(Shot()));
    const std::size_t heardA = log.Count(std::string(kNotConfig) + "SFX_A_pfb");
    const std::size_t heardB = log.Count(std::string(kNotConfig) + "SFX_B_pfb");
    EXPECT_EQ(heardA + heardB, 1u);
    a += static_cast<int>(heardA);
    b += static_cast<int>(heardB);
    Steps(2);
  }
  // With an even choice between two sounds, 20 shots all playing the same one happen about once in
  // 524,288 runs.
  EXPECT_GT(a, 0);
  EXPECT_GT(b, 0);
}

TEST_F(ExtrasMuzzle, AnEmptyAudioPathIsOneErrorNamingTheTemplateAndTheMuzzleStillShows) {
  Muzzle(R"("currectRecycleTime": 0.02)");
  // The capture spans all three spawns, so a count of one means the error is logged once and not
  // again at each shot.
  eng::LogCapture log;
  for (int shot = 0; shot < 3; ++shot) {
    eng::Ref<eng::Object> muzzle = Pool("AKSelfEffect")->Spawn(std::any(Shot()));
    ASSERT_TRUE(muzzle);
    EXPECT_TRUE(muzzle->activeSelf());
    EXPECT_EQ(muzzle->transform().parent(), weapon);
    Steps(2);
  }
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("AKSelfEffect", eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("audioPath", eng::LogLevel::Error));
  EXPECT_FALSE(log.Contains(kNotConfig));
}

// All three variants start inactive, so any that shows was switched on by OpenEffect. Name repeats
// the template's name, which is also the name of the pool where the tests look for the returned
// copy.
constexpr const char* kPuff = R"({"active": false,
  "children": [{"name": "A", "active": false, "transform": {"position": [0, 1, 0]}},
               {"name": "B", "active": false}, {"name": "C", "active": false}],
  "components": [{"type": "HitEffect", "fields": {"Name": "AKHitEffect", "hitEffectA": {"ref": "A"},
                  "hitEffectB": {"ref": "B"}, "hitEffectC": {"ref": "C"}, "recycleTime": 0.3}}]})";

class ExtrasHit : public extrastest::ExtrasScene {
 protected:
  ExtrasHit() { Template("AKHitEffect", kPuff); }

  HitEffect& Take() {
    eng::Ref<eng::Object> copy = Pool("AKHitEffect")->Spawn();
    EXPECT_TRUE(copy);
    return *copy->GetComponent<HitEffect>();
  }
  // Joins the letters of all active variants, so a match with "B" also proves that A and C are
  // hidden. It reads each child's own flag, which still tells them apart once the puff itself is
  // inactive.
  static std::string Shown(const HitEffect& puff) {
    std::string shown;
    if (puff.hitEffectA->activeSelf()) shown += "A";
    if (puff.hitEffectB->activeSelf()) shown += "B";
    if (puff.hitEffectC->activeSelf()) shown += "C";
    return shown;
  }
};

TEST_F(ExtrasHit, TheVariantIsBFor1AFor0AndCForAnythingElse) {
  struct Case {
    int a;
    const char* shown;
  };
  for (const Case& c : {Case{1, "B"}, Case{0, "A"}, Case{2, "C"}, Case{-1, "C"}, Case{7, "C"}}) {
    SCOPED_TRACE(c.a);
    HitEffect& puff = Take();
    EXPECT_EQ(Shown(puff), "");
    // Kind 3 has no impact sound, which leaves the variant as the only thing under test.
    puff.OpenEffect(3, c.a);
    EXPECT_EQ(Shown(puff), c.shown);
    // Sixteen steps outlast the 0.3 s recycle time, so the puff is back in its pool before the
    // next case takes one.
    Steps(16);
  }
}

TEST_F(ExtrasHit, TheImpactSoundFollowsTheSurfaceKind) {
  struct Case {
    int kind;
    const char* sound;  // nullptr: none
  };
  for (const Case& c : {Case{0, "SFX_Impact_Flesh0"}, Case{1, "SFX_Impact_Wall0"}, Case{2, "SFX_Impact_Metal0"},
                        Case{3, nullptr}, Case{-1, nullptr}}) {
    SCOPED_TRACE(c.kind);
    HitEffect& puff = Take();
    eng::LogCapture log;
    puff.OpenEffect(c.kind, 0);
    // The bare prefix matches a sound of any name, so a second or unexpected sound fails here even
    // when the right one was played.
    EXPECT_EQ(log.Count(kNotConfig), c.sound ? 1u : 0u);
    if (c.sound) {
      EXPECT_TRUE(log.Contains(std::string(kNotConfig) + c.sound));
    }
    Steps(16);
  }
}

TEST_F(ExtrasHit, APuffGoesBackToItsPoolAfterItsRecycleTimeWithEveryVariantHidden) {
  HitEffect& puff = Take();
  puff.OpenEffect(3, 1);
  Steps(14);
  EXPECT_TRUE(puff.object().activeSelf());
  Steps(2);
  EXPECT_FALSE(puff.object().activeSelf());
  EXPECT_TRUE(Pool("AKHitEffect")->Contains(eng::Ref<eng::Object>(&puff.object())));
  EXPECT_EQ(Shown(puff), "");
}

TEST_F(ExtrasHit, APuffWithoutTheAskedVariantIsOneErrorAndGoesBackAtOnce) {
  Template("BareHitEffect", R"({"active": false, "children": [{"name": "A", "active": false}],
    "components": [{"type": "HitEffect", "fields": {"Name": "BareHitEffect", "hitEffectA": {"ref": "A"}}}]})");
  eng::Ref<eng::Object> copy = Pool("BareHitEffect")->Spawn();
  eng::LogCapture log;
  // Variant 2 asks for C, which this template leaves unset. No step runs before the checks, so the
  // puff has to go back inside the call itself.
  copy->GetComponent<HitEffect>()->OpenEffect(0, 2);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("BareHitEffect", eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("hitEffectC", eng::LogLevel::Error));
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(Pool("BareHitEffect")->Contains(copy));
}

}  // namespace
