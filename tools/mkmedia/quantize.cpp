/*
 * Reduces a picture to a palette of at most 256 colours by median cut, and expands it again. The
 * distinct colours are counted in sorted order; if they fit they become the palette, otherwise the
 * list is cut into boxes and each box gives its mean. Each distinct colour is matched to an entry
 * once, and pixels then look up that result by binary search. Mask-coloured pixels bypass all this
 * and get a reserved index.
 */
#include "quantize.h"

#include <algorithm>

namespace {

struct colour_count {
    uint32_t colour;
    uint32_t count;
};

// Half-open range. Boxes never overlap, so split can sort inside its own range without disturbing
// the others.
struct box {
    size_t begin, end;  // range in the colour list
};

int channel(uint32_t c, int axis) { return static_cast<int>(c >> (16 - 8 * axis) & 255); }

// Starting range at -1 lets the first axis win even with no spread; on ties the earlier axis
// stays.
int longest_axis(const std::vector<colour_count> &cs, const box &b, int &range)
{
    int best = 0;
    range = -1;
    for (int axis = 0; axis < 3; axis++) {
        int lo = 255, hi = 0;
        for (size_t i = b.begin; i < b.end; i++) {
            int v = channel(cs[i].colour, axis);
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
        if (hi - lo > range)
            range = hi - lo, best = axis;
    }
    return best;
}

// Squared spread times pixel count: a range of 10 over 5 pixels scores 500. A box with one colour
// scores 0, which keeps it from being split.
int64_t box_score(const std::vector<colour_count> &cs, const box &b)
{
    if (b.end - b.begin < 2)
        return 0;
    int range;
    longest_axis(cs, b, range);
    int64_t n = 0;
    for (size_t i = b.begin; i < b.end; i++)
        n += cs[i].count;
    return static_cast<int64_t>(range) * range * n;
}

// Splits at the count-weighted median along the widest channel.
box split(std::vector<colour_count> &cs, box &b)
{
    int range;
    int axis = longest_axis(cs, b, range);
    std::sort(cs.begin() + static_cast<long>(b.begin), cs.begin() + static_cast<long>(b.end),
              [axis](const colour_count &p, const colour_count &q) {
                  // Colours in the list are distinct, so breaking ties on the whole value leaves
                  // one possible order, whatever the sort does with equals.
                  int a = channel(p.colour, axis), c = channel(q.colour, axis);
                  return a != c ? a < c : p.colour < q.colour;
              });
    uint64_t total = 0, run = 0;
    for (size_t i = b.begin; i < b.end; i++)
        total += cs[i].count;
    size_t cut = b.begin + 1;
    // Stops one short of the end so the upper box keeps at least one colour: counts 1, 1, 8 are
    // cut before the 8. Counts 6, 1, 1 are cut after the 6, since 12 >= 8.
    for (size_t i = b.begin; i < b.end - 1; i++) {
        run += cs[i].count;
        cut = i + 1;
        if (run * 2 >= total)
            break;
    }
    box upper{cut, b.end};
    b.end = cut;
    return upper;
}

uint32_t mean_colour(const std::vector<colour_count> &cs, const box &b)
{
    // Adding n / 2 rounds to nearest; n is not zero because a box holds at least one colour.
    uint64_t sum[3] = {}, n = 0;
    for (size_t i = b.begin; i < b.end; i++) {
        for (int axis = 0; axis < 3; axis++)
            sum[axis] += static_cast<uint64_t>(channel(cs[i].colour, axis)) * cs[i].count;
        n += cs[i].count;
    }
    return rgb(static_cast<int>((sum[0] + n / 2) / n), static_cast<int>((sum[1] + n / 2) / n),
               static_cast<int>((sum[2] + n / 2) / n));
}

int distance(uint32_t a, uint32_t b)
{
    int dr = red(a) - red(b), dg = green(a) - green(b), db = blue(a) - blue(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

indexed_picture quantize(const picture &p)
{
    std::vector<uint32_t> sorted;
    for (uint32_t c : p.px)
        if (c != MASK_COLOR)
            sorted.push_back(c);
    bool masked = sorted.size() != p.px.size();
    std::sort(sorted.begin(), sorted.end());
    std::vector<colour_count> colours;
    for (uint32_t c : sorted) {
        if (colours.empty() || colours.back().colour != c)
            colours.push_back({c, 0});
        colours.back().count++;
    }
    // Copied before any split reorders colours, because the lookup at the end needs ascending
    // order.
    std::vector<uint32_t> unique;
    for (const colour_count &c : colours)
        unique.push_back(c.colour);

    indexed_picture q;
    q.w = p.w, q.h = p.h;
    // With mask pixels present one slot is held back, so entries reach index 254 at most.
    size_t room = masked ? 255 : 256;
    std::vector<uint32_t> entries;
    if (colours.size() <= room) {
        entries = unique;
    } else {
        std::vector<box> boxes{{0, colours.size()}};
        while (boxes.size() < room) {
            size_t best = 0;
            int64_t best_score = 0;
            for (size_t i = 0; i < boxes.size(); i++) {
                int64_t s = box_score(colours, boxes[i]);
                if (s > best_score)
                    best_score = s, best = i;
            }
            if (best_score == 0)
                break;
            // split shrinks boxes[best] to the lower part in place and returns the upper part by
            // value, before push_back can move the vector.
            boxes.push_back(split(colours, boxes[best]));
        }
        for (const box &b : boxes)
            entries.push_back(mean_colour(colours, b));
    }
    // A mean can land on the mask colour though no input colour here equals it. Lowering red by
    // one, to 0xFE00FF, keeps such pixels from turning transparent.
    for (size_t i = 0; i < entries.size(); i++)
        q.palette[i] = entries[i] == MASK_COLOR ? MASK_COLOR - 0x10000 : entries[i];
    if (masked)
        q.palette[MASK_INDEX] = MASK_COLOR;

    std::vector<uint8_t> nearest(unique.size());
    for (size_t u = 0; u < unique.size(); u++) {
        // The largest possible distance is 9 * 255 * 255 = 585225, well below the start value, so
        // the first entry is always accepted. The search covers entries only, so the mask slot is
        // never chosen.
        int best = 0, best_d = 1 << 30;
        for (size_t i = 0; i < entries.size(); i++) {
            int d = distance(unique[u], q.palette[i]);
            if (d < best_d)
                best_d = d, best = static_cast<int>(i);
        }
        nearest[u] = static_cast<uint8_t>(best);
    }
    q.index.resize(p.px.size());
    for (size_t i = 0; i < p.px.size(); i++) {
        uint32_t c = p.px[i];
        if (c == MASK_COLOR) {
            q.index[i] = MASK_INDEX;
            continue;
        }
        // The search finds an exact match, since unique holds each non-mask colour of the picture.
        size_t u = static_cast<size_t>(std::lower_bound(unique.begin(), unique.end(), c) - unique.begin());
        q.index[i] = nearest[u];
    }
    return q;
}

// Needs q.index to hold no more than w * h entries, the size p.px is given.
picture expand(const indexed_picture &q)
{
    picture p = make_picture(q.w, q.h, 0);
    for (size_t i = 0; i < q.index.size(); i++)
        p.px[i] = q.palette[q.index[i]];
    return p;
}
