// Whole files or nothing on DOS: a file created only where none of its
// name is, a rename that never replaces, and the temporary removed when
// the user stops the run with Ctrl-C or Ctrl-Break, through the service
// set of the running DOS.  Names are DOS's own: 8.3, in capitals.

#include <cstring>

#include "dos_files.h"
#include "dos_names.h"
#include "dos_version.h"
#include "fcb_files.h"
#include "file_publishing.h"
#include "int21.h"
#include "publishing_files.h"

namespace {

// Temporaries are GU, six digits and .TMP.
constexpr char TEMPORARY_START[] = "GU";
constexpr char TEMPORARY_END[] = ".TMP";
constexpr unsigned long TEMPORARY_NUMBERS = 1000000;
constexpr int TEMPORARY_DIGITS = 6;

const char *volatile temporary_name = nullptr;

// The services these programs need beyond those of dos_service_set, for
// each set: create a file where no file of the name is, tell whether a
// name is taken, remove a file, rename one where the new name is free,
// and read an open one no further than the size it was written with.
// Kept apart from the shared set, which the converters link whole.
struct publishing_set {
    bool (*create_new_file)(int stream, const char *name);
    bool (*name_exists)(const char *name);
    bool (*remove_file)(const char *name);
    bool (*rename_file)(const char *from, const char *to);
    void (*read_no_further)(int stream, std::uint32_t size);
};

const publishing_set dos_1_set = {fcb_create_new, fcb_name_exists, fcb_remove, fcb_rename,
                                  fcb_read_no_further};
const publishing_set dos_2_set = {handle_create_after_check, handle_name_exists, handle_remove,
                                  handle_rename, read_to_the_end};
const publishing_set dos_3_set = {handle_create_new, handle_name_exists, handle_remove, handle_rename,
                                  read_to_the_end};

const publishing_set &publishing()
{
    if (dos_services == &dos_services_of(DOS_1))
        return dos_1_set;
    return dos_services == &dos_services_of(DOS_2) ? dos_2_set : dos_3_set;
}

bool under_dos_1()
{
    return dos_services == &dos_services_of(DOS_1);
}

// The vector DOS calls on Ctrl-C or Ctrl-Break, and restores from the
// program segment prefix when the run ends.
constexpr unsigned char BREAK_VECTOR = 0x23;

} // namespace

// DOS calls the Ctrl-C handler as the program's own code, with the stack
// and registers of the DOS call that saw the key; DOS may be called from
// it.  The code compiled for 16-bit mode needs the segment registers on
// the program's segment, the upper half of ESP clear and the direction
// flag clear.
asm(R"(
    .text
    .globl dos_break_entry
dos_break_entry:
    cld
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %es
    movzwl %sp, %esp
    calll dos_break_stop
)");

extern "C" void dos_break_entry();

// The handles of the run's files are closed first (DOS would write the
// entry of a file deleted while open back at the close that ends the
// run), the temporary removed, and the run ended with status 1, as a
// refusal ends it.  DOS 1 closes nothing at the end of a run, and a file
// control block left open writes nothing back.
extern "C" [[noreturn]] void dos_break_stop()
{
    bool handles = !under_dos_1();
    for (int stream = 2; handles && stream < STREAM_TABLE_SIZE; ++stream)
        if (holds_file(stream_table[stream]) && stream_table[stream].handle > 2)
            dos_services->close_file(stream);
    const char *name = temporary_name;
    if (name != nullptr)
        publishing().remove_file(name);
    dos_services->end_run(1);
    __builtin_unreachable();
}

// DOS 1 has no standard output to write data to, only the screen: the
// packed text needs a file's name.
int open_standard_output()
{
    if (under_dos_1())
        end_run_with_message("Output file name required: DOS 1 has no standard output!\n");
    int stream = free_slot();
    if (stream == 0)
        return 0;
    // DOS does not tell what file standard output is.
    stream_identities[stream][0] = '\0';
    handle_take_standard_output(stream);
    return fill_slot(stream, STREAM_FILE_WRITER);
}

int create_new_file(const char *name)
{
    int stream = free_slot();
    if (stream == 0)
        return 0;
    keep_identity(stream, name);
    if (!publishing().create_new_file(stream, name))
        return 0;
    return fill_slot(stream, STREAM_FILE_WRITER);
}

int rename_without_replacing(const char *from, const char *to)
{
    return publishing().rename_file(from, to) ? 0 : -1;
}

int remove_file(const char *name)
{
    return publishing().remove_file(name) ? 0 : -1;
}

bool name_taken(const char *name)
{
    return publishing().name_exists(name);
}

void remove_when_stopped(const char *name)
{
    static bool caught = false;
    if (!caught) {
        caught = true;
        dos_set_vector(BREAK_VECTOR, dos_break_entry);
    }
    temporary_name = name;
}

// The segment DOS loaded this run into tells runs apart that are in
// memory at once (under a multitasker); the time, runs one after another.
unsigned long process_number()
{
    return std::uint32_t{program_segment()} * 7u + dos_hundredths_of_hour();
}

std::size_t platform_file_name(char *name, std::size_t length)
{
    return dos_file_name(name, length, file_name_capitals());
}

// What follows the last "\", "/" or a drive's colon.
const char *file_name_in_path(const char *path)
{
    const char *name = path;
    for (const char *at = path; *at; ++at)
        if (*at == '\\' || *at == '/' || *at == ':')
            name = at + 1;
    return name;
}

// In the folder of destination.
bool temporary_beside(const char *destination, unsigned long number, char *name, std::size_t size)
{
    std::size_t folder = static_cast<std::size_t>(file_name_in_path(destination) - destination);
    constexpr std::size_t own = sizeof TEMPORARY_START - 1 + TEMPORARY_DIGITS + sizeof TEMPORARY_END;
    if (folder + own > size)
        return false;
    std::memcpy(name, destination, folder);
    char *at = name + folder;
    std::memcpy(at, TEMPORARY_START, sizeof TEMPORARY_START - 1);
    at += sizeof TEMPORARY_START - 1;
    number %= TEMPORARY_NUMBERS;
    for (int i = TEMPORARY_DIGITS - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + number % 10);
        number /= 10;
    }
    std::memcpy(at + TEMPORARY_DIGITS, TEMPORARY_END, sizeof TEMPORARY_END);
    return true;
}

int open_to_read_back(const char *name, unsigned long long size)
{
    int stream = open_stream(name, "r");
    if (stream != 0)
        publishing().read_no_further(stream, size > 0xFFFFFFFFu ? 0xFFFFFFFFu
                                                               : static_cast<std::uint32_t>(size));
    return stream;
}
