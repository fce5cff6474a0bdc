// The choice between the DOS service sets.  Plain code without INT 21h, so
// that it is tested on the build machine.

#include "dos_version.h"

dos_level dos_level_of(unsigned major_version)
{
    if (major_version < 2)
        return DOS_1;
    if (major_version == 2)
        return DOS_2;
    return DOS_3_OR_LATER;
}
