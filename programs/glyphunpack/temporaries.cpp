// Creating, checking and removing the temporaries of glyphunpack.

#include <cstring>

#include "file_publishing.h"
#include "packed_form.h"
#include "platform_io.h"
#include "sha256.h"
#include "temporaries.h"

int temporary = 0;
char temporary_name[4096 + 64];

namespace {

// The folder part of a path, with its final "/" or "\", or "" for the
// current folder.  A backslash separates folders where names take it; where
// it is a character of a name, the temporary lies in the same folder all
// the same, its name beginning with what came before the backslash.
std::size_t folder_length(const char *path)
{
    std::size_t length = 0;
    for (std::size_t i = 0; path[i]; ++i)
        if (path[i] == '/' || path[i] == '\\')
            length = i + 1;
    return length;
}

} // namespace

bool create_temporary(const char *destination)
{
    std::size_t folder = folder_length(destination);
    if (folder + 64 > sizeof temporary_name)
        return false;
    static unsigned attempt = 0;
    for (int tries = 0; tries < 1000; ++tries) {
        std::memcpy(temporary_name, destination, folder);
        char *at = temporary_name + folder;
        std::memcpy(at, TEMPORARY_PREFIX, sizeof TEMPORARY_PREFIX - 1);
        at += sizeof TEMPORARY_PREFIX - 1;
        at += decimal_digits(process_number() * 1000u + attempt++, at);
        *at = '\0';
        temporary = create_new_file(temporary_name);
        if (temporary != 0) {
            // Named for removal only once it is ours: a stop before this
            // leaves it, as a kill would.
            remove_when_stopped(temporary_name);
            return true;
        }
        if (!name_taken(temporary_name))
            break;
    }
    temporary_name[0] = '\0';
    return false;
}

void drop_temporary()
{
    if (temporary != 0) {
        close_stream(temporary);
        temporary = 0;
    }
    if (temporary_name[0] != '\0') {
        remove_file(temporary_name);
        remove_when_stopped(nullptr);
        temporary_name[0] = '\0';
    }
}

read_back temporary_holds_file(std::uint64_t size, const unsigned char *digest_hex)
{
    int check = open_stream(temporary_name, "r");
    if (check == 0)
        return UNREADABLE;
    sha256_state again;
    sha256_start(again);
    std::uint64_t count = 0;
    for (;;) {
        std::size_t ready;
        const unsigned char *bytes = input_window(check, ready);
        if (ready == 0) {
            unsigned char one;
            if (read_input(check, &one, 1) == 0)
                break;
            sha256_add(again, &one, 1);
            ++count;
            continue;
        }
        sha256_add(again, bytes, ready);
        count += ready;
        consume_input(check, ready);
    }
    bool failed = read_failed(check);
    close_stream(check);
    unsigned char digest[SHA256_DIGEST_BYTES];
    char hex[SHA256_HEX_CHARS];
    sha256_finish(again, digest);
    sha256_hex(digest, hex);
    if (failed)
        return UNREADABLE;
    return count == size && std::memcmp(hex, digest_hex, SHA256_HEX_CHARS) == 0 ? HOLDS_FILE
                                                                                             : DIFFERS;
}

