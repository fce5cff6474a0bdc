// The packed text of the web page, over the module's chunks
// (shell/chunk_windows.h).  Packing writes through the output's window
// over the result area, with the writer glyphpack uses.  Unpacking reads
// the text with glyphunpack's reader of lines and blocks; the bytes of one
// block go to the result area while its SHA-256 is taken as they pass, and
// every other block is checked the same way without keeping its bytes.

#include <cstring>

#include "block_reader.h"
#include "chunk_windows.h"
#include "packed_writer.h"
#include "stream_windows.h"
#include "text_lines.h"

#define EXPORTED(name) __attribute__((export_name(#name)))

namespace {

bool packing = false;

// The output stream of the packed text: any number, the windows of this
// module have one output.
constexpr int PACKED_OUTPUT = 3;

// Bytes of a chunk short of a whole line, held for the next chunk or the
// last line.
unsigned char left_bytes[PACKED_LINE_BYTES + WINDOW_READ_OVERSHOOT];
std::size_t left_count;

} // namespace

bool packing_chunks()
{
    return packing;
}

// Starts the packed text of a file whose name is the first name_count
// bytes of the input area (UTF-8): writes the name and begin lines into
// the result area and returns their length.  Chunks given to encode_chunk
// then become data lines, until pack_finish.
EXPORTED(pack_start) std::size_t pack_start(std::size_t name_count)
{
    start_packing(input_area(), name_count);
    left_count = 0;
    restart_result();
    put_begin(PACKED_OUTPUT);
    packing = true;
    return result_made();
}

// The data lines of count bytes of the input area, after those held.
std::size_t pack_chunk(std::size_t count)
{
    const unsigned char *bytes = input_area();
    restart_result();
    if (left_count > 0) {
        std::size_t take = PACKED_LINE_BYTES - left_count < count ? PACKED_LINE_BYTES - left_count : count;
        std::memcpy(left_bytes + left_count, bytes, take);
        left_count += take;
        bytes += take;
        count -= take;
        if (left_count < PACKED_LINE_BYTES)
            return 0;
        put_lines(PACKED_OUTPUT, left_bytes, 1);
        left_count = 0;
    }
    std::size_t lines = count / PACKED_LINE_BYTES;
    put_lines(PACKED_OUTPUT, bytes, lines);
    left_count = count - lines * PACKED_LINE_BYTES;
    std::memcpy(left_bytes, bytes + lines * PACKED_LINE_BYTES, left_count);
    return result_made();
}

// The last data line, the end line and the digest line; the packed text
// is then whole and encode_chunk encodes plain glyph text again.
EXPORTED(pack_finish) std::size_t pack_finish()
{
    restart_result();
    put_last_line(PACKED_OUTPUT, left_bytes, left_count);
    put_end(PACKED_OUTPUT);
    packing = false;
    return result_made();
}

// Stops a packed text cut off (a conversion cancelled).
EXPORTED(pack_stop) void pack_stop()
{
    packing = false;
}

// The digest of the file packed, in the result area (64 characters).
EXPORTED(packed_digest) const char *packed_digest()
{
    return packing_digest;
}

// ---- Unpacking ----

namespace {

// The whole files found, each once: their encoded names, sizes and
// digests (those past FILES_KEPT are counted only).
constexpr int FILES_KEPT = 64;
struct found_file {
    char name[ENCODED_NAME_MAX];
    std::size_t name_length;
    std::uint64_t size;
    unsigned char digest[SHA256_HEX_CHARS];
};
found_file files[FILES_KEPT];
int file_count;
int repeated_blocks;
int refused_blocks;

// The file whose bytes are handed over: the one that becomes whole file
// number wanted_file (from 0).  Until it is whole, each block that may
// become it hands over its bytes; one refused or found to repeat a file
// before it takes them back (restarts counts how often), and the page
// drops what it was handed.
int wanted_file;
bool handing_over;
int chosen_file;
double restarts;
sha256_state block_digest;

// A refusal of the block, a block's digest that differs from its record.
constexpr int DIGEST_DIFFERS = CANNOT_WRITE + 1;

// The first refusal: why, the line named (in the block and in the text)
// and the encoded name of the block, as far as it was read.
int first_refusal;
std::uint32_t refusal_line;
double refusal_text_line;
found_file refused_file;

// The name of a file decoded for the page (UTF-8 as recorded).
unsigned char decoded_name[ENCODED_NAME_MAX];

void take_back()
{
    if (!handing_over)
        return;
    handing_over = false;
    restart_result();
    ++restarts;
}

void note_refusal(int why, std::uint32_t number)
{
    ++refused_blocks;
    take_back();
    if (first_refusal >= 0)
        return;
    first_refusal = why;
    refusal_line = number;
    refusal_text_line = static_cast<double>(text_line);
    std::memcpy(refused_file.name, encoded_name, encoded_length);
    refused_file.name_length = encoded_length;
}

bool same_file(const found_file &file)
{
    return file.name_length == encoded_length && std::memcmp(file.name, encoded_name, encoded_length) == 0 &&
           file.size == recorded_size && std::memcmp(file.digest, recorded_digest, SHA256_HEX_CHARS) == 0;
}

// The block being read, as far as its name is read.
found_file reading_file;

const found_file *file_at(int index)
{
    if (index >= 0 && index < FILES_KEPT && index < file_count)
        return &files[index];
    if (index == -1 && first_refusal >= 0)
        return &refused_file;
    if (index == -2 && blocks_found > 0) {
        std::memcpy(reading_file.name, encoded_name, encoded_length);
        reading_file.name_length = encoded_length;
        return &reading_file;
    }
    return nullptr;
}

} // namespace

bool open_block()
{
    sha256_start(block_digest);
    handing_over = chosen_file < 0 && file_count == wanted_file;
    return true;
}

bool put_block_bytes(const unsigned char *bytes, std::size_t count)
{
    sha256_add(block_digest, bytes, count);
    if (!handing_over)
        return true;
    std::size_t room;
    unsigned char *out = output_window(PACKED_OUTPUT, count, room);
    if (room < count)
        return false;
    std::memcpy(out, bytes, count);
    commit_output(PACKED_OUTPUT, count);
    return true;
}

void block_refused(block_refusal why, std::uint32_t number)
{
    note_refusal(why, number);
}

void block_read()
{
    unsigned char digest[SHA256_DIGEST_BYTES];
    char hex[SHA256_HEX_CHARS];
    sha256_finish(block_digest, digest);
    sha256_hex(digest, hex);
    if (std::memcmp(hex, recorded_digest, SHA256_HEX_CHARS) != 0) {
        note_refusal(DIGEST_DIFFERS, 0);
        return;
    }
    for (int i = 0; i < file_count && i < FILES_KEPT; ++i)
        if (same_file(files[i])) {
            // A quoted reply repeats the block.
            ++repeated_blocks;
            take_back();
            return;
        }
    if (file_count < FILES_KEPT) {
        found_file &file = files[file_count];
        std::memcpy(file.name, encoded_name, encoded_length);
        file.name_length = encoded_length;
        file.size = recorded_size;
        std::memcpy(file.digest, recorded_digest, SHA256_HEX_CHARS);
    }
    if (handing_over) {
        chosen_file = file_count;
        handing_over = false;
    }
    ++file_count;
}

// The module's reader has no use for the hints of a text without blocks.
void note_hints(const unsigned char *, std::size_t) {}

// Starts reading a text for its packed blocks, to hand over the bytes of
// whole file number wanted (from 0).
EXPORTED(unpack_start) void unpack_start(int wanted)
{
    start_text();
    start_blocks();
    file_count = 0;
    repeated_blocks = 0;
    refused_blocks = 0;
    wanted_file = wanted;
    handing_over = false;
    chosen_file = -1;
    restarts = 0;
    first_refusal = -1;
}

// Reads count more bytes of the text from the input area (the last piece
// when last is set) and returns the bytes of the wanted file that they
// gave, in the result area.  When restarts has grown, the bytes handed over
// before this chunk are no longer the file's.
EXPORTED(unpack_chunk) std::size_t unpack_chunk(std::size_t count, bool last)
{
    restart_result();
    take_text(input_area(), count);
    if (last) {
        end_text();
        end_blocks();
    }
    return result_made();
}

EXPORTED(unpack_restarts) double unpack_restarts()
{
    return restarts;
}

// What the text held: blocks begun, whole files (each once), blocks that
// repeat one of them, blocks refused, and the file handed over (-1: none).
EXPORTED(unpack_blocks) int unpack_blocks()
{
    return blocks_found;
}

EXPORTED(unpack_files) int unpack_files()
{
    return file_count;
}

EXPORTED(unpack_repeats) int unpack_repeats()
{
    return repeated_blocks;
}

EXPORTED(unpack_refused) int unpack_refused()
{
    return refused_blocks;
}

EXPORTED(unpack_chosen) int unpack_chosen()
{
    return chosen_file;
}

// The first refusal (-1: none): its kind, the line it names in the block
// (0 for a refusal of the block as a whole) and that line's in the text.
EXPORTED(refusal_kind) int refusal_kind()
{
    return first_refusal;
}

EXPORTED(refusal_block_line) double refusal_block_line()
{
    return refusal_line;
}

EXPORTED(refusal_text_line) double refusal_text_line_number()
{
    return refusal_text_line;
}

// Whole file number index (from 0; -1 the block first refused, -2 the
// block being read): its
// recorded name decoded into decoded_name (its length, or -1 when it is
// no name as recorded), its size and its digest.
EXPORTED(file_name) long file_name(int index)
{
    const found_file *file = file_at(index);
    if (file == nullptr)
        return -1;
    return decode_name(file->name, file->name_length, decoded_name);
}

EXPORTED(file_name_area) unsigned char *file_name_area()
{
    return decoded_name;
}

EXPORTED(file_size) double file_size(int index)
{
    const found_file *file = file_at(index);
    return file == nullptr ? -1 : static_cast<double>(file->size);
}

EXPORTED(file_digest) const unsigned char *file_digest(int index)
{
    const found_file *file = file_at(index);
    return file == nullptr ? nullptr : file->digest;
}
