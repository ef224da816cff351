// The mesh reader's float reader against std::from_chars, which it stands in
// for where the C++ library lacks it: the same value, bit for bit, and the
// same end, or a refusal where from_chars fails or gives no finite number.
#include "engine3d/decimal_float.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

// What one parse gave; a refusal zeroes the other two fields, and used counts the characters taken
// from the start.
struct reading {
    bool ok;
    float value;
    long used;
};

reading theirs(const std::string &s)
{
    float v = 0;
    auto [next, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Overflow such as "1e39" comes back as an error, but "inf" and "nan" parse without one, so
    // the finite check turns them into refusals.
    if (err != std::errc() || !std::isfinite(v))
        return {false, 0, 0};
    return {true, v, long(next - s.data())};
}

reading ours(const std::string &s)
{
    float v = 0;
    // A null return is the refusal; otherwise the pointer marks the first character not taken, as
    // next does in theirs.
    const char *next = read_decimal_float(s.data(), s.data() + s.size(), v);
    if (!next)
        return {false, 0, 0};
    return {true, v, long(next - s.data())};
}

// A failed ASSERT returns from this function only, so the calling loops go on to their next
// string.
void expect_same(const std::string &s)
{
    reading a = ours(s), b = theirs(s);
    ASSERT_EQ(a.ok, b.ok) << '"' << s << '"';
    if (!a.ok)
        return;
    ASSERT_EQ(a.used, b.used) << '"' << s << '"';
    // Comparing bytes tells "-0" from "0", which == would call equal.
    ASSERT_EQ(std::memcmp(&a.value, &b.value, sizeof a.value), 0)
        << '"' << s << "\": " << a.value << " against " << b.value;
}

// Exporter-style numbers, the edges of the grammar, and the edges of the range.
TEST(DecimalFloat, SameAsFromCharsOnChosenCases)
{
    // Some entries sit on or beside a rounding tie: 16777217 lies halfway between the floats
    // 16777216 and 16777218, and 1.000000059604644775390625 halfway between 1 and the next float,
    // with a neighbour just below and just above it. Others end early: "1e+" is read as 1 with one
    // character used.
    for (const char *s : {"0.0000",
                          "-12.5000",
                          "43.1250\t-7.0625",
                          "0.1",
                          "3.14159265358979",
                          "-0",
                          "5.",
                          ".5",
                          "-.5",
                          ".",
                          "-",
                          "",
                          "e5",
                          ".e1",
                          "1e",
                          "1e+",
                          "1e-3x",
                          "2E+2",
                          "00012.5e-0003",
                          "0x10",
                          "inf",
                          "-infinity",
                          "nan",
                          "1e39",
                          "3.4028235e38",
                          "3.4028236e38",
                          "1e-40",
                          "1.4e-45",
                          "7e-46",
                          "8e-46",
                          "1e-50",
                          "0e-50",
                          "0.000000000000000000000000000000000000000000000000001",
                          "16777217",
                          "0.30000000000000004441",
                          "1.00000005960464477539062",
                          "1.000000059604644775390625",
                          "1.00000005960464477539063",
                          "+1",
                          " 1"})
        expect_same(s);
}

// Random strings over the grammar's characters, and random exporter numbers.
TEST(DecimalFloat, SameAsFromCharsOnRandomInput)
{
    // The fixed seed lets a failing string come up again on the next run.
    std::mt19937 rng(20261222);
    // Listing the digits twice makes them 20 of the 25 characters, so more strings begin with a
    // readable number.
    const std::string alphabet = "0123456789.eE+-0123456789";
    for (int i = 0; i < 200000; i++) {
        // Lengths run from 0 to 13, so the empty string is met too.
        std::string s(rng() % 14, ' ');
        for (char &c : s)
            c = alphabet[rng() % alphabet.size()];
        expect_same(s);
    }
    std::uniform_real_distribution<double> coordinate(-2000.0, 2000.0);
    char text[64];
    for (int i = 0; i < 200000; i++) {
        std::snprintf(text, sizeof text, "%.*f", int(rng() % 9), coordinate(rng));
        expect_same(text);
        // The power runs from -40 to 39, which takes values past both ends of the float range, so
        // overflow and underflow are compared as well.
        std::snprintf(text, sizeof text, "%.*e", int(rng() % 12),
                      coordinate(rng) * std::pow(10.0, int(rng() % 80) - 40));
        expect_same(text);
    }
}

}  // namespace
