// The echo line count shared by the front end and the converter.

#include "front_end.h"

std::int16_t groups_on_line = 0;
