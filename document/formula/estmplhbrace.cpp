// The horizontal brace template: its boxes, its layout over or under the content, the brace it
// draws with the glyph maker, its stored form and its EML tag.
#include <algorithm>
#include <cstdlib>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/formula/esbezierbox.h"
#include "document/formula/estemplates.h"
#include "document/formula/estmpl_common.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/text/esequbox.h"

namespace
{
const WORD kHBraceContentBox = 16;
const WORD kHBraceLabelBox = 19;
const WORD kHBraceOver = 1;
// The brace's glyphs: one to stretch, and the left end, middle tip, right end and extension.
const WORD kHBraceStretched = 0xF0FA;
const WORD kHBraceLeft = 0xF0FD;
const WORD kHBraceMiddle = 0xF0FC;
const WORD kHBraceRight = 0xF0FB;
const WORD kHBraceExtension = 0xF0FE;
} // namespace

// The low word of kind becomes the style unchanged: 1 puts the brace and label over the content,
// and the layout treats other values as under.
void esTmplHorzBrace::CreateItem(DWORD kind, esFontSheet* sheet)
{
    AddChild(2, kHBraceContentBox);
    m_wStyle = (WORD)kind;
    SetFontIndexs(sheet);
    // AddChild gave both boxes the content flags, so this must follow it to turn the second box
    // into the label.
    SetChildSize();
}

void esTmplHorzBrace::SetChildSize()
{
    if (esEquBox* b = box(0)) b->SetFlags(kHBraceContentBox);
    if (GetBoxCount() == 2) box(1)->SetFlags(kHBraceLabelBox);
}

void esTmplHorzBrace::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    // Unmodified templates keep the positions and m_rcBrace of the last layout, so a change has to
    // set the modified flag to be seen here.
    if (!IsModified()) return;
    // Only a template built by hand lacks its content: it takes no room.
    esEquBox* content = ResizeFirstBox(gdc, sheet, level, zoom, m_rcBrace);
    if (!content) return;
    esEquBox* label = box(1);
    if (label) label->Resize(gdc, sheet, level, zoom, 0);
    const int labelHeight = label ? label->Height() : 0;
    const int labelWidth = label ? label->m_nWidth : 0;
    const esFont* font = esTmplFont(sheet, m_wFont, zoom);
    const int fh = font ? font->GetFontHeight() : kTmplMissingHeight;
    // The brace takes a strip of half the font height. With height 40 and a label 10 high over the
    // content, e is 20, the content starts at 30 and the brace rectangle runs from 18 to 38, so
    // its middle, 28, lies just above the content.
    const int e = esTmplPart(fh, 0.5f);
    int top;
    if (m_wStyle == kHBraceOver)
    {
        content->m_nY = e + labelHeight;
        if (label) label->m_nY = 0;
        top = labelHeight + esTmplPart(fh, 0.2f);
        m_nAscent = content->m_nAscent + e + labelHeight;
        m_nDescent = content->m_nDescent;
    }
    else
    {
        content->m_nY = 0;
        top = content->Height() - esTmplPart(fh, 0.25f);
        if (label) label->m_nY = e + content->Height();
        m_nAscent = content->m_nAscent;
        m_nDescent = content->m_nDescent + e + labelHeight;
    }
    // The font height sets a minimum width, so that a brace over very narrow content keeps a
    // usable length; the absolute value covers a negative height.
    const int width = std::max({content->m_nWidth, labelWidth, std::abs(fh)});
    content->m_nX = (width - content->m_nWidth) / 2;
    if (label) label->m_nX = (width - labelWidth) / 2;
    m_abc.abcA = m_abc.abcC = 0;
    m_abc.abcB = (UINT)width;
    m_rcBrace = zRect(0, top, width, top + e);
    EraseModifyFlags(0);
}

void AddHorzBraceGlyphs(esExtraMaker& maker, zRect r, int over)
{
    // The rectangle collapses to its middle line, since the glyphs need one height. An over brace
    // then moves up by a fifteenth of the font size, 3 units at size 45, and flips its vertical
    // scale.
    r.top = r.bottom = (r.top + r.bottom) / 2;
    const float s = maker.GetFontSize();
    float ys = -1.0f;
    if (over)
    {
        const int up = (int)s / 15;
        r.top -= up;
        r.bottom -= up;
        ys = 1.0f;
    }
    // Below twice the font size a single glyph is stretched; from there on the brace is put
    // together from ends, tip and extension.
    if (r.right - r.left < (int)(2 * s))
        maker.AddCharStretchH(r.left, r.top, r.right, r.bottom, kHBraceStretched, ys);
    else
        maker.AddHorzBrace(r.left, r.top, r.right, r.bottom, kHBraceLeft, kHBraceMiddle, kHBraceRight, kHBraceExtension,
                           ys);
}

// Needs the m_rcBrace that ResetObjSize left. The old outline is deleted before the pointer takes
// over the one detached from the maker.
void esTmplHorzBrace::ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int, float zoom)
{
    esExtraMaker maker(gdc, esTmplFont(sheet, m_wFont, zoom));
    AddHorzBraceGlyphs(maker, m_rcBrace, m_wStyle == kHBraceOver);
    delete m_pBezierBox;
    m_pBezierBox = maker.DetachBezierBox(1);
}

int esTmplHorzBrace::GetObjSize(esCharEx* asker)
{
    return AskerTakesBoxHeight(asker, box(0));
}

ndNode* esTmplHorzBrace::MakeEml(ndBuff* buff, DWORD flags)
{
    return MakeEmlNode(buff, m_wStyle == kHBraceOver ? u"\\obrc" : u"\\ubrc", flags, 0);
}

void esTmplHorzBrace::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTextItem::Serialize(ar, sheet, flags);
    if (ar.IsStoring()) return;
    // One box is accepted as well as two, because the layout copes with a missing label but not
    // with missing content.
    ThrowOnDamagedBoxes(m_nBoxCount != 1 && m_nBoxCount != 2);
}
