// The JSON pieces the content tools build templates from: numbers and
// arrays, references, components with their fields and bindings, a
// RectTransform, a persistent call, and an object tree of nodes written
// with nested indentation. Every tool writes its files byte for byte as it
// did with its own copies of these, so each layout the tools use is a
// choice of NodeLayout rather than a second writer.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/content_writer.h"

namespace gen {

// A number as "%g" writes it: six significant digits unless told.
inline std::string Num(double v, int digits = 6) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}
inline std::string V2(double x, double y) { return "[" + Num(x) + ", " + Num(y) + "]"; }
inline std::string V3(double x, double y, double z) { return "[" + Num(x) + ", " + Num(y) + ", " + Num(z) + "]"; }
// A colour, or any four numbers.
inline std::string C4(double r, double g, double b, double a = 1) {
  return "[" + Num(r) + ", " + Num(g) + ", " + Num(b) + ", " + Num(a) + "]";
}

// One field: "name": value (the value already JSON).
inline std::string F(const std::string& name, const std::string& value) { return Q(name) + ": " + value; }

// A reference to an object of the template by its path from the root.
inline std::string Ref(const std::string& path) { return "{\"ref\": " + Q(path) + "}"; }
inline std::string Refs(const std::vector<std::string>& paths) {
  std::vector<std::string> refs;
  for (const std::string& p : paths) refs.push_back(Ref(p));
  return "[" + Join(refs, ", ") + "]";
}

// A component: its type, then its fields and bindings (each the keys
// inside their braces) when there are any.
inline std::string Comp(const std::string& type, const std::string& fields = "", const std::string& bindings = "") {
  std::string out = "{\"type\": " + Q(type);
  if (!fields.empty()) out += ", \"fields\": {" + fields + "}";
  if (!bindings.empty()) out += ", \"bindings\": {" + bindings + "}";
  return out + "}";
}
// A component that starts disabled.
inline std::string DisabledComp(const std::string& type, const std::string& fields = "") {
  return "{\"type\": " + Q(type) + ", \"enabled\": false" + (fields.empty() ? "" : ", \"fields\": {" + fields + "}") +
         "}";
}

// The binding `event` calling `op` of `component` on the object at `target`
// (the root when empty).
inline std::string Call(const std::string& event, const std::string& component, const std::string& op,
                        const std::string& target = "") {
  return Q(event) + ": [{\"target\": " + Q(target) + ", \"component\": " + Q(component) + ", \"op\": " + Q(op) + "}]";
}

// A point or size of a RectTransform.
struct XY {
  double x = 0, y = 0;
};

// A RectTransform: its anchors, its pivot and anchored position when given
// (the engine's defaults otherwise), and its size delta.
inline std::string RectTransform(XY anchorMin, XY anchorMax, std::optional<XY> pivot, std::optional<XY> at, XY size) {
  std::string fields = F("anchorMin", V2(anchorMin.x, anchorMin.y)) + ", " + F("anchorMax", V2(anchorMax.x, anchorMax.y));
  if (pivot) fields += ", " + F("pivot", V2(pivot->x, pivot->y));
  if (at) fields += ", " + F("anchoredPosition", V2(at->x, at->y));
  fields += ", " + F("sizeDelta", V2(size.x, size.y));
  return Comp("RectTransform", fields);
}

// How a tree of nodes is laid out. Children stand one a line, two spaces
// deeper than their parent; the components likewise unless told.
// A rectangle of w × h whose pivot (px, py) stands at (x, y) from one anchor
// point (ax, ay) of its parent.
inline std::string Box(double x, double y, double w, double h, double ax = 0.5, double ay = 0.5, double px = 0.5,
                       double py = 0.5) {
  return RectTransform({ax, ay}, {ax, ay}, XY{px, py}, XY{x, y}, {w, h});
}
// Stretched over the whole parent.
inline std::string FullCanvas() { return RectTransform({0, 0}, {1, 1}, std::nullopt, std::nullopt, {0, 0}); }
// A key that presses the button on the same object (maincity/key_button.h).
inline std::string KeyButton(const std::string& key) { return Comp("KeyButton", "\"key\": " + Q(key)); }

struct NodeLayout {
  // Each key after the name on a line of its own (else on the name's line).
  bool keysOnOwnLines = true;
  // The first component on the line of "components" (else on the next).
  bool firstComponentInline = false;
  // Spaces before a component, past the node's own indentation.
  int componentIndent = 2;
};

// An object of a template: its name, the keys after the name (each entry
// already JSON: "\"active\": false", "\"transform\": {...}"), its
// components and its children.
struct Node {
  Node() = default;
  explicit Node(std::string n) : name(std::move(n)) {}
  // `after` holds the keys as they follow the name, each after ", "
  // (", \"active\": false, \"layer\": 18"), or nothing.
  Node(std::string n, const std::string& after, std::vector<std::string> c, std::vector<Node> ch)
      : name(std::move(n)), components(std::move(c)), children(std::move(ch)) {
    if (after.size() > 2) keys.push_back(after.substr(2));
  }

  std::string name;
  std::vector<std::string> keys;
  std::vector<std::string> components;
  std::vector<Node> children;

  Node& Key(std::string key) {
    keys.push_back(std::move(key));
    return *this;
  }
  Node& Hidden() { return Key("\"active\": false"); }
  Node& Tag(const std::string& tag) { return Key("\"tag\": " + Q(tag)); }
  Node& Layer(const std::string& layer) { return Key("\"layer\": " + Q(layer)); }
  Node& At(double x, double y, double z) { return Key("\"transform\": {\"position\": " + V3(x, y, z) + "}"); }
  Node& AtScaled(double x, double y, double z, double sx, double sy, double sz) {
    return Key("\"transform\": {\"position\": " + V3(x, y, z) + ", \"scale\": " + V3(sx, sy, sz) + "}");
  }
  Node& With(std::string component) {
    components.push_back(std::move(component));
    return *this;
  }
  Node& Child(Node child) {
    children.push_back(std::move(child));
    return *this;
  }
};

inline std::string Json(const Node& n, const NodeLayout& layout = {}, const std::string& indent = "") {
  const std::string inner = indent + "  ";
  const std::string keyBreak = layout.keysOnOwnLines ? ",\n" + indent + " " : ", ";
  std::string out = "{\"name\": " + Q(n.name);
  for (const std::string& key : n.keys) out += keyBreak + key;
  if (!n.components.empty()) {
    const std::string pad = indent + std::string(static_cast<std::size_t>(layout.componentIndent), ' ');
    out += ",\n" + indent + " \"components\": [" + (layout.firstComponentInline ? "" : "\n" + pad) +
           Join(n.components, ",\n" + pad) + "]";
  }
  if (!n.children.empty()) {
    std::vector<std::string> children;
    for (const Node& c : n.children) children.push_back(inner + Json(c, layout, inner));
    out += ",\n" + indent + " \"children\": [\n" + Join(children, ",\n") + "]";
  }
  return out + "}";
}

}  // namespace gen
