// Code page 437 to UTF-8, and the farewell text's frame, logo and lines.
#include <gtest/gtest.h>

#include <iconv.h>
#include <string>

#include "core/console.h"
#include "core/farewell.h"

namespace {

// The C library's own code-page-437 converter, as an independent reference.
std::string iconv_cp437_to_utf8(const std::string &in)
{
    // iconv_open takes the target encoding first and the source second, and reports failure as
    // (iconv_t)-1, not as null.
    iconv_t cd = iconv_open("UTF-8", "IBM437");
    EXPECT_NE(cd, (iconv_t)-1);
    // UTF-8 needs at most four bytes for a character and code page 437 has one byte per character,
    // so this room cannot run out.
    std::string out(in.size() * 4, '\0');
    char *src = const_cast<char *>(in.data());
    char *dst = out.data();
    size_t src_left = in.size(), dst_left = out.size();
    // iconv moves both pointers and counts both lengths down. What is left in dst_left is unused
    // room, which the resize below cuts off.
    EXPECT_NE(iconv(cd, &src, &src_left, &dst, &dst_left), size_t(-1));
    iconv_close(cd);
    out.resize(out.size() - dst_left);
    return out;
}

// Lines count from 0 and keep their newline. The text must hold at least first + count newlines:
// after a failed find, npos + 1 is 0 and the search starts again at the top.
std::string lines_of(const std::string &text, size_t first, size_t count)
{
    size_t begin = 0;
    for (size_t i = 0; i < first; ++i)
        begin = text.find('\n', begin) + 1;
    size_t end = begin;
    for (size_t i = 0; i < count; ++i)
        end = text.find('\n', end) + 1;
    return text.substr(begin, end - begin);
}

}  // namespace

TEST(Cp437, AsciiBytesAreKept)
{
    std::string ascii;
    // Starts at 1, so the NUL byte is not covered; control characters such as newline and
    // backspace are.
    for (int b = 1; b < 0x80; ++b)
        ascii += char(b);
    EXPECT_EQ(cp437_to_utf8(ascii), ascii);
}

TEST(Cp437, EveryHighByteMatchesTheLibraryConverter)
{
    for (int b = 0x80; b <= 0xFF; ++b) {
        std::string one(1, char(b));
        EXPECT_EQ(cp437_to_utf8(one), iconv_cp437_to_utf8(one)) << "byte 0x" << std::hex << b;
    }
}

TEST(Cp437, TheVideoErrorAccentIsEAcute) { EXPECT_EQ(cp437_to_utf8("DESOL\x82 :("), "DESOL\u00e9 :("); }

TEST(Farewell, FrameIsThirtyEightDoubleLineCharactersWide)
{
    std::string text = farewell_text();
    EXPECT_EQ(text.substr(0, 1), "\n");
    EXPECT_EQ(lines_of(text, 1, 1), "\xC9" + std::string(36, '\xCD') + "\xBB\n");
    EXPECT_EQ(lines_of(text, 7, 1), "\xC8" + std::string(36, '\xCD') + "\xBC\n");
}

TEST(Farewell, LogoLinesHoldOnlyBlanksBlocksAndShades)
{
    const std::string allowed = std::string(" \xB0\xB1\xB2\xDB\xDC\xDF");
    std::string text = farewell_text();
    for (size_t row = 0; row < 5; ++row) {
        std::string line = lines_of(text, 2 + row, 1);
        ASSERT_EQ(line.size(), 39u) << "logo row " << row;
        EXPECT_EQ(line.front(), '\xBA');
        EXPECT_EQ(line.substr(37), "\xBA\n");
        // The right border is not in the allowed set, so a first mismatch at 37 proves that all 36
        // columns between the borders are allowed.
        EXPECT_EQ(line.find_first_not_of(allowed, 1), 37u) << "logo row " << row;
    }
}

TEST(Farewell, ShadedTriangleNarrowsFromSixToOneInTheUpperRight)
{
    const std::string shades = "\xB0\xB1\xB2\xDB";
    std::string text = farewell_text();
    // One more than the widest row, so that row 0 with its 6 passes the same "narrower than
    // before" check as the others.
    size_t previous = 7;
    for (size_t row = 0; row < 5; ++row) {
        std::string inner = lines_of(text, 2 + row, 1).substr(1, 36);
        // The column after the last character that is not a shade, which is where the run touching
        // the right border begins: 30 in row 0, giving 36 - 30 = 6.
        size_t start = inner.find_last_not_of(shades) + 1;
        size_t width = 36 - start;
        EXPECT_EQ(inner[start - 1], ' ') << "a blank sets the triangle off, row " << row;
        EXPECT_LT(width, previous) << "row " << row;
        if (row == 0) {
            EXPECT_EQ(width, 6u);
        }
        if (row == 4) {
            EXPECT_EQ(width, 1u);
        }
        previous = width;
    }
}

TEST(Farewell, ClosingLinesAndAddressAtTheReservedDomain)
{
    std::string text = farewell_text();
    // The + 1 drops the first of the two newlines searched for. The rest runs to the end of the
    // text, so nothing may follow the last line.
    EXPECT_EQ(text.substr(text.find("\n\nvoila") + 1),
              "\nvoila c'est fini ... venez demander vot' choupa a qelm!!\n"
              "Pis c tout pour l'instant mais ca va etre la fete pour la OXA\n"
              "\n Allez bye a la prochaine ..."
              "\n=> Contacter qelm : qelm@example.org pour tout et rien ...\n...\n");
}

TEST(Farewell, InUtf8TheFrameShowsAsBoxDrawing)
{
    std::string utf8 = cp437_to_utf8(farewell_text());
    EXPECT_NE(utf8.find("\u2554\u2550\u2550"), std::string::npos);    // ╔══
    EXPECT_NE(utf8.find("\u2550\u2557\n\u2551"), std::string::npos);  // ═╗ then ║
    EXPECT_NE(utf8.find("\u255a\u2550"), std::string::npos);          // ╚═
    EXPECT_NE(utf8.find("\u2550\u255d\n"), std::string::npos);        // ═╝
    // The triangle's top row, six shades wide, right up against the border.
    EXPECT_NE(utf8.find("\u2591\u2592\u2592\u2593\u2593\u2588\u2551"), std::string::npos);
}
