// Walks the elements of COM automation collections ("_NewEnum") one element per call, keeping
// one IEnumVARIANT per collection whose walk is under way, keyed by the collection's interface
// pointer. Nested walks (a result set and each instance's properties) share one object.
#pragma once
#include "util/com/ComObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ks {

class ComEnumerator {
public:
    using Arg = std::optional<std::int32_t>;

    ComEnumerator();  // CoInitialize
    ~ComEnumerator(); // cached enumerators released, then CoUninitialize
    ComEnumerator(const ComEnumerator& other);
    ComEnumerator& operator=(const ComEnumerator& other);

    // The text as UTF-16 in a zero-filled byte set of 2 * length + 2 bytes.
    std::vector<std::uint8_t> ComEnumeratorToWideText(const std::string& text) const;

    // Calls method methodIndex (0-based) of the object's interface with the interface pointer and the
    // given arguments, up to the first one not given. -1 when the object is empty.
    std::int32_t CallComMethodByIndex(const ComObject& object, int methodIndex, Arg a1 = {}, Arg a2 = {},
                                      Arg a3 = {}, Arg a4 = {}, Arg a5 = {}, Arg a6 = {}, Arg a7 = {},
                                      Arg a8 = {}, Arg a9 = {}, Arg a10 = {}) const;

    std::int32_t ComEnumeratorReadInt32(std::uintptr_t address) const;
    std::uintptr_t ComEnumeratorInterfacePointer(const ComObject& object) const;

    // IEnumVARIANT::Next, Skip and Reset by method index; their HRESULTs.
    std::int32_t ComEnumeratorEnumNext(const ComObject& enumerator, std::uint32_t count, VARIANT& item,
                                       std::uint32_t& fetched) const;
    std::int32_t ComEnumeratorEnumSkip(const ComObject& enumerator, std::uint32_t count) const;
    std::int32_t ComEnumeratorEnumReset(const ComObject& enumerator) const;

    // The next element of the collection into item; false when the walk has ended (the walk is then
    // forgotten, and the next call starts over) or cannot start.
    bool ComEnumeratorNext(const ComObject& collection, VARIANT& item);
    // Forgets the walk of the collection (for a walk left before its end).
    void ComEnumeratorRemove(const ComObject& collection);
    // 1-based position of the collection's walk in the cache, 0 when none.
    int ComEnumeratorFind(std::uintptr_t key) const;

    bool ComEnumeratorNewEnum(const ComObject& collection, ComObject& enumerator) const;
    bool ComEnumeratorFetchOne(ComObject& enumerator, VARIANT& item) const;
    bool ComEnumeratorRestart(ComObject& enumerator) const;
    bool ComEnumeratorSkip(ComObject& enumerator, std::uint32_t count) const;
    // Switches the object to its IEnumVARIANT interface; false (object unchanged) when refused.
    bool ComEnumeratorQueryEnum(ComObject& object) const;
    // The next element as a COM object; object unchanged when there is none.
    bool ComEnumeratorNextObject(const ComObject& collection, ComObject& object);

    // Number of walks under way.
    int CachedWalks() const { return static_cast<int>(collectionKeys_.size()); }

private:
    void RemoveAt(int position);

    bool initialized_ = false;
    std::vector<std::uintptr_t> collectionKeys_;
    std::vector<ComObject> enumerators_;
};

} // namespace ks
