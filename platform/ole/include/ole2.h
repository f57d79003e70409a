#pragma once
// The OLE and COM services this program stands on, as provided by the platform layer.
#include "unknwn.h"
#include "objidl.h"
