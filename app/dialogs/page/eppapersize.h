#pragma once
// The paper list that the page setup and new-document dialogs share: the standard sheets of
// the interface language (Chinese gets two more rows than the other languages) and, last, the
// custom-size entry. A list entry keeps its size as item data, the width in the high 16 bits
// and the height in the low 16 bits (tenths of a millimetre); the custom-size entry has 0.
#include <afxwin.h>

#include <vector>

// The item data of a paper of that size.
inline DWORD PaperItemData(int width, int height)
{
    return ((DWORD)(WORD)width << 16) | (WORD)height;
}

// Appends one entry; its paper code goes into the codes (when given) at the same position.
void AddPaperSize(CComboBox* list, std::vector<WORD>* codes, const WCHAR* text, int width, int height, WORD code);
// Appends the entries of the interface language (zAppLange) and selects entry 4 (A4 portrait).
void FillPaperSizes(CComboBox* list, std::vector<WORD>* codes);
// The first entry whose item data is the size; the custom-size entry (the last) when none is.
int FindPaperEntry(CComboBox* list, int width, int height);
