#include "gui/foundation/MethodThunk.h"

#include <windows.h>
#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>

namespace ks {
namespace {

// What a thunk binds. running counts the calls inside the thunk; it survives the release, so
// the memory is not reused while a call through it has not returned.
struct ThunkData {
    ThunkRoutine routine;
    void* context;
    int count;
    std::uint32_t live;
    volatile LONG running;
};

constexpr std::size_t kThunkBytes = 128;         // code, then the data block
constexpr std::size_t kDataOffset = 80;
constexpr std::size_t kChunkSize = 64 * 1024;  // one allocation of executable memory
constexpr std::uint32_t kLiveMark = 0x4B54484Bu;

std::mutex g_mutex;
std::vector<std::uint8_t*> g_chunks;
std::vector<std::uint8_t*> g_fresh;        // never used yet, lowest address last
std::deque<std::uint8_t*> g_quarantine;    // freed, oldest first
int g_liveCount = 0;

ThunkData* DataOf(std::uint8_t* slot) { return reinterpret_cast<ThunkData*>(slot + kDataOffset); }

extern "C" std::int32_t __cdecl KsThunkEntry(ThunkData* data, const std::int32_t* args)
{
    InterlockedIncrement(&data->running);
    std::int32_t result = 0;
    const ThunkRoutine routine = data->live == kLiveMark ? data->routine : nullptr;
    if (routine) {
        try {
            result = routine(data->context, args, data->count);
        } catch (...) {
            // nothing may unwind into the system's callback caller
        }
    }
    InterlockedDecrement(&data->running);
    return result;
}

// A slot for a new thunk: the oldest freed one that has waited out the quarantine and runs no
// call, else a fresh one.
std::uint8_t* TakeSlot()
{
    if (static_cast<int>(g_quarantine.size()) > kThunkQuarantine) {
        const std::size_t reusable = g_quarantine.size() - static_cast<std::size_t>(kThunkQuarantine);
        for (std::size_t i = 0; i < reusable; ++i) {
            std::uint8_t* slot = g_quarantine[i];
            if (DataOf(slot)->running != 0) continue;
            g_quarantine.erase(g_quarantine.begin() + static_cast<std::ptrdiff_t>(i));
            return slot;
        }
    }
    if (g_fresh.empty()) {
        void* chunk = VirtualAlloc(nullptr, kChunkSize, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
        if (!chunk) return nullptr;
        auto* base = static_cast<std::uint8_t*>(chunk);
        g_chunks.push_back(base);
        for (std::size_t off = kChunkSize; off >= kThunkBytes; off -= kThunkBytes) g_fresh.push_back(base + off - kThunkBytes);
    }
    std::uint8_t* slot = g_fresh.back();
    g_fresh.pop_back();
    return slot;
}

bool IsSlotAddress(const std::uint8_t* p)
{
    for (std::uint8_t* chunk : g_chunks) {
        if (p >= chunk && p < chunk + kChunkSize) return (static_cast<std::size_t>(p - chunk) % kThunkBytes) == 0;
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

} // namespace

void* MakeRoutineThunk(ThunkRoutine routine, void* context, int argumentCount, bool callerCleans)
{
    if (!routine || argumentCount < 0 || argumentCount > kMaxThunkArguments) return nullptr;
    std::lock_guard<std::mutex> lock(g_mutex);
    std::uint8_t* slot = TakeSlot();
    if (!slot) return nullptr;
    ThunkData* data = DataOf(slot);
    data->routine = routine;
    data->context = context;
    data->count = argumentCount;
    data->running = 0;
    WriteCode(slot, data, callerCleans ? 0 : static_cast<std::uint16_t>(4 * argumentCount));
    data->live = kLiveMark;
    FlushInstructionCache(GetCurrentProcess(), slot, kThunkBytes);
    ++g_liveCount;
    return slot;
}

int FreeThunk(void* thunk)
{
    if (!thunk) return 0;
    std::lock_guard<std::mutex> lock(g_mutex);
    auto* slot = static_cast<std::uint8_t*>(thunk);
    if (!IsSlotAddress(slot)) return 0;
    ThunkData* data = DataOf(slot);
    if (data->live != kLiveMark) return 0;
    // The code stays as it is: a call still running returns through it, a stray call answers 0
    // and removes the arguments the thunk was made for.
    data->live = 0;
    data->routine = nullptr;
    data->context = nullptr;
    g_quarantine.push_back(slot);
    --g_liveCount;
    return 1;
}

int LiveThunkCount()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_liveCount;
}

void* ThunkCache::Find(ThunkRoutine routine, void* context, int argumentCount, bool callerCleans) const
{
    for (const ThunkCacheEntry& e : entries_)
        if (e.routine == routine && e.context == context && e.argumentCount == argumentCount &&
            e.callerCleans == callerCleans)
            return e.thunk;
    return nullptr;
}

void* ThunkCache::Get(ThunkRoutine routine, void* context, int argumentCount, bool callerCleans)
{
    if (void* thunk = Find(routine, context, argumentCount, callerCleans)) return thunk;
    void* thunk = MakeRoutineThunk(routine, context, argumentCount, callerCleans);
    if (thunk) entries_.push_back({routine, context, argumentCount, callerCleans, thunk});
    return thunk;
}

void ThunkCache::Clear()
{
    std::vector<ThunkCacheEntry> entries;
    entries.swap(entries_);
    for (ThunkCacheEntry& e : entries) FreeThunk(e.thunk);
}

} // namespace ks
