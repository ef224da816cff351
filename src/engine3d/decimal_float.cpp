#include "engine3d/decimal_float.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

const char *skip_digits(const char *p, const char *last)
{
    while (p < last && is_digit(*p))
        p++;
    return p;
}

}  // namespace

const char *decimal_span(const char *first, const char *last)
{
    const char *p = first < last && *first == '-' ? first + 1 : first;
    const char *whole_end = skip_digits(p, last);
    const char *end = whole_end;
    if (end < last && *end == '.')
        end = skip_digits(end + 1, last);
    if (end - p == (end == whole_end ? 0 : 1))
        return nullptr;  // no digit on either side of the point
    if (end < last && (*end == 'e' || *end == 'E')) {
        const char *exponent = end + 1 < last && (end[1] == '+' || end[1] == '-') ? end + 2 : end + 1;
        if (exponent < last && is_digit(*exponent))
            end = skip_digits(exponent, last);
    }
    return end;
}

// The span is found here and handed to strtof alone: strtof rounds correctly,
// and on this grammar it reads what from_chars reads. The range is judged from
// the value, as from_chars judges it, not from errno, whose use differs
// between C libraries.
const char *read_decimal_float(const char *first, const char *last, float &value)
{
    const char *end = decimal_span(first, last);
    if (!end)
        return nullptr;
    bool nonzero = false;
    for (const char *d = first; d < end && *d != 'e' && *d != 'E'; d++)
        nonzero |= is_digit(*d) && *d != '0';
    float v = std::strtof(std::string(first, end).c_str(), nullptr);
    if (std::isinf(v) || (v == 0 && nonzero))
        return nullptr;
    value = v;
    return end;
}
