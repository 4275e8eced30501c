// ControlMethods: a control class's own methods as callers outside C++ reach them, by number.
// Number 1 is the class's first method after the control base's (its create method, for most
// classes); each entry is a thunk routine run with the class object as context and the caller's
// 32-bit arguments (see MethodRoutine.h: kMethodRoutine<Class, &Class::Method>, which converts
// them to the method's parameters by one convention; MethodThunk.h's kMemberRoutine serves a
// method whose arguments are all 32-bit values).
#pragma once
#include <cstdint>
#include <span>

#include "gui/foundation/MethodThunk.h"

namespace ks {

struct ControlMethods {
    std::span<const ThunkRoutine> routines;  // method n is routines[n - 1]
    void* context = nullptr;                 // the object as the routines' class
};

} // namespace ks
