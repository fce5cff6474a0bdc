// Whether this CPU has the ARMv8 SHA-2 instructions, as the Linux kernel
// reports them in the auxiliary vector.  This folder is built only for
// aarch64 Linux (checksum.cmake), where <sys/auxv.h> is the C library's
// way to ask; compiled without the SHA-2 instructions, like the rest of
// the program.

#include <sys/auxv.h>

#include "sha256_aarch64.h"

sha256_kernel_entry sha256_blocks_armv8()
{
    bool sha2 = (getauxval(AT_HWCAP) & HWCAP_SHA2) != 0;
    return {"armv8_sha2", sha2 ? sha256_blocks_armv8_sha2 : nullptr};
}
