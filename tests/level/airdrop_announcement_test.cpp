// The airdrop line of the HUD: typed in when a crate drops, faded after
// five seconds and hidden one and a half seconds later; the opening time
// the crates read.
#include <gtest/gtest.h>

#include "app/data/language.h"
#include "tests/level/airdrop_fixture.h"

namespace airdroptest {
namespace {

// Sends the airdrop event and follows one HUD line through typing, fading and hiding by running
// the clock to moments on either side of each change. The constructor stores the text before it
// makes the panel, because the panel reads it during set-up. Start and end colours differ only in
// alpha, which therefore measures the fade.
class AirdropAnnouncement : public AirdropLevel {
 protected:
  AirdropAnnouncement() {
    Language::Instance().textDic["AirdropSuply"] = "Supplies!";
    ui = &Panel();
    ui->startColor = {1, 1, 0, 1};
    ui->endColor = {1, 1, 0, 0};
    line = ui->message.get();
  }
  SupplyUI* ui = nullptr;
  eng::Text* line = nullptr;
};

TEST_F(AirdropAnnouncement, ItsSetUpReadsTheTextAndEmptiesTheLine) {
  EXPECT_EQ(ui->sd, "Supplies!");
  EXPECT_EQ(line->text, "");
  EXPECT_EQ(ui->openTime, 18);
}

// The checks fall at 0.7, 1.7, 4.9, 5.7, 6.45 and 6.6 seconds, around the fade from 5 to 6.5.
TEST_F(AirdropAnnouncement, TheLineIsTypedFadesAfterFiveSecondsAndGoesOneAndAHalfLater) {
  KvEventCenter::Instance().SendEvent(ev::ShowAirdropSupply);
  EXPECT_TRUE(line->object().activeSelf());
  RunSeconds(0.7f);
  EXPECT_GT(line->text.size(), 0u);
  EXPECT_LT(line->text.size(), 9u) << "still being typed";
  RunSeconds(1);
  EXPECT_EQ(line->text, "Supplies!");
  RunSeconds(3.2f);
  EXPECT_EQ(line->color, ui->startColor) << "no fade before 5 s";
  RunSeconds(0.8f);
  EXPECT_GT(line->color.a, 0);
  EXPECT_LT(line->color.a, 1);
  RunSeconds(0.75f);
  EXPECT_TRUE(line->object().activeSelf());
  RunSeconds(0.15f);
  EXPECT_FALSE(line->object().activeSelf());
  EXPECT_EQ(line->text, "");
}

// At 8 seconds the first drop's line would be gone; the second is only 4 seconds old.
TEST_F(AirdropAnnouncement, ASecondDropStartsTheLineAfresh) {
  KvEventCenter::Instance().SendEvent(ev::ShowAirdropSupply);
  RunSeconds(4);
  KvEventCenter::Instance().SendEvent(ev::ShowAirdropSupply);
  RunSeconds(4);
  EXPECT_TRUE(line->object().activeSelf());
  EXPECT_EQ(line->color, ui->startColor);
  RunSeconds(3);
  EXPECT_FALSE(line->object().activeSelf());
}

}  // namespace
}  // namespace airdroptest
