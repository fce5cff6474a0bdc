// Temporaries' names beside the file they become.

#include <cstring>

#include "file_publishing.h"
#include "numbered_names.h"

bool numbered_name_beside(const char *destination, const char *prefix, unsigned long number, char *name,
                          std::size_t size)
{
    std::size_t folder = static_cast<std::size_t>(file_name_in_path(destination) - destination);
    std::size_t prefix_length = std::strlen(prefix);
    char digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    if (folder + prefix_length + count + 1 > size)
        return false;
    std::memcpy(name, destination, folder);
    std::memcpy(name + folder, prefix, prefix_length);
    char *at = name + folder + prefix_length;
    while (count > 0)
        *at++ = digits[--count];
    *at = '\0';
    return true;
}
