/*
 * Decodes the pictures of a data directory and lays them out on one sheet. Pictures no wider than
 * a cell go into a grid of four columns, followed by rendered views of the meshes; wider ones are
 * cut into strips below the grid. The sheet's height is worked out before anything is drawn, so
 * the sums there and the drawing loops must agree.
 */
#include "contact_sheet.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "media_set.h"
#include "mesh_views.h"
#include "pcx.h"
#include "platform/png.h"
#include "text.h"

namespace {

constexpr int COLUMNS = 4, CELL_W = 330, CELL_H = 220, LABEL_H = 16, MARGIN = 5;
constexpr int SHEET_W = COLUMNS * CELL_W;
constexpr uint32_t SHEET_BACKGROUND = 0x202028;

std::vector<uint8_t> read_file(const std::string &path)
{
    // A file that cannot be opened yields an empty vector; no error is raised here.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t checker(int x, int y) { return (x / 6 + y / 6) % 2 ? 0x606068 : 0x909098; }

// Copies up to w columns of p, starting at column sx0. The right and bottom edges of the sheet are
// clipped but the left and top are not, so x0 and y0 must not be negative.
void place(picture &sheet, const picture &p, int x0, int y0, int sx0, int w)
{
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < w && sx0 + x < p.w; x++) {
            uint32_t c = p.px[static_cast<size_t>(y) * p.w + sx0 + x];
            int dx = x0 + x, dy = y0 + y;
            if (dx < sheet.w && dy < sheet.h)
                sheet.px[static_cast<size_t>(dy) * sheet.w + dx] = c == MASK_COLOR ? checker(dx, dy) : c;
        }
}

void label(picture &sheet, const std::string &text, int x, int y)
{
    alpha_mask m = render_text(font::sans_mono_bold, 11, text);
    paint_mask(sheet, m, x, y + (LABEL_H - m.h) / 2, [](int, int) { return rgb(230, 230, 240); });
}

}  // namespace

bool write_contact_sheet(const std::string &png_path, const std::string &data_dir)
{
    std::vector<std::pair<std::string, picture>> small, wide;
    std::map<std::string, picture> by_name;
    for (const picture_file &f : PICTURE_FILES) {
        indexed_picture q;
        if (!decode_pcx(read_file(data_dir + "/" + f.name), q)) {
            std::fprintf(stderr, "mkmedia: %s/%s is not a picture mkmedia reads\n", data_dir.c_str(), f.name);
            return false;
        }
        by_name[f.name] = expand(q);
        (q.w > CELL_W ? wide : small).push_back({f.name, by_name[f.name]});
    }
    // A name that is not in PICTURE_FILES would make the map insert an empty picture here instead
    // of failing.
    scene_backdrops backdrops{
        {by_name["n_phaser0.pcx"], by_name["n_phaser1.pcx"]}, by_name["oxa.pcx"], by_name["n_bo_on.pcx"]};
    const char *const view_names[3] = {"earth (part 2)", "n_3d_mi2 (part 3)", "mi2 + mi3 (part 9)"};
    std::vector<picture> views = mesh_views(data_dir, backdrops);
    for (size_t i = 0; i < views.size(); i++)
        small.push_back({view_names[i / 4], views[i]});
    int rows = (static_cast<int>(small.size()) + COLUMNS - 1) / COLUMNS;
    int strip_w = SHEET_W - 2 * MARGIN, wide_h = 0;
    // The division rounds up: strip_w is 1310, so a picture 3000 wide takes 3 strips. Each strip
    // has a gap of 4 rows under it, as in the drawing loop below.
    for (auto &[name, p] : wide)
        wide_h += LABEL_H + ((p.w + strip_w - 1) / strip_w) * (p.h + 4) + MARGIN;
    picture sheet = make_picture(SHEET_W, rows * CELL_H + wide_h + MARGIN, SHEET_BACKGROUND);
    for (size_t i = 0; i < small.size(); i++) {
        int x = static_cast<int>(i % COLUMNS) * CELL_W + MARGIN, y = static_cast<int>(i / COLUMNS) * CELL_H + MARGIN;
        label(sheet, small[i].first, x, y);
        place(sheet, small[i].second, x, y + LABEL_H, 0, small[i].second.w);
    }
    int y = rows * CELL_H + MARGIN;
    for (auto &[name, p] : wide) {
        label(sheet, name, MARGIN, y);
        y += LABEL_H;
        for (int sx = 0; sx < p.w; sx += strip_w, y += p.h + 4)
            place(sheet, p, MARGIN, y, sx, strip_w);
        y += MARGIN;
    }
    if (!save_png(png_path.c_str(), sheet.px.data(), sheet.w, sheet.h)) {
        std::fprintf(stderr, "mkmedia: cannot write %s\n", png_path.c_str());
        return false;
    }
    return true;
}
