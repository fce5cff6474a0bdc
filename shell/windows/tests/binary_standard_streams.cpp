// Linked into the test tools of the host's tests that are built for
// Windows too: standard input and output in binary mode, so that the C
// runtime turns no line feed into CR LF and drops no CR.

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace {

const bool binary_streams = _setmode(_fileno(stdin), _O_BINARY) != -1 &&
                            _setmode(_fileno(stdout), _O_BINARY) != -1;

} // namespace
