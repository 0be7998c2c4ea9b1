// The built templates of network play carry the children the code finds by
// path, each with the widget it is read as, and load without faults: the
// only error allowed is a component type that the game does not register
// yet (its entry is then left out, and the rest of the template stands).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/data/config_table.h"
#include "app/data/role_records.h"
#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/net/net_identity.h"
#include "engine/physics/collider.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "tests/app/config_assets.h"

namespace {

// Components of network play being built elsewhere; until registered, a
// template that names one loses only that entry.
const char* const kPending[] = {"LobbyManager", "LobbyDiscover", "NetRoom",  "NetEnemyManager",
                                "NetTreatment", "NetFigthtingBigUI", "RolePTip", "RoleTip"};

// Tells whether an error is only about a component type listed in kPending. The text is searched
// for anywhere in the message, so whatever the loader puts around it does not matter. The quotes
// are part of the search: a type whose name merely begins with "NetRoom" is not excused.
bool IsPendingComponentError(const std::string& message) {
  for (const char* type : kPending) {
    if (message.find("unknown component type \"" + std::string(type) + "\"") != std::string::npos) return true;
  }
  return false;
}

// The widget that a child must carry. Node asks only that the child exists, for containers and for
// objects that are merely switched on and off.
enum class Kind { Node, Image, Text, Button, Input, Scroll };

// One expected child: its path below the template's root, with names joined by slashes, and the
// widget it must carry.
struct Child {
  const char* path;
  Kind kind;
};

// Loads templates from the test assets and checks the copies. gtest builds a new fixture for each
// test, so every test has its own engine and no template copy is left over from another one.
class NetTemplates : public ::testing::Test {
 protected:
  // Registration comes before any load, because the loader reports a type it does not know as an
  // error and leaves that entry out. The engine member is already built when this body runs.
  NetTemplates() { RegisterAllComponents(engine.Module<eng::ComponentRegistry>()); }

  // A copy of the template, or nullptr with a failure; every error of the
  // load but the pending components' fails the test.
  eng::Object* Make(const std::string& path) {
    // The capture starts before the load and is read after the copy is made, so errors from both
    // steps count. It is local, so each call judges only its own template.
    eng::LogCapture log;
    auto tmpl = engine.Module<eng::Resources>().LoadTemplate(path);
    if (!tmpl) {
      // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
      // here and nullptr returned. Callers must assert the result before using it.
      ADD_FAILURE() << path << " does not load";
      return nullptr;
    }
    eng::Object& copy = eng::Instantiate(*tmpl);
    for (const eng::LogEntry& e : log.Entries()) {
      if (e.level == eng::LogLevel::Error && !IsPendingComponentError(e.message)) ADD_FAILURE() << path << ": " << e.message;
    }
    return &copy;
  }

  // A missing child ends this function at once, since nothing below could be read from it, but the
  // calling test goes on. A child with the wrong widget is only noted and the rest are still
  // checked, so one run can report several wrong widgets. Each failure names the path, because the
  // line number is the same for every child.
  static void ExpectChildren(eng::Object& root, const std::vector<Child>& children) {
    for (const Child& c : children) {
      eng::Transform* t = root.transform().Find(c.path);
      ASSERT_TRUE(t) << root.name() << " has no child \"" << c.path << "\"";
      eng::Object& o = t->object();
      switch (c.kind) {
        case Kind::Node: break;
        case Kind::Image: EXPECT_TRUE(o.GetComponent<eng::Image>()) << c.path << " is no image"; break;
        case Kind::Text: EXPECT_TRUE(o.GetComponent<eng::Text>()) << c.path << " is no text"; break;
        case Kind::Button: EXPECT_TRUE(o.GetComponent<eng::Button>()) << c.path << " is no button"; break;
        case Kind::Input: EXPECT_TRUE(o.GetComponent<eng::InputField>()) << c.path << " is no input field"; break;
        case Kind::Scroll: EXPECT_TRUE(o.GetComponent<eng::ScrollRect>()) << c.path << " is no scroll view"; break;
      }
    }
  }

  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS, 0.02f}};
};

TEST_F(NetTemplates, TheLobbyObjectCarriesTheWindowAndTheInfoBoxByTheirPaths) {
  eng::Object* lobby = Make("_PreNet/NetManager");
  ASSERT_TRUE(lobby);
  // The window and the box are inactive in the template, so this also relies on Find reaching
  // inactive children. A button and its label are listed separately, as finding the button says
  // nothing about the text under it.
  ExpectChildren(*lobby, {
                             {"LobbyUI", Kind::Node},
                             {"LobbyUI/RoomWnd/LobbyPlayerList", Kind::Node},
                             {"LobbyUI/LobbyWnd", Kind::Node},
                             {"LobbyUI/RoomWnd", Kind::Node},
                             {"LobbyUI/DownWnd", Kind::Node},
                             {"LobbyUI/DownWnd/BtnCancelLobby", Kind::Button},
                             {"LobbyUI/DownWnd/BtnCancelRoom", Kind::Button},
                             {"LobbyUI/DownWnd/BtnPlayGame", Kind::Button},
                             {"LobbyUI/DownWnd/BtnPlayGame/Text", Kind::Text},
                             {"LobbyUI/LobbyWnd/Room/BtnCreat", Kind::Button},
                             {"LobbyUI/LobbyWnd/Room/BtnCreat/Text", Kind::Text},
                             {"LobbyUI/LobbyWnd/Room/InputFieldCreate", Kind::Input},
                             {"LobbyUI/LobbyWnd/Room/InputFieldCreate/Text", Kind::Text},
                             {"LobbyUI/LobbyWnd/Room/InputFieldCreate/Placeholder", Kind::Text},
                             {"LobbyUI/RoomWnd/TxRoomName", Kind::Text},
                             {"LobbyUI/LobbyWnd/Room/RoomTitle/Scrollbar", Kind::Scroll},
                             {"LobbyUI/LobbyWnd/Room/RoomTitle/Scrollbar/Viewport/Mask/Content", Kind::Node},
                             {"LobbyUI/LobbyWnd/Room/BtnRec", Kind::Button},
                             {"LobbyUI/LobbyWnd/Room/RecReplaceImg", Kind::Image},
                             {"LobbyUI/LobbyWnd/textUp", Kind::Text},
                             {"LobbyUI/LobbyWnd/Room/TxCreate", Kind::Text},
                             {"LobbyUI/LobbyWnd/Room/TxRoomList", Kind::Text},
                             {"LobbyUI/LobbyWnd/Info/Tx1", Kind::Text},
                             {"LobbyUI/LobbyWnd/Info/Tx2", Kind::Text},
                             {"LobbyUI/LobbyWnd/Info/TxPS", Kind::Text},
                             {"LobbyUI/LobbyWnd/Room/GameMode/SurMode", Kind::Button},
                             {"LobbyUI/LobbyWnd/Room/GameMode/SurMode/Text", Kind::Text},
                             {"LobbyUI/LobbyWnd/Room/GameMode/SurMode/ImgChoice", Kind::Image},
                             {"LobbyUI/LobbyWnd/Room/GameMode/DefMode", Kind::Button},
                             {"LobbyUI/LobbyWnd/Room/GameMode/DefMode/Text", Kind::Text},
                             {"LobbyUI/LobbyWnd/Room/GameMode/DefMode/ImgChoice", Kind::Image},
                             {"InfoUI", Kind::Node},
                             {"InfoUI/ImgFg/textTip", Kind::Text},
                             {"InfoUI/ImgFg/BtnClose", Kind::Button},
                         });
  // Closed at start: the main city opens the window, a message the box.
  EXPECT_FALSE(lobby->transform().Find("LobbyUI")->object().activeSelf());
  EXPECT_FALSE(lobby->transform().Find("InfoUI")->object().activeSelf());
}

// The lobby object's components, as far as the game registers them: a
// manager or discovery registered but missing from the object means the
// content tool's list (tools/net_lobby_content.cpp) has not been turned on.
TEST_F(NetTemplates, TheLobbyObjectCarriesEveryLobbyComponentTheGameRegisters) {
  eng::Object* lobby = Make("_PreNet/NetManager");
  ASSERT_TRUE(lobby);
  auto& registry = engine.Module<eng::ComponentRegistry>();
  // Names come from the registry by way of the component objects, so they are the same names that
  // templates use. A component the registry cannot identify is passed over.
  std::vector<std::string> carried;
  for (const auto& component : lobby->components()) {
    if (const auto* info = registry.FindType(*component)) carried.push_back(info->name());
  }
  for (const char* type : {"NetState", "LobbyManager", "LobbyUI", "LobbyDiscover"}) {
    // A type not registered yet is skipped, so the test grows stricter by itself. Once
    // LobbyDiscover is registered, for example, an object without it fails here, even though the
    // name may still stand in kPending.
    if (!registry.Find(type)) continue;
    EXPECT_NE(std::find(carried.begin(), carried.end(), type), carried.end()) << "the lobby object lacks " << type;
  }
}

TEST_F(NetTemplates, TheRoomRowAndTheRoomCardCarryTheirChildren) {
  eng::Object* row = Make("_PreNet/Room");
  ASSERT_TRUE(row);
  ExpectChildren(*row, {{"Image/RoomName", Kind::Text}, {"BtnJoin", Kind::Button}, {"BtnJoin/Text", Kind::Text}});
  eng::Object* card = Make("_PreNet/LobbyPlayerUI");
  ASSERT_TRUE(card);
  // The four stats follow one pattern, a number under txHp, txSpd, txVit or txLuk and a bar under
  // the matching scale node, so a stat added to the card needs both entries here.
  ExpectChildren(*card, {
                            {"Fg/Head/head", Kind::Image},
                            {"Fg/Head/playerNum", Kind::Image},
                            {"Fg/Head/playerNum/num", Kind::Text},
                            {"Fg/Weapon/weapon1/Image", Kind::Image},
                            {"Fg/Weapon/weapon2/Image", Kind::Image},
                            {"Fg/Info/hp/txHp", Kind::Text},
                            {"Fg/Info/spd/txSpd", Kind::Text},
                            {"Fg/Info/vit/txVit", Kind::Text},
                            {"Fg/Info/luk/txLuk", Kind::Text},
                            {"Fg/Info/hp/scaleHp/Image", Kind::Image},
                            {"Fg/Info/spd/scaleSpd/Image", Kind::Image},
                            {"Fg/Info/vit/scaleVit/Image", Kind::Image},
                            {"Fg/Info/luk/scaleLuk/Image", Kind::Image},
                            {"Fg/BtnReady", Kind::Button},
                            {"Fg/BtnReady/Text", Kind::Text},
                            {"Fg/TxReady", Kind::Text},
                            {"Fg/TxNoReady", Kind::Text},
                        });
  // The stat bars fill from empty, the way the card tweens them.
  for (const char* bar : {"Fg/Info/hp/scaleHp/Image", "Fg/Info/luk/scaleLuk/Image"}) {
    const eng::Image* image = card->transform().Find(bar)->object().GetComponent<eng::Image>();
    // Type and amount are checked together, as a bar needs both to start out empty. Two of the
    // four bars, hp and luk, stand for the rest.
    EXPECT_EQ(image->type, eng::ImageType::Filled) << bar;
    EXPECT_EQ(image->fillAmount, 0) << bar;
  }
}

TEST_F(NetTemplates, TheStatusCardsAndMarkersCarryTheirChildren) {
  // Both status cards share this list, so a child added here is required of the local player's
  // card and of the others alike. The vitality bar is left out because only one of them has it.
  const std::vector<Child> card = {{"HeadBg/HeadImage", Kind::Image}, {"HeadBg/PlayerP", Kind::Image},
                                   {"HeadBg/PlayerP/Text", Kind::Text}, {"HPBg/HP", Kind::Image},
                                   {"HungerBg/Hunger", Kind::Image},    {"HungerBg/Warring", Kind::Image}};
  eng::Object* mine = Make("_PreNet/NetFightMainRoleUI");
  ASSERT_TRUE(mine);
  ExpectChildren(*mine, card);
  ExpectChildren(*mine, {{"VitBg/Vit", Kind::Image}});
  eng::Object* other = Make("_PreNet/NetFightOtherRoleUI");
  ASSERT_TRUE(other);
  ExpectChildren(*other, card);
  EXPECT_FALSE(other->transform().Find("VitBg")) << "only the local player's card has a vitality bar";
  // Both marker types are in kPending, so these templates may load without their own component.
  // The picture and number below them must be there all the same.
  for (const char* marker : {"_PreNet/RolePTip", "_PreNet/RoleTip"}) {
    eng::Object* tip = Make(marker);
    ASSERT_TRUE(tip);
    ExpectChildren(*tip, {{"NOTip", Kind::Image}, {"NOTip/Text", Kind::Text}});
    // The marker hides its shown part, never itself: it must go on placing itself.
    EXPECT_TRUE(tip->activeSelf()) << marker;
  }
}

TEST_F(NetTemplates, TheReviveZoneIsATriggerAndItsRingFillsFromEmpty) {
  eng::Object* zone = Make("_PreNet/NetTreatment");
  ASSERT_TRUE(zone);
  // Asking for the base Collider accepts a zone of any shape. What matters is the trigger flag: a
  // trigger reports who enters it without blocking their way.
  const eng::Collider* trigger = zone->GetComponent<eng::Collider>();
  ASSERT_TRUE(trigger);
  EXPECT_TRUE(trigger->isTrigger());
  ExpectChildren(*zone, {{"Effect", Kind::Node}, {"Effect2", Kind::Node}});
  eng::Object* ring = Make("Textures/UI/Prefabs/RoleReviveUI");
  ASSERT_TRUE(ring);
  ExpectChildren(*ring, {{"Text", Kind::Text}, {"Image/ImageAmo", Kind::Image}});
  // The path was checked just above through ExpectChildren; the ring is read again here for its
  // starting state, the same pair of conditions as the stat bars of the room card.
  const eng::Image* fill = ring->transform().Find("Image/ImageAmo")->object().GetComponent<eng::Image>();
  EXPECT_EQ(fill->type, eng::ImageType::Filled);
  EXPECT_EQ(fill->fillAmount, 0);
}

// The networked templates: what the networking layer spawns on every peer.
TEST_F(NetTemplates, TheNetworkedTemplatesCarryTheirIdentityTagAndBehaviours) {
  // One spawned template: where it lies, the tag its root must have and the behaviours it must
  // carry. The list is a minimum, so further components on the object are allowed.
  struct Networked {
    const char* path;
    const char* tag;
    std::vector<std::string> behaviours;
  };
  const Networked cases[] = {
      {"_PreNet/LobbyPlayer", "T_LobbyPlayer", {"LobbyPlayer"}},
      {"_PreNet/NetGamePlayer", "T_NetGamePlayer", {"NetGamePlayer", "SyncPosRot"}},
      {"_PreNet/SyncEnemyPR", "Untagged", {"SyncPosRot_Enemy"}},
  };
  auto& registry = engine.Module<eng::ComponentRegistry>();
  for (const Networked& c : cases) {
    eng::Object* o = Make(c.path);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->tag(), c.tag) << c.path;
    EXPECT_TRUE(o->GetComponent<eng::NetIdentity>()) << c.path;
    std::vector<std::string> types;
    for (const auto& component : o->components()) {
      if (const auto* info = registry.FindType(*component)) types.push_back(info->name());
    }
    // None of these behaviours is in kPending. One that is not registered therefore fails twice,
    // first as a load error in Make and then here, because it never became a component of the
    // copy.
    for (const std::string& type : c.behaviours) {
      EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << c.path << " lacks " << type;
    }
  }
}

// Both play scenes nest these: the fight-start watcher, and the host's
// enemy manager as a scene object every peer numbers alike.
TEST_F(NetTemplates, ThePlaySceneManagersCarryTheEnemyManagersIdentity) {
  eng::Object* managers = Make("_PreNet/NetFight");
  ASSERT_TRUE(managers);
  ExpectChildren(*managers, {{"NetFightingManager", Kind::Node}, {"NetEnemyManager", Kind::Node}});
  // The identity is required even while the NetEnemyManager component is still pending. It sits on
  // the child and not on the root, so the child is looked up again by its path.
  EXPECT_TRUE(managers->transform().Find("NetEnemyManager")->object().GetComponent<eng::NetIdentity>());
}

TEST_F(NetTemplates, EveryRoleRowHasAHeadPicture) {
  std::vector<RoleArgs> roles;
  std::string error;
  ASSERT_TRUE(table::ParseTable(apptest::ReadContentTable("Role"), "Configs/Role", roles, error)) << error;
  // An empty table would let the loop below pass without checking anything, so it counts as a
  // failure of its own.
  ASSERT_FALSE(roles.empty());
  auto& resources = engine.Module<eng::Resources>();
  for (const RoleArgs& role : roles) {
    // The picture's file name is the role's Name from the table, so renaming a role there means
    // renaming its picture too. A missing one is only noted, and a single run lists every role
    // without a picture.
    EXPECT_TRUE(resources.Locate("_PreNet/UI/head/" + role.Name, ".png")) << role.Name;
  }
}

}  // namespace
