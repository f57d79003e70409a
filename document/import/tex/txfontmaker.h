#pragma once
// Chooses the font of every character the mark-up reader writes, from the context flags.
#include <windows.h>
#include <memory>
#include "base/znocopy.h"
#include "document/import/tex/txcmdinfo.h"

class esFont;
class esFontSheet;

class txFontMaker
{
public:
    // Makes the sheet's active font the reader's base font (the named faces, height 900, the
    // automatic colours) for as long as the maker lives; the sheet's own active font comes back
    // afterwards, so that reading into a caller's sheet leaves its typing font alone.
    txFontMaker(esFontSheet* sheet, emark kind);
    ~txFontMaker();
    Z_NO_COPY(txFontMaker);
    esFontSheet* GetFontSheet() const { return m_pFontSheet; }
    // The font index for c under flags; blackboard letters are replaced by their double-struck
    // forms.
    WORD MakeFont(WCHAR& c, DWORD flags) const;
    // The double-struck form of C, N, Q, R and Z; 0 for any other character.
    static WCHAR BlackboardOf(WCHAR c);
    // The installed face's id; the sheet's safe face for 'A' when it is not installed.
    static WORD InstalledFaceID(esFontSheet* sheet, const WCHAR* name, const WCHAR* alias);
    // The base font's index in the sheet; 0xFFFF without a sheet.
    WORD GetBaseFont() const { return m_wBase; }

private:
    esFontSheet* m_pFontSheet;
    emark m_eKind;
    WORD m_wBase = 0xFFFF;
    // The sheet's active font before the maker set its own.
    std::unique_ptr<esFont> m_pSaved;
};
