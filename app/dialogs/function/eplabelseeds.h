#pragma once
// The label tool's seeds: three short texts from which the next automatic labels are numbered
// (a digit seed counts 1, 2, 3..., a letter seed a, b, c... in its case). A character typed
// while the tool is armed replaces a one-character seed of its class, so that the user can
// start the numbering at "7" or "b" without the label dialog.
//
// Process-wide, as the label tool is; used on the user-interface thread only.
#include <windows.h>

#include <string>

// The character is offered to the first seed, then the third, then the second; a seed takes it
// when it is exactly one character of the same class (a digit for a digit; a letter for a
// letter, turned to the seed's case). Non-zero when one took it.
int SetLabelSeedChar(WCHAR ch);

// Seed 0 to 2 ("A", "1" and "a" at start); empty outside.
std::u16string GetLabelSeed(int index);
void SetLabelSeed(int index, const std::u16string& text);
