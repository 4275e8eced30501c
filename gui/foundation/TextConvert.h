// Moved to the utility library; kept so that code written against the old place still builds.
#pragma once
#include "util/text/TextConvert.h"
