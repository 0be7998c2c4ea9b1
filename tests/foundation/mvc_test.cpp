/*
 * Drives the process-wide MVC registry with small models, views and controllers. An event goes
 * first to the controller mapped to its name, then to the registered views whose attationEvent
 * lists it, in registration order. The test doubles write what they receive to one shared journal,
 * and the tests compare its text. Registering a view writes an entry too, so tests that look at
 * delivery alone clear the journal in between. The fixture resets the singletons, journal and
 * controller count around each test.
 */
#include "foundation/mvc.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "tests/support/fresh_singletons.h"

namespace {

using Journal = std::vector<std::string>;

// The registry is process-wide, so the journal the test doubles write to is too.
Journal& journal() {
  static Journal entries;
  return entries;
}

class UserModel : public ModelBase {
 public:
  // The gold value tells two models of the same name apart.
  explicit UserModel(int gold = 0) : gold(gold) {}
  std::string Name() const override { return "M_UserModel"; }
  int gold;
};

// Lets two models share a type but differ in name, which the lookup by type needs in order to show
// which one it picks.
class NamedModel : public ModelBase {
 public:
  explicit NamedModel(std::string name) : name_(std::move(name)) {}
  std::string Name() const override { return name_; }

 private:
  std::string name_;
};

class OtherModel : public ModelBase {
 public:
  std::string Name() const override { return "M_Other"; }
};

class ListeningView : public ViewBase {
 public:
  ListeningView(std::string name, std::vector<std::string> events)
      : name_(std::move(name)), events_(std::move(events)) {}
  std::string Name() const override { return name_; }
  // Appends the names as given, duplicates included, so a test can list one event twice.
  void RegisterEvent() override {
    journal().push_back(name_ + ".RegisterEvent");
    for (const auto& e : events_) attationEvent.push_back(e);
  }
  void HandleEvent(std::string_view eventName, const std::any& data) override {
    std::string entry = name_ + "." + std::string(eventName);
    // The pointer form of any_cast gives null for an empty or differently typed value, so such an
    // event is noted without parentheses instead of throwing.
    if (const int* value = std::any_cast<int>(&data)) entry += "(" + std::to_string(*value) + ")";
    journal().push_back(entry);
  }
  using ViewBase::SendEvent;

 private:
  std::string name_;
  std::vector<std::string> events_;
};

class CountingController : public ControllerBase {
 public:
  CountingController() { ++made; }
  void Execute(const std::any& data) override {
    // This form of any_cast throws when the data is not an int, so events mapped to this
    // controller must carry one.
    journal().push_back("controller(" + std::to_string(std::any_cast<int>(data)) + ")");
  }
  static inline int made = 0;
};

class OtherController : public ControllerBase {
 public:
  void Execute(const std::any&) override { journal().push_back("other controller"); }
};

// The using lines make the base's forwarding calls public, so a test can call them from outside
// the class.
class Root : public ApplictionBase<Root> {
 public:
  using ApplictionBase<Root>::RegisterController;
  using ApplictionBase<Root>::SendEvent;
};

// As a base class, FreshSingletons is constructed before the engine member and destroyed after it,
// so the engine and its views go first.
class MvcTest : public ::testing::Test, protected testsupport::FreshSingletons {
 protected:
  void SetUp() override {
    journal().clear();
    CountingController::made = 0;
  }

  // The returned reference holds until the view's object is destroyed; the engine keeps the
  // component, not the caller.
  ListeningView& AddView(std::string name, std::vector<std::string> events) {
    return engine.CreateObject(name).AddComponent<ListeningView>(name, std::move(events));
  }

  eng::Engine engine;
};

TEST_F(MvcTest, ASecondModelOfTheSameNameReplacesTheFirstInItsPlace) {
  MVC::RegisterModel(std::make_shared<UserModel>(1));
  MVC::RegisterModel(std::make_shared<OtherModel>());
  MVC::RegisterModel(std::make_shared<UserModel>(2));
  ASSERT_EQ(MVC::Models().size(), 2u);
  // The third registration takes over the first slot: two entries remain, M_UserModel still leads,
  // and its gold is now 2. Removing and appending would have put M_Other in front.
  EXPECT_EQ(MVC::Models().begin()->first, "M_UserModel");
  EXPECT_EQ(MVC::GetModel<UserModel>()->gold, 2);
}

TEST_F(MvcTest, RemovingAModelThatIsNotRegisteredChangesNothing) {
  MVC::RegisterModel(std::make_shared<UserModel>());
  MVC::RemoveModel("M_LevelModel");
  EXPECT_EQ(MVC::Models().size(), 1u);
  MVC::RemoveModel("M_UserModel");
  EXPECT_TRUE(MVC::Models().empty());
}

TEST_F(MvcTest, GetModelReturnsTheFirstRegisteredModelOfTheTypeOrEmpty) {
  EXPECT_EQ(MVC::GetModel<UserModel>(), nullptr);
  MVC::RegisterModel(std::make_shared<OtherModel>());
  // A model is registered by now, but of another type, so the lookup must still come back empty.
  EXPECT_EQ(MVC::GetModel<UserModel>(), nullptr);

  auto first = std::make_shared<NamedModel>("M_B");
  MVC::RegisterModel(first);
  MVC::RegisterModel(std::make_shared<NamedModel>("M_A"));
  EXPECT_EQ(MVC::GetModel<NamedModel>(), first) << "registration order, not name order";
  EXPECT_NE(MVC::GetModel<ModelBase>(), nullptr) << "found through a base class too";
}

TEST_F(MvcTest, AnEmptyModelOrControllerFactoryIsRefusedWithALoggedError) {
  eng::LogCapture log;
  MVC::RegisterModel(nullptr);
  MVC::RegisterController("E_Level", MVC::ControllerFactory{});
  EXPECT_TRUE(MVC::Models().empty());
  EXPECT_TRUE(MVC::CommandMap().empty());
  // One error for each refusal; nothing is stored that a later lookup or event could trip over.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 2u);
}

// Registration itself calls RegisterEvent, which fills attationEvent; that list decides which
// events the view hears.
TEST_F(MvcTest, RegisterViewCollectsItsEventsBeforeStoringIt) {
  ListeningView& view = AddView("UI_Level", {"E_ExitScene"});
  MVC::RegisterView(view);
  EXPECT_EQ(journal(), Journal{"UI_Level.RegisterEvent"});
  EXPECT_EQ(view.attationEvent, std::vector<std::string>{"E_ExitScene"});
  EXPECT_EQ(MVC::GetView<ListeningView>().get(), &view);
}

TEST_F(MvcTest, OnlyViewsThatListTheEventHearItOnceEachInRegistrationOrder) {
  // UI_B lists the event twice but must hear it once. It is also registered before UI_A, so
  // sorting by name would show as a swapped journal.
  MVC::RegisterView(AddView("UI_B", {"E_Level", "E_Level"}));
  MVC::RegisterView(AddView("UI_Deaf", {"E_MainCity"}));
  MVC::RegisterView(AddView("UI_A", {"E_Level"}));
  journal().clear();
  MVC::SendEvent("E_Level", 7);
  EXPECT_EQ(journal(), (Journal{"UI_B.E_Level(7)", "UI_A.E_Level(7)"}));
}

TEST_F(MvcTest, TheMappedControllerRunsFreshBeforeTheViews) {
  MVC::RegisterView(AddView("UI_Level", {"E_Loading"}));
  // Mapped after the view was registered and still expected to run first: the order comes from the
  // role, not from the time of registration.
  MVC::RegisterController<CountingController>("E_Loading");
  journal().clear();
  MVC::SendEvent("E_Loading", 3);
  MVC::SendEvent("E_Loading", 4);
  EXPECT_EQ(journal(), (Journal{"controller(3)", "UI_Level.E_Loading(3)", "controller(4)", "UI_Level.E_Loading(4)"}));
  EXPECT_EQ(CountingController::made, 2) << "one controller per event; none is kept";
}

TEST_F(MvcTest, RegisteringAControllerAgainReplacesTheMapping) {
  MVC::RegisterController<CountingController>("E_Level");
  MVC::RegisterController<OtherController>("E_Level");
  MVC::SendEvent("E_Level", 1);
  EXPECT_EQ(journal(), Journal{"other controller"});
  // Mapping a controller does not construct it, so the replaced one leaves no trace in the count.
  EXPECT_EQ(CountingController::made, 0);
}

TEST_F(MvcTest, AnEventNobodyHandlesDoesNothing) {
  MVC::RegisterView(AddView("UI_Level", {"E_ExitScene"}));
  journal().clear();
  // An event without a taker is normal, so not even a log entry is allowed.
  eng::LogCapture log;
  MVC::SendEvent("E_EnterScene", 1);
  EXPECT_TRUE(journal().empty());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(MvcTest, ADestroyedViewIsNeverCalledNorFound) {
  ListeningView& doomed = AddView("UI_Logo", {"E_Level"});
  MVC::RegisterView(doomed);
  MVC::RegisterView(AddView("UI_Level", {"E_Level"}));
  // Destroys the view behind the registry's back. Delivery has to skip the dead entry and go on to
  // the next view, and GetView has to pass over it as well.
  engine.DestroyImmediate(doomed.object());
  journal().clear();
  MVC::SendEvent("E_Level", 1);
  EXPECT_EQ(journal(), Journal{"UI_Level.E_Level(1)"});
  EXPECT_EQ(MVC::Views().size(), 2u) << "there is no view removal: the entry stays, empty";
  ASSERT_TRUE(MVC::GetView<ListeningView>());
  EXPECT_EQ(MVC::GetView<ListeningView>()->Name(), "UI_Level");
}

// The view list grows while SendEvent is walking it. UI_Late lists the very event being delivered,
// yet the journal must show its registration and no delivery. One send is enough, since each
// further one would add another late view.
TEST_F(MvcTest, AViewRegisteredWhileAnEventIsDeliveredHearsOnlyLaterEvents) {
  class Spawner : public ViewBase {
   public:
    std::string Name() const override { return "UI_Spawner"; }
    void RegisterEvent() override { attationEvent.push_back("E_Level"); }
    void HandleEvent(std::string_view, const std::any&) override {
      journal().push_back("spawner");
      auto& late = object().AddComponent<ListeningView>("UI_Late", std::vector<std::string>{"E_Level"});
      MVC::RegisterView(late);
    }
  };
  MVC::RegisterView(engine.CreateObject("spawner").AddComponent<Spawner>());
  journal().clear();
  MVC::SendEvent("E_Level", 1);
  EXPECT_EQ(journal(), (Journal{"spawner", "UI_Late.RegisterEvent"}));
}

TEST_F(MvcTest, ResinitForgetsModelsViewsAndControllers) {
  MVC::RegisterModel(std::make_shared<UserModel>());
  MVC::RegisterView(AddView("UI_Level", {"E_Level"}));
  MVC::RegisterController<CountingController>("E_Level");
  MVC::Resinit();
  // Cleared after Resinit, so an entry from here on could come only from a view or controller that
  // was not forgotten.
  journal().clear();
  MVC::SendEvent("E_Level", 1);
  EXPECT_TRUE(MVC::Models().empty());
  EXPECT_TRUE(MVC::Views().empty());
  EXPECT_TRUE(MVC::CommandMap().empty());
  EXPECT_TRUE(journal().empty());
}

TEST_F(MvcTest, TheBasesForwardToTheRegistry) {
  Root& root = engine.CreateObject("Game").AddComponent<Root>();
  EXPECT_EQ(Root::instance().get(), &root) << "the application base is a scene singleton";
  root.RegisterController<CountingController>("E_MainCity");
  ListeningView& view = AddView("UI_MainCity", {"E_MainCity"});
  MVC::RegisterView(view);
  journal().clear();
  root.SendEvent("E_MainCity", 5);
  // The sender is not left out: a view that lists the event hears its own send.
  view.SendEvent("E_MainCity", 6);
  EXPECT_EQ(journal(), (Journal{"controller(5)", "UI_MainCity.E_MainCity(5)", "controller(6)",
                                "UI_MainCity.E_MainCity(6)"}));
}

}  // namespace
