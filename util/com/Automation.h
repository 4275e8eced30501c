// Late-bound automation calls on COM objects: object creation by ProgID, property reads
// and method calls by name. A failed call yields an empty result of the kind asked for.
#pragma once
#include "util/com/ComObject.h"
#include "util/WideText.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace ks {

// The automation object of a ProgID, in process or local server; empty when it cannot be created.
ComObject CreateAutomationObject(const char* progId);

// Property get by name into result (cleared first). False when the call failed.
bool AutomationGet(const ComObject& object, const char* name, Variant& result);
// Method call by name with text arguments (passed as BSTRs); the result into result.
bool AutomationCall(const ComObject& object, const char* name, const std::vector<std::string>& textArgs,
                    Variant& result);

// A call by name with the invoke flags (DISPATCH_METHOD, DISPATCH_PROPERTYGET or both) and any
// arguments, given first to last; the result into result. False when the call failed.
// status, when given, receives the call's HRESULT; when the object raised an exception, the
// object's own error code from it (its scode, or its wCode as 0x80040200 + wCode) instead of
// DISP_E_EXCEPTION, which is left only when the object gave neither.
bool AutomationInvoke(const ComObject& object, const char* name, WORD flags,
                      std::initializer_list<const Variant*> args, Variant& result, HRESULT* status = nullptr);
// Property put by name. False when the call failed.
bool AutomationPut(const ComObject& object, const char* name, const Variant& value);

// Property read as an object, as text (rules of VariantToText) and as a number.
ComObject AutomationGetObject(const ComObject& object, const char* name);
std::string AutomationGetText(const ComObject& object, const char* name);
double AutomationGetNumber(const ComObject& object, const char* name);
// Method call with text arguments, result read as an object.
ComObject AutomationCallObject(const ComObject& object, const char* name, const std::vector<std::string>& textArgs);

} // namespace ks
