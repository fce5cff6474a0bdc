// sha256_files [--kernel NAME] FILE...   prints each file's digest as
// sha256sum does ("DIGEST  FILE"), through the named block kernel or the
// best one; sha256_files --kernels lists the kernels this CPU runs.  For
// the tests against sha256sum and for timing against it on large files.

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "sha256.h"
#include "sha256_kernels.h"

namespace {

// The size of the programs' stream buffers, so that the timing sees the
// pieces they would add.
unsigned char buffer[GLYPH_BUFFER_KIB * 1024];

bool print_digest(const char *name)
{
    int file = open(name, O_RDONLY);
    if (file < 0) {
        std::perror(name);
        return false;
    }
    sha256_state state;
    sha256_start(state);
    ssize_t got;
    while ((got = read(file, buffer, sizeof buffer)) > 0)
        sha256_add(state, buffer, static_cast<std::size_t>(got));
    close(file);
    if (got < 0) {
        std::perror(name);
        return false;
    }
    unsigned char digest[SHA256_DIGEST_BYTES];
    sha256_finish(state, digest);
    char hex[SHA256_HEX_CHARS];
    sha256_hex(digest, hex);
    std::printf("%.*s  %s\n", static_cast<int>(SHA256_HEX_CHARS), hex, name);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    int first = 1;
    if (argc == 2 && std::strcmp(argv[1], "--kernels") == 0) {
        for (int rank = 0; sha256_kernel_of_rank(rank).kernel != nullptr; ++rank)
            std::printf("%s\n", sha256_kernel_of_rank(rank).name);
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[1], "--kernel") == 0) {
        for (int rank = 0; sha256_kernel_of_rank(rank).kernel != nullptr; ++rank)
            if (std::strcmp(sha256_kernel_of_rank(rank).name, argv[2]) == 0)
                sha256_kernel_in_use = sha256_kernel_of_rank(rank).kernel;
        if (sha256_kernel_in_use == nullptr) {
            std::fprintf(stderr, "sha256_files: this CPU runs no kernel %s\n", argv[2]);
            return 1;
        }
        first = 3;
    }
    int status = 0;
    for (int i = first; i < argc; ++i)
        if (!print_digest(argv[i]))
            status = 1;
    return status;
}
