// The revive, shop and level-up blocks as built: they load without a fault,
// every caption and description has its text in Chinese and English, and
// each panel stays clear of the screen sides on a 4:3 and a 19.5:9 screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "hud/level_up.h"
#include "hud/levelup_btn.h"
#include "hud/prop_shop.h"
#include "hud/revive_dead.h"
#include "hud/shop_ui.h"
#include "tests/hud/shop_fixture.h"

namespace {

class ShopContent : public shoptest::PanelLevel {
 protected:
  // Opens every block as play would and gathers what its texts show.
  std::vector<std::string> OpenAllAndRead() {
    std::vector<std::string> shown;
    ReviveDead& revive = Panel<ReviveDead>("ReviveDead");
    revive.Init(root, role);
    revive.Dead(1);
    ShopUI& shop = Panel<ShopUI>("Shop");
    shop.Init(root);
    shop.OpenShop();
    shop.AmmoMax();
    LevelUp& chooser = Panel<LevelUp>("LevelUp");
    chooser.Init(root, role, nullptr, nullptr, nullptr, nullptr, nullptr);
    chooser.Show();
    RunSecondsUnscaled(1.1f);
    // Every description, at every level, of both sets.
    for (auto* set : {&chooser.btns1, &chooser.btns2}) {
      for (const eng::Ref<LevelupBtn>& b : *set) {
        for (int lv = 0; lv <= LevelupBtn::kMaxLevel; ++lv) {
          b->lv = lv;
          b->Open();
          shown.push_back(b->info->text + " (" + b->info->object().name() + ")");
        }
      }
    }
    std::vector<eng::Text*> texts;
    for (eng::Object* block : {&revive.object(), &shop.object(), &chooser.object()}) Texts(*block, texts);
    for (eng::Text* t : texts) shown.push_back(t->text + " (" + t->object().name() + ")");
    return shown;
  }
  void RunSecondsUnscaled(float seconds) {
    engine.SetTimeScale(0);
    RunSeconds(seconds);
  }
};

TEST_F(ShopContent, TheBlocksLoadWithoutAFault) {
  eng::LogCapture log;
  for (const char* block : {"ReviveDead", "Shop", "LevelUp"}) {
    Block(block).SetActive(true);
  }
  engine.RunFrame(shoptest::kFrame);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

// Each slot shows the picture "Prop/UI/<item>", the refill slot "ammo": a
// missing one would draw as a plain white square.
TEST_F(ShopContent, EverySlotsIconIsBuilt) {
  for (const char* level : {"1001", "2001"}) {
    SCOPED_TRACE(level);
    DataCenter::Instance().m_UserArgs.levelXmlName = level;
    ShopUI& shop = Panel<ShopUI>("Shop");
    shop.Init(root);
    eng::LogCapture log;
    shop.OpenShop();
    for (const eng::Ref<PropShop>& slot : {shop.propShop1, shop.propShop2, shop.propShop5, shop.propShopSuiji, shop.ammoMax}) {
      ASSERT_TRUE(slot && slot->propImage);
      SCOPED_TRACE(slot->propImage->sprite);
      EXPECT_TRUE(slot->propImage->texture().valid());
    }
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
  }
}

TEST_F(ShopContent, EveryTextIsDefinedInChineseAndEnglish) {
  for (eng::SystemLanguage language : {eng::SystemLanguage::ChineseSimplified, eng::SystemLanguage::English}) {
    Speak(language);
    for (const std::string& text : OpenAllAndRead())
      EXPECT_EQ(text.find(Language::kUndefinedText), std::string::npos) << text;
  }
}

TEST_F(ShopContent, EachPanelStaysClearOfTheScreenSides) {
  struct Screen {
    int width, height;
    float match;  // the level root fits 4:3 by width and 19.5:9 by height
  };
  for (const Screen s : {Screen{1024, 768, 0}, Screen{2436, 1125, 1}, Screen{1334, 750, 1}}) {
    engine.device().SetScreenSize(s.width, s.height);
    canvas->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight = s.match;
    for (const char* path : {"ReviveDead/Frame", "Shop/ShopPlane", "LevelUp/Bg"}) {
      const std::string block = std::string(path).substr(0, std::string(path).find('/'));
      eng::Object& o = Block(block);
      o.SetActive(true);
      eng::Object* frame = Find(o, std::string(path).substr(block.size() + 1));
      frame->transform().SetLocalScale(1);
      engine.Module<eng::UiSystem>().Layout();
      const eng::Rect r = frame->GetComponent<eng::RectTransform>()->screenRect();
      const float margin = 44 * canvas->GetComponent<eng::CanvasScaler>()->ComputeScaleFactor(
                                    {static_cast<float>(s.width), static_cast<float>(s.height)});
      EXPECT_GE(r.xMin(), margin) << path << " at " << s.width << "x" << s.height;
      EXPECT_LE(r.xMax(), s.width - margin) << path << " at " << s.width << "x" << s.height;
      EXPECT_GE(r.yMin(), 0) << path;
      EXPECT_LE(r.yMax(), s.height) << path;
      engine.Destroy(o);
      engine.RunFrame(shoptest::kFrame);
    }
  }
}

}  // namespace
