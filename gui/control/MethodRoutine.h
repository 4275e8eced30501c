// MethodRoutine: the thunk routine (MethodThunk.h) that calls one method of an object with the
// 32-bit stdcall arguments of a caller outside C++, converting them to the method's parameters.
// Every class that hands out its own methods by number (controls, windows, lists, edit boxes)
// builds its table from it:
//
//   constexpr ThunkRoutine kTable[] = {kMethodRoutine<PushButton, &PushButton::Reset>, ...};
//
// The context the routine is run with is a Self*. The method is Self's or a base class's (const
// or not), or a free adapter whose first parameter is the object (Self& or a base), for a member
// whose argument shape differs from what callers pass, or a function of the caller's values alone.
//
// The argument convention. What each parameter takes from the caller's values, in order:
// - an integer, enum, handle or pointer: one value; a bool: one value, set when not 0;
// - a float: one value holding the bits of a 32-bit real;
// - a text (std::string): the address of a zero-terminated code-page-936 text, 0 for an empty
//   text; a std::wstring likewise, of UTF-16 units;
// - std::optional<T>: T's values followed by a given flag (not 0: given);
// - a record read field by field (a class specialising MethodFields): its fields' values in
//   order, see ReadFieldPairs and ReadFields;
// - any other class or struct (a record, a byte set, a skin, an image list), by value or by
//   reference: one value, the address of the caller's object; 0 stands for a default-made one
//   (a variable the method writes then goes nowhere), or, for a class that has no default or
//   cannot be copied (a Graphics canvas), makes the call answer 0 without calling the method;
// - a variable the method writes (a non-const reference to a number, handle or pointer): the
//   address of the caller's variable, 0 for one that goes nowhere;
// - MethodUnread: one value the member does not read (in an adapter's parameters).
// A call with fewer values than the method reads is refused: it answers 0 and runs nothing. A
// value made up for an argument the caller did not pass could be a valid item, column or
// position and act on it; refusing makes a wrongly declared call visible and harmless.
// The result: integers, enums, handles and pointers as the value, a bool as 0 or 1, a float as
// its bits, void as 0; an object the method hands out by reference as its address; a text, or
// any other class (a rectangle, a byte set), as the address of a copy kept until the next result
// of the same type (by MethodReplies<Self>: for the calling thread, unless the class keeps its
// own replies).
//
// Customisation points, for what is really class-specific:
// - MethodFields<Record>: how a record comes as its fields' values rather than by address;
// - MethodParam<Self, P>: how a parameter type reaches a method of Self (a list's paint methods
//   draw on its back buffer whatever the caller passes);
// - MethodReplies<Self>: where a class keeps the texts and records it answers with.
#pragma once
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "gui/foundation/MethodThunk.h"
#include "util/text/WipeText.h"

namespace ks {

// The caller's 32-bit values, read in order by the parameters of the method called.
class MethodArgs {
public:
    MethodArgs(void* self, const std::int32_t* values, int count) : self_(self), values_(values), count_(count) {}
    // Arguments that read nothing: a record's field list run on them wipes the fields' texts
    // instead of reading them (see method_routine::WipeHeld).
    static MethodArgs ForWiping()
    {
        MethodArgs wiping(nullptr, nullptr, 0);
        wiping.wiping_ = true;
        return wiping;
    }
    bool Wiping() const { return wiping_; }
    // The next value; past the caller's values 0, and the call is short.
    std::int32_t Next()
    {
        if (at_ < count_) return values_[at_++];
        ++at_;
        return 0;
    }
    bool Short() const { return at_ > count_; }
    // The object the routine runs on, as the Self of its table.
    void* Self() const { return self_; }
    template <class T> static T* Address(std::int32_t value)
    {
        return reinterpret_cast<T*>(static_cast<std::intptr_t>(value));
    }

private:
    void* self_;
    const std::int32_t* values_;
    int count_;
    int at_ = 0;
    bool wiping_ = false;
};

// A parameter of an adapter standing for a value that the member does not read.
struct MethodUnread {};

// A record that callers pass as its fields' values: a specialisation has
// static void Read(Record&, MethodArgs&).
template <class T> struct MethodFields;
template <class T>
concept MethodReadByFields = requires(T& record, MethodArgs& a) { MethodFields<T>::Read(record, a); };

namespace method_routine {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {
    using Value = T;
};
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {
    using Value = T;
};

// A class passed as the address of the caller's object.
template <class T>
constexpr bool kByAddress = std::is_class_v<T> && !IsOptional<T>::value && !IsShared<T>::value &&
                            !std::is_same_v<T, std::string> && !std::is_same_v<T, std::wstring> &&
                            !std::is_same_v<T, MethodUnread> && !MethodReadByFields<T>;

template <class C> std::basic_string<C> TextAt(std::int32_t value)
{
    const C* text = MethodArgs::Address<const C>(value);
    return text ? std::basic_string<C>(text) : std::basic_string<C>();
}

// A type read from exactly one of the caller's values.
template <class T> constexpr bool kOneValue = !IsOptional<T>::value && !MethodReadByFields<T>;

// A one-value parameter made from its raw value: a text or an object read from the address.
template <class T> T Decode(std::int32_t raw)
{
    static_assert(kOneValue<T>);
    if constexpr (std::is_same_v<T, bool>) {
        return raw != 0;
    } else if constexpr (std::is_floating_point_v<T>) {
        static_assert(sizeof(T) == 4, "a real crosses as the bits of a 32-bit float");
        return std::bit_cast<T>(raw);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>) {
        static_assert(sizeof(T) <= 4, "a parameter read from one value is 32-bit at most");
        return thunk_detail::FromArgument<T>(raw);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return TextAt<char>(raw);
    } else if constexpr (std::is_same_v<T, std::wstring>) {
        return TextAt<wchar_t>(raw);
    } else if constexpr (std::is_same_v<T, MethodUnread>) {
        return {};
    } else if constexpr (IsShared<T>::value) {
        using V = typename IsShared<T>::Value;
        const V* object = MethodArgs::Address<const V>(raw);
        return object ? std::make_shared<V>(*object) : T();
    } else {
        const T* object = MethodArgs::Address<const T>(raw);
        return object ? *object : T{};
    }
}

// One parameter's value read from the caller's values. An optional value's pair is read whole
// before anything is made of it: a value that is not given is never read as a text or an
// object, whatever the caller left in it.
template <class T> T ReadValue(MethodArgs& a)
{
    if constexpr (IsOptional<T>::value) {
        using V = typename IsOptional<T>::Value;
        static_assert(kOneValue<V>, "an optional value crosses as one value and its given flag");
        const std::int32_t raw = a.Next();
        return a.Next() != 0 ? T(Decode<V>(raw)) : T();
    } else if constexpr (MethodReadByFields<T>) {
        T record{};
        MethodFields<T>::Read(record, a);
        return record;
    } else {
        return Decode<T>(a.Next());
    }
}

// Overwrites the texts a parameter holds (a text, an optional text, the texts of a record read
// field by field) before its memory goes: a text passed may be a password.
template <class T> void WipeHeld(T& held);

// How a parameter of type P is held between reading and the call; what it held is wiped after.
// A parameter taken by value is moved into the call, one taken by reference is passed the held
// value: no other copy of the caller's value is made.
template <class P> struct Holder {
    using T = std::remove_cvref_t<P>;
    T value;
    explicit Holder(MethodArgs& a) : value(ReadValue<T>(a)) {}
    ~Holder() { WipeHeld(value); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    bool Present() const { return true; }
    decltype(auto) Get()
    {
        if constexpr (std::is_lvalue_reference_v<P>) return (value);
        else return std::move(value);
    }
};
// The caller's object (a record by reference, a variable the method writes): its address.
template <class P>
    requires std::is_lvalue_reference_v<P> &&
             (kByAddress<std::remove_cvref_t<P>> || !std::is_const_v<std::remove_reference_t<P>>)
struct Holder<P> {
    using T = std::remove_cvref_t<P>;
    // an object that cannot be copied (a canvas) is never made up
    static constexpr bool kDefault = std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>;
    struct Empty {};
    T* given;
    [[no_unique_address]] std::conditional_t<kDefault, T, Empty> fallback{};
    explicit Holder(MethodArgs& a) : given(MethodArgs::Address<T>(a.Next())) {}
    bool Present() const { return kDefault || given != nullptr; }
    T& Get()
    {
        if constexpr (kDefault) return given ? *given : fallback;
        else return *given;
    }
};

} // namespace method_routine

// How a parameter of type P reaches a method of Self (see the head of this file); a class may
// specialise it for a parameter whose value it makes itself. Made from the caller's values;
// Present() false refuses the call; Get() is what the method is passed.
template <class Self, class P> struct MethodParam : method_routine::Holder<P> {
    explicit MethodParam(MethodArgs& a) : method_routine::Holder<P>(a) {}
};

// A record's fields, each read as its own values (on a wiping MethodArgs: each wiped).
template <auto... Fields, class Record> void ReadFields(Record& record, MethodArgs& a)
{
    if (a.Wiping()) {
        (method_routine::WipeHeld(record.*Fields), ...);
        return;
    }
    ((record.*Fields = method_routine::ReadValue<std::remove_cvref_t<decltype(record.*Fields)>>(a)), ...);
}

// A record's fields, each as (value, given): an optional field stays unset, any other keeps its
// default when not given; a value that is not given is not read. A nullptr in the list stands
// for a pair no field holds: it is read and left. On a wiping MethodArgs each field is wiped.
template <auto... Fields, class Record> void ReadFieldPairs(Record& record, MethodArgs& a)
{
    const auto readPair = [&]<auto Field>() {
        if constexpr (std::is_null_pointer_v<decltype(Field)>) {
            a.Next();
            a.Next();
        } else if (a.Wiping()) {
            method_routine::WipeHeld(record.*Field);
        } else {
            using F = std::remove_cvref_t<decltype(record.*Field)>;
            if constexpr (method_routine::IsOptional<F>::value) {
                record.*Field = method_routine::ReadValue<F>(a);
            } else {
                const std::int32_t raw = a.Next();
                if (a.Next() != 0) record.*Field = method_routine::Decode<F>(raw);
            }
        }
    };
    (readPair.template operator()<Fields>(), ...);
}

namespace method_routine {

template <class T> void WipeHeld(T& held)
{
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::wstring>) {
        WipeText(held);
    } else if constexpr (IsOptional<T>::value) {
        if (held) WipeHeld(*held);
    } else if constexpr (MethodReadByFields<T>) {
        // the record's own field list, run on a wiping MethodArgs, wipes each field it read
        MethodArgs wiping = MethodArgs::ForWiping();
        MethodFields<T>::Read(held, wiping);
    }
}

} // namespace method_routine

namespace method_routine {

// A result kept for the calling thread until its next result of the same type.
template <class T> std::int32_t KeepForThread(T&& value)
{
    using V = std::remove_cvref_t<T>;
    thread_local V held{};
    held = std::forward<T>(value);
    if constexpr (std::is_same_v<V, std::string>)
        return thunk_detail::ToResult(held.c_str());
    else
        return thunk_detail::ToResult(&held);
}

} // namespace method_routine

// Where Self keeps the texts and records it answers with; each Keep answers the address.
template <class Self> struct MethodReplies {
    template <class T> static std::int32_t Keep(Self&, T&& value)
    {
        return method_routine::KeepForThread(std::forward<T>(value));
    }
};

namespace method_routine {

template <class Self, class R> std::int32_t Answer(Self& self, R&& value)
{
    using T = std::remove_cvref_t<R>;
    if constexpr (std::is_lvalue_reference_v<R> && std::is_class_v<T>)
        return thunk_detail::ToResult(&value);
    else if constexpr (std::is_same_v<T, bool>)
        return value ? 1 : 0;
    else if constexpr (std::is_floating_point_v<T>)
        return std::bit_cast<std::int32_t>(static_cast<float>(value));
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>)
        return thunk_detail::ToResult(value);
    else
        return MethodReplies<Self>::Keep(self, T(std::forward<R>(value)));
}

// The parameters held in order (bases are made in the order they are listed).
template <std::size_t I, class Self, class P> struct Slot : MethodParam<Self, P> {
    explicit Slot(MethodArgs& a) : MethodParam<Self, P>(a) {}
};
template <class Self, class Seq, class... P> struct Slots;
template <class Self, std::size_t... I, class... P>
struct Slots<Self, std::index_sequence<I...>, P...> : Slot<I, Self, P>... {
    explicit Slots(MethodArgs& a) : Slot<I, Self, P>(a)... {}
};

// GCC 12 takes the vector of an optional byte set that is not given for one that may be freed
// unmade (-Wmaybe-uninitialized) once the holders are inlined here; the optional's own flag
// guards it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
template <class Self, class R, class... P> struct Shape {
    template <class Call> static std::int32_t Run(void* context, const std::int32_t* values, int count, Call call)
    {
        Self& self = *static_cast<Self*>(context);
        MethodArgs a(context, values, count);
        Slots<Self, std::index_sequence_for<P...>, P...> slots(a);
        if (a.Short()) return 0;
        return Finish(self, slots, call, std::index_sequence_for<P...>{});
    }
    template <class S, class Call, std::size_t... I>
    static std::int32_t Finish(Self& self, S& slots, Call call, std::index_sequence<I...>)
    {
        if (!(static_cast<Slot<I, Self, P>&>(slots).Present() && ...)) return 0;
        if constexpr (std::is_void_v<R>) {
            call(self, static_cast<Slot<I, Self, P>&>(slots).Get()...);
            return 0;
        } else {
            return Answer<Self, R>(self, call(self, static_cast<Slot<I, Self, P>&>(slots).Get()...));
        }
    }
};
#pragma GCC diagnostic pop

template <class Self, auto F, class Sig = decltype(F)> struct Routine;
template <class Self, auto F, class C, class R, class... P> struct Routine<Self, F, R (C::*)(P...)> {
    static_assert(std::is_base_of_v<C, Self>, "the method is one of the object's class");
    static std::int32_t Invoke(void* context, const std::int32_t* values, int count)
    {
        return Shape<Self, R, P...>::Run(context, values, count,
                                         [](Self& s, auto&&... a) -> R { return (s.*F)(std::forward<decltype(a)>(a)...); });
    }
};
template <class Self, auto F, class C, class R, class... P> struct Routine<Self, F, R (C::*)(P...) const> {
    static_assert(std::is_base_of_v<C, Self>, "the method is one of the object's class");
    static std::int32_t Invoke(void* context, const std::int32_t* values, int count)
    {
        return Shape<Self, R, P...>::Run(context, values, count,
                                         [](Self& s, auto&&... a) -> R { return (s.*F)(std::forward<decltype(a)>(a)...); });
    }
};
// A free adapter taking the object first, or a function of the caller's values alone.
template <class Self, class... P> constexpr bool kTakesObject = false;
template <class Self, class First, class... Rest>
constexpr bool kTakesObject<Self, First, Rest...> =
    std::is_lvalue_reference_v<First> && std::is_base_of_v<std::remove_cvref_t<First>, Self>;
template <class Self, auto F, class R, class First, class... P> struct ObjectFirst {
    static std::int32_t Invoke(void* context, const std::int32_t* values, int count)
    {
        return Shape<Self, R, P...>::Run(context, values, count,
                                         [](Self& s, auto&&... a) -> R { return F(s, std::forward<decltype(a)>(a)...); });
    }
};
template <class Self, auto F, class R, class... P> struct Routine<Self, F, R (*)(P...)> {
    static std::int32_t Invoke(void* context, const std::int32_t* values, int count)
    {
        if constexpr (kTakesObject<Self, P...>)
            return ObjectFirst<Self, F, R, P...>::Invoke(context, values, count);
        else
            return Shape<Self, R, P...>::Run(context, values, count,
                                             [](Self&, auto&&... a) -> R { return F(std::forward<decltype(a)>(a)...); });
    }
};

inline std::int32_t Missing(void*, const std::int32_t*, int) { return 0; }

} // namespace method_routine

// The routine calling F on the Self object it is run with (see above for the arguments).
template <class Self, auto F> constexpr ThunkRoutine kMethodRoutine = &method_routine::Routine<Self, F>::Invoke;
// The entry of a method a class lists but does not have, or that only the object's own steps may
// call: it answers 0 and does nothing.
constexpr ThunkRoutine kMissingMethod = &method_routine::Missing;

} // namespace ks
