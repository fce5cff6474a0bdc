// DOS 1 files: file control blocks with 128-byte records.
#pragma once

#include <cstddef>
#include <cstdint>

// Bytes of a file control block: drive, name, extension, the record fields
// and the random record number.
constexpr int FCB_SIZE = 0x25;

// Parses name into the file control block of stream's slot with Parse
// Filename (29h): false unless the whole name is a drive, a name and an
// extension, which is all a DOS 1 file name can hold ("C:\DATA.BIN" is
// not).  The identity is "D:NAME    EXT" (drive letter, then the 11 blank-
// padded characters), with the current drive for a name that names none.
bool parse_fcb_name(const char *name, unsigned char *fcb, char *identity);

bool fcb_open(int stream, const char *name);
bool fcb_create(int stream, const char *name);
long fcb_read(int stream, unsigned char *data, std::size_t count);
bool fcb_write(int stream, const unsigned char *data, std::size_t count);
bool fcb_close(int stream);

// Closes a file written through the block: false as well when, opened
// again, it holds less than was written.
bool fcb_close_written(int stream);

// The open file is read no further than size bytes, each of them as it
// was written: the code 26 at the end of a last record is data there.
void fcb_read_no_further(int stream, std::uint32_t size);
