#include "maincity/ui_main_city.h"

UIMainCity* UIMainCity::Of(const eng::Object& /*from*/) { return nullptr; }
void UIMainCity::Init() { ++initCount_; }
void UIMainCity::PlaySound(int /*index*/) {}
void UIMainCity::UpdateGold() {}
void UIMainCity::UpdateGem() {}
void UIMainCity::UpdateWeaponName() {}
void UIMainCity::UpdateHeadName() {}
void UIMainCity::UpdateText() {}
void UIMainCity::UpdateQuality() {}
void UIMainCity::GotoLevelScene() {}
void UIMainCity::ReadyAttack() {}
void UIMainCity::CloseAllOneBtn() {}
void UIMainCity::OpenAllOneBtn() {}
void UIMainCity::OpenAllTwoBtn() {}
void UIMainCity::CloseAllTwoBtn() {}
void UIMainCity::SelfCloseBtn(eng::Button* /*btn*/) {}
void UIMainCity::SelfOpenBtn(eng::Button* /*btn*/) {}
void UIMainCity::OpenShop() {}
void UIMainCity::ExitShop() {}
void UIMainCity::OpenNetLobby() {}
void UIMainCity::OpenTapTapForum() {}
void UIMainCity::OpenMoreGame() {}
void UIMainCity::UpdateRoleList(const std::string& /*name*/) {}
std::vector<std::string> UIMainCity::FindUserRole() const { return {}; }
void UIMainCity::DeleteAndExitGame() {}
void UIMainCity::StartOnClick() {}
void UIMainCity::BackOnClick() {}
void UIMainCity::OptionsOnClick() {}
void UIMainCity::ExitOptionOnClick() {}
void UIMainCity::SelectRoleOnClick() {}
void UIMainCity::ExitSecltRole() {}
void UIMainCity::SelectWeaponOnClick(int /*i*/) {}
void UIMainCity::ExitSelectWeaponClick() {}
void UIMainCity::SelectMapOnClick() {}
void UIMainCity::ExitSelectMapOnClick() {}
void UIMainCity::SelectDefMapOnClick() {}
void UIMainCity::ExitSelectDefMapOnClick() {}
void UIMainCity::SelectFilmOnClick() {}
void UIMainCity::ExitSelectFilmOnClick() {}
void UIMainCity::BossChallengeOnClick() {}
void UIMainCity::ExitBossChallengeIeOnClick() {}
void UIMainCity::OpenMoneyTask() {}
void UIMainCity::ExitMoeyTaskOnClick() {}
void UIMainCity::TitleOnClick() {}
void UIMainCity::CloseTitlOnClick() {}
void UIMainCity::EnemyTitleOnClick() {}
void UIMainCity::CloseEnemyOnClick() {}
void UIMainCity::OpenSocial() {}
void UIMainCity::CloseSocialOnClick() {}
eng::Sequence UIMainCity::LaunchSequence() { co_return; }
void UIMainCity::addEventListener() {}
void UIMainCity::removeEventListener() {}
