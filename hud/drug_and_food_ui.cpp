#include "hud/drug_and_food_ui.h"

#include "actors/role_base.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void DrugAndFoodUI::Use(RoleBase& role) {
  if (propType == ::propType::Food) {
    role.UseFood();
  } else {
    role.UseDrug();
  }
}

void DrugAndFoodUI::addEventListener() {
  if (propType != ::propType::Drug && propType != ::propType::Food) {
    eng::Log::Error("DrugAndFoodUI on \"" + object().name() + "\": propType " +
                    std::to_string(static_cast<int>(propType)) + " is neither drug (4) nor food (0); read as drug");
    propType = ::propType::Drug;
  }
  if (key.empty()) key = propType == ::propType::Food ? "Alpha3" : "Alpha2";
  KvEventCenter& hub = KvEventCenter::Instance();
  if (propType == ::propType::Food) {
    hub.AddListener(ev::UpdateFoodNum_0i, this, &DrugAndFoodUI::eh_Count);
  } else {
    hub.AddListener(ev::UpdateDrugNum_0i, this, &DrugAndFoodUI::eh_Count);
  }
}

void DrugAndFoodUI::removeEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  if (propType == ::propType::Food) {
    hub.RemoveListener(ev::UpdateFoodNum_0i, this, &DrugAndFoodUI::eh_Count);
  } else {
    hub.RemoveListener(ev::UpdateDrugNum_0i, this, &DrugAndFoodUI::eh_Count);
  }
}
