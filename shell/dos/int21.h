// The INT 21h services the DOS layer calls, one small wrapper each.  The
// program is a tiny-model .COM file: CS, DS, ES and SS all hold the segment
// DOS loaded it into, so a near pointer is all a service needs.
#pragma once

#include <cstdint>

// Get Version (30h): the major version in AL (0 under DOS 1).
inline unsigned dos_major_version()
{
    std::uint16_t ax = 0x3000;
    asm volatile("int $0x21" : "+a"(ax) : : "bx", "cx", "cc");
    return ax & 0xFF;
}

// Keyboard Input with echo (01h).
inline unsigned char dos_key_with_echo()
{
    std::uint16_t ax = 0x0100;
    asm volatile("int $0x21" : "+a"(ax) : : "cc", "memory");
    return static_cast<unsigned char>(ax);
}

// Direct Console Input without echo (07h).
inline unsigned char dos_key_without_echo()
{
    std::uint16_t ax = 0x0700;
    asm volatile("int $0x21" : "+a"(ax) : : "cc", "memory");
    return static_cast<unsigned char>(ax);
}

// Display Output (02h) and Printer Output (05h): one byte each.
inline void dos_display(unsigned char c)
{
    asm volatile("int $0x21" : : "a"(std::uint16_t{0x0200}), "d"(std::uint16_t{c}) : "cc", "memory");
}

inline void dos_print(unsigned char c)
{
    asm volatile("int $0x21" : : "a"(std::uint16_t{0x0500}), "d"(std::uint16_t{c}) : "cc", "memory");
}

// Get Current Default Drive (19h): 0 for A:.
inline unsigned dos_current_drive()
{
    std::uint16_t ax = 0x1900;
    asm volatile("int $0x21" : "+a"(ax) : : "cc");
    return ax & 0xFF;
}

// Set Disk Transfer Address (1Ah): where the next record is read or written.
inline void dos_set_transfer_address(void *address)
{
    asm volatile("int $0x21" : : "a"(std::uint16_t{0x1A00}), "d"(address) : "cc", "memory");
}

// One of the file control block services (0Fh open, 10h close, 13h delete,
// 14h sequential read, 15h sequential write, 16h create): the code in AL.
inline unsigned char dos_fcb_service(unsigned char function, void *fcb)
{
    std::uint16_t ax = static_cast<std::uint16_t>(function << 8);
    asm volatile("int $0x21" : "+a"(ax) : "d"(fcb) : "cc", "memory");
    return static_cast<unsigned char>(ax);
}

// Parse Filename (29h) into fcb, all fields filled: AL (FFh for a bad
// drive), and *end, where the parse stopped.
inline unsigned char dos_parse_name(const char *name, void *fcb, const char **end)
{
    std::uint16_t ax = 0x2900;
    const char *si = name;
    void *di = fcb;
    asm volatile("int $0x21" : "+a"(ax), "+S"(si), "+D"(di) : : "cc", "memory");
    *end = si;
    return static_cast<unsigned char>(ax);
}

// A handle service that returns AX and the carry flag.
struct dos_result {
    std::uint16_t value;
    bool failed;
};

// Create (3Ch) with the normal attribute, which empties an existing file
// at once, or Create New File (5Bh, DOS 3 and later), which fails where a
// file of the name exists.
constexpr unsigned char HANDLE_CREATE = 0x3C, HANDLE_CREATE_NEW = 0x5B;

inline dos_result dos_create(const char *name, unsigned char function = HANDLE_CREATE)
{
    dos_result result;
    std::uint16_t ax = static_cast<std::uint16_t>(function << 8);
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(result.failed) : "c"(std::uint16_t{0}), "d"(name)
                 : "memory");
    result.value = ax;
    return result;
}

// Get File Attributes (4300h): fails where nothing of the name exists.
inline bool dos_name_exists(const char *name)
{
    bool failed;
    std::uint16_t ax = 0x4300;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "d"(name) : "cx", "memory");
    return !failed;
}

// Delete File (41h).
inline bool dos_delete(const char *name)
{
    bool failed;
    std::uint16_t ax = 0x4100;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "d"(name) : "memory");
    return !failed;
}

// Rename File (56h): refused where to names a file already.
inline bool dos_rename(const char *from, const char *to)
{
    bool failed;
    std::uint16_t ax = 0x5600;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "d"(from), "D"(to) : "memory");
    return !failed;
}

// Set Interrupt Vector (25h) of number to handler, in this segment.
inline void dos_set_vector(unsigned char number, void (*handler)())
{
    asm volatile("int $0x21" : : "a"(std::uint16_t(0x2500 | number)), "d"(handler) : "cc", "memory");
}

// Get Time (2Ch): hundredths of a second since the hour began.
inline std::uint32_t dos_hundredths_of_hour()
{
    std::uint16_t ax = 0x2C00, cx, dx;
    asm volatile("int $0x21" : "+a"(ax), "=c"(cx), "=d"(dx) : : "cc");
    return std::uint32_t{static_cast<unsigned char>(cx)} * 6000u + (dx >> 8) * 100u + (dx & 0xFF);
}

// The segment DOS loaded the program into, which its program segment
// prefix starts.
inline std::uint16_t program_segment()
{
    std::uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

// Open (3Dh) for reading.
inline dos_result dos_open_for_reading(const char *name)
{
    dos_result result;
    std::uint16_t ax = 0x3D00;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(result.failed) : "d"(name) : "memory");
    result.value = ax;
    return result;
}

// Close (3Eh).
inline bool dos_close(std::uint16_t handle)
{
    bool failed;
    std::uint16_t ax = 0x3E00;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "b"(handle) : "memory");
    return !failed;
}

// Read (3Fh) and Write (40h): the byte count in value.
inline dos_result dos_transfer(unsigned char function, std::uint16_t handle, const void *data,
                               std::uint16_t count)
{
    dos_result result;
    std::uint16_t ax = static_cast<std::uint16_t>(function << 8);
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(result.failed) : "b"(handle), "c"(count), "d"(data)
                 : "memory");
    result.value = ax;
    return result;
}

// Get Current Directory (47h) of drive (1 for A:), without the drive and
// the first backslash: DOS writes up to 64 bytes, DOSBox up to 79.
inline bool dos_current_directory(unsigned drive, char *directory)
{
    bool failed;
    std::uint16_t ax = 0x4700;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "d"(std::uint16_t(drive)), "S"(directory)
                 : "memory");
    return !failed;
}

// Get Extended Country Information (65h), file name upper-case table
// (04h), for the current country and code page: five bytes at info, 04h
// and the far address of the table.  False when DOS does not know it.
inline bool dos_file_name_case_table(unsigned char *info)
{
    bool failed;
    std::uint16_t ax = 0x6504;
    asm volatile("int $0x21"
                 : "+a"(ax), "=@ccc"(failed)
                 : "b"(std::uint16_t{0xFFFF}), "c"(std::uint16_t{5}), "d"(std::uint16_t{0xFFFF}),
                   "D"(info)
                 : "memory");
    return !failed;
}

// Copies count bytes from segment:offset, outside the program's segment.
inline void copy_from_far(std::uint16_t segment, std::uint16_t offset, void *destination,
                          std::uint16_t count)
{
    asm volatile("pushw %%ds\n\tmov %w3, %%ds\n\trep movsb\n\tpopw %%ds"
                 : "+S"(offset), "+D"(destination), "+c"(count)
                 : "r"(segment)
                 : "memory");
}

// IOCTL Get Device Information (4400h) of an open handle: DX, in which bit
// 7 tells a character device and, for one, bit 2 the NUL device.
inline bool dos_device_information(std::uint16_t handle, std::uint16_t *information)
{
    bool failed;
    std::uint16_t ax = 0x4400, dx;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed), "=d"(dx) : "b"(handle) : "memory");
    *information = dx;
    return !failed;
}

// Move File Pointer (42h) by nothing from the current place or the end of an
// open file: *place, where it then stands.
constexpr unsigned char SEEK_FROM_HERE = 1, SEEK_FROM_END = 2;

inline bool dos_seek(std::uint16_t handle, unsigned char origin, std::uint32_t *place)
{
    bool failed;
    std::uint16_t ax = static_cast<std::uint16_t>(0x4200 | origin), dx = 0;
    asm volatile("int $0x21" : "+a"(ax), "+d"(dx), "=@ccc"(failed) : "b"(handle), "c"(std::uint16_t{0})
                 : "memory");
    *place = std::uint32_t{dx} << 16 | ax;
    return !failed;
}

// Get True Name (60h, DOS 3 and later) of name: DOS writes up to 128
// bytes, DOSBox up to 83.
inline bool dos_true_name(const char *name, char *true_name)
{
    bool failed;
    std::uint16_t ax = 0x6000;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(failed) : "S"(name), "D"(true_name) : "memory");
    return !failed;
}

// Terminate (4Ch) with an exit status, and INT 20h, the only way to end a
// DOS 1 run.
[[noreturn]] inline void dos_terminate(unsigned char status)
{
    asm volatile("int $0x21" : : "a"(std::uint16_t(0x4C00 | status)));
    __builtin_unreachable();
}

[[noreturn]] inline void dos_1_terminate()
{
    asm volatile("int $0x20");
    __builtin_unreachable();
}
