/*
 * Only checks that the vertical scroll bar header compiles and links into the test runner.
 */
#include <gtest/gtest.h>
#include "gui/edit/VScrollBar.h"
TEST(Dummy, Builds) {}
