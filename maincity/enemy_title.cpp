/*
 * Builds the bestiary's models and list entries from the monster list and shows one model at a
 * time. Init creates them hidden and has to run before Open, which selects the first entry. An
 * opening entry calls back into SetCurrect, which swaps the visible model, and then into
 * UpdateEnemyInfo, which fills in the details from the kill records. Entries refer to models by
 * their position in enemys, and currectIndex and currectToggle remember the current pair. Closing
 * hides the models and resets the stand's rotation.
 */
#include "maincity/enemy_title.h"
#include "maincity/enemy_toggle.h"
#include "maincity/object_rotate.h"
#include "maincity/show_image.h"
#include "maincity/ui_main_city.h"
#include "app/data/app_logger_agent.h"
#include "app/data/app_logger_key.h"
#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "maincity/enemy_toggle.h"
#include "maincity/object_rotate.h"
#include "maincity/ui_main_city.h"
#include "maincity/show_image.h"

namespace {

constexpr const char* kEntryTemplate = "Textures/UI/Prefabs/EnemyToggle";

std::string Text(std::string_view id) { return Language::Instance().GetText(id); }

void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

// --- Building -------------------------------------------------------------------------

void EnemyTitle::Init(UIMainCity* view) {
  uiMain = view;
  if (!point)
    if (eng::Object* stand = engine().FindWithTag("T_MainCityEnemyPoint")) point = &stand->transform();
  if (!lightEnemy) lightEnemy = engine().FindWithTag("T_MainCityEnemyLight");
  if (point) {
    // A stand without a rotator is given one, so the resets in SetCurrect and ClosePT have
    // something to act on.
    ort = point->object().GetComponent<ObjectRotate>();
    if (!ort) ort = &point->object().AddComponent<ObjectRotate>();
  } else {
    eng::Log::Error("EnemyTitle: no stand (T_MainCityEnemyPoint); the bestiary shows no models");
  }
  const std::vector<std::string>& monsters = DataCenter::Instance().GetEnemyList();
  // The list's height follows the number of monsters: 20 of them give 20 * 155 = 3100.
  if (enemyGround)
    enemyGround->sizeDelta = {kContentWidth, static_cast<float>(monsters.size()) * kEntryPitch};
  // Built once: a second Init (the hub is rebuilt on every entry, so only
  // by mistake) must not stack a second set of models on the stand.
  if (point && enemys.empty())
    for (const std::string& id : monsters) AddMonster(id);
  InitText();
  langue = DataCenter::Instance().m_UserArgs.language;
  eng::Log::Info("EnemyTitle: " + std::to_string(enemys.size()) + " monsters");
}

// Adds one monster as a model and, where possible, a list entry. A model that fails to load or has
// no EnemyBase is left out with its entry, while a missing entry template leaves the model in
// enemys without one.
void EnemyTitle::AddMonster(const std::string& id) {
  const auto model = eng::LoadTemplate(std::string(Consts::p_EnemyPrefab) + id);
  if (!model) return;  // the loader names the missing file
  eng::Object& body = eng::Instantiate(*model, point.get());
  EnemyBase* enemy = body.GetComponent<EnemyBase>();
  if (!enemy) {
    eng::Log::Error("EnemyTitle: the model of " + id + " has no EnemyBase; left out");
    eng::Destroy(body);
    return;
  }
  body.transform().SetLocalPosition({0, 0, 0});
  body.transform().SetLocalRotation(eng::kIdentity);
  // The enemy is given its id first, because the display scale is read from its figures just
  // below.
  enemy->InitEnemy(id);
  const float scale = enemy->GetMonsterArgs().ScaleValueTitle;
  body.transform().SetLocalScale({scale, scale, scale});
  body.SetActive(false);
  enemys.push_back(enemy);
  const auto entryTemplate = eng::LoadTemplate(kEntryTemplate);
  if (!entryTemplate || !enemyGround) return;
  eng::Object& entryObject = eng::Instantiate(*entryTemplate, &enemyGround->transform());
  entryObject.transform().SetLocalScale({1, 1, 1});
  EnemyToggle* entry = entryObject.GetComponent<EnemyToggle>();
  if (!entry) {
    eng::Log::Error(std::string("EnemyTitle: \"") + kEntryTemplate + "\" has no EnemyToggle");
    return;
  }
  // Entries stand one under the other from the top of the list.
  if (auto* rect = entryObject.GetComponent<eng::RectTransform>()) {
    // The row is taken before this entry is added, so the first is row 0. The half pitch sets it
    // in the middle of its row: y is -77.5 for row 0 and -232.5 for row 1.
    const float row = static_cast<float>(enemybtns.size());
    rect->anchoredPosition = {rect->anchoredPosition.x, -(row + 0.5f) * kEntryPitch};
  }
  // The model was pushed above, so its position is the size less one. It is passed explicitly
  // because enemybtns can be shorter than enemys.
  entry->Init(*enemy, *this, static_cast<int>(enemys.size()) - 1);
  enemybtns.push_back(entry);
}

// Each label's text id is the name of its object, so renaming that object in the template changes
// the text it looks up.
void EnemyTitle::InitText() {
  for (const eng::Ref<eng::Text>& text : texts)
    if (text) text->SetText(Text(text->object().name()) + ":");
}

// --- Opening and closing ---------------------------------------------------------------

void EnemyTitle::Open() {
  // Without a model there is nothing to show: the entry and model 0 the
  // opening would pick do not exist.
  if (enemys.empty() || enemybtns.empty()) {
    eng::Log::Info("EnemyTitle: opened with no monster");
    return;
  }
  AppLoggerAgent::Instance().OnSubStart(AppLoggerKey::UI_Monster);
  currectIndex = 0;
  ShowModel(0, true);
  // Set before the entry opens, since opening calls SetCurrect: finding the entry already current,
  // it does not close it or hide a model.
  currectToggle = enemybtns[0];
  if (currectToggle) currectToggle->Open();
  if (sb) sb->SetValue(1);
  const std::string& language = DataCenter::Instance().m_UserArgs.language;
  // The labels are written again only if the language has changed since they were last filled.
  if (language != langue) {
    InitText();
    langue = language;
  }
  eng::Log::Info("EnemyTitle: opened");
}

void EnemyTitle::Close() {
  if (currectToggle) currectToggle->Close();
  ClosePT();
  eng::Log::Info("EnemyTitle: closed");
}

void EnemyTitle::ClosePT() {
  // Goes through every model instead of only the current one, so none stays on the stand whatever
  // currectIndex says.
  for (std::size_t i = 0; i < enemys.size(); ++i) ShowModel(static_cast<int>(i), false);
  if (ort) ort->RestStartAngle();
}

void EnemyTitle::Back() {
  eng::Log::Info("EnemyTitle: back");
  if (UIMainCity* view = UIMainCity::Of(object())) view->CloseEnemyOnClick();
}

void EnemyTitle::ShowModel(int position, bool shown) {
  // Positions outside the list are ignored, so callers need not check theirs.
  if (position < 0 || position >= static_cast<int>(enemys.size())) return;
  if (enemys[static_cast<std::size_t>(position)]) enemys[static_cast<std::size_t>(position)]->object().SetActive(shown);
}

void EnemyTitle::PlaySound(int index) {
  // Uses the hub given to Init and looks one up from this object only if there was none.
  UIMainCity* view = uiMain ? uiMain : UIMainCity::Of(object());
  if (view) view->PlaySound(index);
}

// --- An entry ---------------------------------------------------------------------------

void EnemyTitle::SetCurrect(EnemyToggle* entry, int position) {
  if (entry != currectToggle.get()) {
    if (currectToggle) currectToggle->Close();
    // The old model has to be hidden before currectIndex is overwritten below, as that index is
    // the only record of which one is showing.
    ShowModel(currectIndex, false);
  }
  currectIndex = position;
  ShowModel(position, true);
  currectToggle = entry;
  if (ort) ort->RestStartAngle();
}

void EnemyTitle::UpdateEnemyInfo(const MonsterArgs& m) {
  const RecorderCenter& records = RecorderCenter::Instance();
  const int killed = records.GetInt(m.Name + "Num", 0);
  // Two counters are kept per monster name: for \"40009\", \"40009Num\" is how often the player
  // killed it and \"40009Kill\" how often it killed the player.
  SetText(killYouNumber, std::to_string(records.GetInt(m.Name + "Kill", 0)));
  SetText(score, std::to_string(GetScore(m.Level)));
  // One kill is enough to reveal the details. The score and both counters are written either way.
  const bool known = killed > 0;
  if (lightEnemy) lightEnemy->SetActive(known);
  if (onGo) onGo->SetActive(known);
  if (noGo) noGo->SetActive(!known);
  if (known) {
    SetText(address, Text("LevelNameText" + m.Address));
    SetText(enemyName, Text("Name" + m.Name));
    if (hpLV) hpLV->UpdateUI(HpLv(m.Hp));
    if (powerLV) powerLV->UpdateUI(AttackLv(m.Power));
    // The speed is rounded before it is graded, which matters at the edges: 19.6 becomes 20 and
    // gives level 2, where cutting it off would give 1.
    if (speedLV) speedLV->UpdateUI(SpeedLv(RoundHalfEven(m.MoveSpeed)));
    switch (m.EnemyType) {
      // Types 0 and 1 share one text.
      case 0:
      case 1: SetText(enemyType, Text("enemyType1")); break;
      case 2: SetText(enemyType, Text("enemyType2")); break;
      case 3: SetText(enemyType, Text("enemyType3")); break;
      default: break;  // an unknown type leaves the text as it was
    }
    // The model is found by the name an instantiated copy carries, such as \"40009(Clone)\"; if
    // none is found, no voice plays.
    if (point)
      if (eng::Transform* model = point->Find(m.Name + "(Clone)"))
        if (EnemyBase* enemy = model->object().GetComponent<EnemyBase>()) enemy->PlayVoxSound();
  }
  SetText(killNumText, std::to_string(killed));
  eng::Log::Info("EnemyTitle: " + m.Name + " kills " + std::to_string(killed) + (known ? "" : ", unknown"));
}

// --- Tables -----------------------------------------------------------------------------

int EnemyTitle::GetScore(int level) {
  // Levels start at 1 and the table at 0, so level 3 reads kScores[2], which is 15.
  static constexpr int kScores[] = {4, 7, 15, 30, 50, 100, 300, 1000, 2000};
  return level >= 1 && level <= 9 ? kScores[level - 1] : 0;
}

int EnemyTitle::HpLv(int hp) {
  // Each number is the highest health of its level, itself included: 300 gives level 2, 301 gives
  // level 3, and anything above 5000 gives 10.
  static constexpr int kTops[] = {100, 300, 500, 800, 1200, 1800, 2500, 3500, 5000};
  int level = 1;
  for (int top : kTops) {
    if (hp <= top) return level;
    ++level;
  }
  return 10;
}

// One level for each full 8 points, held to 1 to 10: 7 and 15 both give 1, 16 gives 2, and 80 or
// more gives 10.
int EnemyTitle::AttackLv(int value) { return value < 8 ? 1 : std::min(value / 8, 10); }

// The same scheme in steps of 10: 25 gives 2, and 100 or more gives 10.
int EnemyTitle::SpeedLv(int value) { return value < 10 ? 1 : std::min(value / 10, 10); }

int EnemyTitle::RoundHalfEven(float value) {
  // A double holds every float exactly, so the comparison with 0.5 is exact too.
  const double v = value;
  double whole = std::floor(v);
  const double rest = v - whole;
  // An exact half goes up only from an odd number: 2.5 stays at 2 and 3.5 becomes 4.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  return static_cast<int>(whole);
}
