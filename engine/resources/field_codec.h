// How a template value becomes a field value, for every field type the
// component registry supports. Part of component_registry.h; include that.
//
//   bool                   true / false
//   integers, enums        a whole number (enums by their number)
//   float, double          any number
//   std::string            a string, or {"asset": "path"} for a resource path
//   Vector2/3/4            [x, y], [x, y, z], [x, y, z, w]
//   Color                  [r, g, b] or [r, g, b, a], each 0 to 1
//   Quaternion             [x, y, z]: Euler angles in degrees
//   Ref<Object>            {"ref": "child/path"} ("" is the root); null for none
//   Ref<Transform>, Ref<C> the transform, or the first C, of the object a ref names
//   std::vector<E>         an array of E
//   a registered record    an object of its fields
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/content_value.h"
#include "engine/resources/field_context.h"

namespace eng {
namespace detail {

template <class V>
struct RefTarget : std::false_type {};
template <class T>
struct RefTarget<Ref<T>> : std::true_type {
  using type = T;
};

template <class V>
struct VectorElement : std::false_type {};
template <class E, class A>
struct VectorElement<std::vector<E, A>> : std::true_type {
  using type = E;
};

inline void WrongKind(FieldContext& context, std::string_view expected, const ContentValue& value) {
  context.Error("expects " + std::string(expected) + ", got " + value.Describe());
}

template <class V>
SlotSetter<V> Constant(V value) {
  return [value = std::move(value)](V& slot, const InstanceContext&) { slot = value; };
}

// A whole number that fits V, from an integer or a number without fraction.
template <class V>
bool ReadWhole(const ContentValue& value, FieldContext& context, V& out) {
  using Limits = std::numeric_limits<V>;
  if (value.kind() == ContentValue::Kind::Int) {
    std::int64_t n = value.asInt();
    bool fits;
    if constexpr (std::is_signed_v<V>) {
      fits = n >= static_cast<std::int64_t>(Limits::min()) && n <= static_cast<std::int64_t>(Limits::max());
    } else {
      fits = n >= 0 && static_cast<std::uint64_t>(n) <= static_cast<std::uint64_t>(Limits::max());
    }
    if (!fits) {
      context.Error("the number " + std::to_string(n) + " is out of range");
      return false;
    }
    out = static_cast<V>(n);
    return true;
  }
  if (value.kind() == ContentValue::Kind::Float) {
    double d = value.asFloat();
    // "< max + 1": the largest 64-bit values round up to a power of two as doubles.
    if (std::isfinite(d) && d == std::floor(d) && d >= static_cast<double>(Limits::min()) &&
        d < static_cast<double>(Limits::max()) + 1.0) {
      out = static_cast<V>(d);
      return true;
    }
  }
  WrongKind(context, "a whole number", value);
  return false;
}

// A number that fits a float (JSON allows 1e300; a float does not).
inline bool FitsFloat(const ContentValue& value) {
  return value.isNumber() && std::fabs(value.asFloat()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// An array of minCount to maxCount numbers into out[0..].
inline bool ReadNumbers(const ContentValue& value, FieldContext& context, std::size_t minCount,
                        std::size_t maxCount, float* out) {
  bool ok = value.kind() == ContentValue::Kind::Array && value.items().size() >= minCount &&
            value.items().size() <= maxCount;
  for (std::size_t i = 0; ok && i < value.items().size(); ++i) ok = FitsFloat(value.items()[i]);
  if (!ok) {
    std::string expected = "an array of " + std::to_string(minCount);
    if (maxCount != minCount) expected += " or " + std::to_string(maxCount);
    WrongKind(context, expected + " numbers", value);
    return false;
  }
  for (std::size_t i = 0; i < value.items().size(); ++i) out[i] = static_cast<float>(value.items()[i].asFloat());
  return true;
}

// The node a {"ref": ...} names: -1 for null, -2 after a logged error.
inline int ReadRef(const ContentValue& value, FieldContext& context) {
  if (value.isNull()) return -1;
  if (value.kind() != ContentValue::Kind::Ref) {
    WrongKind(context, "{\"ref\": \"path\"} or null", value);
    return -2;
  }
  int node = context.ResolveObject(value.asString());
  return node < 0 ? -2 : node;
}

template <class C>
SlotSetter<Ref<C>> CompileRef(const ContentValue& value, FieldContext& context) {
  int node = ReadRef(value, context);
  if (node == -2) return {};
  if (node == -1) return Constant(Ref<C>());
  if constexpr (std::is_same_v<C, Object>) {
    return [node](Ref<C>& slot, const InstanceContext& instance) { slot = Ref<C>(instance.ObjectAt(node)); };
  } else if constexpr (std::is_same_v<C, Transform>) {
    return [node](Ref<C>& slot, const InstanceContext& instance) {
      Object* o = instance.ObjectAt(node);
      slot = o ? Ref<C>(&o->transform()) : Ref<C>();
    };
  } else {
    static_assert(std::is_base_of_v<Component, C>, "a Ref field holds an Object, a Transform or a Component");
    // Which components an object gets is only known once a copy is built;
    // a missing one is logged once per template field, not once per copy.
    const ComponentTypeInfo* type = context.registry().template FindType<C>();
    struct Missing {
      std::string message;
      bool logged = false;
    };
    auto missing = std::make_shared<Missing>();
    missing->message = context.Where() + ": \"" + value.asString() + "\" has no " +
                       (type ? type->name() : std::string("component of the field's type"));
    return [node, missing](Ref<C>& slot, const InstanceContext& instance) {
      Object* o = instance.ObjectAt(node);
      C* c = o ? o->template GetComponent<C>() : nullptr;
      slot = Ref<C>(c);
      if (!c && !missing->logged) {
        missing->logged = true;
        Log::Error(missing->message);
      }
    };
  }
}

template <class E>
SlotSetter<std::vector<E>> CompileList(const ContentValue& value, FieldContext& context) {
  if (value.kind() != ContentValue::Kind::Array) {
    WrongKind(context, "an array", value);
    return {};
  }
  // An element that does not read stays at its default, so parallel lists keep their positions.
  std::vector<SlotSetter<E>> elements;
  elements.reserve(value.items().size());
  for (std::size_t i = 0; i < value.items().size(); ++i) {
    FieldScope scope(context, IndexLabel(i));
    elements.push_back(CompileSlot<E>(value.items()[i], context));
  }
  return [elements = std::move(elements)](std::vector<E>& slot, const InstanceContext& instance) {
    slot.clear();
    slot.reserve(elements.size());
    for (const SlotSetter<E>& element : elements) {
      E item{};
      if (element) element(item, instance);
      slot.push_back(std::move(item));
    }
  };
}

template <class R>
SlotSetter<R> CompileRecord(const ContentValue& value, FieldContext& context) {
  const RecordInfo<R>* record = context.registry().template FindRecord<R>();
  if (!record) {
    context.Error("the record type of this field is not registered (ComponentRegistry::Record)");
    return {};
  }
  if (value.kind() != ContentValue::Kind::Object) {
    WrongKind(context, "an object with the fields of " + record->name(), value);
    return {};
  }
  std::vector<typename FieldTable<R>::Applier> fields;
  for (const ContentMember& member : value.members()) {
    FieldScope scope(context, "." + member.key);
    const typename FieldTable<R>::Compiler* compiler = record->fields.Find(member.key);
    if (!compiler) {
      context.Error(record->name() + " has no such field");
      continue;
    }
    if (auto applier = (*compiler)(member.value, context)) fields.push_back(std::move(applier));
  }
  return [fields = std::move(fields)](R& slot, const InstanceContext& instance) {
    for (const auto& field : fields) field(slot, instance);
  };
}

}  // namespace detail

template <class V>
SlotSetter<V> CompileSlot(const ContentValue& value, FieldContext& context) {
  using namespace detail;
  if constexpr (std::is_same_v<V, bool>) {
    if (value.kind() != ContentValue::Kind::Bool) {
      WrongKind(context, "true or false", value);
      return {};
    }
    return Constant<V>(value.asBool());
  } else if constexpr (std::is_integral_v<V>) {
    V n{};
    if (!ReadWhole(value, context, n)) return {};
    return Constant<V>(n);
  } else if constexpr (std::is_enum_v<V>) {
    std::underlying_type_t<V> n{};
    if (!ReadWhole(value, context, n)) return {};
    return Constant<V>(static_cast<V>(n));
  } else if constexpr (std::is_floating_point_v<V>) {
    if (!value.isNumber() || (std::is_same_v<V, float> && !FitsFloat(value))) {
      WrongKind(context, std::is_same_v<V, float> ? "a number in the range of a float" : "a number", value);
      return {};
    }
    return Constant<V>(static_cast<V>(value.asFloat()));
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (value.kind() != ContentValue::Kind::String && value.kind() != ContentValue::Kind::Asset) {
      WrongKind(context, "a string or {\"asset\": \"path\"}", value);
      return {};
    }
    return Constant<V>(value.asString());
  } else if constexpr (std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> || std::is_same_v<V, Vector4>) {
    constexpr std::size_t n = V::length();
    float f[4] = {};
    if (!ReadNumbers(value, context, n, n, f)) return {};
    V v{};
    for (std::size_t i = 0; i < n; ++i) v[static_cast<typename V::length_type>(i)] = f[i];
    return Constant<V>(v);
  } else if constexpr (std::is_same_v<V, Color>) {
    float f[4] = {0, 0, 0, 1};
    if (!ReadNumbers(value, context, 3, 4, f)) return {};
    return Constant<V>(Color{f[0], f[1], f[2], f[3]});
  } else if constexpr (std::is_same_v<V, Quaternion>) {
    float f[3] = {};
    if (!ReadNumbers(value, context, 3, 3, f)) return {};
    return Constant<V>(Euler(Vector3{f[0], f[1], f[2]}));
  } else if constexpr (RefTarget<V>::value) {
    return CompileRef<typename RefTarget<V>::type>(value, context);
  } else if constexpr (VectorElement<V>::value) {
    return CompileList<typename VectorElement<V>::type>(value, context);
  } else {
    static_assert(std::is_class_v<V> && std::is_default_constructible_v<V>,
                  "unsupported field type: see engine/resources/field_codec.h");
    return CompileRecord<V>(value, context);
  }
}

}  // namespace eng
