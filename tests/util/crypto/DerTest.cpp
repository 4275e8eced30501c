#include "util/crypto/Der.h"

#include <gtest/gtest.h>

#include <string>

using ks::Bytes;

namespace {

Bytes Repeat(std::size_t count, std::uint8_t value)
{
    return Bytes(count, value);
}

Bytes Join(const Bytes& a, const Bytes& b)
{
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

} // namespace

TEST(Der, ReadsElementsWithEachLengthForm)
{
    struct Case {
        const char* name;
        Bytes input;
        Bytes content;
        Bytes rest;
    };
    const Bytes b128 = Repeat(128, 0x5A);
    const Bytes b300 = Repeat(300, 0xA5);
    const Case cases[] = {
        {"short form", {0x02, 0x01, 0x05}, {0x05}, {}},
        {"short form with rest", {0x02, 0x01, 0x05, 0xAA, 0xBB}, {0x05}, {0xAA, 0xBB}},
        {"empty sequence", {0x30, 0x00, 0x02}, {}, {0x02}},
        {"one length byte", Join({0x02, 0x81, 0x80}, b128), b128, {}},
        {"two length bytes", Join(Join({0x04, 0x82, 0x01, 0x2C}, b300), {0x01}), b300, {0x01}},
        {"0x80 as a length", Join({0x30, 0x80}, b128), b128, {}},
    };
    for (const Case& c : cases) {
        Bytes rest{0xEE};
        EXPECT_EQ(ks::DerReadElement(c.input, rest), c.content) << c.name;
        EXPECT_EQ(rest, c.rest) << c.name;
    }
}

TEST(Der, RefusesWhatItCannotRead)
{
    struct Case {
        const char* name;
        Bytes input;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"one byte", {0x02}},
        {"tag 7", {0x07, 0x01, 0x00}},
        {"tag 0x31", {0x31, 0x01, 0x00}},
        {"three length bytes", {0x04, 0x83, 0x00, 0x00, 0x01, 0x00}},
        {"content cut short", {0x02, 0x05, 0x01, 0x02}},
        {"length byte missing", {0x02, 0x81}},
        {"second length byte missing", {0x02, 0x82, 0x01}},
        {"long content cut short", Join({0x02, 0x82, 0x01, 0x2C}, Repeat(299, 1))},
    };
    for (const Case& c : cases) {
        Bytes rest{0xEE};
        EXPECT_TRUE(ks::DerReadElement(c.input, rest).empty()) << c.name;
        EXPECT_TRUE(rest.empty()) << c.name;
    }
}

TEST(Der, BuildsElementsWithTheShortestLength)
{
    struct Case {
        const char* name;
        int tag;
        Bytes content;
        Bytes header; // the bytes in front of the content
    };
    const Case cases[] = {
        {"high bit gets a zero", 0x02, {0x80, 0x01}, {0x02, 0x03, 0x00}},
        {"no zero below 0x80", 0x02, {0x7F}, {0x02, 0x01}},
        {"zero for every tag", 0x30, {0xFF}, {0x30, 0x02, 0x00}},
        {"empty", 0x05, {}, {0x05, 0x00}},
        {"127 bytes", 0x04, Repeat(127, 1), {0x04, 0x7F}},
        {"128 bytes", 0x04, Repeat(128, 1), {0x04, 0x81, 0x80}},
        {"200 bytes", 0x02, Repeat(200, 1), {0x02, 0x81, 0xC8}},
        {"255 bytes with a zero", 0x02, Repeat(255, 0x90), {0x02, 0x82, 0x01, 0x00, 0x00}},
        {"300 bytes", 0x02, Repeat(300, 1), {0x02, 0x82, 0x01, 0x2C}},
        {"65535 bytes", 0x04, Repeat(65535, 1), {0x04, 0x82, 0xFF, 0xFF}},
        {"tag's low byte", 0x130, {0x01}, {0x30, 0x01}},
    };
    for (const Case& c : cases) {
        const Bytes element = ks::DerBuildElement(c.tag, c.content);
        EXPECT_EQ(element, Join(c.header, c.content)) << c.name;
    }
    EXPECT_TRUE(ks::DerBuildElement(0x04, Repeat(65536, 1)).empty());
    EXPECT_TRUE(ks::DerBuildElement(0x02, Repeat(65535, 0x80)).empty()) << "the zero makes it 65536";
}

TEST(Der, BuiltElementsReadBack)
{
    for (std::size_t size : {0u, 1u, 127u, 128u, 255u, 256u, 65535u}) {
        const Bytes content = Repeat(size, 0x42);
        Bytes rest;
        EXPECT_EQ(ks::DerReadElement(Join(ks::DerBuildElement(0x04, content), {0x02, 0x00}), rest), content) << size;
        EXPECT_EQ(rest, Bytes({0x02, 0x00})) << size;
    }
}

TEST(Der, StripsOneLeadingZeroAndReverses)
{
    EXPECT_EQ(ks::StripLeadingZero({0x00, 0x00, 0x01}), Bytes({0x00, 0x01}));
    EXPECT_EQ(ks::StripLeadingZero({0x01, 0x00}), Bytes({0x01, 0x00}));
    EXPECT_EQ(ks::StripLeadingZero({0x00}), Bytes());
    EXPECT_EQ(ks::StripLeadingZero({}), Bytes());
    EXPECT_EQ(ks::ReverseBytes({1, 2, 3}), Bytes({3, 2, 1}));
    EXPECT_EQ(ks::ReverseBytes({}), Bytes());
}
