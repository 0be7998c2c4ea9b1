/*
 * Runs an airdrop crate from its drop to its removal. Init gathers parts and builds the ring, Show
 * readies the crate, and a player entering the trigger starts the ring, or the film controller on
 * a film crate. FixedUpdate advances the ring until Open, which in single play or on the host
 * leads to OpenHere; a client gets there through NetOpen. A set target means a ring is running,
 * opened_ bars a second opening, and isOpen lets DespawnTest run.
 */
#include "level/supply.h"

#include <string>

#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "app/data/language.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "hud/ui_level.h"
#include "level/supply_bron_poit.h"
#include "level/supply_factory.h"
#include "level/supply_listen.h"
#include "level/supply_sound.h"
#include "level/supply_ui.h"
#include "level/ui_film_type.h"
#include "net/lobby_manager.h"

namespace {

// The ring stands this far above its parent's origin while it runs.
const eng::Vector3 kRingPlace{0, 180, 0};

bool IsHost() { return FightingNetworking::Instance().isServer; }

// The role a player's collider belongs to, or nullptr.
RoleBase* RoleOf(const eng::Collider& c) { return c.object().GetComponentInParent<RoleBase>(); }

// The ring's parent: the level root's "SupplyUI" object.
eng::Transform* RingHost(UILevel* root) {
  // The child named "SupplyUI" is preferred; the root's own supplyUI reference is the fallback. A
  // null root gives nullptr, which Init logs.
  if (!root) return nullptr;
  if (eng::Transform* t = root->transform().Find("SupplyUI")) return t;
  if (root->supplyUI) return &root->supplyUI->transform();
  return nullptr;
}

}  // namespace

// Searches run only for empty references, so parts assigned beforehand are kept.
void Supply::TakeParts() {
  if (!ani) ani = GetComponent<eng::Animator>();
  if (!boxCollider) boxCollider = GetComponent<eng::SphereCollider>();
  if (!sluSound) sluSound = GetComponentInChildren<SupplySound>(true);
  if (!listen) listen = GetComponentInChildren<SupplyListen>(true);
  if (!boxCollider) eng::Log::Error("Supply: \"" + object().name() + "\" has no sphere trigger; nobody can open it");
}

void Supply::Init(SupplyFactory* owner) {
  spf = owner;
  isFilm = false;
  TakeParts();
  if (sluSound) sluSound->Init();
  time = 0;
  offect = {0, 5, 0};
  UILevel* root = owner && owner->uilevel ? owner->uilevel.get() : UILevel::instance().get();
  eng::Transform* host = RingHost(root);
  if (!host) {
    eng::Log::Error("Supply: the level root has no \"SupplyUI\" object; the crate opens without a ring");
    return;
  }
  // Taken before the check for an existing ring, so a repeated Init refreshes the source of the
  // opening time while keeping the ring.
  supplyUI = host->object().GetComponent<SupplyUI>();
  if (Cd) return;  // the ring is made once
  auto tmpl = eng::LoadTemplate(kRingTemplate);
  if (!tmpl) {
    eng::Log::Error(std::string("Supply: no ring template \"") + kRingTemplate + "\"; the crate opens without a ring");
    return;
  }
  eng::Object& ring = eng::Instantiate(*tmpl, host);
  Cd = ring;
  rect = ring.GetComponent<eng::RectTransform>();
  if (eng::Transform* t = ring.transform().Find("Text")) OpenText = t->object().GetComponent<eng::Text>();
  if (eng::Transform* t = ring.transform().Find("Image/ImageAmo")) cdImage = t->object().GetComponent<eng::Image>();
  if (OpenText) OpenText->SetText(Language::Instance().GetText("OpenText"));
  if (!cdImage) eng::Log::Error(std::string("Supply: the ring \"") + kRingTemplate + "\" has no fill \"Image/ImageAmo\"");
  ring.SetActive(false);
}

void Supply::SetEffects(bool opening, bool waiting, bool closed) {
  if (effect) effect->SetActive(opening);
  if (effect2) effect2->SetActive(waiting);
  if (effect3) effect3->SetActive(closed);
}

// Clearing props only forgets the references; handing pick-ups back is done by ReturnProps, which
// DespawnTest calls before hiding the crate.
void Supply::Show(SupplyBronPoit* area) {
  if (ani) ani->SetTrigger("ReStart");
  props.clear();
  sbp = area;
  if (boxCollider) boxCollider->SetEnabled(true);
  isOpen = false;
  opened_ = false;
  netGamePlayerDic.clear();
  if (sluSound) sluSound->Show();
  if (listen) listen->Show();
  XiPai();
  SetEffects(false, true, true);
}

// Read afresh on each ring step, so a changed openTime affects a ring already running.
float Supply::OpenTime() const { return supplyUI ? supplyUI->openTime : kDefaultOpenTime; }

// In network play only the first player in the zone starts the ring. If one enters at 0 s, a
// second at 10 s, and the first leaves at 12 s, the count goes on and ends at 18 s with the
// default time.
void Supply::OnTriggerEnter(eng::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  RoleBase* role = RoleOf(other);
  const bool net = SupplyFactory::NetPlay();
  if (net && role && role->netDie) return;
  if (!net || netGamePlayerDic.empty()) {
    if (!roleTarget) roleTarget = role ? &role->object() : &other.object();
    if (effect) effect->SetActive(true);
    if (effect2) effect2->SetActive(false);
    if (isFilm) {
      if (uiFilm) uiFilm->StartOpenSupply(object());
    } else {
      KvEventCenter::Instance().SendEvent(ev::Eax_UnlockSpully_0Tr, eng::Ref<eng::Transform>(transform()));
      eh_Show(object());
    }
  }
  // Added last, because the empty test above must see the zone as it was before this player came.
  if (net) netGamePlayerDic.emplace(role ? role->roleNetworkId() : eng::NetworkInstanceId{}, other);
}

void Supply::OnTriggerExit(eng::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  if (SupplyFactory::NetPlay()) {
    RoleBase* role = RoleOf(other);
    // A downed player's entry is left to the sweep in OpenIng, which also stops the opening if
    // nobody else remains.
    if (role && role->netDie) return;
    netGamePlayerDic.erase(role ? role->roleNetworkId() : eng::NetworkInstanceId{});
    if (!netGamePlayerDic.empty()) return;
  }
  BreakOpening();
}

void Supply::BreakOpening() {
  if (isFilm) {
    if (uiFilm) uiFilm->BreakOpening();
  } else {
    KvEventCenter::Instance().SendEvent(ev::Eax_CloseUnlockSupply);
    eh_Close();
  }
  if (effect) effect->SetActive(false);
  if (effect2) effect2->SetActive(true);
}

void Supply::FixedUpdate() {
  OpenIng(eng::Time::deltaTime());
  if (isOpen) DespawnTest();
}

// The sweep of downed players and vanished colliders comes before the timing. If it empties the
// zone, BreakOpening clears target on an ordinary crate, so the ring cannot finish in that same
// step.
void Supply::OpenIng(float dt) {
  if (SupplyFactory::NetPlay() && !netGamePlayerDic.empty()) {
    const std::size_t before = netGamePlayerDic.size();
    std::erase_if(netGamePlayerDic, [](const auto& entry) {
      eng::Collider* c = entry.second.get();
      if (!c) return true;
      RoleBase* role = RoleOf(*c);
      return role && role->netDie;
    });
    // The last one standing went down: as if they had walked out.
    if (before > 0 && netGamePlayerDic.empty()) BreakOpening();
  }
  if (!target) return;
  if (Cd) Cd->transform().SetLocalPosition(kRingPlace);
  time += dt;
  // With the default 18 seconds, 9 seconds elapsed fills half the ring.
  if (cdImage) cdImage->SetFillAmount(time / OpenTime());
  if (time < OpenTime()) return;
  if (Cd) Cd->SetActive(false);
  // The crate is fetched before target is cleared, and the ring state is reset before Open, so
  // OpenHere finds no running ring to close. On a client Open returns at once, and the crate then
  // waits for the host's message.
  Supply* crate = target->GetComponent<Supply>();
  if (cdImage) cdImage->SetFillAmount(0);
  target.reset();
  time = 0;
  if (crate) crate->Open();
}

void Supply::eh_Show(const eng::Ref<eng::Object>& crate) {
  if (Cd) {
    Cd->transform().SetLocalPosition(kRingPlace);
    Cd->SetActive(true);
  }
  time = 0;
  target = crate;
}

// Progress is dropped, not paused: the next opening starts from zero.
void Supply::eh_Close() {
  if (Cd) Cd->SetActive(false);
  time = 0;
  target.reset();
  if (cdImage) cdImage->SetFillAmount(0);
}

void Supply::Open() {
  if (SupplyFactory::NetPlay() && !IsHost()) return;
  if (opened_) return;
  // Raised before OpenHere, so the opening is announced ahead of the contents sequence.
  NetSendOpen();
  OpenHere();
}

void Supply::NetSendOpen() {
  if (!SupplyFactory::NetPlay() || !IsHost()) return;
  KvEventCenter::Instance().SendEvent(ev::net_SurOpenSupply, AreaName(), PointName());
}

// Skips the host check in Open and sends no network event. A hidden or already opened crate is
// left as it is, so a repeated message cannot start the contents twice.
void Supply::NetOpen() {
  if (!object().activeInHierarchy() || opened_) {
    eng::Log::Warning("Supply: the host opened the crate at " + AreaName() + "/" + PointName() +
                      ", which is not waiting here; ignored");
    return;
  }
  OpenHere();
}

void Supply::OpenHere() {
  // Set before the events below, so a listener that calls back into Open or NetOpen is turned
  // away.
  opened_ = true;
  // A ring of this peer may still run: the host was first.
  if (target) eh_Close();
  // Show enables the trigger again for the next drop.
  if (boxCollider) boxCollider->SetEnabled(false);
  if (ani) ani->SetTrigger("Open");
  if (sbp) sbp->Close();
  if (sluSound) sluSound->Close();
  if (spf) spf->SubSupplyNumber();
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::Eax_OpenSupplySound_0Tr, eng::Ref<eng::Transform>(transform()));
  hub.SendEvent(ev::Eax_CloseUnlockSupply);
  SetEffects(false, false, false);
  StartSequence(OpenIe());
}

bool Supply::Rate(int percent) { return KvRandomUtil::Instance().Range(1, 101) <= percent; }

// Expects the crate under its drop point and that point under its area; a missing parent gives an
// empty name. The two names are what the opening event carries to identify the crate.
std::string Supply::AreaName() const {
  const eng::Transform* point = transform().parent();
  const eng::Transform* area = point ? point->parent() : nullptr;
  return area ? area->object().name() : std::string();
}

std::string Supply::PointName() const {
  const eng::Transform* point = transform().parent();
  return point ? point->object().name() : std::string();
}

eng::Object* Supply::NearestPlayer() const {
  if (!SupplyFactory::NetPlay()) return engine().FindWithTag("Player");
  LobbyManager& lobby = LobbyManager::Instance();
  eng::Object* best = lobby.mainGamePlayer ? lobby.mainGamePlayer->go.get() : nullptr;
  const eng::Vector3 here = transform().position();
  float bestDistance = best ? eng::Distance(here, best->transform().position()) : 0;
  for (const auto& [id, player] : lobby.netGamePlayerDic) {
    eng::Object* go = player ? player->go.get() : nullptr;
    if (!go) continue;
    const float d = eng::Distance(here, go->transform().position());
    // The test for an empty best comes first, since bestDistance is then 0 and no distance could
    // beat it. On a tie the earlier player stays.
    if (!best || d < bestDistance) {
      best = go;
      bestDistance = d;
    }
  }
  return best;
}

void Supply::DespawnTest() {
  // Once for every multiple of the frame count passed since the last test,
  // whether or not a physics step fell on the multiple itself.
  const std::int64_t block = eng::Time::frameCount() / kDespawnFrames;
  // Physics steps on frames 198 and 203 fall in blocks 0 and 1, so the test runs on 203 although
  // none fell on 200. The stored block is not reset per drop, so a crate opened much later may be
  // tested at once.
  if (block <= despawnBlock_) return;
  despawnBlock_ = block;
  // The player already held in roleTarget is the one measured; the nearest is chosen only when
  // that reference is empty. With no player at all, the crate stays until a later block.
  if (!roleTarget) roleTarget = NearestPlayer();
  if (!roleTarget) return;
  if (eng::Distance(transform().position(), roleTarget->transform().position()) <= kDespawnDistance) return;
  // Counted before ReturnProps, for the log line below.
  const std::size_t left = props.size();
  ReturnProps();
  if (sbp) sbp->isUse = false;
  isOpen = false;
  eng::Log::Info("Airdrop: the opened crate at " + AreaName() + "/" + PointName() + " went away, " +
                 std::to_string(left) + " pick-ups back to their pools");
  object().SetActive(false);
}
