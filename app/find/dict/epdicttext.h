#pragma once
// The dictionary dialogs' messages about one named thing (an entry's keyword, a dictionary's
// name): the program's text of that number with the name in its place. Without such a text the
// name alone is shown, so that a question never goes out blank.
#include <windows.h>

#include "base/zstring.h"

// The text of number with text in its %s; a null text stands as an empty one.
zwstr epDictNamedText(WORD number, const WCHAR* text);
// Asks the question of number about text; true when the user answers Yes.
bool epDictAskAbout(WORD number, const WCHAR* text);
