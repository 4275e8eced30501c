// Late-bound calls on a real automation object (the system's RegExp object).
#include "util/com/Automation.h"
#include "util/com/ComApartment.h"
#include "util/com/VariantText.h"

#include <gtest/gtest.h>

#include <oleauto.h>

#include <string>

namespace {

using namespace ks;

TEST(Automation, PutGetAndCallWithTypedArguments)
{
    ComApartment apartment;
    ComObject regExp = CreateAutomationObject("VBScript.RegExp");
    ASSERT_FALSE(regExp.Empty());

    // The pattern passes through the narrow-string Variant and back unchanged, non-ASCII
    // characters included.
    EXPECT_TRUE(AutomationPut(regExp, "Pattern", Variant("(中)(文)?")));
    EXPECT_EQ(AutomationGetText(regExp, "Pattern"), "(中)(文)?");
    EXPECT_TRUE(AutomationPut(regExp, "Global", Variant(true)));
    // Booleans read back as text in automation form: true is -1, false is 0.
    EXPECT_EQ(AutomationGetText(regExp, "Global"), "-1");
    EXPECT_TRUE(AutomationPut(regExp, "Global", Variant(false)));
    EXPECT_EQ(AutomationGetText(regExp, "Global"), "0");

    Variant result;
    // AutomationCall takes plain text arguments; Test on a matching subject gives a true result,
    // which VariantToBool reports as 1.
    ASSERT_TRUE(AutomationCall(regExp, "Test", {"中文"}, result));
    EXPECT_EQ(VariantToBool(result.Get()), 1);
    // The subject is a wide string of x followed by the pattern's two characters, so the match
    // starts at index 1.
    const Variant subject(std::wstring(L"x\u4e2d\u6587"));
    // AutomationInvoke takes Variant pointers and an explicit dispatch kind; Execute returns a
    // collection object inside the result Variant.
    ASSERT_TRUE(AutomationInvoke(regExp, "Execute", DISPATCH_METHOD, {&subject}, result));
    const ComObject matches = ComObject::FromVariant(result.Get());
    EXPECT_EQ(AutomationGetNumber(matches, "Count"), 1.0);
    const Variant index(std::int32_t{0});
    // Item is read as a property with index 0, giving the first match object.
    ASSERT_TRUE(AutomationInvoke(matches, "Item", DISPATCH_PROPERTYGET, {&index}, result));
    const ComObject match = ComObject::FromVariant(result.Get());
    EXPECT_EQ(AutomationGetText(match, "Value"), "中文");
    EXPECT_EQ(AutomationGetNumber(match, "FirstIndex"), 1.0);
}

TEST(Automation, FailedCallsGiveEmptyResults)
{
    ComApartment apartment;
    // An unknown ProgID gives an empty object, not an error.
    EXPECT_TRUE(CreateAutomationObject("No.Such.ProgId").Empty());
    ComObject regExp = CreateAutomationObject("VBScript.RegExp");
    ASSERT_FALSE(regExp.Empty());
    Variant result;
    // Setting a property the object does not accept returns false.
    EXPECT_FALSE(AutomationPut(regExp, "Singleline", Variant(true)));
    EXPECT_FALSE(AutomationInvoke(regExp, "NoSuchMethod", DISPATCH_METHOD, {}, result));
    // An empty object makes each call fail, and the getters give an empty text or 0.0.
    EXPECT_FALSE(AutomationInvoke(ComObject(), "Execute", DISPATCH_METHOD, {}, result));
    EXPECT_FALSE(AutomationPut(ComObject(), "Pattern", Variant("x")));
    EXPECT_EQ(AutomationGetText(ComObject(), "Pattern"), "");
    EXPECT_EQ(AutomationGetNumber(ComObject(), "Count"), 0.0);
    // A property holding text rather than an object gives an empty object.
    EXPECT_TRUE(AutomationGetObject(regExp, "Pattern").Empty());
}

// An object whose one method "Fail" raises an automation exception as configured.
class RaisingObject : public IDispatch {
public:
    // scode and wCode are reported through EXCEPINFO, directly or through the deferred fill-in;
    // answer is the HRESULT Invoke returns; fillIns counts fill-in calls.
    SCODE scode = 0;
    WORD wCode = 0;
    bool deferred = false;     // the codes come only through the deferred fill-in
    HRESULT answer = DISP_E_EXCEPTION;
    int fillIns = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid != IID_IUnknown && iid != IID_IDispatch) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    // Release never deletes, so refs_ starting at 1 keeps the stack object alive through the
    // caller's releases.
    ULONG STDMETHODCALLTYPE Release() override { return --refs_; }  // lives on the test's stack
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override
    {
        // Only the name Fail is known and gets id 1; any other name fails the lookup.
        if (std::wstring(names[0]) != L"Fail") return DISP_E_UNKNOWNNAME;
        ids[0] = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO* exception,
                                     UINT*) override
    {
        if (exception) {
            *exception = EXCEPINFO{};
            exception->bstrDescription = SysAllocString(L"raised");
            if (deferred) {
                exception->pvReserved = this;
                // With the fill-in set, the codes stay zero until the caller calls FillIn, which
                // reads them from the object stored in pvReserved.
                exception->pfnDeferredFillIn = &FillIn;
            } else {
                exception->scode = scode;
                exception->wCode = wCode;
            }
        }
        return answer;
    }

private:
    static HRESULT STDMETHODCALLTYPE FillIn(EXCEPINFO* e)
    {
        auto* self = static_cast<RaisingObject*>(e->pvReserved);
        ++self->fillIns;
        e->scode = self->scode;
        e->wCode = self->wCode;
        return S_OK;
    }

    ULONG refs_ = 1;
};

TEST(Automation, AnObjectsExceptionGivesItsOwnErrorCode)
{
    const struct {
        const char* name;
        SCODE scode;
        WORD wCode;
        bool deferred;
        HRESULT expected;
    } cases[] = {
        {"scode", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), 0, false, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
        {"scode filled in later", E_ACCESSDENIED, 0, true, E_ACCESSDENIED},
        {"wCode", 0, 5, false, static_cast<HRESULT>(0x80040205)},
        {"wCode filled in later", 0, 1000, true, static_cast<HRESULT>(0x800405E8)},
        {"wCode from 0xFE00 on", 0, 0xFE01, false, static_cast<HRESULT>(0x8004FFFF)},
        {"neither", 0, 0, false, DISP_E_EXCEPTION},
    };
    // Expected codes follow the cases: an scode passes as it is; a wCode w becomes 0x80040200 + w,
    // so 5 gives 0x80040205 and 1000 gives 0x800405E8; from 0xFE00 the sum would pass 0x8004FFFF,
    // so it stops there; with neither code the plain DISP_E_EXCEPTION remains.
    for (const auto& c : cases) {
        RaisingObject raising;
        raising.scode = c.scode;
        raising.wCode = c.wCode;
        raising.deferred = c.deferred;
        const ComObject object(static_cast<IDispatch*>(&raising));
        Variant result;
        HRESULT status = S_OK;
        EXPECT_FALSE(AutomationInvoke(object, "Fail", DISPATCH_METHOD, {}, result, &status)) << c.name;
        EXPECT_EQ(status, c.expected) << c.name;
        // The deferred fill-in must be called exactly once, and never when the codes were given
        // directly.
        EXPECT_EQ(raising.fillIns, c.deferred ? 1 : 0) << c.name;
    }
    // Other failures pass as they are.
    RaisingObject plain;
    // A failure other than DISP_E_EXCEPTION carries no exception data to translate, so its HRESULT
    // is reported unchanged.
    plain.answer = DISP_E_TYPEMISMATCH;
    Variant result;
    HRESULT status = S_OK;
    EXPECT_FALSE(AutomationInvoke(ComObject(static_cast<IDispatch*>(&plain)), "Fail", DISPATCH_METHOD, {}, result, &status));
    EXPECT_EQ(status, DISP_E_TYPEMISMATCH);

    // A real object's exception: an invalid pattern.
    ComApartment apartment;
    ComObject regExp = CreateAutomationObject("VBScript.RegExp");
    ASSERT_FALSE(regExp.Empty());
    // The unbalanced group is accepted as a pattern and only fails when Execute runs.
    ASSERT_TRUE(AutomationPut(regExp, "Pattern", Variant("(")));
    const Variant subject("abc");
    EXPECT_FALSE(AutomationInvoke(regExp, "Execute", DISPATCH_METHOD, {&subject}, result, &status));
    EXPECT_TRUE(FAILED(status));
    // The status is the object's own failure code, not the generic exception code.
    EXPECT_NE(status, DISP_E_EXCEPTION);
}

} // namespace
