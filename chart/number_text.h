// Numbers written straight from the integers the program holds, without printf: the
// same text as the printf forms named beside each, at a fraction of the cost.
#pragma once
#include <cstdint>

// The writers put the text at `out` (room for 24 characters is always enough) and
// return the end; they add no terminating null.

// "%lld".
char* WriteInteger(char* out, std::int64_t value);
// "%0*d" with `width` 1 to 9: at least `width` characters, zeros after any minus sign.
char* WritePaddedInteger(char* out, std::int64_t value, int width);
// "%.3f" of value / 1000.0, a price held in thousandths: "105.250", "-0.005".
char* WriteThousandths(char* out, std::int32_t value);
