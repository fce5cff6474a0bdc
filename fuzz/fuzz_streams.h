// What both fuzz targets share: a converter run in-process on input that
// arrives in pieces chosen by the fuzzer, with its output and its console
// echo collected.
//
// The input comes through a socket of packets, so that every piece is
// exactly one read, wherever it falls in a group, a screen line or a
// buffer.  The two streams are given buffers of their exact size on the
// heap, where AddressSanitizer guards their ends: the platform's own
// buffers are page-aligned globals, which it leaves unguarded.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "in_process.h"
#include "stream_layer.h"

namespace fuzz {

[[noreturn]] inline void finding(const char *what)
{
    std::fprintf(stderr, "FINDING: %s\n", what);
    std::fflush(stderr);
    __builtin_trap();
}

// The fuzzer's input: a first byte n, then n bytes that give the sizes of
// the pieces in turn (repeated until the data is used up), then the data.
// A size byte b below 128 stands for a piece of b + 1 bytes, one of 128 or
// more for a piece of about 8 * (b - 128) bytes; no piece is larger than a
// stream buffer, which a read takes whole.
struct split_input {
    std::vector<std::size_t> pieces;
    std::string data;
};

// Pieces for length bytes, of the given sizes in turn (whole buffers when
// none are given).
inline std::vector<std::size_t> cut(std::size_t length, std::vector<std::size_t> sizes)
{
    if (sizes.empty())
        sizes.push_back(STREAM_BUFFER_SIZE);
    std::vector<std::size_t> pieces;
    for (std::size_t at = 0, turn = 0; at < length; ++turn) {
        std::size_t piece = std::min(sizes[turn % sizes.size()], length - at);
        pieces.push_back(piece);
        at += piece;
    }
    return pieces;
}

inline split_input split(const std::uint8_t *bytes, std::size_t size)
{
    split_input in;
    if (size == 0)
        return in;
    std::size_t count = std::min<std::size_t>(bytes[0] % 16, size - 1);
    std::vector<std::size_t> sizes;
    for (std::size_t i = 1; i <= count; ++i) {
        std::size_t b = bytes[i];
        sizes.push_back(std::min(STREAM_BUFFER_SIZE, b < 128 ? b + 1 : 8 * (b - 128) + 1));
    }
    in.data.assign(reinterpret_cast<const char *>(bytes) + 1 + count, size - 1 - count);
    in.pieces = cut(in.data.size(), sizes);
    return in;
}

struct conversion {
    std::string output;
    std::string echo;
};

inline std::string contents(int descriptor)
{
    std::string bytes;
    char block[65536];
    lseek(descriptor, 0, SEEK_SET);
    ssize_t got;
    while ((got = read(descriptor, block, sizeof block)) > 0)
        bytes.append(block, static_cast<std::size_t>(got));
    return bytes;
}

// A heap buffer in place of the stream's own, set up as the platform sets
// up a fresh stream.
inline void give_heap_buffer(int stream, unsigned char *buffer, bool writer)
{
    stream_slot &slot = stream_table[stream];
    slot.buffer = buffer;
    slot.read_next = slot.read_end = buffer;
    slot.write_next = buffer;
    slot.write_end = writer ? buffer + STREAM_BUFFER_SIZE : buffer;
}

inline conversion convert(void (*converter)(int, int), const split_input &in)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        finding("no socket pair");
    // The pieces are queued at once where the socket holds them all (room
    // is raised where the process may); a writer thread sends the rest.
    int room = 64 << 20;
    setsockopt(ends[0], SOL_SOCKET, SO_SNDBUFFORCE, &room, sizeof room);
    std::size_t at = 0, next = 0;
    for (; next < in.pieces.size(); at += in.pieces[next++])
        if (send(ends[0], in.data.data() + at, in.pieces[next], MSG_NOSIGNAL | MSG_DONTWAIT) !=
            static_cast<ssize_t>(in.pieces[next]))
            break;
    auto send_rest = [&in, &ends](std::size_t at, std::size_t next) {
        for (; next < in.pieces.size(); at += in.pieces[next++])
            if (send(ends[0], in.data.data() + at, in.pieces[next], MSG_NOSIGNAL) !=
                static_cast<ssize_t>(in.pieces[next]))
                break;
        close(ends[0]);
    };
    std::optional<std::thread> writer;
    if (next < in.pieces.size())
        writer.emplace(send_rest, at, next);
    else
        send_rest(at, next);
    int output_file = memfd_create("output", MFD_CLOEXEC);
    int echo_file = memfd_create("echo", MFD_CLOEXEC);
    if (output_file < 0 || echo_file < 0)
        finding("no memory files");
    auto named = [](int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); };

    std::unique_ptr<unsigned char[]> input_buffer(new unsigned char[STREAM_BUFFER_SIZE + STREAM_BUFFER_SLACK]());
    std::unique_ptr<unsigned char[]> output_buffer(new unsigned char[STREAM_BUFFER_SIZE + STREAM_BUFFER_SLACK]());
    in_process_run run = convert_in_process(
        converter, "/dev/null", named(output_file), named(echo_file), [&](int input, int output) {
            dup2(ends[1], static_cast<int>(stream_table[input].handle));
            give_heap_buffer(input, input_buffer.get(), false);
            give_heap_buffer(output, output_buffer.get(), true);
        });
    if (!run.opened)
        finding("streams do not open");
    if (run.read_failed || run.write_failed)
        finding("a read or write failed");
    if (run.input_closed != 0 || run.output_closed != 0)
        finding("a stream did not close");
    if (run.console_flushed != 0)
        finding("the console could not be written");

    // A converter that stopped reading early lets the writer go here.
    close(ends[1]);
    if (writer)
        writer->join();
    conversion result{contents(output_file), run.echo};
    close(output_file);
    close(echo_file);
    return result;
}

} // namespace fuzz
