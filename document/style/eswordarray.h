#pragma once
// The style lists' word arrays (use buffers, serial-ID maps) are plain new[] arrays with a count.
#include <windows.h>
#include <algorithm>

// Replaces words (count of them) by a copy of fromCount words of from, or by none when from is
// null or empty. The old array is freed after the copy is made.
template <class Count> void esAssignWords(WORD*& words, Count& count, const WORD* from, Count fromCount)
{
    WORD* copy = nullptr;
    if (from && fromCount)
    {
        copy = new WORD[fromCount];
        std::copy(from, from + fromCount, copy);
    }
    delete[] words;
    words = copy;
    count = copy ? fromCount : 0;
}
