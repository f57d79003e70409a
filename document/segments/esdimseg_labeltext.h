#pragma once
// Text of the engineering symbols: into their label boxes as their creation fills them (a box's
// first line, made when the box has none yet; a line's whole text in the fonts the sheet's
// dimension font mode picks, style index 0xFFFF, marked for layout), and the font of their
// signs: the sheet's font 0 as the symbol face "RI Zadez", upright and of normal weight.
#include "base/zstring.h"
#include "document/segments/eslablebox.h"
#include <algorithm>
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/text/estextline.h"

inline esTextLine* esDimLabelFirstLine(esLableBox* box)
{
    if (!box->GetFirst()) box->Append(static_cast<esTextLine*>(box->CreateObject(0)));
    return box->GetFirst();
}

inline void esDimLabelSetText(esTextLine* line, const zwstr& text, esFontSheet* fonts)
{
    if (fonts)
        line->SetText((const WCHAR*)text, text.GetLength(), fonts, 0xFFFF);
    else
        line->SetText((const WCHAR*)text, text.GetLength(), nullptr, 0xFFFF);
    line->SetModifiedFlags(1);
}

// The sign font with the character height h (LOGFONT height -h); 0 without a sheet.
inline int esDimSignFont(esFontSheet* fonts, int h, LOGFONTW& lf)
{
    esFont* font = fonts ? fonts->GetFont(0, 1.0f) : nullptr;
    if (!font) return 0;
    lf = LOGFONTW{};
    font->GetLogFont(&lf, 1);
    const char16_t face[] = u"RI Zadez";
    std::copy(face, face + sizeof face / sizeof face[0], lf.lfFaceName);
    lf.lfHeight = -h;
    lf.lfItalic = 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfUnderline = 0;
    return 1;
}
