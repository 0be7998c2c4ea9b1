/*
 * Exercises loading JSON object templates and copying them into live objects. A test usually
 * writes a template with Make or assets.Write, gets a template handle back, calls eng::Instantiate
 * and compares the copy's tree, fields, references and bindings with the JSON. Errors are observed
 * through a LogCapture, and wake order through the journal that the Noted components write to.
 * Both depend on timing: a capture has to exist before the call whose messages it should hold, and
 * the journal is cleared between phases so that it shows one phase only.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/object_template.h"
#include "engine/resources/operation_binding.h"
#include "engine/resources/resources.h"
#include "tests/engine/template_fixture.h"

using eng::LogCapture;
using eng::LogLevel;
using eng::Object;
using eng::Vector3;
using namespace templatetest;

namespace {

// Compares axis by axis with a tolerance, because poses that pass through rotations and parents do
// not come back bit for bit. It uses EXPECT, so one call can report several axes and the test
// carries on.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

using Templates = TemplateTest;

// Covers both spellings of the values that have two: the root names its layer and gives one number
// for scale, while Lid gives a layer index and a scale per axis.
TEST_F(Templates, CopyBuildsTheTreeWithNamesTagsLayersActiveFlagsAndPoses) {
  auto tmpl = Make("Level/Props/Crate", R"({
    "name": "Crate", "tag": "T_Enemy", "layer": "Enemy",
    "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
    "children": [
      {"name": "Lid", "layer": 3, "transform": {"position": [0, 1, 0], "scale": [1, 2, 3]},
       "children": [{"name": "Handle"}]},
      {"name": "Label", "tag": "Player", "active": false}
    ]})");
  ASSERT_TRUE(tmpl);
  EXPECT_EQ(tmpl->name(), "Crate");
  EXPECT_EQ(tmpl->path(), "Level/Props/Crate");
  // Descendants at any depth count: Crate, Lid, Handle and Label make 4.
  EXPECT_EQ(tmpl->objectCount(), 4u);

  Object& copy = eng::Instantiate(*tmpl);
  // Copying adds "(Clone)" to name() only; baseName() still gives the authored name.
  EXPECT_EQ(copy.name(), "Crate(Clone)");
  EXPECT_EQ(copy.baseName(), "Crate");
  EXPECT_EQ(copy.tag(), "T_Enemy");
  EXPECT_EQ(copy.layer(), 8);
  ExpectNear(copy.transform().localPosition(), {1, 2, 3});
  ExpectNear(copy.transform().localEulerAngles(), {0, 90, 0});
  // The single number 2 is spread over all three axes.
  ExpectNear(copy.transform().localScale(), {2, 2, 2});

  ASSERT_EQ(copy.transform().childCount(), 2);
  Object& lid = copy.transform().GetChild(0).object();
  EXPECT_EQ(lid.name(), "Lid");
  EXPECT_EQ(lid.layer(), 3);
  ExpectNear(lid.transform().localScale(), {1, 2, 3});
  EXPECT_NE(copy.transform().Find("Lid/Handle"), nullptr);
  Object& label = copy.transform().GetChild(1).object();
  EXPECT_EQ(label.tag(), "Player");
  EXPECT_FALSE(label.activeSelf());
  // An inactive child has no effect upwards: Label is off, yet the root stays active in the
  // hierarchy.
  EXPECT_TRUE(copy.activeInHierarchy());
}

TEST_F(Templates, FieldsOfEverySupportedKindAreSet) {
  // The file must exist before the template is used, since an asset reference to a missing file is
  // logged as an error. The field below names it without its extension and with backslashes, which
  // checks the normalising as well.
  assets.Write("Textures/UI/Icon.png", "png");
  auto tmpl = Make("Weapon/Gun", R"({
    "name": "Gun",
    "components": [
      {"type": "Probe", "fields": {
        "number": 7, "ratio": 0.5, "on": true, "text": "hello", "icon": {"asset": "Textures\\UI\\Icon"},
        "size": [3, 4], "offset": [1, 2, 3], "tint": [1, 0.5, 0], "turn": [0, 90, 0], "kind": 2, "small": 200,
        "target": {"ref": "Muzzle/Flash"}, "muzzle": {"ref": "Muzzle"}, "counter": {"ref": ""},
        "waves": [1, 2, 3], "effects": [{"ref": "Muzzle"}, null, {"ref": "Muzzle/Flash"}],
        "home": {"name": "base", "position": [5, 0, 5], "anchor": {"ref": "Muzzle"}},
        "points": [{"name": "a"}, {"name": "b", "position": [1, 1, 1]}]
      }},
      {"type": "Counter", "fields": {"count": 3}}
    ],
    "children": [{"name": "Muzzle", "children": [{"name": "Flash"}]}]})");
  ASSERT_TRUE(tmpl);
  Object& gun = eng::Instantiate(*tmpl);
  Probe* p = gun.GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  Object& muzzle = gun.transform().Find("Muzzle")->object();
  Object& flash = gun.transform().Find("Muzzle/Flash")->object();

  EXPECT_EQ(p->number, 7);
  EXPECT_FLOAT_EQ(p->ratio, 0.5f);
  EXPECT_TRUE(p->on);
  EXPECT_EQ(p->text, "hello");
  EXPECT_EQ(p->icon, "Textures/UI/Icon") << "asset paths arrive normalised";
  EXPECT_EQ(p->size, eng::Vector2(3, 4));
  EXPECT_EQ(p->offset, Vector3(1, 2, 3));
  EXPECT_EQ(p->tint, (eng::Color{1, 0.5f, 0, 1})) << "alpha defaults to 1";
  // The rotation is authored as angles in degrees but held as a rotation, so it is turned back
  // into angles and compared with a tolerance.
  ExpectNear(eng::EulerAngles(p->turn), {0, 90, 0});
  // Enum fields are authored by number; 2 arrives as Kind::Boss.
  EXPECT_EQ(p->kind, Kind::Boss);
  // 200 still fits this field; the bad-input test gives it 300 to land out of range.
  EXPECT_EQ(p->small, 200);
  // The field's type decides what a reference yields: the object itself for target, its Transform
  // for muzzle, and the component of the wanted type for counter.
  EXPECT_EQ(p->target.get(), &flash);
  EXPECT_EQ(p->muzzle.get(), &muzzle.transform());
  // Counter stands after Probe in the component list, so a reference has to resolve to a component
  // that is declared later than the one holding it.
  EXPECT_EQ(p->counter.get(), gun.GetComponent<Counter>());
  EXPECT_EQ(p->counter->count, 3);
  EXPECT_EQ(p->waves, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(p->effects.size(), 3u);
  EXPECT_EQ(p->effects[0].get(), &muzzle);
  // A null element keeps its slot as an empty reference, so Flash stays at index 2 and the size is
  // 3.
  EXPECT_FALSE(p->effects[1]);
  EXPECT_EQ(p->effects[2].get(), &flash);
  EXPECT_EQ(p->home.name, "base");
  EXPECT_EQ(p->home.position, Vector3(5, 0, 5));
  // References also resolve inside a nested struct, here the anchor of home.
  EXPECT_EQ(p->home.anchor.get(), &muzzle.transform());
  ASSERT_EQ(p->points.size(), 2u);
  EXPECT_EQ(p->points[0].name, "a");
  EXPECT_EQ(p->points[1].position, Vector3(1, 1, 1));
}

// Two copies of one template must each point into their own tree. If references were resolved once
// and shared, both Probes would end up at the same Smoke.
TEST_F(Templates, ReferencesNameTheObjectsOfTheirOwnCopy) {
  auto tmpl = Make("Effect/Blast", R"({
    "components": [{"type": "Probe", "fields": {"target": {"ref": "Smoke"}, "counter": {"ref": "Smoke"}}}],
    "children": [{"name": "Smoke", "components": [{"type": "Counter"}]}]})");
  ASSERT_TRUE(tmpl);
  Object& first = eng::Instantiate(*tmpl);
  Object& second = eng::Instantiate(*tmpl);
  Probe* a = first.GetComponent<Probe>();
  Probe* b = second.GetComponent<Probe>();
  EXPECT_EQ(a->target.get(), &first.transform().GetChild(0).object());
  EXPECT_EQ(b->target.get(), &second.transform().GetChild(0).object());
  EXPECT_EQ(b->counter.get(), second.transform().GetChild(0).object().GetComponent<Counter>());

  // The handle is copied out first because the Probe behind a goes away with its object and must
  // not be read afterwards. The copied handle then tests false instead of dangling.
  eng::Ref<Object> firstTarget = a->target;
  engine.DestroyImmediate(first);
  EXPECT_FALSE(firstTarget);
  EXPECT_TRUE(b->target) << "the other copy's references are untouched";
}

// The five bindings take an int, nothing, a float, a bool and a string in turn. Fail sits second
// so that the three after it show whether InvokeAll carries on past a failure.
TEST_F(Templates, BindingsCallTheirOperationsWithTheAuthoredArguments) {
  auto tmpl = Make("UI/Panel", R"({
    "components": [{"type": "Probe", "bindings": {"onClick": [
      {"target": "Body", "component": "Counter", "op": "Add", "arg": 5},
      {"target": "Body", "component": "Counter", "op": "Fail"},
      {"target": "Body", "component": "Counter", "op": "Scale", "arg": 0.5},
      {"target": "Body", "component": "Counter", "op": "SetFlag", "arg": true},
      {"target": "Body", "component": "Counter", "op": "Rename", "arg": "fired"}
    ]}}],
    "children": [{"name": "Body", "components": [{"type": "Counter"}]}]})");
  ASSERT_TRUE(tmpl);
  Object& panel = eng::Instantiate(*tmpl);
  Probe* probe = panel.GetComponent<Probe>();
  Counter* counter = panel.transform().GetChild(0).object().GetComponent<Counter>();
  ASSERT_EQ(probe->onClick.size(), 5u);
  EXPECT_EQ(probe->onClick[0].operation(), "Add");
  // The binding's target is the component that carries the operation, not the object named in the
  // JSON.
  EXPECT_EQ(probe->onClick[0].target(), counter);

  LogCapture log;
  eng::InvokeAll(probe->onClick);
  EXPECT_EQ(counter->count, 5);
  EXPECT_FLOAT_EQ(counter->scale, 0.5f) << "a failing binding does not stop the ones after it";
  EXPECT_TRUE(counter->flag);
  EXPECT_EQ(counter->label, "fired");
  EXPECT_TRUE(log.Contains("the operation failed on purpose", LogLevel::Exception));
  // The log names the failing operation as component and operation, next to the text of the error
  // itself.
  EXPECT_TRUE(log.Contains("Counter.Fail", LogLevel::Exception));

  // Invoke reports whether the call worked. This second Add of 5 takes the count from 5 to 10,
  // while the failing binding returns false.
  EXPECT_TRUE(probe->onClick[0].Invoke());
  EXPECT_EQ(counter->count, 10);
  EXPECT_FALSE(probe->onClick[1].Invoke());

  // Destroying Body takes its Counter along, so the raw counter pointer must not be used past this
  // line. The binding notices that its target is gone and returns false.
  engine.DestroyImmediate(panel.transform().GetChild(0).object());
  EXPECT_FALSE(probe->onClick[0].Invoke()) << "a destroyed target is skipped";
}

// Uses the registry directly, without a template: a component is added by its type name, then one
// of its operations is looked up by name. Unknown names give null in both lookups.
TEST_F(Templates, OperationsCanBeFoundByNameForAnimationEvents) {
  Object& o = engine.CreateObject("o");
  auto& registry = engine.Module<eng::ComponentRegistry>();
  eng::Component* c = registry.AddComponent(o, "Counter");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->typeName(), "Counter");
  auto add = registry.FindOperation(*c, "Add");
  ASSERT_TRUE(add);
  EXPECT_EQ(add->arg, eng::OperationArgKind::Int);
  // The operation is not tied to one component, so the component is passed again with the call.
  // Naming the int alternative outright leaves no doubt about which kind of argument is held.
  EXPECT_TRUE(add->Invoke(*c, eng::OperationArg(std::in_place_type<int>, 4)));
  EXPECT_EQ(static_cast<Counter*>(c)->count, 4);
  EXPECT_EQ(registry.FindOperation(*c, "Jump"), nullptr);

  LogCapture log;
  EXPECT_EQ(registry.AddComponent(o, "Nope"), nullptr);
  EXPECT_TRUE(log.Contains("no component type \"Nope\"", LogLevel::Error));
}

// The labels are authored fields, so a journal entry such as "a.Awake" can only appear if the
// field was set before Awake ran.
TEST_F(Templates, WakeCallsRunBeforeInstantiateReturnsInTemplateOrderWithFieldsAlreadySet) {
  auto tmpl = Make("Order", R"({
    "components": [{"type": "Noted", "fields": {"label": "root"}}],
    "children": [
      {"name": "A", "components": [{"type": "Noted", "fields": {"label": "a"}}],
       "children": [{"name": "A1", "components": [{"type": "Noted", "fields": {"label": "a1"}}]}]},
      {"name": "B", "components": [
        {"type": "Noted", "fields": {"label": "b"}},
        {"type": "Noted", "enabled": false, "fields": {"label": "b-off"}}]}
    ]})");
  ASSERT_TRUE(tmpl);
  eng::Instantiate(*tmpl);
  // Each component gets Awake and then OnEnable before the next one wakes, parents before children
  // and siblings in authored order: root, A, A1, B. The disabled b-off gets Awake but no OnEnable.
  EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable",
                              "b.Awake", "b.OnEnable", "b-off.Awake"}));
  // Start waits for the next frame. Clearing the journal first leaves only what RunFrame adds.
  journal.clear();
  engine.RunFrame(0.02f);
  EXPECT_EQ(journal, (Journal{"root.Start", "a.Start", "a1.Start", "b.Start"})) << "a disabled component does not start";
}

// Inner is active itself but sits below an inactive parent, so it has to wait for that parent and
// wake together with it.
TEST_F(Templates, InactiveObjectsWakeAtTheirFirstActivation) {
  auto tmpl = Make("Hidden", R"({
    "components": [{"type": "Noted", "fields": {"label": "root"}}],
    "children": [{"name": "Hidden", "active": false,
                  "components": [{"type": "Noted", "fields": {"label": "hidden"}}],
                  "children": [{"name": "Inner", "components": [{"type": "Noted", "fields": {"label": "inner"}}]}]}]})");
  ASSERT_TRUE(tmpl);
  Object& copy = eng::Instantiate(*tmpl);
  EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable"}));
  // Lets the root's Start happen now and clears it away, so that the check after SetActive sees
  // the calls of the hidden branch alone.
  engine.RunFrame(0.02f);
  journal.clear();

  copy.transform().GetChild(0).object().SetActive(true);
  // The calls are made within SetActive itself, with no frame in between, and in the same
  // parent-first order as when copying.
  EXPECT_EQ(journal, (Journal{"hidden.Awake", "hidden.OnEnable", "inner.Awake", "inner.OnEnable"}));
}

// The inactive flag on the template's root carries over to the copy, so a caller can still set the
// copy up before SetActive runs Awake and OnEnable.
TEST_F(Templates, CopyOfAnInactiveTemplateWakesNothingUntilActivated) {
  auto tmpl = Make("Pool/Gold", R"({"active": false, "components": [{"type": "Noted", "fields": {"label": "gold"}}]})");
  ASSERT_TRUE(tmpl);
  EXPECT_FALSE(tmpl->rootActive());
  Object& copy = eng::Instantiate(*tmpl);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_TRUE(journal.empty());
  copy.SetActive(true);
  EXPECT_EQ(journal, (Journal{"gold.Awake", "gold.OnEnable"}));
}

TEST_F(Templates, NestedTemplateIsCopiedInWithItsOverridesAndItsOwnReferences) {
  // The inner template has to be written before Make loads Weapon/Gun, because that load pulls it
  // in.
  assets.Write("Effect/Muzzle.prefab", R"({
    "components": [{"type": "Probe", "fields": {"target": {"ref": "Spark"}}}],
    "children": [{"name": "Spark"}]})");
  // The first instance overrides name and position, the second only the active flag. The outer
  // reference goes through "Tip", so paths are matched against the overridden name.
  auto gun = Make("Weapon/Gun", R"({
    "components": [{"type": "Probe", "fields": {"target": {"ref": "Barrel/Tip/Spark"}}}],
    "children": [{"name": "Barrel", "children": [
      {"template": "Effect\\Muzzle", "name": "Tip", "transform": {"position": [0, 0, 2]}},
      {"template": "Effect/Muzzle", "active": false}
    ]}]})");
  ASSERT_TRUE(gun);
  Object& copy = eng::Instantiate(*gun);
  eng::Transform* tip = copy.transform().Find("Barrel/Tip");
  ASSERT_NE(tip, nullptr);
  ExpectNear(tip->localPosition(), {0, 0, 2});
  eng::Transform* spark = tip->Find("Spark");
  ASSERT_NE(spark, nullptr);
  // Inside the instance, "Spark" is looked up from the instance's own root, while the outer Probe
  // takes the full path from the gun. Both must arrive at the same object.
  EXPECT_EQ(tip->object().GetComponent<Probe>()->target.get(), &spark->object());
  EXPECT_EQ(copy.GetComponent<Probe>()->target.get(), &spark->object());

  eng::Transform* plain = copy.transform().Find("Barrel/Muzzle");
  ASSERT_NE(plain, nullptr) << "an instance keeps its template's name, without \"(Clone)\"";
  EXPECT_FALSE(plain->object().activeSelf());
  // The second instance must point to its own Spark and not to that of Tip.
  EXPECT_EQ(plain->object().GetComponent<Probe>()->target.get(), &plain->Find("Spark")->object());
}

TEST_F(Templates, InstantiateWithAPoseSetsTheWorldPoseUnderTheParent) {
  auto tmpl = Make("Prop", R"({"transform": {"position": [1, 2, 3]}})");
  Object& holder = engine.CreateObject("Holder");
  holder.transform().SetPosition({10, 0, 0});

  // An explicit pose is meant in world space and replaces the template's position. The holder's
  // offset of 10 along x must therefore not be added to it.
  Object& placed = eng::Instantiate(*tmpl, {5, 5, 5}, eng::Euler(0, 45, 0), &holder.transform());
  EXPECT_EQ(placed.transform().parent(), &holder.transform());
  ExpectNear(placed.transform().position(), {5, 5, 5});
  ExpectNear(placed.transform().eulerAngles(), {0, 45, 0});

  // With a parent alone, the template's pose is taken as local: 10 from the holder plus 1 from the
  // template gives a world x of 11.
  Object& local = eng::Instantiate(*tmpl, &holder.transform());
  ExpectNear(local.transform().localPosition(), {1, 2, 3});
  ExpectNear(local.transform().position(), {11, 2, 3});
}

TEST_F(Templates, TemplateIsReadOnceAndCachedByNormalisedPath) {
  auto first = Make("Effect/Spark", R"({"components": [{"type": "Counter", "fields": {"count": 2}}]})");
  ASSERT_TRUE(first);
  // With the file gone, the next Load can only be answered from the cache. The backslashes must
  // normalise to the same key for the same template to come back.
  std::filesystem::remove(assets.root() / "Effect/Spark.prefab");
  EXPECT_EQ(Load("Effect\\Spark"), first);
  // Repeated copies each start from the authored count of 2.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(eng::Instantiate(*first).GetComponent<Counter>()->count, 2);
}

// Each case puts one fault into an otherwise good template. The fault must be logged, the template
// must still load, and the sound Counter beside it must keep its authored count.
TEST_F(Templates, BadInputIsLoggedWithItsPlaceAndTheRestOfTheTemplateLoads) {
  // The strings are pasted into the JSON as they stand: nodeKeys has to end with a comma and child
  // has to begin with one, while the loop supplies the comma before component.
  struct Case {
    const char* nodeKeys;   // extra keys of the root object
    const char* component;  // a second component of the root
    const char* child;      // extra keys of the child "Child"
    std::vector<std::string> logged;  // pieces of one logged line
  };
  // The root has no name key, so messages call it after the last part of its path, such as "Case0"
  // for "Bad/Case0". Component numbers in messages count from zero: the good Counter is 0 and the
  // faulty entry is 1.
  const Case cases[] = {
      {"", R"({"type": "Nope"})", "", {"object \"Case", "unknown component type \"Nope\""}},
      {"", R"({"type": "Probe", "fields": {"nubmer": 1}})", "", {"component \"Probe\", field \"nubmer\"", "unknown field"}},
      {"", R"({"type": "Probe", "fields": {"number": "seven"}})", "", {"field \"number\"", "expects a whole number, got a string"}},
      {"", R"({"type": "Probe", "fields": {"number": 2.5}})", "", {"field \"number\"", "expects a whole number"}},
      {"", R"({"type": "Probe", "fields": {"small": 300}})", "", {"field \"small\"", "out of range"}},
      {"", R"({"type": "Probe", "fields": {"on": 1}})", "", {"field \"on\"", "expects true or false"}},
      {"", R"({"type": "Probe", "fields": {"ratio": 1e300}})", "", {"field \"ratio\"", "in the range of a float"}},
      {"", R"({"type": "Probe", "fields": {"offset": [1, 2]}})", "", {"field \"offset\"", "expects an array of 3 numbers"}},
      {"", R"({"type": "Probe", "fields": {"tint": "red"}})", "", {"field \"tint\"", "array of 3 or 4 numbers"}},
      {"", R"({"type": "Probe", "fields": {"target": {"ref": "Nowhere"}}})", "", {"field \"target\"", "reference \"Nowhere\" names no object"}},
      {"", R"({"type": "Probe", "fields": {"target": 5}})", "", {"field \"target\"", "expects {\"ref\": \"path\"} or null"}},
      {"", R"({"type": "Probe", "fields": {"icon": {"asset": "../x"}}})", "", {"field \"icon\"", "asset path \"../x\" is refused"}},
      {"", R"({"type": "Probe", "fields": {"icon": {"asset": "Textures/None"}}})", "", {"field \"icon\"", "asset \"Textures/None\" does not exist"}},
      {"", R"({"type": "Probe", "fields": {"home": {"nmae": "x"}}})", "", {"field \"home.nmae\"", "SpawnPoint has no such field"}},
      {"", R"({"type": "Probe", "fields": {"waves": [1, "two", 3]}})", "", {"field \"waves[1]\"", "expects a whole number"}},
      {"", R"({"type": "Probe", "fields": {"loose": {"value": 1}}})", "", {"field \"loose\"", "not registered"}},
      {"", R"({"type": "Probe", "enabled": "no"})", "", {"component \"Probe\"", "\"enabled\" must be true or false"}},
      {"", R"({"type": "Probe", "bindings": {"onHover": []}})", "", {"field \"bindings.onHover\"", "Probe has no such event"}},
      {"", R"({"type": "Probe", "bindings": {"onClick": [{"component": "Counter", "op": "Jump"}]}})", "", {"bindings.onClick[0]", "Counter has no operation \"Jump\""}},
      {"", R"({"type": "Probe", "bindings": {"onClick": [{"component": "Counter", "op": "Add", "arg": "five"}]}})", "", {"bindings.onClick[0]", "Counter.Add takes an int, the binding gives a string"}},
      {"", R"({"type": "Probe", "bindings": {"onClick": [{"component": "Counter", "op": "Add"}]}})", "", {"bindings.onClick[0]", "the binding gives none"}},
      {"", R"({"type": "Probe", "bindings": {"onClick": [{"target": "Ghost", "component": "Counter", "op": "Reset"}]}})", "", {"bindings.onClick[0]", "reference \"Ghost\" names no object"}},
      {"", R"({"type": "Probe", "bindings": {"onClick": [{"component": "Nope", "op": "Reset"}]}})", "", {"bindings.onClick[0]", "unknown component type \"Nope\""}},
      {"", R"(5)", "", {"object \"Case", "component 1 must be an object"}},
      {"", R"({"fields": {}})", "", {"object \"Case", "component 1 has no \"type\" string"}},
      {"", R"({"type": "Exploding"})", "", {"component \"Exploding\" could not be made"}},
      {R"("tag": "Ghosts",)", "", "", {"object \"Case", "tag \"Ghosts\" is not defined"}},
      {R"("layer": "Nowhere",)", "", "", {"object \"Case", "layer \"Nowhere\" is not defined"}},
      {R"("layer": 40,)", "", "", {"object \"Case", "a number from 0 to 31"}},
      {R"("active": "yes",)", "", "", {"object \"Case", "\"active\" must be true or false"}},
      {R"("transform": {"position": [1, 2]},)", "", "", {"object \"Case", "\"position\" must be an array of 3 numbers"}},
      {R"("nmae": "x",)", "", "", {"object \"Case", "unknown key \"nmae\""}},
      {"", "", R"(, "children": 5)", {"object \"Case", "/Child\"", "\"children\" must be an array"}},
      {"", "", R"(, "template": "Nope/Missing")", {"Nope/Missing\" could not be loaded"}},
      // Known only while a copy is built.
      {"", R"({"type": "Probe", "fields": {"counter": {"ref": "Child"}}})", "", {"field \"counter\"", "\"Child\" has no Counter"}},
      {"", R"({"type": "Probe", "bindings": {"onClick": [{"target": "Child", "component": "Counter", "op": "Reset"}]}})", "", {"bindings.onClick[0]", "the target has no Counter"}},
  };
  int index = 0;
  for (const Case& c : cases) {
    std::string path = "Bad/Case" + std::to_string(index++);
    // The comma is added only if there is a second component. A trailing comma after the Counter
    // would damage the JSON and hide the fault that the case is about.
    std::string extra = *c.component ? std::string(",") + c.component : std::string();
    std::string json = std::string("{") + c.nodeKeys + R"( "components": [{"type": "Counter", "fields": {"count": 7}})" +
                       extra + R"(], "children": [{"name": "Child")" + c.child + "}]}";
    // One capture spans both Make and Instantiate, since some faults show up only while copying.
    // It is new for each case, so messages from an earlier case cannot satisfy a later one.
    LogCapture log;
    auto tmpl = Make(path, json);
    ASSERT_TRUE(tmpl) << json;
    Object& copy = eng::Instantiate(*tmpl);
    std::vector<std::string> pieces = c.logged;
    // The line must also name the template's path, so that a reader of the log can find the file.
    pieces.push_back("Template \"" + path + "\"");
    bool found = false;
    for (const auto& entry : log.Entries()) {
      // All pieces have to sit in one entry of level Error or Exception: the flag starts as the
      // level check and stays true only while each piece is found. Separate searches could be met
      // by different lines.
      bool all = entry.level == LogLevel::Error || entry.level == LogLevel::Exception;
      for (const auto& piece : pieces) all = all && entry.message.find(piece) != std::string::npos;
      found = found || all;
    }
    EXPECT_TRUE(found) << json;
    ASSERT_NE(copy.GetComponent<Counter>(), nullptr) << json;
    EXPECT_EQ(copy.GetComponent<Counter>()->count, 7) << json;
  }
}

// Here the fault leaves no usable root, so Load returns null. A missing template in a child costs
// less: in the cases above, the rest still loads.
TEST_F(Templates, TemplateThatCannotBeReadYieldsNothingAndIsLogged) {
  struct Case {
    const char* file;  // nullptr: no file at all
    const char* logged;
  };
  // The last case expects its own index in the message, "Broken/Case3", so inserting a case before
  // it means changing that text too.
  const Case cases[] = {
      {R"({"name": )", "damaged JSON"},
      {R"([1, 2])", "must hold one object node"},
      {R"({"template": "Nope/Missing"})", "could not be loaded"},
      {nullptr, "no template at \"Broken/Case3\""},
  };
  int index = 0;
  for (const Case& c : cases) {
    std::string path = "Broken/Case" + std::to_string(index++);
    // The file is written by hand instead of through Make, so that the last case can go without
    // one.
    if (c.file) assets.Write(path + ".prefab", c.file);
    LogCapture log;
    EXPECT_EQ(Load(path), nullptr) << path;
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error)) << path;
  }
}

TEST_F(Templates, TemplateThatNestsItselfLoadsWithoutTheLoop) {
  // The capture starts before Make because the loop is reported during loading.
  LogCapture log;
  auto tmpl = Make("Loop", R"({"components": [{"type": "Counter"}], "children": [{"template": "Loop"}, {"name": "Kept"}]})");
  ASSERT_TRUE(tmpl);
  EXPECT_TRUE(log.Contains("\"Loop\" contains an instance of itself", LogLevel::Error));
  Object& copy = eng::Instantiate(*tmpl);
  // Only the instance of itself is dropped; its sibling Kept survives and moves up to index 0.
  ASSERT_EQ(copy.transform().childCount(), 1);
  EXPECT_EQ(copy.transform().GetChild(0).object().name(), "Kept");
}

// Neither template has a Counter, which is noticed only while copying. Without a once-only rule, a
// template that is copied often would flood the log.
TEST_F(Templates, MissingComponentOfAReferenceOrBindingIsLoggedOncePerTemplateNotPerCopy) {
  struct Case {
    const char* component;
    const char* logged;
  };
  const Case cases[] = {
      {R"({"type": "Probe", "fields": {"counter": {"ref": ""}}})", "has no Counter"},
      {R"({"type": "Probe", "bindings": {"onClick": [{"component": "Counter", "op": "Reset"}]}})",
       "the target has no Counter"},
  };
  int index = 0;
  for (const Case& c : cases) {
    // Templates are cached by path, so each case needs a path of its own.
    auto tmpl = Make("Once" + std::to_string(index++), std::string(R"({"components": [)") + c.component + "]}");
    ASSERT_TRUE(tmpl) << c.component;
    // The capture begins after loading, so the count covers the five copies alone: five faults,
    // one message.
    LogCapture log;
    for (int i = 0; i < 5; ++i) eng::Instantiate(*tmpl);
    EXPECT_EQ(log.Count(c.logged), 1u) << c.component;
  }
}

// The field count and the operation Add are known from Counter; here both must work under the type
// name Special, next to its own field extra.
TEST_F(Templates, DerivedTypeTakesOverTheRegistrationOfItsBase) {
  auto tmpl = Make("Derived", R"({
    "components": [{"type": "Special", "fields": {"count": 2, "extra": 9}},
                   {"type": "Probe", "bindings": {"onClick": [{"component": "Special", "op": "Add", "arg": 3}]}}]})");
  Object& copy = eng::Instantiate(*tmpl);
  Special* s = copy.GetComponent<Special>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->count, 2);
  EXPECT_EQ(s->extra, 9);
  eng::InvokeAll(copy.GetComponent<Probe>()->onClick);
  // The authored 2 plus the binding's 3 gives 5, so the binding acts on the same component whose
  // fields were set.
  EXPECT_EQ(s->count, 5);
}

// Tries the three clashes in turn: a taken name with another type, a known type under a new name,
// and the same pair again.
TEST_F(Templates, SecondRegistrationOfANameOrTypeIsRefusedAndTheFirstKept) {
  auto& registry = engine.Module<eng::ComponentRegistry>();
  LogCapture log;
  registry.Register<Probe>("Counter").Field("number", &Probe::number);
  registry.Register<Counter>("Counter2");
  registry.Register<Counter>("Counter").Field("count", &Counter::count).Field("count", &Counter::count);
  // One message for each refused Register. The Field calls chained onto them add none, even though
  // count is given twice.
  EXPECT_EQ(log.Count("cannot register"), 3u);
  EXPECT_EQ(registry.Find("Counter2"), nullptr);
  ASSERT_NE(registry.Find("Counter"), nullptr);
  EXPECT_EQ(registry.Find("Counter")->type(), std::type_index(typeid(Counter)));
  // The field chained onto the refused Probe registration must not end up in the Counter entry
  // that was kept.
  EXPECT_EQ(registry.Find("Counter")->FindField("number"), nullptr);
}

}  // namespace
