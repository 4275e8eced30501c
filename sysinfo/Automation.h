// The late-bound automation calls live in util/com; this include name keeps working for sysinfo's sources.
#pragma once
#include "util/com/Automation.h"
