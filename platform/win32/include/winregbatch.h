#pragma once
// Ours: holds the registry's changes in memory until the last open batch ends, then writes the
// file once (RegFlushKey, a reload and the process's exit write them too). Batches nest and may
// be opened on any thread. The end answers the write's result.
#include "winreg.h"

void PlatformRegistryBeginBatch();
LSTATUS PlatformRegistryEndBatch();
