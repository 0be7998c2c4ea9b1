/*
 * Binds the HUD overlays to the component registry, one Register chain for each class, with string
 * names for the fields and methods that are to be reached by name. The chains do not use each
 * other's results. A misspelt string still compiles, while a wrong member pointer does not, so the
 * strings are the part to check by eye.
 */
#include "hud/overlays_components.h"

#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/raw_image.h"
#include "hud/buff_manager.h"
#include "hud/corss_hair.h"
#include "hud/crit_manager.h"
#include "hud/crit_ui.h"
#include "hud/gold_manager.h"
#include "hud/grow_blind.h"
#include "hud/info_message.h"
#include "hud/kill_statistics.h"
#include "hud/min_map.h"
#include "hud/pick_info_manager.h"
#include "hud/ui_level.h"

void RegisterOverlaysComponents(eng::ComponentRegistry& registry) {
  // The class name's own spelling, "CorssHair", is the registered key as well, and both have to
  // stay alike for lookups to work.
  registry.Register<CorssHair>("CorssHair")
      .Field("Texts", &CorssHair::Texts)
      .Field("body", &CorssHair::body)
      .Field("leftAnim", &CorssHair::leftAnim)
      .Field("topAnim", &CorssHair::topAnim)
      .Field("rightAnim", &CorssHair::rightAnim)
      .Field("bottomAnim", &CorssHair::bottomAnim);
  registry.Register<InfoMessage>("InfoMessage")
      .Field("messageText", &InfoMessage::messageText)
      .Field("endColor", &InfoMessage::endColor);
  // Texts is inherited from BaseUI but listed again here, since this chain does not pull in
  // BaseUI's entries.
  registry.Register<PickInfoManager>("PickInfoManager")
      .Field("Texts", &PickInfoManager::Texts)
      .Field("ifms", &PickInfoManager::ifms);
  // Registered by type name alone, with no field or op bound to it.
  registry.Register<CritUI>("CritUI");
  registry.Register<CritManager>("CritManager").Field("CritUIs", &CritManager::CritUIs);
  registry.Register<GoldManager>("GoldManager")
      .Field("Texts", &GoldManager::Texts)
      .Field("goldText", &GoldManager::goldText)
      .Field("gemText", &GoldManager::gemText);
  registry.Register<KillStatistics>("KillStatistics")
      .Field("Texts", &KillStatistics::Texts)
      .Field("scoreText", &KillStatistics::scoreText)
      .Field("scoreNumber", &KillStatistics::scoreNumber)
      .Field("startColor", &KillStatistics::startColor)
      .Field("endColor", &KillStatistics::endColor)
      .Field("isSizeAni", &KillStatistics::isSizeAni)
      .Field("targetSize", &KillStatistics::targetSize)
      .Field("size", &KillStatistics::size)
      .Field("role", &KillStatistics::role);
  // HungerBuff and BrokenTendon start with a capital and the other buff fields do not; the strings
  // follow the members in this.
  registry.Register<BuffManager>("BuffManager")
      .Field("Texts", &BuffManager::Texts)
      .Field("HungerBuff", &BuffManager::HungerBuff)
      .Field("poisoningBuff", &BuffManager::poisoningBuff)
      .Field("chaosBuff", &BuffManager::chaosBuff)
      .Field("growBuff", &BuffManager::growBuff)
      .Field("shiHuaBuff", &BuffManager::shiHuaBuff)
      .Field("BrokenTendon", &BuffManager::BrokenTendon)
      .Op("CloseAllBuff", &BuffManager::CloseAllBuff);
  registry.Register<GrowBlind>("GrowBlind")
      .Field("Texts", &GrowBlind::Texts)
      .Field("images", &GrowBlind::images)
      .Field("colorStart", &GrowBlind::colorStart)
      .Field("colorEnd", &GrowBlind::colorEnd);
  // inDrag comes from the LookDragForwarder base, yet is bound through MinMap like its own fields.
  // Init has no Op, so code has to call it directly with the level and the map id. The private
  // state (markers, open flag, drag forwarding) is left out and starts from its defaults.
  registry.Register<MinMap>("MinMap")
      .Field("minMapCamera", &MinMap::minMapCamera)
      .Field("bigMapCamera", &MinMap::bigMapCamera)
      .Field("player", &MinMap::player)
      .Field("bigMap", &MinMap::bigMap)
      .Field("bigMapLevelName", &MinMap::bigMapLevelName)
      .Field("sanjiao", &MinMap::sanjiao)
      .Field("uiMinMap", &MinMap::uiMinMap)
      .Field("uiBigMap", &MinMap::uiBigMap)
      .Field("uilevel", &MinMap::uilevel)
      .Field("inDrag", &MinMap::inDrag)
      .Field("smallMap", &MinMap::smallMap)
      .Op("OpenOrCloseBigMap", &MinMap::OpenOrCloseBigMap)
      .Op("CloseBigMap", &MinMap::CloseBigMap)
      .Op("CloseBigMapNoSound", &MinMap::CloseBigMapNoSound)
      .Op("LV1", &MinMap::LV1)
      .Op("LV2", &MinMap::LV2)
      .Op("LV3", &MinMap::LV3);
}
