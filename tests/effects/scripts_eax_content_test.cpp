// The shipped ambient sound manager's template: found by its tag, with the
// object that switches the ambience as a whole.
#include <gtest/gtest.h>

#include "app/shell/all_components.h"
#include "effects/eax_manager.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "tests/support/fresh_singletons.h"

namespace scriptseaxcontenttest {

// Makes the built ambient sound object from its template and looks it up by tag, as a scene would,
// to check that the manager and its switch are wired together.
class ScriptsEaxContent : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  eng::Engine engine;
};

TEST_F(ScriptsEaxContent, TheEaxTemplateIsTaggedAndCarriesTheManagerAndItsSwitch) {
  // The component types must be known before the template is loaded, or its EaxManager could not
  // be made.
  RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
  engine.Module<eng::Resources>().SetRoot(DUSKFRONT_TEST_ASSETS);
  eng::LogCapture log;
  auto tmpl = eng::LoadTemplate("Environment\\Eax");
  ASSERT_TRUE(tmpl);
  eng::Instantiate(*tmpl);
  eng::Object* found = engine.FindWithTag("T_Eax");
  ASSERT_TRUE(found);
  auto* eax = found->GetComponent<EaxManager>();
  ASSERT_TRUE(eax);
  ASSERT_TRUE(eax->offOn);
  // The switch must be a direct child of the tagged object, so that it can be turned off while the
  // manager itself stays active and listening.
  EXPECT_EQ(eax->offOn->transform().parent(), &found->transform());
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

}  // namespace scriptseaxcontenttest
