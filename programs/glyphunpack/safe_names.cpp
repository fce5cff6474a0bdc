// Reducing a recorded name to one that is safe to create.

#include <cstring>

#include "file_publishing.h"
#include "safe_names.h"

namespace {

// The extension kept when a name is shortened: at most this many bytes.
constexpr std::size_t EXTENSION_KEPT = 16;

bool replaced(unsigned char c)
{
    return c < 32 || c == 127 || c == '*' || c == '?' || c == ':';
}

} // namespace

std::size_t safe_name(const unsigned char *recorded, std::size_t count, char *safe)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (recorded[i] == '/' || recorded[i] == '\\')
            start = i + 1;
    while (start < count && (recorded[start] == '.' || recorded[start] == ' '))
        ++start;
    std::size_t length = 0;
    for (std::size_t i = start; i < count; ++i) {
        unsigned char c = recorded[i];
        if (length < SAFE_NAME_MAX)
            safe[length] = replaced(c) ? '_' : static_cast<char>(c);
        ++length;
    }
    if (length > SAFE_NAME_MAX) {
        // Shortened: the end of the name, from its last dot, stays.
        std::size_t dot = count;
        for (std::size_t i = count; i > start; --i)
            if (recorded[i - 1] == '.') {
                dot = i - 1;
                break;
            }
        std::size_t extension = count - dot;
        if (extension > EXTENSION_KEPT)
            extension = 0;
        std::size_t kept = SAFE_NAME_MAX - extension;
        for (std::size_t i = 0; i < extension; ++i) {
            unsigned char c = recorded[dot + i];
            safe[kept + i] = replaced(c) ? '_' : static_cast<char>(c);
        }
        length = SAFE_NAME_MAX;
    }
    safe[length] = '\0';
    return length == 0 ? 0 : platform_file_name(safe, length);
}
