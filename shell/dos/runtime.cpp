// The few routines that the compiler and the shared code call, supplied
// here since the DOS build links no C library.  String instructions keep
// them small and stop the compiler from turning a loop back into a call.

#include <cstddef>

extern "C" {

// Four bytes a step, then the last few one by one: a screen line of the
// echo is 16 steps instead of 64.
void *memcpy(void *destination, const void *source, std::size_t count)
{
    void *d = destination;
    std::size_t words = count / 4, rest = count % 4;
    asm volatile("rep movsl" : "+D"(d), "+S"(source), "+c"(words) : : "memory");
    asm volatile("rep movsb" : "+D"(d), "+S"(source), "+c"(rest) : : "memory");
    return destination;
}

void *memmove(void *destination, const void *source, std::size_t count)
{
    if (destination <= source)
        return memcpy(destination, source, count);
    // Backwards, from the last byte down.
    unsigned char *d = static_cast<unsigned char *>(destination) + count - 1;
    const unsigned char *s = static_cast<const unsigned char *>(source) + count - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(count) : : "memory");
    return destination;
}

void *memset(void *destination, int value, std::size_t count)
{
    void *d = destination;
    asm volatile("rep stosb" : "+D"(d), "+c"(count) : "a"(value) : "memory");
    return destination;
}

int memcmp(const void *a, const void *b, std::size_t count)
{
    const unsigned char *x = static_cast<const unsigned char *>(a);
    const unsigned char *y = static_cast<const unsigned char *>(b);
    for (std::size_t i = 0; i < count; ++i)
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    return 0;
}

void *memchr(const void *data, int value, std::size_t count)
{
    const unsigned char *next = static_cast<const unsigned char *>(data);
    for (; count > 0; ++next, --count)
        if (*next == static_cast<unsigned char>(value))
            return const_cast<unsigned char *>(next);
    return nullptr;
}

std::size_t strlen(const char *text)
{
    std::size_t length = 0;
    while (text[length])
        ++length;
    return length;
}

int strcmp(const char *a, const char *b)
{
    while (*a && *a == *b)
        ++a, ++b;
    return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
}

} // extern "C"
