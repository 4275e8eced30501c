// Late-bound calls on a real automation object (the system's RegExp object).
#include "util/com/Automation.h"
#include "util/com/ComApartment.h"
#include "util/com/VariantText.h"

#include <gtest/gtest.h>

namespace {

using namespace ks;

TEST(Automation, PutGetAndCallWithTypedArguments)
{
    ComApartment apartment;
    ComObject regExp = CreateAutomationObject("VBScript.RegExp");
    ASSERT_FALSE(regExp.Empty());

    EXPECT_TRUE(AutomationPut(regExp, "Pattern", Variant("(中)(文)?")));
    EXPECT_EQ(AutomationGetText(regExp, "Pattern"), "(中)(文)?");
    EXPECT_TRUE(AutomationPut(regExp, "Global", Variant(true)));
    EXPECT_EQ(AutomationGetText(regExp, "Global"), "-1");
    EXPECT_TRUE(AutomationPut(regExp, "Global", Variant(false)));
    EXPECT_EQ(AutomationGetText(regExp, "Global"), "0");

    Variant result;
    ASSERT_TRUE(AutomationCall(regExp, "Test", {"中文"}, result));
    EXPECT_EQ(VariantToBool(result.Get()), 1);
    const Variant subject(std::wstring(L"x\u4e2d\u6587"));
    ASSERT_TRUE(AutomationInvoke(regExp, "Execute", DISPATCH_METHOD, {&subject}, result));
    const ComObject matches = ComObject::FromVariant(result.Get());
    EXPECT_EQ(AutomationGetNumber(matches, "Count"), 1.0);
    const Variant index(std::int32_t{0});
    ASSERT_TRUE(AutomationInvoke(matches, "Item", DISPATCH_PROPERTYGET, {&index}, result));
    const ComObject match = ComObject::FromVariant(result.Get());
    EXPECT_EQ(AutomationGetText(match, "Value"), "中文");
    EXPECT_EQ(AutomationGetNumber(match, "FirstIndex"), 1.0);
}

TEST(Automation, FailedCallsGiveEmptyResults)
{
    ComApartment apartment;
    EXPECT_TRUE(CreateAutomationObject("No.Such.ProgId").Empty());
    ComObject regExp = CreateAutomationObject("VBScript.RegExp");
    ASSERT_FALSE(regExp.Empty());
    Variant result;
    EXPECT_FALSE(AutomationPut(regExp, "Singleline", Variant(true)));
    EXPECT_FALSE(AutomationInvoke(regExp, "NoSuchMethod", DISPATCH_METHOD, {}, result));
    EXPECT_FALSE(AutomationInvoke(ComObject(), "Execute", DISPATCH_METHOD, {}, result));
    EXPECT_FALSE(AutomationPut(ComObject(), "Pattern", Variant("x")));
    EXPECT_EQ(AutomationGetText(ComObject(), "Pattern"), "");
    EXPECT_EQ(AutomationGetNumber(ComObject(), "Count"), 0.0);
    EXPECT_TRUE(AutomationGetObject(regExp, "Pattern").Empty());
}

} // namespace
