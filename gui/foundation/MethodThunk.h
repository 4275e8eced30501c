// Method thunks: small executable stubs that the system can call as a plain stdcall routine
// (window procedure, timer procedure, thread procedure) and that call one member function of one
// object, or one routine with a context value.
//
//   void* proc = MakeMemberThunk<&MyWindow::WindowProc>(&window);   // 4 arguments, from the signature
//   ...
//   FreeThunk(proc);
//
// Objects that hand out thunks of their own methods keep them in a ThunkCache, which makes each
// one on first use and frees them all with the cache.
//
// Memory: the thunks' code is written once per chunk and sealed execute/read-only; what each
// thunk binds (routine, context, argument bytes, liveness) sits in a data table beside it and a
// call reads it once, under a shared lock, with its liveness. A freed thunk is never handed out
// again at once: a stray call answers 0 without calling anything and removes the arguments it was
// made for, and a call still running returns normally. Its entry is reused oldest-first only after
// a quarantine of later frees and only when no call through it is running.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace ks {

// The largest argument count of a thunk (512 bytes of arguments).
constexpr int kMaxThunkArguments = 128;

// How many freed thunks wait before the oldest of them may be handed out again.
constexpr int kThunkQuarantine = 256;

// The routine a thunk runs: context as bound, the caller's arguments and their count.
using ThunkRoutine = std::int32_t (*)(void* context, const std::int32_t* args, int count);

// Makes a thunk that, called with argumentCount 32-bit stdcall arguments a1..aN, runs
// routine(context, {a1..aN}, N) and returns its result. The thunk removes its own arguments
// unless callerCleans is set. It saves the caller's registers and floating-point control word and
// starts the routine with a clean floating-point unit; nothing the routine throws leaves it.
// Returns null for a null routine, a count outside 0..128 or when no executable memory is had.
void* MakeRoutineThunk(ThunkRoutine routine, void* context, int argumentCount = 0, bool callerCleans = false);

// Releases a thunk. Returns 1 when released, 0 for null or an address that is not a live thunk.
int FreeThunk(void* thunk);

// Number of live thunks of the process (for leak checks).
int LiveThunkCount();
// Number of freed thunks waiting to be handed out again (at least kThunkQuarantine once that
// many were freed; more while calls run through them or no new thunk was asked for).
int QuarantinedThunkCount();

namespace thunk_detail {

template <class T> T FromArgument(std::int32_t value)
{
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<T>(static_cast<std::intptr_t>(value));
    else if constexpr (std::is_unsigned_v<T>)
        return static_cast<T>(static_cast<std::uint32_t>(value));
    else
        return static_cast<T>(value);
}

template <class R> std::int32_t ToResult(R value)
{
    if constexpr (std::is_pointer_v<R>)
        return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(value));
    else
        return static_cast<std::int32_t>(value);
}

template <auto Method> struct MemberTraits;
template <class C, class R, class... A, R (C::*Method)(A...)> struct MemberTraits<Method> {
    using Class = C;
    static constexpr int kArity = static_cast<int>(sizeof...(A));
    static_assert(((sizeof(A) == 4) && ...), "every argument of a thunked method is one 32-bit value");

    template <std::size_t... I>
    static std::int32_t Call(C* object, const std::int32_t* args, std::index_sequence<I...>)
    {
        if constexpr (std::is_void_v<R>) {
            (object->*Method)(FromArgument<A>(args[I])...);
            return 0;
        } else {
            return ToResult((object->*Method)(FromArgument<A>(args[I])...));
        }
    }
    static std::int32_t Invoke(void* context, const std::int32_t* args, int count)
    {
        if (count < kArity) return 0;
        return Call(static_cast<C*>(context), args, std::index_sequence_for<A...>{});
    }
};

} // namespace thunk_detail

// The routine that calls Method (a member function pointer, virtual ones dispatch) on the
// context object; its argument count is the method's.
template <auto Method> constexpr ThunkRoutine kMemberRoutine = &thunk_detail::MemberTraits<Method>::Invoke;
template <auto Method> constexpr int kMemberArity = thunk_detail::MemberTraits<Method>::kArity;

// A thunk calling Method on object with the method's own argument count.
template <auto Method, class C> void* MakeMemberThunk(C* object, bool callerCleans = false)
{
    using Base = typename thunk_detail::MemberTraits<Method>::Class;
    static_assert(std::is_base_of_v<Base, C>, "the object must be of the method's class");
    if (!object) return nullptr;
    return MakeRoutineThunk(kMemberRoutine<Method>, static_cast<Base*>(object), kMemberArity<Method>, callerCleans);
}

// One thunk an object keeps: what it binds and the thunk.
struct ThunkCacheEntry {
    ThunkRoutine routine = nullptr;
    void* context = nullptr;
    int argumentCount = 0;
    bool callerCleans = false;
    void* thunk = nullptr;
};

// The thunks one object made of its own methods: each binding (routine, context, argument
// count, clean-up) is made once, on first request, and freed with the cache. Move-only.
class ThunkCache {
public:
    ThunkCache() = default;
    ~ThunkCache() { Clear(); }
    ThunkCache(const ThunkCache&) = delete;
    ThunkCache& operator=(const ThunkCache&) = delete;
    ThunkCache(ThunkCache&& other) noexcept : entries_(std::move(other.entries_)) { other.entries_.clear(); }
    ThunkCache& operator=(ThunkCache&& other) noexcept
    {
        if (this != &other) {
            Clear();
            entries_ = std::move(other.entries_);
            other.entries_.clear();
        }
        return *this;
    }

    // The thunk of this binding, made on the first request; null when it cannot be made.
    void* Get(ThunkRoutine routine, void* context, int argumentCount, bool callerCleans = false);
    template <auto Method, class C> void* Get(C* object)
    {
        using Base = typename thunk_detail::MemberTraits<Method>::Class;
        return Get(kMemberRoutine<Method>, static_cast<Base*>(object), kMemberArity<Method>);
    }
    // The cached thunk of the binding, null when none was made.
    void* Find(ThunkRoutine routine, void* context, int argumentCount, bool callerCleans = false) const;
    int Count() const { return static_cast<int>(entries_.size()); }
    // Frees every thunk of the cache.
    void Clear();

private:
    std::vector<ThunkCacheEntry> entries_;
};

// Thunks kept by number (an object's method number) and argument count: the first request for a
// (number, count) makes the thunk, later requests for it return that thunk whatever routine they
// name. A thunk removes exactly the count of arguments it was asked for, so every caller that
// calls with the count it asked for keeps its stack balanced, whatever other counts were asked
// for the same number before. Move-only; frees its thunks.
class NumberedThunkCache {
public:
    // The thunk kept under (number, argumentCount), made from the binding on the first request;
    // null when it cannot be made (nothing is kept then).
    void* Get(std::int32_t number, ThunkRoutine routine, void* context, int argumentCount);
    // The same for the routine table[number - 1] of an object's table of methods numbered from 1;
    // null for a number outside the table.
    void* FromTable(std::int32_t number, std::span<const ThunkRoutine> table, void* context, int argumentCount);
    // The thunk kept under (number, argumentCount), null when none.
    void* Find(std::int32_t number, int argumentCount) const;
    // The number of thunks kept (one per number and count asked for).
    int Count() const { return static_cast<int>(entries_.size()); }
    // Frees every thunk.
    void Clear();

private:
    struct Free {
        void operator()(void* thunk) const { FreeThunk(thunk); }
    };
    struct Entry {
        std::int32_t number;
        int argumentCount;
        std::unique_ptr<void, Free> thunk;
    };
    std::vector<Entry> entries_;
};

} // namespace ks
