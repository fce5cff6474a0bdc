// Which set of DOS services a run uses, decided once from Get Version.
#pragma once

enum dos_level {
    // File control blocks with 128-byte records, keys through function 01h
    // and 07h, the run ended with INT 20h (no exit status).
    DOS_1,
    // Handles and directories; names compared as far as their text allows.
    DOS_2,
    // As DOS 2, and Get True Name folds every spelling of a path.
    DOS_3_OR_LATER,
};

// The level for the major version that Get Version (30h) left in AL.  A real
// DOS 1 does not know the function and leaves AL = 0.
dos_level dos_level_of(unsigned major_version);

// Set once at start; read by every service that differs between levels.
extern dos_level dos_running;
