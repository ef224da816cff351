// The live display's pure parts: where the picture goes in the window, and
// the mapping of SDL scancodes (USB usage codes) to PC set-1 scancodes.
#include "platform/live/live.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct letterbox_case {
    const char *name;
    int out_w, out_h;
    view_rect want;
};

// In 1920x1080 the height limits the picture: 1080 * 4 / 3 = 1440 wide, leaving (1920 - 1440) / 2
// = 240 on the left. In 1280x1024 the width does: 1280 * 3 / 4 = 960 high, with 32 above. At
// 320x200 the width 266.67 is rounded to 267, while the left bar of 26.5 is cut to 26.
const letterbox_case letterbox_cases[] = {
    {"WideScreenHasBarsLeftAndRight", 1920, 1080, {240, 0, 1440, 1080}},
    {"FourToThreeFillsTheWindow", 1024, 768, {0, 0, 1024, 768}},
    {"FiveToFourHasBarsAboveAndBelow", 1280, 1024, {0, 32, 1280, 960}},
    {"ModeSizeItselfIsStretchedTo4To3", 320, 200, {26, 0, 267, 200}},
    {"OddWideSize", 1366, 768, {171, 0, 1024, 768}},
    {"PortraitWindow", 600, 1000, {0, 275, 600, 450}},
};

class Letterbox : public ::testing::TestWithParam<letterbox_case> {};

TEST_P(Letterbox, LargestCentred4To3Rectangle)
{
    const letterbox_case &c = GetParam();
    view_rect v = letterbox_4_3(c.out_w, c.out_h);
    EXPECT_EQ(v.x, c.want.x);
    EXPECT_EQ(v.y, c.want.y);
    EXPECT_EQ(v.w, c.want.w);
    EXPECT_EQ(v.h, c.want.h);
}

INSTANTIATE_TEST_SUITE_P(Windows, Letterbox, ::testing::ValuesIn(letterbox_cases),
                         [](const auto &info) { return std::string(info.param.name); });

// The two numberings overlap, so a mixed-up code still looks plausible: 57 is Caps Lock as a USB
// code but Space in set 1.
struct key_case {
    const char *name;
    int usb;  // SDL scancode
    int set1;
};

// Every key of the main block, with its set-1 code.
const key_case main_block[] = {
    {"Esc", 41, 1},
    {"Digit1", 30, 2},
    {"Digit9", 38, 10},
    {"Digit0", 39, 11},
    {"Minus", 45, 12},
    {"Equals", 46, 13},
    {"Backspace", 42, 14},
    {"Tab", 43, 15},
    {"Q", 20, 16},
    {"W", 26, 17},
    {"E", 8, 18},
    {"R", 21, 19},
    {"T", 23, 20},
    {"Y", 28, 21},
    {"U", 24, 22},
    {"I", 12, 23},
    {"O", 18, 24},
    {"P", 19, 25},
    {"LeftBracket", 47, 26},
    {"RightBracket", 48, 27},
    {"Enter", 40, 28},
    {"LeftCtrl", 224, 29},
    {"A", 4, 30},
    {"S", 22, 31},
    {"D", 7, 32},
    {"F", 9, 33},
    {"G", 10, 34},
    {"H", 11, 35},
    {"J", 13, 36},
    {"K", 14, 37},
    {"L", 15, 38},
    {"Semicolon", 51, 39},
    {"Apostrophe", 52, 40},
    {"Grave", 53, 41},
    {"LeftShift", 225, 42},
    {"Backslash", 49, 43},
    {"Z", 29, 44},
    {"X", 27, 45},
    {"C", 6, 46},
    {"V", 25, 47},
    {"B", 5, 48},
    {"N", 17, 49},
    {"M", 16, 50},
    {"Comma", 54, 51},
    {"Period", 55, 52},
    {"Slash", 56, 53},
    {"RightShift", 229, 54},
    {"LeftAlt", 226, 56},
    {"Space", 44, 57},
    {"CapsLock", 57, 58},
    {"F1", 58, 59},
    {"F10", 67, 68},
    {"F11", 68, 87},
    {"F12", 69, 88},
    {"RightCtrl", 228, 29},
    {"RightAlt", 230, 56},
    {"Up", 82, 72},
    {"Left", 80, 75},
    {"Right", 79, 77},
    {"Down", 81, 80},
    {"KeypadEnter", 88, 28},
};

class KeyboardMap : public ::testing::TestWithParam<key_case> {};

// The mapping cannot be reversed: left and right Ctrl both give 29, both Alt keys 56, and both
// Enter keys 28.
TEST_P(KeyboardMap, GivesTheSet1Code) { EXPECT_EQ(set1_scancode(GetParam().usb), GetParam().set1); }

INSTANTIATE_TEST_SUITE_P(MainBlock, KeyboardMap, ::testing::ValuesIn(main_block),
                         [](const auto &info) { return std::string(info.param.name); });

// The parametrised tests are registered under "MainBlock/KeyboardMap", so these plain tests can
// use the bare suite name without clashing with that fixture.
TEST(KeyboardMap, UnknownAndOutOfRangeCodesGiveZero)
{
    // Zero means no key. The codes below and far above the valid range must be refused before any
    // table lookup.
    EXPECT_EQ(set1_scancode(0), 0);
    EXPECT_EQ(set1_scancode(-1), 0);
    EXPECT_EQ(set1_scancode(100000), 0);
}

TEST(KeyboardMap, ModifiersAreNotKeyPresses)
{
    // These are set-1 codes: Ctrl, left Shift, right Shift, Alt and Caps Lock. One entry each is
    // enough for Ctrl and Alt, whose two sides share a code.
    for (int code : {29, 42, 54, 56, 58})
        EXPECT_TRUE(set1_is_modifier(code)) << code;
    // Esc, T, Enter, Space and A count as presses. Space at 57 sits between the modifiers 56 and
    // 58, so a test by range would get it wrong.
    for (int code : {1, 20, 28, 57, 30})
        EXPECT_FALSE(set1_is_modifier(code)) << code;
}

}  // namespace
