#pragma once
// The program's own resources: the main frame's title and accelerators (103), the application's
// title and the document strings of the two templates (104 the program's documents, 105 the
// embeddable graphics object), in English, Chinese and Korean, the splash (PNG 2072) and About
// (PNG 330) pictures, registered for the program's module; and the dialogs' texts.
#include <windows.h>

// Registers the table (again: a table someone unregistered comes back).
void epRegisterResources();
