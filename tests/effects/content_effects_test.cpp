// Every built weapon effect, the grenade and the test effects load against
// the registered effect classes without a fault: each weapon fires the class
// of its kind, the parts each class drives are bound, and every flight ends
// before the weapon's recycle time hands the effect back to its pool.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/shell/all_components.h"
#include "effects/auto_rpg.h"
#include "effects/boom_crossbow.h"
#include "effects/boom_effect.h"
#include "effects/continued_effect.h"
#include "effects/flamethrower_controller.h"
#include "effects/grenade.h"
#include "effects/hit_effect.h"
#include "effects/infrared.h"
#include "effects/laser_effect.h"
#include "effects/lightning_chain.h"
#include "effects/many_remote_effect.h"
#include "effects/no_penetrate_remote_effect.h"
#include "effects/prewarm_effect.h"
#include "effects/role_self_effect.h"
#include "effects/tra_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "tests/effects/content_tables.h"
#include "tests/support/fresh_singletons.h"

namespace contenteffectstest {

// Checks the built effect templates against the Weapon table and the registered component classes.
// Weapons() turns the table into rows, and kKinds says by weapon name which class the shot must be
// and how many pellets it holds. The tests build template paths from the weapon name, make copies
// through the BuiltEffects fixture and inspect the bound parts, without running a frame. Flight
// times are compared with the recycle times of the same rows. The fixture captures the log
// throughout, so an error logged while a template loads fails the test even when its own
// expectations pass.
struct WeaponRow {
  std::string name;
  float range = 0, recycleTime = 0;
  bool self = false, prewarm = false;
};

// The columns are read separately and joined by index, so entry i of each must belong to the same
// row. A row without a name is dropped before its numbers are converted, since std::stof and
// std::stoi throw on empty cells. The two flags count as set for any number above 0.
std::vector<WeaponRow> Weapons() {
  using contenttables::Column;
  const auto names = Column("Weapon", "name"), ranges = Column("Weapon", "range"),
             recycles = Column("Weapon", "recycleTime"), selfs = Column("Weapon", "isSelfEffect"),
             prewarms = Column("Weapon", "isPrewarm");
  std::vector<WeaponRow> rows;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    rows.push_back({names[i], std::stof(ranges[i]), std::stof(recycles[i]), std::stoi(selfs[i]) > 0,
                    std::stoi(prewarms[i]) > 0});
  }
  return rows;
}

// The class each weapon's shot is, and how many pellets a volley has.
struct Kind {
  const char* type;
  // Compared only for the ManyRemoteEffect kinds; the 0 of the others is never read.
  std::size_t pellets;
};
// Written by hand rather than derived from the table, so a new weapon needs an entry here too. The
// first test reports a missing one; the volley test looks names up with at(), which throws
// instead.
const std::map<std::string, Kind> kKinds = {
    {"WUZI", {"ManyRemoteEffect", 1}},   {"AK47", {"ManyRemoteEffect", 1}},   {"M4A1", {"ManyRemoteEffect", 1}},
    {"M134", {"ManyRemoteEffect", 1}},   {"M9", {"ManyRemoteEffect", 1}},     {"P226", {"ManyRemoteEffect", 1}},
    {"MARK7", {"ManyRemoteEffect", 1}},  {"DBS", {"ManyRemoteEffect", 8}},    {"UTS15", {"ManyRemoteEffect", 7}},
    {"M500", {"ManyRemoteEffect", 6}},   {"AWM", {"LaserEffect", 0}},         {"Flamethrower", {"ContinuedEffect", 0}},
    {"BoomCrossbow", {"BoomCrossbow", 0}},
};

struct BuiltEffects : testsupport::FreshSingletons, ::testing::Test {
  // The classes are registered before any test body loads a template, so the components a template
  // names can be found.
  BuiltEffects() { RegisterAllComponents(engine.Module<eng::ComponentRegistry>()); }
  // Runs while the log member is still alive, after the test body, and so covers the errors of
  // every template that body loaded.
  void TearDown() override {
    for (const eng::LogEntry& entry : log.Entries()) {
      EXPECT_NE(entry.level, eng::LogLevel::Error) << entry.message;
    }
  }

  // A copy of a built template (inactive, as pools keep them), or null.
  eng::Object* Copy(const std::string& path) {
    auto tmpl = eng::LoadTemplate(path);
    EXPECT_TRUE(tmpl) << path;
    // A failed load is recorded without ending the test, so callers must check for null before
    // they use the copy.
    return tmpl ? &eng::Instantiate(*tmpl) : nullptr;
  }
  // Adds the class check to Copy: null means either that the template did not load or that the
  // copy lacks a T. Both are reported with the path, but the caller still has to stop before using
  // the pointer.
  template <class T>
  T* Copied(const std::string& path) {
    eng::Object* copy = Copy(path);
    T* found = copy ? copy->GetComponent<T>() : nullptr;
    EXPECT_NE(found, nullptr) << path;
    return found;
  }
  // Looks the class up by its registered name, which lets kKinds hold plain strings. A name the
  // registry does not know gives false, the same as a copy without that component.
  bool IsType(const eng::Object& copy, const char* type) {
    const eng::ComponentTypeInfo* info = engine.Module<eng::ComponentRegistry>().Find(type);
    return info && info->FindOn(copy);
  }
  // A sound template of the effect sounds, and its source.
  eng::AudioSource* Sound(const std::string& id) {
    eng::Object* copy = Copy("Audio/SFX/Prefab/" + id);
    return copy ? copy->GetComponent<eng::AudioSource>() : nullptr;
  }
  // Climbs from the parent of the part, so a grandchild counts and an object is not its own child.
  // A null part gives false, as does one whose parents run out before the object is met.
  static bool IsChild(const eng::Object* part, const eng::Object& of) {
    for (const eng::Transform* t = part ? part->transform().parent() : nullptr; t; t = t->parent()) {
      if (&t->object() == &of) return true;
    }
    return false;
  }

  // Declared before the log, so the engine is built before capturing starts and is destroyed after
  // capturing has ended.
  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS}};
  eng::LogCapture log;
};

TEST_F(BuiltEffects, EveryWeaponFiresTheClassOfItsKindWithItsHitMuzzleAndWarmUp) {
  const std::vector<WeaponRow> weapons = Weapons();
  // Together with the lookup in the loop this ties the two lists both ways: the lookup finds
  // weapons without a kind, the count finds a kind whose weapon left the table.
  ASSERT_EQ(weapons.size(), kKinds.size());
  for (const WeaponRow& w : weapons) {
    SCOPED_TRACE(w.name);
    const auto kind = kKinds.find(w.name);
    ASSERT_NE(kind, kKinds.end()) << "a weapon of the table without a kind here";
    // The weapon name is the prefix of its templates: AK47 gives Effect/Weapon/AK47Effect for the
    // shot and Effect/Weapon/AK47HitEffect for the hit.
    const std::string folder = "Effect/Weapon/" + w.name;
    eng::Object* shot = Copy(folder + "Effect");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(IsType(*shot, kind->second.type));
    EXPECT_NE(shot->GetComponent<EffectBase>(), nullptr);
    EXPECT_FALSE(shot->activeSelf()) << "a pool keeps its idle copies inactive";
    eng::Object* hit = Copy(folder + "HitEffect");
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->GetComponent<HitEffect>(), nullptr);
    // Muzzle and warm-up templates are demanded only where the table's flags ask for them.
    if (w.self) {
      EXPECT_NE(Copied<RoleSelfEffect>(folder + "SelfEffect"), nullptr);
    }
    if (w.prewarm) {
      eng::Object* warm = Copy(folder + "PrewarmEffect");
      ASSERT_NE(warm, nullptr);
      EXPECT_TRUE(IsType(*warm, w.name == "Flamethrower" ? "FlamethrowerController" : "PrewarmEffect"));
    }
  }
}

// The pellets are the volley's own children with a body, a front point, a
// trigger and hidden trail variants; each has its angle, and a shotgun's
// angles spread. A pellet that outflew the recycle time would vanish in
// mid-air, and one shorter than the range would stop short of it.
TEST_F(BuiltEffects, AVolleyBindsEveryPelletWithItsPartsAngleAndAFlightWithinItsRecycle) {
  for (const WeaponRow& w : Weapons()) {
    if (std::string(kKinds.at(w.name).type) != "ManyRemoteEffect") continue;
    SCOPED_TRACE(w.name);
    auto* volley = Copied<ManyRemoteEffect>("Effect/Weapon/" + w.name + "Effect");
    ASSERT_NE(volley, nullptr);
    ASSERT_EQ(volley->effects.size(), kKinds.at(w.name).pellets);
    // One angle per pellet, so a pellet added to the template without an angle fails here.
    ASSERT_EQ(volley->startAngle.size(), volley->effects.size());
    std::set<const NoPenetrateRemoteEffect*> pellets;
    for (const auto& pellet : volley->effects) {
      ASSERT_TRUE(pellet);
      pellets.insert(pellet.get());
      EXPECT_TRUE(IsChild(&pellet->object(), volley->object()));
      // The parts must hang below this very pellet. A reference to the same part of a neighbouring
      // pellet would be non-null and still wrong.
      EXPECT_TRUE(pellet->weaponEffect && IsChild(pellet->weaponEffect.get(), pellet->object()));
      EXPECT_TRUE(pellet->colliderPos && IsChild(&pellet->colliderPos->object(), pellet->object()));
      ASSERT_TRUE(pellet->boxCollider);
      EXPECT_TRUE(pellet->boxCollider->isTrigger());
      ASSERT_TRUE(pellet->tra);
      EXPECT_FALSE(pellet->tra->tras.empty());
      for (const auto& tra : pellet->tra->tras) EXPECT_TRUE(tra && !tra->activeSelf());
    }
    EXPECT_EQ(pellets.size(), volley->effects.size()) << "a pellet listed twice";
    std::set<std::vector<float>> angles;
    // Copied into a vector of floats because a std::set needs an ordering, which std::vector
    // brings along. The comparison is exact: the 8 pellets of DBS need 8 different triples, while
    // a volley of one pellet passes with any angle.
    for (const eng::Vector3& a : volley->startAngle) angles.insert({a.x, a.y, a.z});
    EXPECT_EQ(angles.size(), volley->startAngle.size()) << "two pellets on one line";
    EXPECT_GT(volley->speed, 0);
    EXPECT_GT(volley->flyTime, 0);
    EXPECT_LT(volley->flyTime, w.recycleTime);
    // Speed times flight time is the distance covered, and 1 % is allowed for rounding: a range of
    // 50 needs at least 49.5. With the line above, this bounds the flight from both sides, so a
    // change to speed, range or recycle time may call for a new flight time.
    EXPECT_GE(volley->speed * volley->flyTime, w.range * 0.99f);
  }
}

TEST_F(BuiltEffects, TheBoltVolumeAndCrossbowHaveTheirPartsAndLandBeforeTheirRecycle) {
  std::map<std::string, float> recycle;
  // Indexed by name below. A weapon missing from the table would read as 0 there, and a flight
  // time of 0 or more then fails the comparison instead of slipping through.
  for (const WeaponRow& w : Weapons()) recycle[w.name] = w.recycleTime;

  auto* laser = Copied<LaserEffect>("Effect/Weapon/AWMEffect");
  ASSERT_NE(laser, nullptr);
  ASSERT_TRUE(laser->boxCollide);
  EXPECT_TRUE(laser->boxCollide->isTrigger());
  // The impact part belongs to the bolt itself and must start hidden, unlike the separate
  // HitEffect templates.
  EXPECT_TRUE(laser->hitEffect && !laser->hitEffect->activeSelf() && IsChild(laser->hitEffect.get(), laser->object()));
  EXPECT_GT(laser->speed, 0);
  EXPECT_LT(laser->flyTime, recycle["AWM"]);

  auto* flame = Copied<ContinuedEffect>("Effect/Weapon/FlamethrowerEffect");
  ASSERT_NE(flame, nullptr);
  const eng::Collider* volume = flame->object().GetComponent<eng::Collider>();
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->isTrigger()) << "enemies walk into the flame";

  auto* bolt = Copied<BoomCrossbow>("Effect/Weapon/BoomCrossbowEffect");
  ASSERT_NE(bolt, nullptr);
  // At rest only effectA shows; the other two must be bound but hidden.
  EXPECT_TRUE(bolt->effectA && bolt->effectA->activeSelf());
  EXPECT_TRUE(bolt->effectB && !bolt->effectB->activeSelf());
  EXPECT_TRUE(bolt->effectA2 && !bolt->effectA2->activeSelf());
  ASSERT_TRUE(bolt->bCollider);
  EXPECT_TRUE(bolt->bCollider->isTrigger());
  EXPECT_GT(bolt->dic, 0);
  EXPECT_GT(bolt->speed, 0);
  // Flight and blast run one after the other, so their sum has to fit: a flight of 2 s and a blast
  // of 1 s would need a recycle time above 3 s.
  EXPECT_LT(bolt->flyTime + bolt->reclyBoomTime, recycle["BoomCrossbow"]) << "the blast comes after the recycle";
}

// A hit effect goes back to the pool its Name gives, so that name must be
// its own template's; its three variants are hidden until one is opened.
TEST_F(BuiltEffects, HitEffectsNameTheirOwnPoolAndHideTheirThreeVariants) {
  // The flash ball is not a weapon of the table, so its hit effect is listed by hand.
  std::vector<std::string> paths = {"Tests/Effects/FlashBallHitEffect"};
  for (const WeaponRow& w : Weapons()) paths.push_back("Effect/Weapon/" + w.name + "HitEffect");
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    auto* hit = Copied<HitEffect>(path);
    ASSERT_NE(hit, nullptr);
    // The last part of the path is the template's name: Effect/Weapon/AK47HitEffect must carry the
    // Name AK47HitEffect. A template copied from another weapon with its old Name fails here.
    EXPECT_EQ(hit->Name, path.substr(path.rfind('/') + 1));
    std::set<const eng::Object*> variants;
    for (const auto& v : {hit->hitEffectA, hit->hitEffectB, hit->hitEffectC}) {
      ASSERT_TRUE(v);
      EXPECT_FALSE(v->activeSelf());
      variants.insert(v.get());
    }
    // Three non-null references could still point at one object; the set of addresses shows that
    // they differ.
    EXPECT_EQ(variants.size(), 3u);
    EXPECT_GT(hit->recycleTime, 0);
  }
}

TEST_F(BuiltEffects, MuzzleEffectsPlayTheirWeaponsTwoShotSounds) {
  for (const WeaponRow& w : Weapons()) {
    if (!w.self) continue;
    SCOPED_TRACE(w.name);
    auto* muzzle = Copied<RoleSelfEffect>("Effect/Weapon/" + w.name + "SelfEffect");
    ASSERT_NE(muzzle, nullptr);
    // The vectors are compared whole, so the order counts and a third sound would fail. For WUZI
    // they must hold SFX_Weapon_WUZI_Shot01_pfb, then SFX_Weapon_WUZI_Shot02_pfb.
    const std::vector<std::string> shots = {"SFX_Weapon_" + w.name + "_Shot01_pfb", "SFX_Weapon_" + w.name + "_Shot02_pfb"};
    EXPECT_EQ(muzzle->audioPath, shots);
    EXPECT_GT(muzzle->currectRecycleTime, 0);
    for (const std::string& id : shots) EXPECT_NE(Sound(id), nullptr) << id;
  }
}

TEST_F(BuiltEffects, WarmUpsBindTheirPartsAndTheFlameLoops) {
  auto* spin = Copied<PrewarmEffect>("Effect/Weapon/M134PrewarmEffect");
  ASSERT_NE(spin, nullptr);
  EXPECT_TRUE(spin->effect);

  auto* flame = Copied<FlamethrowerController>("Effect/Weapon/FlamethrowerPrewarmEffect");
  ASSERT_NE(flame, nullptr);
  for (const auto& part : {flame->effectA, flame->effectB, flame->hideGo}) EXPECT_TRUE(part && !part->activeSelf());
  EXPECT_EQ(flame->weaponName, "Flamethrower") << "it goes back to FlamethrowerPrewarmEffect";
  EXPECT_GT(flame->time, 0);
  // Looked up through the controller's own audioPath, so a wrong id in the template is caught as
  // well as a missing sound.
  eng::AudioSource* loop = Sound(flame->audioPath);
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->loop());
  EXPECT_FALSE(loop->playOnAwake()) << "the controller starts and fades it";
}

TEST_F(BuiltEffects, TheGrenadeBodyCarriesARigidBodyAndASphereCollider) {
  auto* grenade = Copied<Grenade>("Effect/Prop/Grenade");
  ASSERT_NE(grenade, nullptr);
  ASSERT_TRUE(grenade->effectA);
  // The body and the collider must sit on effectA, not merely somewhere in the grenade.
  EXPECT_NE(grenade->effectA->GetComponent<eng::Rigidbody>(), nullptr);
  EXPECT_NE(grenade->effectA->GetComponent<eng::SphereCollider>(), nullptr);
  EXPECT_TRUE(grenade->effectB && !grenade->effectB->activeSelf());
  EXPECT_FLOAT_EQ(grenade->dic, 6);
  EXPECT_NE(Sound("SFX_Weapon_Grenade_Boom_pfb"), nullptr);
}

TEST_F(BuiltEffects, TheTestEffectsCarryTheirClassesAndParts) {
  auto* chain = Copied<LightningChain>("Tests/Effects/FlashBallEffect");
  ASSERT_NE(chain, nullptr);
  EXPECT_TRUE(chain->effect && IsChild(chain->effect.get(), chain->object()));
  EXPECT_GT(chain->speed, 0);
  EXPECT_NE(Sound("SFX_Weapon_FlashBall_Boom_pfb"), nullptr);

  auto* rocket = Copied<BoomEffect>("Tests/Effects/RPGEffect");
  ASSERT_NE(rocket, nullptr);
  EXPECT_TRUE(rocket->effectA && rocket->effectB && !rocket->effectB->activeSelf());
  ASSERT_TRUE(rocket->bCollider);
  EXPECT_TRUE(rocket->bCollider->isTrigger());
  EXPECT_TRUE(rocket->ps);
  // A zero in either factor would leave the rocket where it starts.
  EXPECT_GT(rocket->speed * rocket->flyTime, 0);
  EXPECT_GT(rocket->dic, 0);
  EXPECT_NE(Sound(rocket->audioName), nullptr) << rocket->audioName;

  auto* homing = Copied<AutoRPG>("Tests/Effects/AutoRPGEffect");
  ASSERT_NE(homing, nullptr);
  EXPECT_TRUE(homing->effectA && homing->effectB && !homing->effectB->activeSelf());
  eng::Object* launcher = Copy("Tests/Effects/AutoRPG");
  ASSERT_NE(launcher, nullptr);
  EXPECT_NE(launcher->transform().Find("A"), nullptr) << "the homing rocket starts from the launcher's child A";

  auto* beam = Copied<Infrared>("Tests/Effects/InfraredPrewarmEffect");
  ASSERT_NE(beam, nullptr);
  EXPECT_TRUE(beam->line && beam->aGo && beam->bGo);
}

}  // namespace contenteffectstest
