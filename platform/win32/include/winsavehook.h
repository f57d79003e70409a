#pragma once
// Our own extension, for tests only: a call inside every atomic save (winsave.h) after the
// temporary file is complete on the disk and before it is renamed over the target, with the
// temporary file's and the target's native paths, so that a test can end the process at the
// worst moment of a save and show that the target is then the old file, whole. Kept out of
// <windows.h>: the program never sets it.
#include <string>

using PLATFORM_SAVE_RENAME_HOOK = void (*)(const std::string& temporaryPath, const std::string& target);
// Null (the default) for none; the last one set serves every thread.
void PlatformSetSaveRenameHookForTest(PLATFORM_SAVE_RENAME_HOOK hook);
