// Method thunks: small executable stubs that the system can call as a plain stdcall routine
// (window procedure, timer procedure, thread procedure) and that call one method of one object.
#pragma once
#include <cstdint>
#include <vector>

namespace ks {

// An object whose methods can be bound into thunks. Method numbers count the entries of the
// object's method table from 1: number 1 is entry 0 (release), number s + 1 is slot s.
class MethodTarget {
public:
    virtual ~MethodTarget() = default;
    // True when the method number names a method that InvokeMethod can run.
    virtual bool HasMethod(int methodNumber) const = 0;
    // Runs the method with the count 32-bit arguments args[0..count-1] and returns its result.
    virtual std::int32_t InvokeMethod(int methodNumber, const std::int32_t* args, int count) = 0;
};

// The largest argument count of a thunk (512 bytes of arguments).
constexpr int kMaxThunkArguments = 128;

// Makes a thunk that, called with argumentCount 32-bit stdcall arguments a1..aN, runs method
// methodNumber of target with (a1..aN) and returns its result. The thunk removes its own
// arguments unless callerCleans is set. It saves the caller's registers and floating-point
// control word and starts the method with a clean floating-point unit.
// Returns 0 when target is null, the method does not exist, the count lies outside 0..128 or
// no executable memory can be had.
void* MakeMethodThunk(MethodTarget* target, int methodNumber, int argumentCount = 0, bool callerCleans = false);

// The same with a plain routine and a context value instead of an object and a method.
using ThunkRoutine = std::int32_t (*)(void* context, const std::int32_t* args, int count);
void* MakeRoutineThunk(ThunkRoutine routine, void* context, int argumentCount = 0, bool callerCleans = false);

// Releases a thunk. Returns 1 when released, 0 for 0 or an address that is not a live thunk.
// A released thunk never reaches its object again: until its memory is reused, a stray call
// returns 0 and removes the arguments the thunk was made for.
int FreeThunk(void* thunk);

// Number of live thunks of the process (for leak checks).
int LiveThunkCount();

// One entry of a per-object list of the thunks that an object made of its own methods.
struct ThunkCacheEntry {
    std::int32_t key = 0;   // the method number
    void* thunk = nullptr;
};

// Looks the method number up in the cache; makes the thunk with MakeMethodThunk on the first
// request and appends it. The argument count of the first request is the one the thunk has.
void* GetCachedThunk(std::vector<ThunkCacheEntry>& cache, MethodTarget* target, int methodNumber, int argumentCount);

// Frees every thunk of the cache and empties it.
void FreeThunkCache(std::vector<ThunkCacheEntry>& cache);

} // namespace ks
