// Lookups into a main-city panel block for the panels' tests: a child by
// path, whether it is shown, its words, and every text widget under it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"

namespace maincitytest {

struct BlockLookup {
  static eng::Object* Find(eng::Object& block, const std::string& path) {
    eng::Transform* t = block.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? &t->object() : nullptr;
  }
  static bool Shown(eng::Object& block, const std::string& path) {
    eng::Object* o = Find(block, path);
    return o && o->activeInHierarchy();
  }
  static std::string Words(eng::Object& block, const std::string& path) {
    eng::Object* o = Find(block, path);
    eng::Text* text = o ? o->GetComponent<eng::Text>() : nullptr;
    return text ? text->text : "<no text>";
  }
  // Every text widget under `block`, hidden ones too.
  static void Texts(eng::Object& block, std::vector<eng::Text*>& out) {
    if (eng::Text* text = block.GetComponent<eng::Text>()) out.push_back(text);
    for (int i = 0; i < block.transform().childCount(); ++i) Texts(block.transform().GetChild(i).object(), out);
  }
};

}  // namespace maincitytest
