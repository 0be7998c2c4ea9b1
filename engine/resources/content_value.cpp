/*
 * Builds the nodes of a content tree. Each factory starts from a default Null value, sets the kind
 * and fills the one payload field that kind uses, leaving the others at their defaults. Strings,
 * refs and asset paths share text_, so only the kind tells them apart. Describe puts a value into
 * words for the codec's mismatch errors.
 */
#include "engine/resources/content_value.h"

namespace eng {

ContentValue ContentValue::Bool(bool value) {
  ContentValue v;
  v.kind_ = Kind::Bool;
  v.bool_ = value;
  return v;
}

ContentValue ContentValue::Int(std::int64_t value) {
  ContentValue v;
  v.kind_ = Kind::Int;
  v.int_ = value;
  return v;
}

ContentValue ContentValue::Float(double value) {
  ContentValue v;
  v.kind_ = Kind::Float;
  v.float_ = value;
  return v;
}

ContentValue ContentValue::String(std::string value) {
  ContentValue v;
  v.kind_ = Kind::String;
  v.text_ = std::move(value);
  return v;
}

ContentValue ContentValue::Ref(std::string path) {
  ContentValue v;
  v.kind_ = Kind::Ref;
  v.text_ = std::move(path);
  return v;
}

ContentValue ContentValue::Asset(std::string path) {
  ContentValue v;
  v.kind_ = Kind::Asset;
  v.text_ = std::move(path);
  return v;
}

ContentValue ContentValue::Array(std::vector<ContentValue> items) {
  ContentValue v;
  v.kind_ = Kind::Array;
  v.items_ = std::move(items);
  return v;
}

ContentValue ContentValue::Object(std::vector<ContentMember> members) {
  ContentValue v;
  v.kind_ = Kind::Object;
  v.members_ = std::move(members);
  return v;
}

std::string ContentValue::Describe() const {
  switch (kind_) {
    case Kind::Null: return "null";
    case Kind::Bool: return "a bool";
    case Kind::Int: return "an integer";
    case Kind::Float: return "a number with a fraction";
    case Kind::String: return "a string";
    // The count makes a length mismatch readable: [1, 2] given to a Vector3 logs "expects an array
    // of 3 numbers, got an array of 2".
    case Kind::Array: return "an array of " + std::to_string(items_.size());
    case Kind::Object: return "an object";
    case Kind::Ref: return "a reference to \"" + text_ + "\"";
    case Kind::Asset: return "an asset path";
  }
  return "a value";
}

}  // namespace eng
