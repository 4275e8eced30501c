// Moved to the drawing layer; kept so that code written against the old place still builds.
#pragma once
#include "gui/draw/Callbacks.h"
