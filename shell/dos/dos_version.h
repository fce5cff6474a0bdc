// Which set of DOS services a run uses, decided once from Get Version, and
// the table of the services that differ between the sets.
#pragma once

#include <cstddef>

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

// The services that differ between the levels, each set's own.
struct dos_service_set {
    // The console (console.cpp): its start (platform_start), one read of
    // standard input, all of a buffer to standard output or to standard
    // error, one typed line (read_console_line).
    void (*start_console)();
    long (*read_console_input)(unsigned char *data, std::size_t count);
    int (*write_console_output)(const unsigned char *data, std::size_t count);
    int (*write_console_error)(const unsigned char *data, std::size_t count);
    long (*read_console_line)(char *line, std::size_t size);
    // Files, as dos_files.h tells.
    bool (*open_file)(int stream, const char *name);
    bool (*create_file)(int stream, const char *name);
    long (*read_file)(int stream, unsigned char *data, std::size_t count);
    bool (*write_file)(int stream, const unsigned char *data, std::size_t count);
    bool (*close_file)(int stream);
    bool (*close_written_file)(int stream);
    bool (*is_null_device)(int stream);
    bool (*identity_of_name)(const char *name, char *identity);
    // Files take whole records of this many bytes (1 for any count), the
    // last one filled up with code 26.
    std::size_t record_size;
    // Ends the run, with the exit status where DOS knows one; never returns.
    void (*end_run)(int status);
};

// The set of a level (service_sets.cpp).
const dos_service_set &dos_services_of(dos_level level);

// The set of the running DOS, chosen once at start.
extern const dos_service_set *dos_services;
