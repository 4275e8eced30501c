/*
 * Checks that LoadIconAsPng leaves the output untouched when the module cannot be loaded, and
 * otherwise yields one PNG byte string per requested id, with an empty entry for an id the module
 * does not carry.
 */
#include "gui/window/IconPng.h"

#include <gtest/gtest.h>

#include "WindowTestImages.h"

using namespace ks;
using windowtest::Bytes;
using windowtest::Decode;

TEST(LoadIconAsPng, OneEntryPerIdAndAMissingModuleLeavesTheArray)
{
    std::vector<Bytes> out = {Bytes{1, 2, 3}};
    LoadIconAsPng("C:\\no\\such\\module.dll", {1}, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], (Bytes{1, 2, 3}));

    // user32 carries the system's standard icons (application, hand, question, ...).
    LoadIconAsPng("user32.dll", {32512, 0x7FFF, 32513}, out);
    // The earlier single entry is gone: three ids give exactly three entries, so the output is
    // replaced rather than appended to.
    ASSERT_EQ(out.size(), 3u);
    ASSERT_GT(out[0].size(), 8u);
    const windowtest::Decoded first = Decode(out[0]);
    EXPECT_GT(first.width, 0u);
    EXPECT_EQ(first.width, first.height);
    EXPECT_TRUE(out[1].empty());
    EXPECT_GT(Decode(out[2]).width, 0u);
    EXPECT_EQ(out[0][1], 'P');  // "\x89PNG"
}
