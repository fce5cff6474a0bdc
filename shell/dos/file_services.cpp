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

// Get Current Directory and Get True Name take no size of their buffer.
// DOS writes at most 64 and 128 bytes, but DOSBox lets CD go deeper than
// DOS allows and then writes up to 79 and 83; both buffers are larger than
// either.  A directory longer than DOS's 63 characters or a path longer
// than its 127 is none that DOS could open, so nothing is compared with
// it: the run ends, before anything is created.
constexpr std::size_t DIRECTORY_BUFFER_SIZE = 128, TRUE_NAME_BUFFER_SIZE = 128;
constexpr std::size_t LONGEST_DIRECTORY = 63;

[[noreturn]] void refuse_long_path()
{
    end_run_with_message("File descriptor too long!\n");
}

bool ends_within(const char *text, std::size_t size, std::size_t longest)
{
    const char *end = static_cast<const char *>(std::memchr(text, '\0', size));
    return end != nullptr && static_cast<std::size_t>(end - text) <= longest;
}

} // namespace

// DOS 2 has directories but no Get True Name: the drive, the current
// directory of that drive and the folded text of the name are as far as a
// comparison can go.  DOS 2 drops every blank of a name before it looks
// for it, so the name is folded without them (where a later DOS keeps
// one, this refuses a pair that would be two files, which is harmless).
bool folded_name(const char *name, char *identity)
{
    char name_as_read[NAME_SIZE];
    if (!copy_without_blanks(name, name_as_read, sizeof name_as_read))
        refuse_long_path();
    unsigned drive = drive_of_name(name_as_read, dos_current_drive());
    char directory[DIRECTORY_BUFFER_SIZE];
    if (!dos_current_directory(drive + 1, directory))
        return false;
    if (!ends_within(directory, sizeof directory, LONGEST_DIRECTORY) ||
        !fold_path(name_as_read, drive, directory, capitals_above_127, identity, NAME_SIZE))
        refuse_long_path();
    return true;
}

// Get True Name resolves drives and directories, but a DOS may leave in
// it what its open and create drop (an emulation keeps a trailing dot),
// so its answer is folded as well.  A name it refuses may still be one
// that open or create take: that one is folded as under DOS 2.
bool folded_true_name(const char *name, char *identity)
{
    char true_name[TRUE_NAME_BUFFER_SIZE];
    if (!dos_true_name(name, true_name))
        return folded_name(name, identity);
    if (!ends_within(true_name, sizeof true_name, NAME_SIZE - 1))
        refuse_long_path();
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

std::uint32_t handle_bytes_written[STREAM_TABLE_SIZE];

bool handle_open(int stream, const char *name)
{
    return keep_handle(stream, dos_open_for_reading(name));
}

bool handle_create(int stream, const char *name)
{
    handle_bytes_written[stream] = 0;
    return keep_handle(stream, dos_create(name));
}

const unsigned char *file_name_capitals()
{
    return capitals_above_127;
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
    handle_bytes_written[stream] += count;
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
    bool kept = handle_holds(handle_of(stream), handle_bytes_written[stream]);
    return dos_close(handle_of(stream)) && kept;
}

bool fcb_name_identity(const char *name, char *identity)
{
    unsigned char fcb[FCB_SIZE];
    return parse_fcb_name(name, fcb, identity);
}
