// The one count that the front end and the converters share.

#include "echo_count.h"

std::int16_t groups_on_line = 0;
