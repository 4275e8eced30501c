// The COM object holder lives in util/com; this include name keeps working for sysinfo's sources.
#pragma once
#include "util/com/ComObject.h"
