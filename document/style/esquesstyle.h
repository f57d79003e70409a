#pragma once
// The document-wide exam style (numbering, choice layout and display flags of exam questions),
// and the note style. The style sheet holds one of each.
//
// This share holds what the sheet itself does with them: the exam style's layout words and
// fonts with their copy between sheets.
#include <windows.h>

class esStyleSheet;

class esQuesStyle
{
public:
    esQuesStyle() { Reset(); }
    esQuesStyle(const esQuesStyle&) = default;
    esQuesStyle& operator=(const esQuesStyle&) = default;

    // The packed layout words back to 0x11431414, 0x0A0A0A05, 0x7C20001E and 0.
    void Reset();
    // Every setting of src; with both sheets given its fonts are converted from srcSheet into
    // dstSheet.
    void CopyFrom(const esQuesStyle* src, const esStyleSheet* srcSheet, esStyleSheet* dstSheet);

    DWORD m_dwLayout[4];
    // The exam, bracket, choice, right-mark and wrong-mark fonts.
    WORD m_wFonts[5] = {};
};

class esNoteStyle
{
public:
    esNoteStyle() = default;
    esNoteStyle(const esNoteStyle&) = delete;
    esNoteStyle& operator=(const esNoteStyle&) = delete;
};
