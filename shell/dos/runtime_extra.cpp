// The routines of the C library and the compiler that only glyphpack and
// glyphunpack call, apart from runtime.cpp: a file of the layer is linked
// whole into every program that calls any of it, and the converters have
// no room to spare.

#include <cstddef>

extern "C" {

char *strchr(const char *text, int value)
{
    for (;; ++text) {
        if (*text == static_cast<char>(value))
            return const_cast<char *>(text);
        if (*text == '\0')
            return nullptr;
    }
}

// 64-bit division, which the compiler leaves to its library: the sizes
// and counts of glyphpack and glyphunpack.  Bit by bit, a few times a run.
unsigned long long __udivmoddi4(unsigned long long dividend, unsigned long long divisor,
                                unsigned long long *remainder)
{
    unsigned long long quotient = 0, rest = 0;
    for (int bit = 63; bit >= 0; --bit) {
        rest = rest << 1 | (dividend >> bit & 1);
        if (rest >= divisor) {
            rest -= divisor;
            quotient |= 1ull << bit;
        }
    }
    if (remainder != nullptr)
        *remainder = rest;
    return quotient;
}

unsigned long long __udivdi3(unsigned long long dividend, unsigned long long divisor)
{
    return __udivmoddi4(dividend, divisor, nullptr);
}

unsigned long long __umoddi3(unsigned long long dividend, unsigned long long divisor)
{
    unsigned long long remainder;
    __udivmoddi4(dividend, divisor, &remainder);
    return remainder;
}

} // extern "C"
