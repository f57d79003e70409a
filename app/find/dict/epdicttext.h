#pragma once
// The dictionary dialogs' messages: the program's text of a number with the name of one thing
// (an entry's keyword, a dictionary's name) or up to three numbers in its places. Without such
// a text the name alone, or the fallback, is shown, so that a message never goes out blank.
#include <windows.h>

#include "base/zstring.h"

// The text of number with text in its %s; a null text stands as an empty one.
zwstr epDictNamedText(WORD number, const WCHAR* text);
// Asks the question of number about text; true when the user answers Yes.
bool epDictAskAbout(WORD number, const WCHAR* text);
// A numbered application text with its %d (or %s) places filled with up to three numbers in
// order, by substitution: a table text whose places do not match can never read a wrong argument.
zwstr epDictNumberedText(WORD number, const WCHAR* fallback, int a, int b = 0, int c = 0);
