#pragma once
// Paragraphs: so far only their locating position, which quote items keep to order the
// paragraphs they refer to in the document.
#include <windows.h>

// Three unsigned keys that locate a paragraph in the document (its page, its text cell with the
// first row in the high word and the first column in the low word, and the paragraph's own
// value); larger keys lie further on.
struct LOCATIONG_POINT
{
    DWORD dwPage;
    DWORD dwCell;
    DWORD dwValue;
};

class esPara
{
public:
    esPara() = default;
    esPara(const esPara&) = delete;
    esPara& operator=(const esPara&) = delete;
    virtual ~esPara() = default;

    // 1 with p filled when the paragraph lies in a text cell of a table on a document page;
    // else 0 and p untouched. Paragraphs are not placed in cells yet: always 0.
    int GetLocatingPos(LOCATIONG_POINT& p) const;
};
