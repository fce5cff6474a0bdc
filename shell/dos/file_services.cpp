// Files through the service set of the running DOS: handles from DOS 2 on,
// file control blocks under DOS 1.  Also what stands for a file when two
// names are compared.

#include <cstdint>
#include <cstring>

#include "dos_files.h"
#include "dos_names.h"
#include "fcb_files.h"
#include "int21.h"

namespace {

constexpr unsigned char READ = 0x3F, WRITE = 0x40;

// The country's capitals of the codes 128 to 255 in file names, where DOS
// gives them (from DOS 4 on).
constexpr std::uint16_t CAPITALS_COUNT = 128;
unsigned char capitals_table[CAPITALS_COUNT];
const unsigned char *capitals_above_127 = nullptr;

// Bytes each file writer has handed to DOS since it created its file.
std::uint32_t bytes_written[STREAM_TABLE_SIZE];

std::uint16_t handle_of(int stream)
{
    return static_cast<std::uint16_t>(stream_table[stream].handle);
}

bool keep_handle(int stream, dos_result opened)
{
    if (opened.failed)
        return false;
    stream_table[stream].handle = opened.value;
    return true;
}

} // namespace

// DOS 2 has directories but no Get True Name: the drive, the current
// directory of that drive and the folded text of the name are as far as a
// comparison can go.
bool folded_name(const char *name, char *identity)
{
    unsigned drive = drive_of_name(name, dos_current_drive());
    char directory[64];
    if (!dos_current_directory(drive + 1, directory))
        return false;
    return fold_path(name, drive, directory, capitals_above_127, identity, NAME_SIZE);
}

// Get True Name resolves drives and directories, but a DOS may leave in
// it what its open and create drop (an emulation keeps a trailing dot),
// so its answer is folded as well.  A name it refuses may still be one
// that open or create take: that one is folded as under DOS 2.
bool folded_true_name(const char *name, char *identity)
{
    char true_name[128];
    if (!dos_true_name(name, true_name))
        return folded_name(name, identity);
    unsigned drive = drive_of_name(true_name, dos_current_drive());
    return fold_path(true_name, drive, "", capitals_above_127, identity, NAME_SIZE);
}

void load_file_name_capitals()
{
    // A DOS that does not know the function may return without a word.
    unsigned char information[5] = {};
    unsigned char table[2 + CAPITALS_COUNT];
    if (!dos_file_name_case_table(information) || information[0] != 0x04)
        return;
    std::uint16_t offset = static_cast<std::uint16_t>(information[1] | information[2] << 8);
    std::uint16_t segment = static_cast<std::uint16_t>(information[3] | information[4] << 8);
    copy_from_far(segment, offset, table, sizeof table);
    // The table starts with the count of its entries.
    if ((table[0] | table[1] << 8) != CAPITALS_COUNT)
        return;
    std::memcpy(capitals_table, table + 2, CAPITALS_COUNT);
    capitals_above_127 = capitals_table;
}

bool handle_open(int stream, const char *name)
{
    return keep_handle(stream, dos_open_for_reading(name));
}

bool handle_create(int stream, const char *name)
{
    bytes_written[stream] = 0;
    return keep_handle(stream, dos_create(name));
}

long handle_read(int stream, unsigned char *data, std::size_t count)
{
    dos_result got = dos_transfer(READ, handle_of(stream), data, static_cast<std::uint16_t>(count));
    return got.failed ? -1 : got.value;
}

bool handle_write(int stream, const unsigned char *data, std::size_t count)
{
    if (count == 0)
        return true;
    // A full disk shows as a short count with the carry flag clear.
    dos_result wrote = dos_transfer(WRITE, handle_of(stream), data, static_cast<std::uint16_t>(count));
    if (wrote.failed || wrote.value != count)
        return false;
    bytes_written[stream] += count;
    return true;
}

bool handle_stream_is_null(int stream)
{
    return handle_is_null_device(handle_of(stream));
}

bool never_null_device(int)
{
    return false;
}

bool handle_close(int stream)
{
    return dos_close(handle_of(stream));
}

bool handle_close_written(int stream)
{
    bool kept = handle_holds(handle_of(stream), bytes_written[stream]);
    return dos_close(handle_of(stream)) && kept;
}

bool fcb_name_identity(const char *name, char *identity)
{
    unsigned char fcb[FCB_SIZE];
    return parse_fcb_name(name, fcb, identity);
}
