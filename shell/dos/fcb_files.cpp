// DOS 1 files through file control blocks.  Every transfer is one 128-byte
// record at the disk transfer address.  A file holds whole records when
// this layer wrote it (the last one filled up with code 26, which reading
// drops again); a file written by another system ends at the size that DOS
// keeps for it, which need not be whole records.

#include <cstdint>

#include "dos_files.h"
#include "dos_names.h"
#include "fcb_files.h"
#include "int21.h"

namespace {

// The fields of a file control block this layer uses, by offset.
constexpr int FCB_DRIVE = 0x00;
constexpr int FCB_NAME = 0x01;
constexpr int FCB_NAME_LENGTH = 11;
constexpr int FCB_CURRENT_BLOCK = 0x0C;
constexpr int FCB_RECORD_SIZE = 0x0E;
constexpr int FCB_FILE_SIZE = 0x10;
constexpr int FCB_DATE = 0x14;
constexpr int FCB_CURRENT_RECORD = 0x20;

constexpr unsigned char OPEN = 0x0F, CLOSE = 0x10, SEQUENTIAL_READ = 0x14,
                        SEQUENTIAL_WRITE = 0x15, CREATE = 0x16;
// Sequential Read: 0 a whole record, 1 no data left, 3 a last, partial one.
constexpr unsigned char READ_DONE = 0, READ_PAST_END = 1, READ_PARTIAL = 3;

struct fcb_file {
    unsigned char fcb[FCB_SIZE];
    std::uint32_t size;   // bytes of the file, as DOS keeps them
    std::uint32_t done;   // bytes of it read or written so far
};

fcb_file files[STREAM_TABLE_SIZE];
// Files read as they were written, the code 26 of a last record kept.
bool read_exactly[STREAM_TABLE_SIZE];

// Characters that end or separate names; a DOS 1 name holds none of them.
bool usable_in_name(unsigned char c)
{
    for (const char *bad = "\\/.:;,=+\"[]<>|"; *bad; ++bad)
        if (c == static_cast<unsigned char>(*bad))
            return false;
    return c > ' ';
}

// Parse Filename pads the name and the extension with blanks; whatever
// else it put there must be a character a name can hold.
bool usable_fields(const unsigned char *fcb)
{
    if (fcb[FCB_NAME] == ' ')
        return false;
    for (int i = 0; i < FCB_NAME_LENGTH; ++i)
        if (fcb[FCB_NAME + i] != ' ' && !usable_in_name(fcb[FCB_NAME + i]))
            return false;
    return true;
}

// The file size that DOS keeps in the block, updated by every write.
std::uint32_t size_in(const unsigned char *fcb)
{
    return std::uint32_t{fcb[FCB_FILE_SIZE]} | std::uint32_t{fcb[FCB_FILE_SIZE + 1]} << 8 |
           std::uint32_t{fcb[FCB_FILE_SIZE + 2]} << 16 | std::uint32_t{fcb[FCB_FILE_SIZE + 3]} << 24;
}

// Sequential transfers start at the first record, 128 bytes each.
void start_at_first_record(fcb_file &file)
{
    unsigned char *fcb = file.fcb;
    fcb[FCB_CURRENT_BLOCK] = fcb[FCB_CURRENT_BLOCK + 1] = 0;
    fcb[FCB_RECORD_SIZE] = static_cast<unsigned char>(RECORD_SIZE);
    fcb[FCB_RECORD_SIZE + 1] = 0;
    fcb[FCB_CURRENT_RECORD] = 0;
    file.size = size_in(fcb);
    file.done = 0;
}

bool open_with(unsigned char function, int stream, const char *name)
{
    fcb_file &file = files[stream];
    char identity[NAME_SIZE];
    if (!parse_fcb_name(name, file.fcb, identity) || dos_fcb_service(function, file.fcb) != 0)
        return false;
    start_at_first_record(file);
    read_exactly[stream] = false;
    return true;
}

} // namespace

bool parse_fcb_name(const char *name, unsigned char *fcb, char *identity)
{
    for (int i = 0; i < FCB_SIZE; ++i)
        fcb[i] = 0;
    const char *end;
    if (dos_parse_name(name, fcb, &end) == 0xFF || *end != '\0' || !usable_fields(fcb))
        return false;
    unsigned drive = fcb[FCB_DRIVE] == 0 ? dos_current_drive() : fcb[FCB_DRIVE] - 1u;
    identity[0] = static_cast<char>('A' + drive);
    identity[1] = ':';
    for (int i = 0; i < FCB_NAME_LENGTH; ++i)
        identity[2 + i] = static_cast<char>(fcb[FCB_NAME + i]);
    identity[2 + FCB_NAME_LENGTH] = '\0';
    return true;
}

bool fcb_open(int stream, const char *name)
{
    return open_with(OPEN, stream, name);
}

// Create empties a file that exists.
bool fcb_create(int stream, const char *name)
{
    return open_with(CREATE, stream, name);
}

long fcb_read(int stream, unsigned char *data, std::size_t count)
{
    fcb_file &file = files[stream];
    std::size_t got = 0;
    while (got + RECORD_SIZE <= count && file.done < file.size) {
        dos_set_transfer_address(data + got);
        unsigned char code = dos_fcb_service(SEQUENTIAL_READ, file.fcb);
        if (code == READ_PAST_END)
            break;
        if (code != READ_DONE && code != READ_PARTIAL)
            return -1;
        std::uint32_t left = file.size - file.done;
        std::size_t take = left < RECORD_SIZE ? static_cast<std::size_t>(left) : RECORD_SIZE;
        file.done += take;
        // The last record of a file of whole records: its code 26 filling
        // is no data.
        if (file.done == file.size && (file.size & (RECORD_SIZE - 1)) == 0 && !read_exactly[stream])
            while (take > 0 && data[got + take - 1] == END_OF_TEXT)
                --take;
        got += take;
        if (take < RECORD_SIZE)
            break;
    }
    return static_cast<long>(got);
}

bool fcb_write(int stream, const unsigned char *data, std::size_t count)
{
    fcb_file &file = files[stream];
    for (std::size_t done = 0; done < count; done += RECORD_SIZE) {
        dos_set_transfer_address(const_cast<unsigned char *>(data + done));
        if (dos_fcb_service(SEQUENTIAL_WRITE, file.fcb) != 0)
            return false;
        // A full disk shows as code 1; some emulations of DOS report
        // success and only the file size, which has not grown to hold the
        // record, tells of the loss.
        file.done += RECORD_SIZE;
        if (size_in(file.fcb) < file.done)
            return false;
    }
    return true;
}

bool fcb_close(int stream)
{
    return dos_fcb_service(CLOSE, files[stream].fcb) == 0;
}

// The last records are checked only after the close: an emulation may keep
// them in its host's buffer, count them in the file size and lose them
// there.  Opened again, the file gives the size the disk holds.  A device
// (NUL, CON) keeps nothing and carries no date (0, no month), while a file
// that DOS has just closed carries the date of that close.
bool fcb_close_written(int stream)
{
    fcb_file &file = files[stream];
    if (!fcb_close(stream) || dos_fcb_service(OPEN, file.fcb) != 0)
        return false;
    bool is_device = file.fcb[FCB_DATE] == 0 && file.fcb[FCB_DATE + 1] == 0;
    bool kept = is_device || size_in(file.fcb) >= file.done;
    return fcb_close(stream) && kept;
}

void fcb_read_no_further(int stream, std::uint32_t size)
{
    fcb_file &file = files[stream];
    if (file.size > size)
        file.size = size;
    read_exactly[stream] = true;
}
