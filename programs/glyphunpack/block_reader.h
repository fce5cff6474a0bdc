// Following packed blocks through the lines of a text: which line belongs
// to which block, what each block carries, and what is wrong with one.
// What becomes of a block's bytes, and of a block read to its end, is the
// program's (the functions it supplies, below).
#pragma once

#include <cstddef>
#include <cstdint>

#include "block_lines.h"
#include "packed_form.h"
#include "sha256.h"

// Why a block is refused while it is read.
enum block_refusal {
    LINE_DAMAGED,        // a line of the block that fails its check
    LINE_MISSING,        // a later line of the block came in its place
    LINE_OUT_OF_ORDER,   // an earlier line of the block, again or moved
    NAME_TOO_LONG,       // the name lines hold more than any name recorded
    CUT_BY_NEW_BLOCK,    // a new block begins before the end line
    CUT_AT_TEXT_END,     // the text ends before the end line
    FEWER_LINES,         // fewer glyphs than the size calls for
    SIZE_DIFFERS,        // more glyphs, or fill bytes that are not zero
    CANNOT_CREATE,       // the program could not open the block's output
    CANNOT_WRITE,        // the program could not take the block's bytes
};

// The block being read: its encoded name, and, once its end is read, the
// size and digest it records.
extern char encoded_name[ENCODED_NAME_MAX];
extern std::size_t encoded_length;
extern std::uint64_t recorded_size;
extern unsigned char recorded_digest[SHA256_HEX_CHARS];
// Blocks begun in the text so far.
extern int blocks_found;

// Starts on a new text: no block found yet.
void start_blocks();

// The text has ended: a block not yet at its end is cut short.
void end_blocks();

// ---- Supplied by the program ----

// The begin line is read and the data follows: false refuses the block
// (CANNOT_CREATE).
bool open_block();

// Bytes of the block, in order: false refuses it (CANNOT_WRITE).
bool put_block_bytes(const unsigned char *bytes, std::size_t count);

// The block is refused; number is its line named (for the LINE_ and
// NAME_ refusals) and text_line that line's in the text.  The reader then
// looks for the next block.
void block_refused(block_refusal why, std::uint32_t number);

// The block's digest line is read and its size matches what its lines
// carried, every byte of which was put: the program checks the digest
// and keeps the file, or refuses it.
void block_read();
