#pragma once
// What the bank pane asks of the desktop: moving a bank file to the user's trash (the
// freedesktop trash in $XDG_DATA_HOME/Trash, with its ".trashinfo"), and showing a bank file in
// the file manager. Nothing here goes through a shell: programs are started with an argument
// vector, and paths of any length are handled.
#include <functional>
#include <string>
#include <vector>
#include "base/zstring.h"

// Moves the file into the trash; 1 when the file is gone from its place. The file is renamed,
// never copied and never unlinked; a trash on another file system refuses (0).
int epMoveToTrash(const zwstr& path);
// The trash's folder ("$XDG_DATA_HOME/Trash", else "~/.local/share/Trash"), native.
std::string epTrashFolder();

// The argument vectors tried in order to show a file: the file manager's ShowItems call over
// D-Bus, then xdg-open on the file's folder.
std::vector<std::vector<std::string>> epShowFileCommands(const zwstr& path);
// Starts each command until one succeeds (posix_spawnp; the D-Bus call is waited for, the file
// manager is not). Tests replace the starter; it answers whether the command succeeded.
using epSpawnProc = std::function<int(const std::vector<std::string>& argv, int wait)>;
epSpawnProc epSetSpawnProc(epSpawnProc proc);
int epShowFileInFolder(const zwstr& path);
