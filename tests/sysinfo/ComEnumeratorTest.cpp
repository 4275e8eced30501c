/*
 * Drives ComEnumerator with in-process fake COM objects. A FakeCollection answers "_NewEnum"
 * through IDispatch with a new FakeEnum over its integers, and g_liveObjects counts the fakes
 * still alive so leaks show. The enumerator keeps one cached walk per collection across calls,
 * dropping it when a walk ends or on ComEnumeratorRemove. A Recorder with a hand-built method
 * table checks raw calls by method index, and a last test checks the byte size of wide-text
 * conversion.
 */
#include "sysinfo/ComEnumerator.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

using namespace ks;

namespace {

// Raised in every fake's constructor and lowered in its destructor, so a difference across a test
// is the number of fakes still alive.
int g_liveObjects = 0;

// An enumerator over a list of integers, or an object that refuses IEnumVARIANT.
class FakeEnum : public IEnumVARIANT {
public:
    // Starts with one reference, owned by whoever called new.
    FakeEnum(std::vector<int> items, bool refuseEnum) : items_(std::move(items)), refuse_(refuseEnum) { ++g_liveObjects; }
    virtual ~FakeEnum() { --g_liveObjects; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        // With refuse_ set, only IID_IUnknown succeeds, so the object stands in for something that
        // is not an enumerator.
        if (iid == IID_IUnknown || (iid == IID_IEnumVARIANT && !refuse_)) {
            *out = static_cast<IEnumVARIANT*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG r = --refs_;
        // The last release deletes the object, which also lowers g_liveObjects.
        if (r == 0) delete this;
        return r;
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override
    {
        ULONG n = 0;
        // Fills at most count slots from the current position. Fetching fewer than asked gives
        // S_FALSE, as IEnumVARIANT's Next does at the end.
        for (; n < count && pos_ < items_.size(); ++n, ++pos_) {
            VariantInit(&out[n]);
            V_VT(&out[n]) = VT_I4;
            V_I4(&out[n]) = items_[pos_];
        }
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override
    {
        // The position may move past the end. S_FALSE then reports the overshoot, and later Next
        // calls fetch nothing.
        pos_ += count;
        return pos_ <= items_.size() ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        pos_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT**) override { return E_NOTIMPL; }

private:
    std::vector<int> items_;
    bool refuse_;
    size_t pos_ = 0;
    ULONG refs_ = 1;
};

// An automation collection whose "_NewEnum" gives a new FakeEnum; hasNewEnum false: no such member.
class FakeCollection : public IDispatch {
public:
    explicit FakeCollection(std::vector<int> items, bool hasNewEnum = true, bool refuseEnum = false)
        : items_(std::move(items)), hasNewEnum_(hasNewEnum), refuseEnum_(refuseEnum) { ++g_liveObjects; }
    virtual ~FakeCollection() { --g_liveObjects; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG r = --refs_;
        if (r == 0) delete this;
        return r;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { *n = 0; return S_OK; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override
    {
        // The name match ignores case; without _NewEnum every name is unknown.
        if (hasNewEnum_ && lstrcmpiW(names[0], L"_NewEnum") == 0) {
            ids[0] = DISPID_NEWENUM;
            return S_OK;
        }
        ids[0] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                     UINT*) override
    {
        if (id != DISPID_NEWENUM || !hasNewEnum_) return DISP_E_MEMBERNOTFOUND;
        V_VT(result) = VT_UNKNOWN;
        // Each call makes a fresh FakeEnum at position 0 and hands its one reference to the result
        // variant, so every walk starts from the first item.
        V_UNKNOWN(result) = new FakeEnum(items_, refuseEnum_);
        return S_OK;
    }

private:
    std::vector<int> items_;
    bool hasNewEnum_, refuseEnum_;
    ULONG refs_ = 1;
};

ComObject Collection(std::vector<int> items, bool hasNewEnum = true, bool refuseEnum = false)
{
    return ComObject(new FakeCollection(std::move(items), hasNewEnum, refuseEnum), true);
}

// Next element as an integer, or -1 at the end.
int NextInt(ComEnumerator& e, const ComObject& c)
{
    Variant v;
    // A failed fetch, at the end or on a collection that cannot be walked, gives -1. An element of
    // any type but VT_I4 gives -2.
    if (!e.ComEnumeratorNext(c, v.Get())) return -1;
    return V_VT(&v.Get()) == VT_I4 ? V_I4(&v.Get()) : -2;
}

// A bare interface whose methods record what they receive (stdcall, the interface first).
struct Recorder;
// Mimics a COM interface: the object's first field points to a table of stdcall functions whose
// first argument is the object. Slot 0 is two, slot 1 is ten and slot 2 is none.
struct RecorderTable {
    HRESULT(STDMETHODCALLTYPE* two)(Recorder*, int, int);
    HRESULT(STDMETHODCALLTYPE* ten)(Recorder*, int, int, int, int, int, int, int, int, int, int);
    HRESULT(STDMETHODCALLTYPE* none)(Recorder*);
};
struct Recorder {
    const RecorderTable* table;
    std::vector<int> got;
    // Each function sets this to the pointer it was called with, which proves the object itself is
    // passed first.
    Recorder* self = nullptr;
};
HRESULT STDMETHODCALLTYPE RecordTwo(Recorder* r, int a, int b)
{
    r->self = r;
    r->got = {a, b};
    return 0x1234;
}
HRESULT STDMETHODCALLTYPE RecordTen(Recorder* r, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8, int a9,
                                    int a10)
{
    r->self = r;
    r->got = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10};
    return 10;
}
HRESULT STDMETHODCALLTYPE RecordNone(Recorder* r)
{
    r->self = r;
    r->got.clear();
    return 7;
}
const RecorderTable kRecorderTable = {&RecordTwo, &RecordTen, &RecordNone};

} // namespace

TEST(ComEnumerator, WalksToTheEndThenStartsOver)
{
    ComEnumerator e;
    ComObject c = Collection({10, 20, 30});
    EXPECT_EQ(NextInt(e, c), 10);
    EXPECT_EQ(NextInt(e, c), 20);
    EXPECT_EQ(NextInt(e, c), 30);
    // After the third item the walk stays cached. The failing fourth call drops it, and the next
    // call starts a new walk from 10.
    EXPECT_EQ(e.CachedWalks(), 1);
    EXPECT_EQ(NextInt(e, c), -1);
    EXPECT_EQ(e.CachedWalks(), 0);
    EXPECT_EQ(NextInt(e, c), 10);
}

TEST(ComEnumerator, OneEnumeratorWalksSeveralCollectionsAtOnce)
{
    ComEnumerator e;
    ComObject a = Collection({1, 2, 3}), b = Collection({100, 200}), c = Collection({7});
    // interleaved, as a result set and its instances' property sets are walked
    EXPECT_EQ(NextInt(e, a), 1);
    EXPECT_EQ(NextInt(e, b), 100);
    EXPECT_EQ(NextInt(e, c), 7);
    EXPECT_EQ(NextInt(e, a), 2);
    // Each collection has its own cached walk. The end of c drops only c's, and the ends of b and
    // then a empty the cache.
    EXPECT_EQ(e.CachedWalks(), 3);
    EXPECT_EQ(NextInt(e, c), -1);
    EXPECT_EQ(NextInt(e, b), 200);
    EXPECT_EQ(NextInt(e, a), 3);
    EXPECT_EQ(NextInt(e, b), -1);
    EXPECT_EQ(NextInt(e, a), -1);
    EXPECT_EQ(e.CachedWalks(), 0);
}

TEST(ComEnumerator, EmptyCollectionKeepsItsEntryUntilAskedAgain)
{
    ComEnumerator e;
    ComObject c = Collection({});
    EXPECT_EQ(NextInt(e, c), -1);
    // The first call creates the walk, finds it empty and still keeps the entry; only a second
    // failing call removes it. In these tests a failing fetch drops an entry only when the walk
    // existed before the call.
    EXPECT_EQ(e.CachedWalks(), 1);
    EXPECT_EQ(NextInt(e, c), -1);
    EXPECT_EQ(e.CachedWalks(), 0);
}

TEST(ComEnumerator, RemoveRestartsAWalkAndIgnoresUnknownCollections)
{
    ComEnumerator e;
    ComObject c = Collection({5, 6, 7}), other = Collection({1});
    EXPECT_EQ(NextInt(e, c), 5);
    EXPECT_EQ(NextInt(e, c), 6);
    // Removing a collection that has no walk changes nothing. Removing c drops its walk, so the
    // next call starts again at 5.
    e.ComEnumeratorRemove(other);
    EXPECT_EQ(e.CachedWalks(), 1);
    e.ComEnumeratorRemove(c);
    EXPECT_EQ(e.CachedWalks(), 0);
    EXPECT_EQ(NextInt(e, c), 5);
}

TEST(ComEnumerator, CollectionsThatCannotBeWalked)
{
    ComEnumerator e;
    // no "_NewEnum", an empty object: false and nothing cached
    EXPECT_EQ(NextInt(e, Collection({1, 2}, false)), -1);
    EXPECT_EQ(NextInt(e, ComObject()), -1);
    EXPECT_EQ(e.CachedWalks(), 0);
    // "_NewEnum" gives an object that is no IEnumVARIANT: false, cached until asked again
    ComObject refusing = Collection({1, 2}, true, true);
    EXPECT_EQ(NextInt(e, refusing), -1);
    EXPECT_EQ(e.CachedWalks(), 1);
    EXPECT_EQ(NextInt(e, refusing), -1);
    EXPECT_EQ(e.CachedWalks(), 0);
}

TEST(ComEnumerator, NextObjectAndSkip)
{
    ComEnumerator e;
    ComObject out;
    // A collection without "_NewEnum" gives false and leaves out empty.
    EXPECT_FALSE(e.ComEnumeratorNextObject(Collection({}, false), out));
    EXPECT_TRUE(out.Empty());

    ComObject en;
    ASSERT_TRUE(e.ComEnumeratorNewEnum(Collection({4, 5, 6}), en));
    // Skipping 2 of 4, 5 and 6 makes 6 the next fetch, after which a fetch fails;
    // ComEnumeratorRestart then moves back to 4.
    EXPECT_TRUE(e.ComEnumeratorSkip(en, 2));
    Variant v;
    ASSERT_TRUE(e.ComEnumeratorFetchOne(en, v.Get()));
    EXPECT_EQ(V_I4(&v.Get()), 6);
    EXPECT_FALSE(e.ComEnumeratorFetchOne(en, v.Get()));
    EXPECT_TRUE(e.ComEnumeratorRestart(en));
    ASSERT_TRUE(e.ComEnumeratorFetchOne(en, v.Get()));
    EXPECT_EQ(V_I4(&v.Get()), 4);
}

TEST(ComEnumerator, CachedEnumeratorsAreReleased)
{
    const int before = g_liveObjects;
    {
        ComEnumerator e;
        ComObject a = Collection({1, 2}), b = Collection({3, 4});
        NextInt(e, a);
        NextInt(e, b);
        // The copy holds the same enumerators as e rather than fresh walks, so its next item from
        // a is 2.
        ComEnumerator copy(e);
        EXPECT_EQ(copy.CachedWalks(), 2);
        EXPECT_EQ(NextInt(copy, a), 2); // the copy's enumerator is the same walk
        // Two collections and their two enumerators are alive. Leaving the scope releases every
        // hold, which brings the count back.
        EXPECT_EQ(g_liveObjects, before + 4);
    }
    EXPECT_EQ(g_liveObjects, before);
}

TEST(ComEnumerator, CallByMethodIndexPassesGivenArgumentsOnly)
{
    ComEnumerator e;
    Recorder r{&kRecorderTable, {}};
    // the object holder is never released here: the recorder is no real COM object
    auto* unknown = reinterpret_cast<IUnknown*>(&r);
    ComObject holder;
    holder.Attach(unknown);

    // std::nullopt ends the argument list, so 44 after it is not passed. Slot 0 receives only 11
    // and 22, and its return value comes back unchanged.
    EXPECT_EQ(e.CallComMethodByIndex(holder, 0, 11, 22, std::nullopt, 44), 0x1234);
    EXPECT_EQ(r.self, &r);
    EXPECT_EQ(r.got, (std::vector<int>{11, 22}));

    EXPECT_EQ(e.CallComMethodByIndex(holder, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), 10);
    EXPECT_EQ(r.got, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    r.got = {99};
    // With no arguments, slot 2 runs and clears the recorded list.
    EXPECT_EQ(e.CallComMethodByIndex(holder, 2), 7);
    EXPECT_TRUE(r.got.empty());

    // An empty object gives -1 without any call being made.
    EXPECT_EQ(e.CallComMethodByIndex(ComObject(), 0, 1, 2), -1);
    holder.Detach();
}

TEST(ComEnumerator, WideTextKeepsItsByteLength)
{
    ComEnumerator e;
    // The output is sized from the byte count, not the character count: (n + 1) * 2 bytes. So ""
    // gives 2, "ab" gives 6 and the four-byte text gives 10, with zeros past the converted
    // characters.
    EXPECT_EQ(e.ComEnumeratorToWideText(""), (std::vector<std::uint8_t>{0, 0}));
    const std::string two = "中文"; // four bytes of code page 936
    ASSERT_EQ(two.size(), 4u);
    const std::vector<std::uint8_t> expect = {0x2D, 0x4E, 0x87, 0x65, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(e.ComEnumeratorToWideText(two), expect);
    EXPECT_EQ(e.ComEnumeratorToWideText("ab"), (std::vector<std::uint8_t>{'a', 0, 'b', 0, 0, 0}));
}
