// MethodRoutine: the thunk routine (MethodThunk.h) that calls one member function of an object
// with the 32-bit arguments of a caller outside C++, converting them to the method's parameters:
//
//   constexpr ThunkRoutine kTable[] = {kMethodRoutine<PushButton, &PushButton::Reset>, ...};
//
// The context the routine is run with is a Self*; the method is Self's or a base class's.
// What each parameter takes from the caller's arguments, in order:
// - an integer, enum, handle or pointer: one value; a bool: one value, set when not 0;
// - a float: one value holding the bits of a 32-bit real;
// - a text (std::string, by value or const&): one value, the address of a zero-terminated CP936
//   text, 0 for an empty text;
// - std::optional<T>: T's values followed by a given flag (not 0: given), the (value, given) pair
//   in which every optional argument of the class's methods comes;
// - any other class or struct (a record of values, a byte set, an image list), by value or by
//   reference: one value, the address of such an object; 0 stands for a default-made one (an
//   out-argument then goes nowhere), or, for a class that has no default (a Graphics), makes the
//   call answer 0 without calling the method.
// Arguments the caller did not pass count as 0, so a call with fewer arguments leaves the last
// optional values not given. The result: integers, enums, bools, handles and pointers as the
// value; a float as its bits; void as 0; a text, or any other class (a rectangle, a byte set), as
// the address of a copy kept for the calling thread until its next result of the same type.
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "gui/foundation/MethodThunk.h"

namespace ks {
namespace method_routine {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// How one parameter type is read from the caller's values.
template <class T> struct Param;

template <class T>
    requires(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>)
struct Param<T> {
    static_assert(sizeof(T) <= 4, "a parameter read from one value is 32-bit at most");
    static constexpr int kSlots = 1;
    using Holder = T;
    static T Read(const std::int32_t* v)
    {
        if constexpr (std::is_same_v<T, bool>) return v[0] != 0;
        else if constexpr (std::is_floating_point_v<T>) return std::bit_cast<float>(v[0]);
        else if constexpr (std::is_pointer_v<T>) return reinterpret_cast<T>(static_cast<std::intptr_t>(v[0]));
        else if constexpr (std::is_unsigned_v<T>) return static_cast<T>(static_cast<std::uint32_t>(v[0]));
        else return static_cast<T>(v[0]);
    }
    static T Get(Holder& h) { return h; }
};

template <> struct Param<std::string> {
    static constexpr int kSlots = 1;
    using Holder = std::string;
    static std::string Read(const std::int32_t* v)
    {
        const char* text = reinterpret_cast<const char*>(static_cast<std::intptr_t>(v[0]));
        return text ? std::string(text) : std::string();
    }
    static std::string& Get(Holder& h) { return h; }
};

// Any other class: the address of an object of it; 0 for a default-made one, or, for a class
// that has none (a Graphics), no call at all.
template <class T>
    requires(std::is_class_v<T> && !IsOptional<T>::value)
struct Param<T> {
    static constexpr int kSlots = 1;
    static constexpr bool kDefault = std::is_default_constructible_v<T>;
    struct Empty {};
    struct Holder {
        T* given = nullptr;
        std::conditional_t<kDefault, T, Empty> fallback{};
    };
    static Holder Read(const std::int32_t* v) { return Holder{reinterpret_cast<T*>(static_cast<std::intptr_t>(v[0]))}; }
    static bool Present(const Holder& h) { return kDefault || h.given != nullptr; }
    static T& Get(Holder& h)
    {
        if constexpr (kDefault) return h.given ? *h.given : h.fallback;
        else return *h.given;
    }
};

// Whether a parameter can be passed: false only for a missing object of a class without a default.
template <class T, class H> bool Present(const H& h)
{
    if constexpr (requires { Param<T>::Present(h); }) return Param<T>::Present(h);
    else return true;
}

// An optional value: its values, then the given flag. Given with a missing object of a class that
// has no default, it counts as not given.
template <class T> struct Param<std::optional<T>> {
    static constexpr int kSlots = Param<T>::kSlots + 1;
    struct Holder {
        bool given = false;
        typename Param<T>::Holder value;
    };
    static Holder Read(const std::int32_t* v) { return Holder{v[Param<T>::kSlots] != 0, Param<T>::Read(v)}; }
    static std::optional<T> Get(Holder& h)
    {
        if (!h.given || !Present<T>(h.value)) return std::nullopt;
        return std::optional<T>(Param<T>::Get(h.value));
    }
};

template <class R> std::int32_t Result(R&& value)
{
    using T = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<T, bool>) return value ? 1 : 0;
    else if constexpr (std::is_floating_point_v<T>) return std::bit_cast<std::int32_t>(static_cast<float>(value));
    else if constexpr (std::is_pointer_v<T>)
        return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(value));
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) return static_cast<std::int32_t>(value);
    else if constexpr (std::is_same_v<T, std::string>) {
        thread_local std::string held;
        held = std::forward<R>(value);
        return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(held.c_str()));
    } else {
        thread_local T held{};
        held = std::forward<R>(value);
        return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&held));
    }
}

template <class Self, auto Method, class R, class... P> struct Call {
    static constexpr std::array<int, sizeof...(P) + 1> kOffsets = [] {
        std::array<int, sizeof...(P) + 1> offsets{};
        const int slots[] = {0, Param<std::remove_cvref_t<P>>::kSlots...};
        for (std::size_t i = 1; i <= sizeof...(P); ++i) offsets[i] = offsets[i - 1] + slots[i];
        return offsets;
    }();
    static constexpr int kCount = kOffsets[sizeof...(P)];

    template <std::size_t... I> static std::int32_t Run(Self* self, [[maybe_unused]] const std::int32_t* v, std::index_sequence<I...>)
    {
        [[maybe_unused]] std::tuple<typename Param<std::remove_cvref_t<P>>::Holder...> held{
            Param<std::remove_cvref_t<P>>::Read(v + kOffsets[I])...};
        if (!(Present<std::remove_cvref_t<P>>(std::get<I>(held)) && ...)) return 0;
        if constexpr (std::is_void_v<R>) {
            (self->*Method)(Param<std::remove_cvref_t<P>>::Get(std::get<I>(held))...);
            return 0;
        } else {
            return Result((self->*Method)(Param<std::remove_cvref_t<P>>::Get(std::get<I>(held))...));
        }
    }
    static std::int32_t Invoke(void* context, const std::int32_t* args, int count)
    {
        std::array<std::int32_t, kCount + 1> values{};  // what the caller did not pass stays 0
        for (int i = 0; i < count && i < kCount; ++i) values[static_cast<std::size_t>(i)] = args[i];
        return Run(static_cast<Self*>(context), values.data(), std::index_sequence_for<P...>{});
    }
};

template <class Self, auto Method, class M = decltype(Method)> struct Routine;
template <class Self, auto Method, class C, class R, class... P> struct Routine<Self, Method, R (C::*)(P...)> {
    static_assert(std::is_base_of_v<C, Self>, "the method is one of the object's class");
    using Type = Call<Self, Method, R, P...>;
};
template <class Self, auto Method, class C, class R, class... P> struct Routine<Self, Method, R (C::*)(P...) const> {
    static_assert(std::is_base_of_v<C, Self>, "the method is one of the object's class");
    using Type = Call<Self, Method, R, P...>;
};

inline std::int32_t Missing(void*, const std::int32_t*, int) { return 0; }

} // namespace method_routine

// The routine calling Method on the Self object it is run with (see above for the arguments).
template <class Self, auto Method>
constexpr ThunkRoutine kMethodRoutine = &method_routine::Routine<Self, Method>::Type::Invoke;
// How many 32-bit arguments the routine of Method reads.
template <class Self, auto Method> constexpr int kMethodArgumentCount = method_routine::Routine<Self, Method>::Type::kCount;
// The entry of a method a class lists but does not have: it answers 0 and does nothing.
constexpr ThunkRoutine kMissingMethod = &method_routine::Missing;

} // namespace ks
