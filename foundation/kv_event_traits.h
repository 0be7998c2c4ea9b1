// Compile-time checks behind the typed calls of the event hub: which values
// may be sent for a payload, and which callbacks may listen to it.
#pragma once

#include <concepts>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/base/delegate.h"
#include "foundation/kv_base_event.h"

namespace kv::detail {

template <class... Ts>
struct Payload {};

// A value for payload type T: T itself, or something that becomes a T without
// narrowing (a literal for a text, a derived handle for a base handle). An int
// or a double for a float, or an int for a bool, is refused: the catalogue
// fixes the type, and a silent conversion would hide a sender's mistake.
template <class A, class T>
concept PayloadArg = std::same_as<std::remove_cvref_t<A>, T> ||
    (requires(A&& a) { T{std::forward<A>(a)}; } && std::is_assignable_v<T&, A>);

template <class P, class List, class Seq>
struct ValuesFit;
template <class... Ts, class List, std::size_t... I>
struct ValuesFit<Payload<Ts...>, List, std::index_sequence<I...>>
    : std::bool_constant<(PayloadArg<std::tuple_element_t<I, List>, Ts> && ...)> {};

// The arguments of a send: one value per payload type, optionally followed by
// the callback to run after each listener.
template <class P, class... Args>
struct SendArgs;
template <class... Ts, class... Args>
struct SendArgs<Payload<Ts...>, Args...> {
  static consteval bool Fit() {
    constexpr std::size_t values = sizeof...(Ts);
    // The hub hands each value on as a const lvalue, once per listener.
    using List = std::tuple<const std::remove_reference_t<Args>&...>;
    using Values = ValuesFit<Payload<Ts...>, List, std::make_index_sequence<values>>;
    if constexpr (sizeof...(Args) == values) {
      return Values::value;
    } else if constexpr (sizeof...(Args) == values + 1) {
      return Values::value && std::is_convertible_v<std::tuple_element_t<values, List>,
                                                    const kv::DispatchedCallback&>;
    } else {
      return false;
    }
  }
};

template <class P, class... Args>
concept SendArgsFit = SendArgs<P, Args...>::Fit();

// Parameters that take payload types exactly: T, const T& or T&& for each T.
template <class Params, class P>
struct ParamsTake : std::false_type {};
template <class... Ps, class... Ts>
requires(sizeof...(Ps) == sizeof...(Ts)) struct ParamsTake<Payload<Ps...>, Payload<Ts...>>
    : std::bool_constant<((std::same_as<std::remove_cvref_t<Ps>, Ts> &&
                           std::is_convertible_v<Ts&&, Ps>)&&...)> {
};

template <class M>
struct CallableTraits {
  static constexpr bool known = false;
};
template <class R, class... Ps>
struct CallableTraits<R (*)(Ps...)> {
  static constexpr bool known = true;
  using Params = Payload<Ps...>;
};
template <class R, class... Ps>
struct CallableTraits<R (*)(Ps...) noexcept> : CallableTraits<R (*)(Ps...)> {};
template <class R, class C, class... Ps>
struct CallableTraits<R (C::*)(Ps...)> {
  static constexpr bool known = true;
  using Class = C;
  using Result = R;
  using Params = Payload<Ps...>;
};
template <class R, class C, class... Ps>
struct CallableTraits<R (C::*)(Ps...) const> : CallableTraits<R (C::*)(Ps...)> {};
template <class R, class C, class... Ps>
struct CallableTraits<R (C::*)(Ps...) noexcept> : CallableTraits<R (C::*)(Ps...)> {};
template <class R, class C, class... Ps>
struct CallableTraits<R (C::*)(Ps...) const noexcept> : CallableTraits<R (C::*)(Ps...)> {};

template <class F>
struct IsDelegate : std::false_type {};
template <class S>
struct IsDelegate<eng::Delegate<S>> : std::true_type {};

// The parameter list of a callable when it has exactly one (a plain lambda, a
// functor, a function pointer); generic lambdas are only checked for invocability.
template <class F>
consteval bool ParamsKnown() {
  if constexpr (requires { &F::operator(); }) {
    return CallableTraits<decltype(&F::operator())>::known;
  } else {
    return CallableTraits<F>::known;
  }
}
template <class F>
struct ParamsOf {
  using type = typename CallableTraits<F>::Params;
};
template <class F>
requires requires { &F::operator(); }
struct ParamsOf<F> {
  using type = typename CallableTraits<decltype(&F::operator())>::Params;
};

template <class F, class... Ts>
consteval bool ListenerFitsImpl() {
  using D = std::remove_cvref_t<F>;
  if constexpr (IsDelegate<D>::value) {
    // Wrapping a delegate of another signature would lose its identity for removal.
    return std::same_as<D, eng::Delegate<void(Ts...)>>;
  } else if constexpr (!std::is_invocable_v<D&, Ts...>) {
    return false;
  } else if constexpr (ParamsKnown<D>()) {
    return ParamsTake<typename ParamsOf<D>::type, Payload<Ts...>>::value;
  } else {
    return true;
  }
}

// A callback for payload Ts...: a delegate of exactly that signature, or a
// callable whose parameters take exactly those types.
template <class F, class... Ts>
concept ListenerFits = ListenerFitsImpl<F, Ts...>();

// `method` on a `C`: returns nothing and takes exactly the payload types.
template <class M, class C, class... Ts>
concept MethodFits = std::is_member_function_pointer_v<M> && requires {
  typename CallableTraits<M>::Class;
} && std::is_void_v<typename CallableTraits<M>::Result> &&
    std::is_base_of_v<typename CallableTraits<M>::Class, C> &&
    ParamsTake<typename CallableTraits<M>::Params, Payload<Ts...>>::value;

}  // namespace kv::detail
