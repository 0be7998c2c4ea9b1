// The lessons the tutorial's step triggers start, each with its timed
// follow-up on scaled game time. A later lesson may overwrite a line while an
// earlier follow-up is pending; the follow-up then clears or overwrites it.
#include "actors/role_base.h"
#include "engine/base/log.h"
#include "engine/ui/text.h"
#include "level/novice_boot.h"
#include "level/ui_novice_boot.h"

namespace {

// Markers are template references that may be unset; an empty one is skipped, so the lesson still
// shows its text.
void SetShown(const eng::Ref<eng::Object>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

// Control 5 and its marker appear at once. The sequence is started last and takes the lesson on to
// control 12.
void UINoviceBoot::ShowShot() {
  Clear(teachText2);
  Type(teachText1, "ShotTeach1");
  PlayHint();
  ShowControl(5);
  MoveOnto(green2, 5);
  SetShown(green2, true);
  StartSequence(AfterShot());
}

eng::Sequence UINoviceBoot::AfterShot() {
  co_await eng::Seconds(3);
  // The reference is tested after the wait, so the test holds for the moment of the call and not
  // for three seconds earlier.
  if (noviceBoot) noviceBoot->UpateEnemy();
  Clear(teachText1);
  SetShown(green2, false);
  Type(teachText2, "ShotTeach2");
  ShowControl(12);
  SetShown(green3, true);
  PlayHint();
  // This wait counts from the end of the first one, so the third line appears about 7 s (3 + 4)
  // after the lesson started.
  co_await eng::Seconds(4);
  Type(teachText1, "ShotTeach3");
  Clear(teachText2);
  SetShown(green3, false);
}

void UINoviceBoot::ShowRun() {
  Clear(teachText1);
  Type(teachText2, "RunTeach1");
  ShowControl(6);
  // green4 is one marker reused by several lessons, so each of them has to move it onto its own
  // control.
  MoveOnto(green4, 6);
  SetShown(green4, true);
  if (role) role->SetNovice1();
  PlayHint();
  StartSequence(AfterRun());
}

// Ends with green4 still showing, now over control 8; ShowBuy is the step that hides it.
eng::Sequence UINoviceBoot::AfterRun() {
  co_await eng::Seconds(3);
  Clear(teachText2);
  Type(teachText1, "RunTeach2");
  PlayHint();
  ShowControl(11);
  ShowControl(8);
  MoveOnto(green4, 8);
}

// No follow-up is started here: the line stays until CloseBuy's sequence or another lesson clears
// teachText2.
void UINoviceBoot::ShowBuy() {
  SetShown(green4, false);
  Clear(teachText1);
  Type(teachText2, "BuyTeach1");
  PlayHint();
}

void UINoviceBoot::ShowGreande() {
  Clear(teachText2);
  Type(teachText1, "GreandeTeach1");
  ShowControl(4);
  SetShown(green4, true);
  PlayHint();
  MoveOnto(green4, 4);
  StartSequence(AfterGreande());
}

eng::Sequence UINoviceBoot::AfterGreande() {
  co_await eng::Seconds(4);
  Clear(teachText1);
  SetShown(green4, false);
}

// Runs in two stages: green5 for 6 s, then green4 over control 9 for 3 s more, so the last marker
// goes about 9 s after the start.
void UINoviceBoot::ShowCan() {
  Clear(teachText1);
  Type(teachText2, "CanTeach1");
  if (role) role->HungerTeach();
  PlayHint();
  SetShown(green5, true);
  StartSequence(AfterCan());
}

eng::Sequence UINoviceBoot::AfterCan() {
  co_await eng::Seconds(6);
  Clear(teachText2);
  Type(teachText1, "CanTeach2");
  SetShown(green5, false);
  ShowControl(9);
  PlayHint();
  SetShown(green4, true);
  MoveOnto(green4, 9);
  co_await eng::Seconds(3);
  SetShown(green4, false);
}

void UINoviceBoot::OnLight() {
  Clear(teachText1);
  Type(teachText2, "LightTeach1");
  ShowControl(7);
  SetShown(green4, true);
  PlayHint();
  MoveOnto(green4, 7);
  StartSequence(AfterLight());
}

eng::Sequence UINoviceBoot::AfterLight() {
  co_await eng::Seconds(3);
  Clear(teachText2);
  Type(teachText1, "LightTeach2");
  SetShown(green4, false);
}

// Starts no sequence, so nothing in this lesson takes the closing line away.
void UINoviceBoot::EndTeach() {
  Clear(teachText2);
  Type(teachText1, "EndTeach1");
}

// The buying line stays readable for one second more, as the sequence waits before it clears
// teachText2.
void UINoviceBoot::CloseBuy() { StartSequence(AfterCloseBuy()); }

eng::Sequence UINoviceBoot::AfterCloseBuy() {
  co_await eng::Seconds(1);
  Clear(teachText2);
}
