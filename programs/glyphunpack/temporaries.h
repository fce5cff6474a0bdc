// The temporary that each unpacked file is written under before it takes
// its name: created only where no file is, in the folder of the file it
// becomes, named as the platform names temporaries (temporary_beside),
// and removed by every refusal, failure and stop of the run.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform_limits.h"

// The open temporary's stream (0: none open) and its name ("" when there
// is none).
extern int temporary;
// A folder part of up to NAME_SIZE bytes and the temporary's own name.
constexpr std::size_t TEMPORARY_NAME_SIZE = NAME_SIZE + 64;
extern char temporary_name[TEMPORARY_NAME_SIZE];

// Creates a temporary beside the file destination names ("" for the
// current folder): false when none can be created.
bool create_temporary(const char *destination);

// Closes and removes the temporary, if there is one.
void drop_temporary();

enum read_back { HOLDS_FILE, DIFFERS, UNREADABLE };

// Reads the closed temporary back: whether it holds size bytes whose
// SHA-256 is digest_hex.
read_back temporary_holds_file(std::uint64_t size, const unsigned char *digest_hex);
