// The folders the host opened for the program before it started, through
// which alone a WASI program reaches files by name.
#pragma once

// Learns the preopened folders; called once at start, before any file is
// opened.
void find_preopens();

// The preopened folder that holds name and, in rest, the name relative to
// it: a relative name belongs to the folder preopened as ".", the current
// folder; an absolute one to the preopened folder with the longest name
// that starts it.  Returns the folder's descriptor, or -1 when no
// preopened folder holds the name.
int preopen_holding(const char *name, const char **rest);
