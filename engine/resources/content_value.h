// One value of a content file (a template field, a binding argument), as the
// component registry sees it. Content files are JSON, but the registry's
// field setters are templates compiled into game code, and game code never
// sees a library header: the JSON reader turns each value into this tree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct ContentMember;

class ContentValue {
 public:
  enum class Kind : std::uint8_t {
    Null,
    Bool,
    Int,     // a JSON number written without fraction or exponent
    Float,   // any other JSON number
    String,
    Array,
    Object,  // members in file order
    Ref,     // {"ref": "child/path"}: an object, transform or component inside the same template
    Asset,   // {"asset": "path"}: a resource path, already normalised
  };

  ContentValue() = default;
  static ContentValue Bool(bool value);
  static ContentValue Int(std::int64_t value);
  static ContentValue Float(double value);
  static ContentValue String(std::string value);
  static ContentValue Ref(std::string path);
  static ContentValue Asset(std::string path);
  static ContentValue Array(std::vector<ContentValue> items);
  static ContentValue Object(std::vector<ContentMember> members);

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::Float; }

  bool asBool() const { return bool_; }
  std::int64_t asInt() const { return int_; }
  double asFloat() const { return kind_ == Kind::Int ? static_cast<double>(int_) : float_; }
  // The text of a String, or the path of a Ref or an Asset.
  const std::string& asString() const { return text_; }
  const std::vector<ContentValue>& items() const { return items_; }
  const std::vector<ContentMember>& members() const { return members_; }

  // How the value reads in an error message: "a string", "an array of 2", ...
  std::string Describe() const;

 private:
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  std::int64_t int_ = 0;
  double float_ = 0;
  std::string text_;
  std::vector<ContentValue> items_;
  std::vector<ContentMember> members_;
};

struct ContentMember {
  std::string key;
  ContentValue value;
};

}  // namespace eng
