// Device names: plain code, the same on every platform.

#include "device_names.h"

namespace {

bool same_letters(const char *name, const char *device)
{
    for (; *device; ++name, ++device)
        if (ascii_upper(*name) != *device)
            return false;
    return *name == '\0';
}

} // namespace

device_name device_of(const char *name)
{
    if (same_letters(name, "CON:"))
        return CONSOLE_DEVICE;
    if (same_letters(name, "PRN:") || same_letters(name, "LST:"))
        return PRINTER_DEVICE;
    return NOT_A_DEVICE;
}
