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

// The same for the file that name leads to, where its last part is a
// symbolic link to an absolute path, which the host does not follow from
// one preopened folder into another: such links are followed here (as far
// as the system would follow them), and the file is looked up in the
// preopened folder that holds the target.  A link whose relative target
// leaves its preopened folder is left to the host, which refuses it as a
// missing file.
int preopen_of_file(const char *name, const char **rest);
