// The file services of glyphpack and glyphunpack: through handles from
// DOS 2 on, through file control blocks under DOS 1.

#include "dos_files.h"
#include "fcb_files.h"
#include "int21.h"
#include "publishing_files.h"

namespace {

constexpr std::uint16_t STANDARD_OUTPUT = 1;

constexpr unsigned char SEARCH_FIRST = 0x11, DELETE = 0x13, RENAME = 0x17;
// The fields of a file control block used here, by offset: the name and
// extension, and, for Rename File, the new ones after a second drive byte.
constexpr int FCB_NAME = 0x01;
constexpr int FCB_NAME_LENGTH = 11;
constexpr int FCB_NEW_NAME = 0x11;

// Search for First Entry writes the entry it finds at the disk transfer
// address.
unsigned char found_entry[64];

bool search_finds(unsigned char *fcb)
{
    dos_set_transfer_address(found_entry);
    return dos_fcb_service(SEARCH_FIRST, fcb) == 0;
}

} // namespace

bool handle_create_new(int stream, const char *name)
{
    dos_result created = dos_create(name, HANDLE_CREATE_NEW);
    if (created.failed)
        return false;
    stream_table[stream].handle = created.value;
    handle_bytes_written[stream] = 0;
    return true;
}

bool handle_create_after_check(int stream, const char *name)
{
    return !dos_name_exists(name) && handle_create(stream, name);
}

bool handle_name_exists(const char *name)
{
    return dos_name_exists(name);
}

bool handle_remove(const char *name)
{
    return dos_delete(name);
}

bool handle_rename(const char *from, const char *to)
{
    return dos_rename(from, to);
}

void read_to_the_end(int, std::uint32_t) {}

void handle_take_standard_output(int stream)
{
    stream_table[stream].handle = STANDARD_OUTPUT;
    handle_bytes_written[stream] = 0;
}

bool fcb_name_exists(const char *name)
{
    unsigned char fcb[FCB_SIZE];
    char identity[NAME_SIZE];
    return parse_fcb_name(name, fcb, identity) && search_finds(fcb);
}

bool fcb_create_new(int stream, const char *name)
{
    return !fcb_name_exists(name) && fcb_create(stream, name);
}

bool fcb_remove(const char *name)
{
    unsigned char fcb[FCB_SIZE];
    char identity[NAME_SIZE];
    return parse_fcb_name(name, fcb, identity) && dos_fcb_service(DELETE, fcb) == 0;
}

bool fcb_rename(const char *from, const char *to)
{
    unsigned char fcb[FCB_SIZE], target[FCB_SIZE];
    char from_identity[NAME_SIZE], to_identity[NAME_SIZE];
    if (!parse_fcb_name(from, fcb, from_identity) || !parse_fcb_name(to, target, to_identity) ||
        from_identity[0] != to_identity[0] || search_finds(target))
        return false;
    for (int i = 0; i < FCB_NAME_LENGTH; ++i)
        fcb[FCB_NEW_NAME + i] = target[FCB_NAME + i];
    return dos_fcb_service(RENAME, fcb) == 0;
}
