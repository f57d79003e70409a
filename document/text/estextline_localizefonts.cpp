// Fonts of text that comes into a document from elsewhere: typed runs take this document's
// fonts of their type, and the whole line may take the sheet's active format.
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/eschrobj.h"
#include "document/text/esfonttyper.h"
#include "document/text/estextline.h"

namespace
{
const DWORD kLocalizeTyperMask = 0x80038055;
const DWORD kLocalizeStyleMask = 0x80038054;
} // namespace

void esTextLine::LocalizeTypeFonts(esStyleSheet* sheet)
{
    if (!sheet || m_nLength == 0) return;
    esFontTyper typer(sheet, 0, kLocalizeTyperMask);
    auto retype = [&](int from, int to, DWORD type)
    {
        if (!type || from >= to) return;
        typer.SetMode(type);
        StylizeFonts(&typer, eRange(this, from, to), nullptr);
    };
    int runStart = 0;
    DWORD runType = 0;
    bool started = false;
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        int font = -1;
        if (c >= 32)
            font = GetFontAt(i);
        else if (c >= 4 && c <= 8)
            if (esChrObj* obj = GetChrObj(i); obj && obj->isKindOf(esCharEx::ID()))
                font = static_cast<esCharEx*>(obj)->GetFont();
        // Characters without a font do not cut a run.
        if (font < 0) continue;
        const esFont* format = sheet->GetStyleObj(font);
        const DWORD type = format ? format->GetType() : 0;
        if (!started)
        {
            started = true;
            runType = type;
            continue;
        }
        if (type == runType) continue;
        retype(runStart, i, runType);
        runStart = i;
        runType = type;
    }
    retype(runStart, m_nLength, runType);
}

void esTextLine::LocalizeFontStyle(esStyleSheet* sheet, UINT flags)
{
    if (!sheet) return;
    const esFont* active = sheet->GetActiveFont();
    DWORD what = (flags & 1) ? 16 : 0;
    DWORD mask = kLocalizeStyleMask;
    if (flags & 2)
    {
        esFontTyper typer(sheet, active->GetType(), kLocalizeStyleMask);
        StylizeFonts(&typer, eRange(this, 0, m_nLength), nullptr);
        what += 0x1F0000;
        mask = sheet->GetLocalizeShield();
    }
    ModifyFonts(active, what, mask, sheet, eRange(this, 0, m_nLength), nullptr);
}
