#pragma once
// The font exchanger (esFontExchanger): re-fonts text copied into a view that shows everything
// in one chosen face (the outline pane's headings). Every character gets a format of the same
// document sheet whose face is the chosen East Asian face or the chosen Western face, keeping
// what must survive of its own format (bold and italic; the kind of typed formats).
//
// A short-lived object made for one copy; the formats it enters stay in the sheet, whose use
// counts decide later whether they are saved. Two one-entry caches keep a run of one format
// from entering a format per character.
#include <windows.h>

class esFont;
class esFontItem;
class esFontSheet;

class esFontExchanger
{
public:
    // Enters a text format (face for both scripts) and a line format (westernFace in use) of
    // the size (1/100 pt), coloured colour and with only the bold and italic flags.
    esFontExchanger(esFontSheet* sheet, int size, WORD face, WORD westernFace, DWORD colour);
    esFontExchanger(const esFontExchanger&) = default;
    esFontExchanger& operator=(const esFontExchanger&) = default;

    // Both formats become bold or not; the caches empty.
    void CheckBoldMode(int bold);
    // The line format's index: ASCII characters and the line's own font.
    WORD GetLineFont() const;
    WORD GetTextFont() const;
    // The format for a character that had format fontIndex (ch 0: an object or the line font).
    WORD MakeFont(WCHAR ch, WORD fontIndex);
    // The format for a character drawn in face (a bullet's or number's own face).
    WORD MakeFontEx(WCHAR ch, WORD face);
    esFontSheet* GetSheet() const { return m_pSheet; }

private:
    // Enters a format the sheet takes over; the format now registered.
    esFont* Enter(esFont* font, WORD& index);

    // Borrowed.
    esFontSheet* m_pSheet;
    esFontItem* m_pFaceItem;
    // Owned by the sheet.
    esFont* m_pTextFont;
    esFont* m_pLineFont;
    WORD m_wTextIndex;
    WORD m_wLineIndex;
    WORD m_wTypedSource;
    WORD m_wTypedResult;
    WORD m_wWideSource;
    WORD m_wWideResult;
};
