#pragma once
// Paragraphs live in document/para; this name stays for the units that include it from here.
#include "document/para/espara.h"
