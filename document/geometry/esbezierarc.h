#pragma once
// The arc kernel stands on the core floor, where the scene's recorders reach it too.
#include "document/core/esbezierarc.h"
