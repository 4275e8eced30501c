#include "gui/foundation/MethodThunk.h"

#include <windows.h>
#include <cstring>
#include <deque>
#include <vector>

// Thunk memory comes in chunks. A chunk's code pages hold one fixed stub per entry, written
// once when the chunk is made and then sealed execute/read-only; what a stub binds lives in the
// chunk's data table, a separate read/write allocation. A stub only pushes the address of its
// entry and jumps to the common code below; the common code asks KsThunkDispatch, which reads
// the entry once under the shared lock, and removes as many argument bytes as the entry said.

namespace ks {
namespace {

// What one stub binds. running counts the calls that read the entry as live and have not yet
// returned; it is raised under the shared lock, so a holder of the exclusive lock sees every
// call that may still reach the routine.
struct ThunkEntry {
    ThunkRoutine routine;
    void* context;
    std::int32_t count;
    std::uint32_t removeBytes;
    std::int32_t live;
    volatile LONG running;
};

struct ThunkChunk {
    std::uint8_t* code;
    ThunkEntry* entries;
};

constexpr std::size_t kStubBytes = 16;
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kStubsPerChunk = kChunkBytes / kStubBytes;

// The allocator's books. Made once and never destroyed: a thunk freed during the process's
// static destruction still finds them.
struct ThunkBooks {
    std::vector<ThunkChunk> chunks;
    std::vector<ThunkEntry*> fresh;       // never used yet, lowest address last
    std::deque<ThunkEntry*> quarantine;   // freed, oldest first
    int liveCount = 0;
};

SRWLOCK g_lock = SRWLOCK_INIT;  // shared: a call reading its entry; exclusive: everything else

ThunkBooks& Books()
{
    static ThunkBooks* books = new ThunkBooks;
    return *books;
}

} // namespace
} // namespace ks

// Reads the entry once under the shared lock and runs its routine when it is live. Stores the
// argument bytes the thunk removes on return (also for a dead entry: a stray call stays balanced).
extern "C" __attribute__((used)) std::int32_t __cdecl KsThunkDispatch(ks::ThunkEntry* entry, const std::int32_t* args,
                                                std::uint32_t* removeBytes)
{
    AcquireSRWLockShared(&ks::g_lock);
    const bool live = entry->live != 0;
    const ks::ThunkRoutine routine = entry->routine;
    void* const context = entry->context;
    const int count = entry->count;
    *removeBytes = entry->removeBytes;
    if (live) InterlockedIncrement(&entry->running);
    ReleaseSRWLockShared(&ks::g_lock);
    if (!live) return 0;
    std::int32_t result = 0;
    if (routine) {
        try {
            result = routine(context, args, count);
        } catch (...) {
            // nothing may unwind into the system's callback caller
        }
    }
    InterlockedDecrement(&entry->running);
    return result;
}

// Entered from a stub with the entry's address pushed above the caller's return address:
//   [ebp+4] entry, [ebp+8] return address, [ebp+12] the caller's arguments.
// Saves the caller's registers and floating-point control word, starts the routine with a clean
// floating-point unit, then returns with pop ecx; add esp, edx; jmp ecx so that the arguments the
// entry names are removed (none for a caller-cleans binding).
asm(R"(
    .text
    .p2align 4
    .globl _KsThunkCommon
_KsThunkCommon:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    subl $8, %esp
    fnstcw -16(%ebp)
    fninit
    cld
    leal -20(%ebp), %eax
    pushl %eax
    leal 12(%ebp), %eax
    pushl %eax
    pushl 4(%ebp)
    call _KsThunkDispatch
    addl $12, %esp
    fldcw -16(%ebp)
    movl -20(%ebp), %edx
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    popl %ecx
    popl %ecx
    addl %edx, %esp
    jmp *%ecx
)");

extern "C" void KsThunkCommon();

namespace ks {
namespace {

void Put8(std::uint8_t*& p, std::uint8_t v) { *p++ = v; }
void Put32(std::uint8_t*& p, std::uint32_t v)
{
    std::memcpy(p, &v, 4);
    p += 4;
}

std::uint32_t Address(const void* p) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p)); }

// A stub: push entry; jmp KsThunkCommon; the rest int3.
void WriteStub(std::uint8_t* stub, const ThunkEntry* entry)
{
    std::uint8_t* p = stub;
    std::memset(stub, 0xCC, kStubBytes);
    Put8(p, 0x68);
    Put32(p, Address(entry));
    Put8(p, 0xE9);
    const std::uint32_t next = Address(p + 4);
    Put32(p, Address(reinterpret_cast<const void*>(&KsThunkCommon)) - next);
}

// A new chunk with every stub written and its code sealed; false when the memory cannot be had
// or sealed (nothing is then left behind).
bool AddChunk(ThunkBooks& books)
{
    auto* code = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, kChunkBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!code) return false;
    auto* entries = static_cast<ThunkEntry*>(
        VirtualAlloc(nullptr, kStubsPerChunk * sizeof(ThunkEntry), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!entries) {
        VirtualFree(code, 0, MEM_RELEASE);
        return false;
    }
    for (std::size_t i = 0; i < kStubsPerChunk; ++i) WriteStub(code + i * kStubBytes, entries + i);
    DWORD old = 0;
    if (!VirtualProtect(code, kChunkBytes, PAGE_EXECUTE_READ, &old)) {
        VirtualFree(code, 0, MEM_RELEASE);
        VirtualFree(entries, 0, MEM_RELEASE);
        return false;
    }
    FlushInstructionCache(GetCurrentProcess(), code, kChunkBytes);
    books.chunks.push_back({code, entries});
    for (std::size_t i = kStubsPerChunk; i > 0; --i) books.fresh.push_back(entries + i - 1);
    return true;
}

// An entry for a new thunk: the oldest freed one that has waited out the quarantine and runs no
// call, else a fresh one.
ThunkEntry* TakeEntry(ThunkBooks& books)
{
    auto& quarantine = books.quarantine;
    if (static_cast<int>(quarantine.size()) > kThunkQuarantine) {
        const std::size_t reusable = quarantine.size() - static_cast<std::size_t>(kThunkQuarantine);
        for (std::size_t i = 0; i < reusable; ++i) {
            ThunkEntry* entry = quarantine[i];
            if (entry->running != 0) continue;
            quarantine.erase(quarantine.begin() + static_cast<std::ptrdiff_t>(i));
            return entry;
        }
    }
    if (books.fresh.empty() && !AddChunk(books)) return nullptr;
    ThunkEntry* entry = books.fresh.back();
    books.fresh.pop_back();
    return entry;
}

const ThunkChunk* ChunkOfEntry(const ThunkBooks& books, const ThunkEntry* entry)
{
    for (const ThunkChunk& chunk : books.chunks)
        if (entry >= chunk.entries && entry < chunk.entries + kStubsPerChunk) return &chunk;
    return nullptr;
}

void* StubOf(const ThunkBooks& books, const ThunkEntry* entry)
{
    const ThunkChunk* chunk = ChunkOfEntry(books, entry);
    return chunk->code + static_cast<std::size_t>(entry - chunk->entries) * kStubBytes;
}

// The entry of a stub address; null for any other address.
ThunkEntry* EntryOf(const ThunkBooks& books, const void* thunk)
{
    const auto* p = static_cast<const std::uint8_t*>(thunk);
    for (const ThunkChunk& chunk : books.chunks) {
        if (p < chunk.code || p >= chunk.code + kChunkBytes) continue;
        const std::size_t offset = static_cast<std::size_t>(p - chunk.code);
        return offset % kStubBytes == 0 ? chunk.entries + offset / kStubBytes : nullptr;
    }
    return nullptr;
}

class ExclusiveHold {
public:
    ExclusiveHold() { AcquireSRWLockExclusive(&g_lock); }
    ~ExclusiveHold() { ReleaseSRWLockExclusive(&g_lock); }
    ExclusiveHold(const ExclusiveHold&) = delete;
    ExclusiveHold& operator=(const ExclusiveHold&) = delete;
};

} // namespace

void* MakeRoutineThunk(ThunkRoutine routine, void* context, int argumentCount, bool callerCleans)
{
    if (!routine || argumentCount < 0 || argumentCount > kMaxThunkArguments) return nullptr;
    ExclusiveHold hold;
    ThunkBooks& books = Books();
    ThunkEntry* entry = TakeEntry(books);
    if (!entry) return nullptr;
    entry->routine = routine;
    entry->context = context;
    entry->count = argumentCount;
    entry->removeBytes = callerCleans ? 0u : static_cast<std::uint32_t>(4 * argumentCount);
    entry->live = 1;
    ++books.liveCount;
    return StubOf(books, entry);
}

int FreeThunk(void* thunk)
{
    if (!thunk) return 0;
    ExclusiveHold hold;
    ThunkBooks& books = Books();
    ThunkEntry* entry = EntryOf(books, thunk);
    if (!entry || !entry->live) return 0;
    // The entry keeps the bytes its callers push: a stray call answers 0 and stays balanced.
    entry->live = 0;
    entry->routine = nullptr;
    entry->context = nullptr;
    books.quarantine.push_back(entry);
    --books.liveCount;
    return 1;
}

int LiveThunkCount()
{
    AcquireSRWLockShared(&g_lock);
    const int count = Books().liveCount;
    ReleaseSRWLockShared(&g_lock);
    return count;
}

int QuarantinedThunkCount()
{
    AcquireSRWLockShared(&g_lock);
    const int count = static_cast<int>(Books().quarantine.size());
    ReleaseSRWLockShared(&g_lock);
    return count;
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

void* NumberedThunkCache::Get(std::int32_t number, ThunkRoutine routine, void* context, int argumentCount)
{
    if (void* kept = Find(number, argumentCount)) return kept;
    void* thunk = MakeRoutineThunk(routine, context, argumentCount);
    if (thunk) entries_.push_back({number, argumentCount, std::unique_ptr<void, Free>(thunk)});
    return thunk;
}

void* NumberedThunkCache::FromTable(std::int32_t number, std::span<const ThunkRoutine> table, void* context,
                                    int argumentCount)
{
    if (number < 1 || static_cast<std::size_t>(number) > table.size()) return nullptr;
    return Get(number, table[static_cast<std::size_t>(number - 1)], context, argumentCount);
}

void* NumberedThunkCache::Find(std::int32_t number, int argumentCount) const
{
    for (const Entry& e : entries_)
        if (e.number == number && e.argumentCount == argumentCount) return e.thunk.get();
    return nullptr;
}

void NumberedThunkCache::Clear()
{
    // the cache is empty before the first thunk is freed
    decltype(entries_) entries;
    entries.swap(entries_);
}

} // namespace ks
