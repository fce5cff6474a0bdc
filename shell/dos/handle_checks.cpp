// What an open handle leads to (DOS 2 and later), as Get Device Information
// tells it, and whether a file holds every byte written through a handle.

#include "dos_files.h"
#include "int21.h"

namespace {

// Get Device Information: a character device, and of those the NUL device.
constexpr std::uint16_t CHARACTER_DEVICE = 0x80, NULL_DEVICE = 0x04;

// The information word; a handle DOS tells nothing of counts as a device
// other than NUL, which is read and written as it comes.
std::uint16_t device_information(std::uint16_t handle)
{
    std::uint16_t information;
    return dos_device_information(handle, &information) ? information : CHARACTER_DEVICE;
}

} // namespace

bool handle_is_null_device(std::uint16_t handle)
{
    return (device_information(handle) & (CHARACTER_DEVICE | NULL_DEVICE)) ==
           (CHARACTER_DEVICE | NULL_DEVICE);
}

bool handle_is_file(std::uint16_t handle)
{
    return (device_information(handle) & CHARACTER_DEVICE) == 0;
}

// Moving to the end makes an emulation that buffers its writes in the host
// write them out, so the end it then gives counts only what reached the
// disk.  A device keeps nothing to check.
bool handle_holds(std::uint16_t handle, std::uint32_t end)
{
    std::uint32_t file_end;
    return !handle_is_file(handle) ||
           (dos_seek(handle, SEEK_FROM_END, &file_end) && file_end >= end);
}
