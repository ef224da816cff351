// The farewell text. The logo is drawn below in a readable key and turned into
// code-page-437 block and shade characters when the text is built.
#include "core/farewell.h"

namespace {

constexpr int FRAME_INNER = 36;  // characters between the frame's sides

// Key: '#' full block, '^' upper half, '_' lower half, '.' ':' '%' light,
// medium and dark shade. The letters Y, O, Z on the left; the shaded triangle
// in the upper right corner, six characters wide at the top, one at the bottom.
constexpr const char *LOGO[] = {
    " ##    ##  _####_  ########   .::%%#", "  ##  ##  ##    ##     _##     .:%%#",
    "   ^##^   ##    ##   _##^        :%#", "    ##    ##    ## _##^           %#",
    "    ##     ^####^  ########        #",
};

constexpr const char *EMAIL = "qelm@example.org";

char cp437_of(char key)
{
    switch (key) {
    case '#':
        return '\xDB';
    case '^':
        return '\xDF';
    case '_':
        return '\xDC';
    case '.':
        return '\xB0';
    case ':':
        return '\xB1';
    case '%':
        return '\xB2';
    default:
        return key;
    }
}

std::string frame_line(char left, char right) { return left + std::string(FRAME_INNER, '\xCD') + right + '\n'; }

}  // namespace

std::string farewell_text()
{
    std::string text = "\n" + frame_line('\xC9', '\xBB');
    for (const char *row : LOGO) {
        text += '\xBA';
        for (const char *c = row; *c; ++c)
            text += cp437_of(*c);
        text += "\xBA\n";
    }
    text += frame_line('\xC8', '\xBC');
    text += "\nvoila c'est fini ... venez demander vot' choupa a qelm!!\n";
    text += "Pis c tout pour l'instant mais ca va etre la fete pour la OXA\n";
    text += "\n Allez bye a la prochaine ...";
    text += "\n=> Contacter qelm : ";
    text += EMAIL;
    text += " pour tout et rien ...\n...\n";
    return text;
}
