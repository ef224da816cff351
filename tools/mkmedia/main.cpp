// mkmedia DIR: writes the show's 33 media files into DIR.
// mkmedia --contact-sheet FILE.png DIR: shows DIR's pictures in one PNG.
#include <cstdio>
#include <cstring>

#include "contact_sheet.h"
#include "media_set.h"

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--contact-sheet") == 0)
        return write_contact_sheet(argv[2], argv[3]) ? 0 : 1;
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: mkmedia DIR\n       mkmedia --contact-sheet FILE.png DIR\n");
        return 2;
    }
    return write_media(argv[1], build_media()) ? 0 : 1;
}
