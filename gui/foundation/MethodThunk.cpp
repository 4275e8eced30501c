#include "gui/foundation/MethodThunk.h"

#include <windows.h>
#include <cstring>
#include <mutex>

namespace ks {
namespace {

// What a thunk binds: either an object and a method number, or a routine and its context.
struct ThunkData {
    MethodTarget* target;
    int methodNumber;
    ThunkRoutine routine;
    void* context;
    int count;
    std::uint32_t live;
};

constexpr std::size_t kSlotSize = 128;        // code, then the data block
constexpr std::size_t kDataOffset = 80;
constexpr std::size_t kChunkSize = 64 * 1024;  // one allocation of executable memory
constexpr std::uint32_t kLiveMark = 0x4B54484Bu;
constexpr std::size_t kRemoveOffset = 45;  // the operand of the final "ret n"

std::mutex g_mutex;
std::vector<std::uint8_t*> g_chunks;
std::vector<std::uint8_t*> g_freeSlots;
int g_liveCount = 0;

extern "C" std::int32_t __cdecl KsThunkEntry(ThunkData* data, const std::int32_t* args)
{
    try {
        if (data->target) return data->target->InvokeMethod(data->methodNumber, args, data->count);
        if (data->routine) return data->routine(data->context, args, data->count);
    } catch (...) {
        // nothing may unwind into the system's callback caller
    }
    return 0;
}

std::uint8_t* TakeSlot()
{
    if (g_freeSlots.empty()) {
        void* chunk = VirtualAlloc(nullptr, kChunkSize, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
        if (!chunk) return nullptr;
        auto* base = static_cast<std::uint8_t*>(chunk);
        g_chunks.push_back(base);
        for (std::size_t off = kChunkSize; off >= kSlotSize; off -= kSlotSize) g_freeSlots.push_back(base + off - kSlotSize);
    }
    std::uint8_t* slot = g_freeSlots.back();
    g_freeSlots.pop_back();
    return slot;
}

bool IsSlotAddress(const std::uint8_t* p)
{
    for (std::uint8_t* chunk : g_chunks) {
        if (p >= chunk && p < chunk + kChunkSize) return (static_cast<std::size_t>(p - chunk) % kSlotSize) == 0;
    }
    return false;
}

void Put8(std::uint8_t*& p, std::uint8_t v) { *p++ = v; }
void Put32(std::uint8_t*& p, std::uint32_t v)
{
    std::memcpy(p, &v, 4);
    p += 4;
}

// The thunk's code:
//   push ebp; mov ebp, esp; push ebx; push esi; push edi
//   sub esp, 4; fnstcw [esp]; fninit; cld        save the control word, clean FPU state
//   lea eax, [ebp+8]; push eax; push data        (data, address of the caller's arguments)
//   mov eax, KsThunkEntry; call eax; add esp, 8
//   fldcw [esp]; add esp, 4                      restore the caller's control word
//   pop edi; pop esi; pop ebx; pop ebp; ret removeBytes
void WriteCode(std::uint8_t* slot, ThunkData* data, std::uint16_t removeBytes)
{
    std::uint8_t* p = slot;
    for (std::uint8_t b : {0x55, 0x89, 0xE5, 0x53, 0x56, 0x57, 0x83, 0xEC, 0x04, 0xD9, 0x3C, 0x24, 0xDB, 0xE3, 0xFC,
                           0x8D, 0x45, 0x08, 0x50})
        Put8(p, b);
    Put8(p, 0x68);
    Put32(p, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data)));
    Put8(p, 0xB8);
    Put32(p, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&KsThunkEntry)));
    for (std::uint8_t b : {0xFF, 0xD0, 0x83, 0xC4, 0x08, 0xD9, 0x2C, 0x24, 0x83, 0xC4, 0x04, 0x5F, 0x5E, 0x5B, 0x5D, 0xC2})
        Put8(p, b);
    Put8(p, static_cast<std::uint8_t>(removeBytes & 0xFF));
    Put8(p, static_cast<std::uint8_t>(removeBytes >> 8));
}

void* MakeThunk(const ThunkData& bound, bool callerCleans)
{
    if (bound.count < 0 || bound.count > kMaxThunkArguments) return nullptr;
    std::lock_guard<std::mutex> lock(g_mutex);
    std::uint8_t* slot = TakeSlot();
    if (!slot) return nullptr;
    auto* data = reinterpret_cast<ThunkData*>(slot + kDataOffset);
    *data = bound;
    data->live = kLiveMark;
    WriteCode(slot, data, callerCleans ? 0 : static_cast<std::uint16_t>(4 * bound.count));
    FlushInstructionCache(GetCurrentProcess(), slot, kSlotSize);
    ++g_liveCount;
    return slot;
}

} // namespace

void* MakeMethodThunk(MethodTarget* target, int methodNumber, int argumentCount, bool callerCleans)
{
    if (!target || !target->HasMethod(methodNumber)) return nullptr;
    return MakeThunk(ThunkData{target, methodNumber, nullptr, nullptr, argumentCount, 0}, callerCleans);
}

void* MakeRoutineThunk(ThunkRoutine routine, void* context, int argumentCount, bool callerCleans)
{
    if (!routine) return nullptr;
    return MakeThunk(ThunkData{nullptr, 0, routine, context, argumentCount, 0}, callerCleans);
}

int FreeThunk(void* thunk)
{
    if (!thunk) return 0;
    std::lock_guard<std::mutex> lock(g_mutex);
    auto* slot = static_cast<std::uint8_t*>(thunk);
    if (!IsSlotAddress(slot)) return 0;
    auto* data = reinterpret_cast<ThunkData*>(slot + kDataOffset);
    if (data->live != kLiveMark) return 0;
    // A stray call of the freed thunk answers 0 and removes the arguments it was made for.
    const std::uint8_t removeLow = slot[kRemoveOffset], removeHigh = slot[kRemoveOffset + 1];
    std::uint8_t* p = slot;
    for (std::uint8_t b : {0x31, 0xC0, 0xC2}) Put8(p, b);
    Put8(p, removeLow);
    Put8(p, removeHigh);
    std::memset(data, 0, sizeof(ThunkData));
    FlushInstructionCache(GetCurrentProcess(), slot, kSlotSize);
    g_freeSlots.push_back(slot);
    --g_liveCount;
    return 1;
}

int LiveThunkCount()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_liveCount;
}

void* GetCachedThunk(std::vector<ThunkCacheEntry>& cache, MethodTarget* target, int methodNumber, int argumentCount)
{
    for (const ThunkCacheEntry& entry : cache)
        if (entry.key == methodNumber && entry.thunk) return entry.thunk;
    void* thunk = MakeMethodThunk(target, methodNumber, argumentCount);
    if (thunk) cache.push_back({methodNumber, thunk});
    return thunk;
}

void FreeThunkCache(std::vector<ThunkCacheEntry>& cache)
{
    for (ThunkCacheEntry& entry : cache) FreeThunk(entry.thunk);
    cache.clear();
}

} // namespace ks
