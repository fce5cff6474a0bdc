// Reading any text line by line, the lines that lie whole in the input
// window taken where they lie.

#include <cstring>

#include "stream_windows.h"
#include "text_lines.h"

std::uint64_t text_line;

namespace {

// The last characters of a text line are all that a packed line needs;
// a longer line keeps its end.
constexpr std::size_t LINE_KEEP = 512;
// Each buffer a line may be decoded from has room for what a decode
// kernel reads past it.
unsigned char line_text[LINE_KEEP + WINDOW_READ_OVERSHOOT];
std::size_t line_size;
bool line_cut;

// The previous line that was not recognised, kept for a line that a mail
// client broke at a blank.
unsigned char held_text[LINE_KEEP * 2];
unsigned char joined_text[LINE_KEEP * 2 + WINDOW_READ_OVERSHOOT];
std::size_t held_size;

// A whole line of the text, its line end removed.
void take_text_line(const unsigned char *text, std::size_t count)
{
    ++text_line;
    while (count > 0 && (text[count - 1] == ' ' || text[count - 1] == '\t'))
        --count;
    if (count == 0)
        return;
    note_hints(text, count);
    if (!line_cut && take_line(parse_line(text, count))) {
        held_size = 0;
        return;
    }
    // A line that a mail client broke at a blank: the held line and the
    // last word of this one.
    if (held_size > 0) {
        std::size_t word = count;
        while (word > 0 && text[word - 1] != ' ' && text[word - 1] != '\t')
            --word;
        if (held_size + 1 + (count - word) <= sizeof held_text) {
            unsigned char *joined = joined_text;
            std::memcpy(joined, held_text, held_size);
            joined[held_size] = ' ';
            std::memcpy(joined + held_size + 1, text + word, count - word);
            if (take_line(parse_line(joined, held_size + 1 + count - word))) {
                held_size = 0;
                return;
            }
        }
    }
    std::size_t keep = count < LINE_KEEP ? count : LINE_KEEP;
    std::memcpy(held_text, text + count - keep, keep);
    held_size = keep;
}

// The line gathered in line_text.
void end_text_line()
{
    take_text_line(line_text, line_size);
    line_size = 0;
    line_cut = false;
}

// Appends bytes to the line gathered.  Only the end of a long line can be
// a packed line: once the line outgrows LINE_KEEP, its first half goes,
// as often as need be, so that between half and all of LINE_KEEP is kept.
void add_to_line(const unsigned char *bytes, std::size_t count)
{
    std::size_t total = line_size + count;
    if (total <= LINE_KEEP) {
        std::memcpy(line_text + line_size, bytes, count);
        line_size = total;
        return;
    }
    constexpr std::size_t HALF = LINE_KEEP / 2;
    std::size_t kept = HALF + 1 + (total - LINE_KEEP - 1) % HALF;
    if (count >= kept) {
        std::memcpy(line_text, bytes + count - kept, kept);
    } else {
        std::memmove(line_text, line_text + line_size - (kept - count), kept - count);
        std::memcpy(line_text + kept - count, bytes, count);
    }
    line_size = kept;
    line_cut = true;
}

// Where the first CR or LF of bytes[0, count) is, or count.
std::size_t line_end_at(const unsigned char *bytes, std::size_t count)
{
    const void *feed = std::memchr(bytes, '\n', count);
    std::size_t end = feed ? static_cast<std::size_t>(static_cast<const unsigned char *>(feed) - bytes) : count;
    const void *ret = std::memchr(bytes, '\r', end);
    return ret ? static_cast<std::size_t>(static_cast<const unsigned char *>(ret) - bytes) : end;
}

bool after_cr;

} // namespace

void start_text()
{
    text_line = 0;
    line_size = 0;
    line_cut = false;
    held_size = 0;
    after_cr = false;
}

// Every line of the bytes; each of CR LF, LF or a lone CR ends one.  A
// line whole in the bytes is taken where it lies.
void take_text(const unsigned char *bytes, std::size_t ready)
{
    std::size_t at = 0;
    while (at < ready) {
        if (after_cr && bytes[at] == '\n') {
            after_cr = false;
            ++at;
            continue;
        }
        after_cr = false;
        std::size_t end = at + line_end_at(bytes + at, ready - at);
        if (end == ready) {
            add_to_line(bytes + at, ready - at);
            break;
        }
        if (line_size == 0 && !line_cut) {
            take_text_line(bytes + at, end - at);
        } else {
            add_to_line(bytes + at, end - at);
            end_text_line();
        }
        after_cr = bytes[end] == '\r';
        at = end + 1;
    }
}

void end_text()
{
    if (line_size > 0 || line_cut)
        end_text_line();
}

void read_text(int input)
{
    start_text();
    for (;;) {
        std::size_t ready;
        const unsigned char *bytes = input_window(input, ready);
        unsigned char one;
        if (ready == 0) {
            if (read_input(input, &one, 1) == 0)
                break;
            bytes = &one;
            ready = 1;
        } else {
            consume_input(input, ready);
        }
        take_text(bytes, ready);
    }
    end_text();
}
