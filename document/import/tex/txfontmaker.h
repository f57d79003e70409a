#pragma once
// Chooses the font of every character the mark-up reader writes, from the context flags.
#include <windows.h>
#include "document/import/tex/txcmdinfo.h"

class esFontSheet;

class txFontMaker
{
public:
    txFontMaker(esFontSheet* sheet, emark kind) : m_pFontSheet(sheet), m_eKind(kind) {}
    esFontSheet* GetFontSheet() const { return m_pFontSheet; }
    // The font index for c under flags; blackboard letters are replaced by their double-struck
    // forms.
    WORD MakeFont(WCHAR& c, DWORD flags) const;
    // The double-struck form of C, N, Q, R and Z; 0 for any other character.
    static WCHAR BlackboardOf(WCHAR c);

private:
    esFontSheet* m_pFontSheet;
    emark m_eKind;
};
