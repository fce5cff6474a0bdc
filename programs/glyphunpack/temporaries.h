// The temporary that each unpacked file is written under before it takes
// its name: created only where no file is, in the folder of the file it
// becomes, its name starting with TEMPORARY_PREFIX, and removed by every
// refusal, failure and stop of the run.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr char TEMPORARY_PREFIX[] = ".glyphunpack-";

// The open temporary's stream (0: none open) and its name ("" when there
// is none).
extern int temporary;
extern char temporary_name[4096 + 64];

// Creates a temporary beside the file destination names ("" for the
// current folder): false when none can be created.
bool create_temporary(const char *destination);

// Closes and removes the temporary, if there is one.
void drop_temporary();

enum read_back { HOLDS_FILE, DIFFERS, UNREADABLE };

// Reads the closed temporary back: whether it holds size bytes whose
// SHA-256 is digest_hex.
read_back temporary_holds_file(std::uint64_t size, const unsigned char *digest_hex);
