/*
 * Steps through COM automation collections one element per call. The first request for a
 * collection fetches its _NewEnum enumerator, resets it and caches it beside the collection's raw
 * interface pointer; later requests take the next element from that cached enumerator. A walk that
 * ends is dropped from the parallel key and enumerator lists, so the following request starts
 * over. IEnumVARIANT's Next, Skip and Reset are reached by reading the object's method table and
 * calling entry 3, 4 or 5 with 32-bit stack arguments. Each instance holds its own CoInitialize,
 * undone in the destructor after the cached enumerators go.
 */
#include "sysinfo/ComEnumerator.h"

#include "util/StackCall.h"
#include "util/com/Automation.h"

#include <cstring>
#include <string>

namespace ks {

ComEnumerator::ComEnumerator()
{
    // S_FALSE, returned when this thread was already initialised, also counts as success and still
    // needs its own CoUninitialize.
    initialized_ = SUCCEEDED(CoInitialize(nullptr));
}

ComEnumerator::~ComEnumerator()
{
    // The enumerators go before the apartment reference that this object holds.
    enumerators_.clear();
    collectionKeys_.clear();
    if (initialized_) CoUninitialize();
}

ComEnumerator::ComEnumerator(const ComEnumerator& other)
    : collectionKeys_(other.collectionKeys_), enumerators_(other.enumerators_)
{
    // A copy takes its own apartment reference, so each copy's destructor balances exactly one
    // CoInitialize.
    initialized_ = SUCCEEDED(CoInitialize(nullptr));
}

ComEnumerator& ComEnumerator::operator=(const ComEnumerator& other)
{
    // Only the cache is copied; this object keeps its own initialized_ flag.
    collectionKeys_ = other.collectionKeys_;
    enumerators_ = other.enumerators_;
    return *this;
}

std::vector<std::uint8_t> ComEnumerator::ComEnumeratorToWideText(const std::string& text) const
{
    // Example: "ab" gives 6 bytes, two UTF-16 units and a zero terminator; the conversion is
    // capped at length + 1 units, which the buffer always holds.
    std::vector<std::uint8_t> bytes(2 * text.size() + 2, 0);
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, reinterpret_cast<wchar_t*>(bytes.data()),
                        static_cast<int>(text.size() + 1));
    return bytes;
}

std::int32_t ComEnumerator::CallComMethodByIndex(const ComObject& object, int methodIndex, Arg a1, Arg a2, Arg a3,
                                                 Arg a4, Arg a5, Arg a6, Arg a7, Arg a8, Arg a9, Arg a10) const
{
    const std::uintptr_t self = ComEnumeratorInterfacePointer(object);
    if (self == 0) return -1;
    // Arguments are taken in order up to the first one not given. Example: (5, {}, 7) passes only
    // the interface pointer and 5.
    const Arg given[] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10};
    // Slot 0 holds the interface pointer, the first stack argument of a COM method, which leaves
    // room for up to ten more.
    std::int32_t args[11];
    args[0] = static_cast<std::int32_t>(self);
    int count = 1;
    for (const Arg& a : given) {
        if (!a) break;
        args[count++] = *a;
    }
    // The first 32-bit word of the interface is its method table; entries are 4 bytes each, so
    // index 3 is read at table + 12.
    const auto table = static_cast<std::uintptr_t>(ComEnumeratorReadInt32(self));
    const auto method = static_cast<std::uintptr_t>(ComEnumeratorReadInt32(table + 4u * static_cast<unsigned>(methodIndex)));
    return CallWithStackArguments(reinterpret_cast<const void*>(method), args, count);
}

std::int32_t ComEnumerator::ComEnumeratorReadInt32(std::uintptr_t address) const
{
    std::int32_t value = 0;
    std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof value);
    return value;
}

std::uintptr_t ComEnumerator::ComEnumeratorInterfacePointer(const ComObject& object) const
{
    return object.RawPointer();
}

std::int32_t ComEnumerator::ComEnumeratorEnumNext(const ComObject& enumerator, std::uint32_t count, VARIANT& item,
                                                  std::uint32_t& fetched) const
{
    // Next is entry 3, after QueryInterface, AddRef and Release; item and fetched are passed as
    // 32-bit addresses.
    return CallComMethodByIndex(enumerator, 3, static_cast<std::int32_t>(count),
                                static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(&item)),
                                static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(&fetched)));
}

std::int32_t ComEnumerator::ComEnumeratorEnumSkip(const ComObject& enumerator, std::uint32_t count) const
{
    return CallComMethodByIndex(enumerator, 4, static_cast<std::int32_t>(count));
}

std::int32_t ComEnumerator::ComEnumeratorEnumReset(const ComObject& enumerator) const
{
    return CallComMethodByIndex(enumerator, 5);
}

bool ComEnumerator::ComEnumeratorNext(const ComObject& collection, VARIANT& item)
{
    // The raw interface pointer is the cache key, so two holders of the same interface share one
    // walk.
    const std::uintptr_t key = collection.RawPointer();
    int p = ComEnumeratorFind(key);
    const bool found = p != 0;
    if (!found) {
        ComObject e;
        if (!ComEnumeratorNewEnum(collection, e)) return false;
        enumerators_.push_back(e);
        collectionKeys_.push_back(key);
        // Positions are 1-based, so the walk just appended sits at size().
        p = static_cast<int>(enumerators_.size());
    }
    const bool ok = ComEnumeratorFetchOne(enumerators_[static_cast<size_t>(p - 1)], item);
    // Only a walk that was already cached before this call is removed here when no element comes
    // back.
    if (!ok && found) RemoveAt(p);
    return ok;
}

void ComEnumerator::ComEnumeratorRemove(const ComObject& collection)
{
    const int p = ComEnumeratorFind(collection.RawPointer());
    // The range check turns forgetting an unknown collection into a no-op, since Find returns 0
    // for it.
    if (p >= 1 && p <= static_cast<int>(enumerators_.size())) RemoveAt(p);
}

int ComEnumerator::ComEnumeratorFind(std::uintptr_t key) const
{
    for (size_t i = 0; i < collectionKeys_.size(); ++i)
        if (collectionKeys_[i] == key) return static_cast<int>(i + 1);
    return 0;
}

bool ComEnumerator::ComEnumeratorNewEnum(const ComObject& collection, ComObject& enumerator) const
{
    enumerator = AutomationGetObject(collection, "_NewEnum");
    // Restart also switches the enumerator to IEnumVARIANT; an empty object from a failed get
    // stays empty and makes this return false.
    ComEnumeratorRestart(enumerator);
    return !enumerator.Empty();
}

bool ComEnumerator::ComEnumeratorFetchOne(ComObject& enumerator, VARIANT& item) const
{
    if (!ComEnumeratorQueryEnum(enumerator)) return false;
    // Next overwrites the VARIANT without releasing what it held.
    VariantClear(&item);
    std::uint32_t fetched = 0;
    const std::int32_t hr = ComEnumeratorEnumNext(enumerator, 1, item, fetched);
    // Next returns S_FALSE at the end of the walk, so success needs both S_OK and exactly one
    // element fetched.
    return hr == S_OK && fetched == 1;
}

bool ComEnumerator::ComEnumeratorRestart(ComObject& enumerator) const
{
    if (!ComEnumeratorQueryEnum(enumerator)) return false;
    return ComEnumeratorEnumReset(enumerator) == S_OK;
}

bool ComEnumerator::ComEnumeratorSkip(ComObject& enumerator, std::uint32_t count) const
{
    if (!ComEnumeratorQueryEnum(enumerator)) return false;
    return ComEnumeratorEnumSkip(enumerator, count) == S_OK;
}

bool ComEnumerator::ComEnumeratorQueryEnum(ComObject& object) const
{
    if (object.Empty()) return false;
    IEnumVARIANT* e = nullptr;
    if (FAILED(object.Get()->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&e))) || !e) return false;
    object.Attach(e);
    return true;
}

bool ComEnumerator::ComEnumeratorNextObject(const ComObject& collection, ComObject& object)
{
    Variant v;
    if (!ComEnumeratorNext(collection, v.Get())) return false;
    // object is set only after an element was fetched; on failure it keeps its earlier value.
    object = ComObject::FromVariant(v.Get());
    return true;
}

void ComEnumerator::RemoveAt(int position)
{
    // Keys and enumerators are erased at the same index so the two lists stay aligned.
    const auto i = static_cast<size_t>(position - 1);
    collectionKeys_.erase(collectionKeys_.begin() + static_cast<std::ptrdiff_t>(i));
    enumerators_.erase(enumerators_.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace ks
