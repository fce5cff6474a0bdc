// The device names that every platform gives the same meaning.
#pragma once

enum device_name { NOT_A_DEVICE, CONSOLE_DEVICE, PRINTER_DEVICE };

// "CON:" is the console, "PRN:" and "LST:" the printer, in any letter case.
device_name device_of(const char *name);

// An ASCII letter in capitals; every other character as it is.
inline char ascii_upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
