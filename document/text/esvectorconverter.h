#pragma once
// The letters the vector revision may write as vector letters: the settings its dialog keeps for
// the session, read by the text model and the accent objects.
#include <windows.h>
#include "base/zstring.h"

struct VECTOR_CONVERTER
{
    // 0x10 every letter A-Z and a-z, 0x100 the digit 0 as well; other bits belong to the dialog.
    static DWORD dwOption;
    // The letter list as typed ("a-c, F, G") and the letters it names.
    static zwstr strRange;
    static zwstr strLetters;

    // Non-zero for a character that may be written as a vector letter.
    static int IsVectorChar(WCHAR c);
};
