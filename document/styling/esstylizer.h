#pragma once
// The stylizer sorts each character of a range of a text into the class the font typer types it
// by: normal (0), upright (1: function names, units, e and i, punctuation inside numbers,
// factorials, typed spaces), boxed letters (2), kept as text (3), 4 (not made here) and not
// touched (5).
#include <windows.h>

#include <vector>
#include "base/znocopy.h"

class esText;
class esFontSheet;

// Whether ch belongs to a class whose bit is set in mask (each range is tested only inside its
// block of the code space).
int IsCharInClasses(WCHAR ch, DWORD mask);

class esStylizer
{
public:
    enum : BYTE
    {
        CLASS_NORMAL = 0,
        CLASS_UPRIGHT = 1,
        CLASS_BOXED = 2,
        CLASS_TEXT = 3,
        CLASS_OTHER = 4,
        CLASS_UNTOUCHED = 5,
    };
    // A negative end means the text's length.
    esStylizer(esFontSheet* sheet, esText* text, int typeSpaces, int start, int end);
    Z_NO_COPY(esStylizer);

    // One class byte per character of the whole text (0 outside the range), owned by the
    // stylizer; null when the range is empty. mode is the typer's target font type.
    BYTE* Classify(DWORD mode);
    int GetStart() const { return m_nStart; }
    int GetEnd() const { return m_nEnd; }

private:
    void ClassifyMath();
    // Whether the word ends after the punctuation mark at i.
    int IsWordEnd(int i) const;
    // The length of the function name or unit starting at i; 0 when none.
    int MatchWord(int i);

    std::vector<BYTE> m_classes;
    // The text's characters while classifying (the text keeps a gap).
    std::vector<WCHAR> m_chars;
    int m_nTypeSpaces;
    int m_nStart;
    int m_nEnd;
    esText* m_pText;
    esFontSheet* m_pSheet;
};
