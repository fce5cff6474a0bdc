// How the tests start a program on this host, in the child after fork:
// a path is started as it is, a name alone is looked up in PATH (a
// launcher, say), each with the given environment.  Returns only when the
// program could not be started.
#pragma once

#include <cstring>

#include <unistd.h>

inline void start_program_image(char *const argv[], char *const envp[])
{
    if (std::strchr(argv[0], '/') != nullptr)
        execve(argv[0], argv, envp);
    else
        execvpe(argv[0], argv, envp);
}
