#include "hud/ui_level.h"

#include "app/data/consts.h"

eng::Ref<UILevel> UILevel::s_instance;

void UILevel::Awake() { s_instance = this; }

void UILevel::RegisterEvent() { attationEvent.emplace_back(Consts::E_ExitScene); }

void UILevel::HandleEvent(std::string_view, const std::any&) {}

void UILevel::InitLevel(const std::string& levelName) { levelName_ = levelName; }
