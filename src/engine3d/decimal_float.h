// The mesh reader's numbers: a decimal float read exactly as std::from_chars
// reads one (correctly rounded), which the browser's C++ library lacks.
#pragma once

// Reads [-]digits[.digits][(e|E)[+|-]digits] at the start of [first, last),
// with digits on at least one side of the point. Returns the end of the
// number, or nullptr when there is none or it lies out of float's range
// (overflow, or a non-zero number that rounds to zero). Hexadecimal, inf and
// nan are not numbers here.
const char *read_decimal_float(const char *first, const char *last, float &value);

// The end of the number's text at the start of [first, last) by the same
// grammar, whatever its value; nullptr when there is none.
const char *decimal_span(const char *first, const char *last);
