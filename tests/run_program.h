// Starting a built program with standard descriptors chosen by the test
// (files, pipes, named pipes, or closed), and small helpers for the files
// and descriptors such runs use.  The child always starts with SIGPIPE at
// its default action, so that a program that did not ignore it would be
// killed and the test would see the signal.
//
// A program built for another system runs through a launcher named by the
// environment variable GLYPH_TEST_LAUNCHER: its words, split at blanks, come
// before the program's path (for instance "qemu-s390x -L /usr/s390x-linux-gnu"),
// and the first is looked up in PATH.  How a program is started is the
// host platform's (start_program.h, from its folder).
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "start_program.h"

namespace run_program {

// A standard descriptor that the child finds closed.
constexpr int CLOSED = -2;

struct launch {
    std::vector<std::string> words;  // the program's path, then its arguments
    std::string folder;              // working directory; empty: the test's own
    int in = CLOSED;                 // descriptor for standard input, or CLOSED
    int out = CLOSED;                // descriptor for standard output, or CLOSED
    int err = STDERR_FILENO;         // standard error: the test's own by default
    // Largest file the child may write, in bytes (0: no limit); past it a
    // write fails and the default action of SIGXFSZ ends the child.
    rlim_t file_size_limit = 0;
    // A tool of the host (mkfs, say) rather than a built program: never
    // started through the launcher.
    bool host_tool = false;
    // Variables ("NAME=value") set for the child besides the test's own.
    std::vector<std::string> environment;
};

struct result {
    bool exited = false;
    int status = -1;
    int signal = 0;
};

// "exit N", or the signal that ended the program: a crash never passes for
// any exit status.
inline std::string status_of(const result &r)
{
    if (r.exited)
        return "exit " + std::to_string(r.status);
    if (r.signal != 0)
        return "killed by signal " + std::to_string(r.signal);
    return "not run";
}

// The words of GLYPH_TEST_LAUNCHER, or none when it is unset or blank.
inline std::vector<std::string> launcher_words()
{
    std::vector<std::string> words;
    const char *launcher = std::getenv("GLYPH_TEST_LAUNCHER");
    std::string word;
    for (const char *c = launcher ? launcher : ""; ; ++c) {
        if (*c == ' ' || *c == '\t' || *c == '\0') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            if (*c == '\0')
                return words;
        } else {
            word += *c;
        }
    }
}

// True when the programs run through a launcher, which stands between the
// test and the program (it may change how a signal or a descriptor shows).
inline bool launched()
{
    return !launcher_words().empty();
}

// A copy of descriptor above the standard ones, closed on exec.
inline int lift(int descriptor)
{
    return descriptor < 0 ? descriptor : fcntl(descriptor, F_DUPFD_CLOEXEC, 10);
}

// Starts the program and returns its process id, or -1.
inline pid_t start(const launch &l)
{
    std::vector<std::string> words = l.host_tool ? std::vector<std::string>{} : launcher_words();
    words.insert(words.end(), l.words.begin(), l.words.end());
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = l.environment;
    for (char **variable = environ; *variable != nullptr; ++variable) {
        bool replaced = false;
        for (const std::string &given : l.environment)
            replaced = replaced || std::strncmp(*variable, given.c_str(), given.find('=') + 1) == 0;
        if (!replaced)
            variables.push_back(*variable);
    }
    std::vector<char *> envp;
    for (std::string &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t child = fork();
    if (child != 0)
        return child;
    // In the child: only async-signal-safe calls from here on.
    int in = lift(l.in), out = lift(l.out), err = lift(l.err);
    if ((l.in != CLOSED && in < 0) || (l.out != CLOSED && out < 0) || (l.err != CLOSED && err < 0))
        _exit(126);
    if (!l.folder.empty() && chdir(l.folder.c_str()) != 0)
        _exit(126);
    const int wanted[3] = {in, out, err};
    for (int standard = 0; standard < 3; ++standard) {
        if (wanted[standard] == CLOSED)
            close(standard);
        else if (dup2(wanted[standard], standard) < 0)
            _exit(126);
    }
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    if (l.file_size_limit != 0) {
        struct rlimit limit = {l.file_size_limit, l.file_size_limit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(126);
    }
    start_program_image(argv.data(), envp.data());
    _exit(127);
}

inline result wait_for(pid_t child)
{
    result r;
    if (child < 0)
        return r;
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return r;
    r.exited = WIFEXITED(status);
    r.status = r.exited ? WEXITSTATUS(status) : -1;
    r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return r;
}

inline result run(const launch &l)
{
    return wait_for(start(l));
}

// Everything a descriptor still has to give, read from its current offset.
inline std::string read_all(int descriptor)
{
    std::string bytes;
    char block[65536];
    for (;;) {
        ssize_t got = read(descriptor, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return bytes;
        bytes.append(block, static_cast<std::size_t>(got));
    }
}

// Writes all bytes: true, or false when the descriptor refused some.
inline bool write_all(int descriptor, const std::string &bytes)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        ssize_t put = write(descriptor, bytes.data() + at, bytes.size() - at);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        at += static_cast<std::size_t>(put);
    }
    return true;
}

inline std::string read_file(const std::string &path)
{
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return "(missing: " + path + ")";
    std::string bytes = read_all(descriptor);
    close(descriptor);
    return bytes;
}

inline bool write_file(const std::string &path, const std::string &bytes)
{
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;
    bool written = write_all(descriptor, bytes);
    return close(descriptor) == 0 && written;
}

// A file opened for the child's standard output; the test reads it back
// after the run.
struct capture {
    explicit capture(const std::string &path)
        : path(path), descriptor(open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644))
    {
    }
    ~capture()
    {
        if (descriptor >= 0)
            close(descriptor);
    }
    capture(const capture &) = delete;
    capture &operator=(const capture &) = delete;

    std::string text() const { return read_file(path); }

    std::string path;
    int descriptor;
};

} // namespace run_program
