// The framed box template: one box of formula text inside a frame drawn by a box style of the
// sheet or, without one, by the side bits of its kind; answer boxes hide their content while
// embedded answers are hidden. Its layout, frame, texts, stored forms old and new.
#include <algorithm>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esobject.h"
#include "document/core/esrender.h"
#include "document/formula/estemplates.h"
#include "document/formula/estmpl_common.h"
#include "document/import/ndnode.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfields.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"
#include "document/text/esequbox.h"
#include "document/text/esitemownfield.h"
#include "document/text/estextline.h"

namespace
{
const WORD kBoxSides = 0x00F0;
const WORD kBoxLeft = 0x0010, kBoxTop = 0x0020, kBoxRight = 0x0040, kBoxBottom = 0x0080;
const WORD kBoxAnswer = 0x1000;
const WORD kBoxWideMargins = 0x8000;
const WORD kBoxContentStyle = 24;
const WORD kBoxNewStyle = 16;
const short kBoxLineGap = 400;
// Frames stored in the box itself, before the box styles; before the next version old kinds
// carried other bits.
const DWORD kBoxStyleVersion = 0x0200012F;
const DWORD kBoxOldKindVersion = 0x0109092D;
const DWORD kBoxExtraWordsVersion = 0x0200002E;
// The exam style's switch that leaves answers out of the slideshow.
const DWORD kBoxHideInShow = 0x10000000;
// A style-less frame stands this far outside the content, plus a tenth of the font's height.
const int kBoxPlainGap = 250;
} // namespace

const WCHAR esTmplBox::classid_esTmplBox[] = u"esTmplBox";
ZOBJECT_IDENTITY(esTmplBox, esTextItem)

esTmplBox::esTmplBox(esStyleSheet* sheet, esTmplBrace* old) : m_wBoxStyle(0xFFFF)
{
    m_wType = 48;
    if (!old) return;
    WORD kind = old->GetStyle() & 0x80FF;
    if (!(kind & kBoxSides)) kind |= kBoxSides;
    m_wStyle = kind;
    TakeOverFrom(old, 0);
    if (esEquBox* b = box(0)) b->SetFlags(kBoxContentStyle);
    if ((m_wStyle & kBoxSides) == kBoxSides) ConvertKindToStyle(sheet);
}

esStyleSheet* esTmplBox::OwnSheet(esFontSheet* sheet) const
{
    return sheet ? sheet->GetOwner() : nullptr;
}

const esBoxStyle* esTmplBox::GetBoxStyle(esStyleSheet* sheet) const
{
    if (!sheet || m_wBoxStyle == 0xFFFF || m_wBoxStyle >= sheet->m_boxSheet.GetCount()) return nullptr;
    return sheet->m_boxSheet[m_wBoxStyle];
}

// ---------------------------------------------------------------- creation

void esTmplBox::CreateItem(DWORD kind, esFontSheet* sheet)
{
    AddChild(1, kBoxNewStyle);
    m_wStyle = (WORD)kind;
    SetFontIndexs(sheet);
    SetChildSize();
    if ((m_wStyle & kBoxSides) == kBoxSides) ConvertKindToStyle(OwnSheet(sheet));
}

int esTmplBox::CreateForMSEQ(esEquBox* source, esFontSheet* sheet, DWORD options)
{
    if (!source || !source->GetFirst() || (options >> 28) != 10) return 0;
    RemoveAllItems();
    AddChild(1, kBoxNewStyle);
    if (sheet) m_wFont = sheet->GetBuiltFont(this, 0, 0xFFFF);
    const WORD sides = (WORD)(((options >> 16) & 0x0F) << 4);
    m_wStyle = sides ? sides : kBoxSides;
    esEquBox* b = box(0);
    b->RemoveAllItems();
    while (esTextLine* line = source->GetFirst())
    {
        source->DetachLines(line, line);
        b->Append(line);
    }
    SetChildSize();
    if ((m_wStyle & kBoxSides) == kBoxSides)
    {
        if (esStyleSheet* own = OwnSheet(sheet))
            ConvertKindToStyle(own);
        else
            m_wStyle = kBoxLeft | kBoxRight;
    }
    return 1;
}

void esTmplBox::SetChildSize()
{
    if (esEquBox* b = box(0))
    {
        b->SetFlags(kBoxContentStyle);
        b->m_nLineOffset = kBoxLineGap;
    }
}

void esTmplBox::ConvertKindToStyle(esStyleSheet* sheet)
{
    if ((m_wStyle & kBoxSides) != kBoxSides || !sheet) return;
    auto* style = new esBoxStyle();
    switch (m_wStyle & 0x0F)
    {
    case 10: style->m_dwFrame &= ~0x0Fu; break;
    case 13: style->m_dwFrame = (style->m_dwFrame & ~0x0Fu) | 2; break;
    case 14: style->m_dwFrame = (style->m_dwFrame & ~0x0Fu) | 5; break;
    default: break;
    }
    style->m_crBorder = 0xFF01;
    const bool wide = (m_wStyle & kBoxWideMargins) != 0;
    style->m_wInnerH = wide ? 200 : 0;
    style->m_wOuterH = 160;
    style->m_wInnerV = wide ? 120 : 0;
    style->m_wOuterV = 0;
    const int index = sheet->m_boxSheet.GetIndex(style);
    m_wBoxStyle = index < 0 ? 0 : (WORD)index;
    m_wStyle = 0;
}

// ---------------------------------------------------------------- layout

void esTmplBox::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    if (!IsModified()) return;
    esEquBox* b = ResizeFirstBox(gdc, sheet, level, zoom, m_rcFrame);
    if (!b) return;
    m_nAscent = b->m_nAscent;
    m_nDescent = b->m_nDescent;
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    const esBoxStyle* style = GetBoxStyle(OwnSheet(sheet));
    int insetH = 0, insetV = 0;
    if (!style)
    {
        int asc = kTmplMissingAscent, desc = kTmplMissingHeight - kTmplMissingAscent;
        if (font) sheet->GetMetrics()->GetAscDesc(font, asc, desc);
        const int c = (asc + desc) / 10;
        m_nAscent = std::max(m_nAscent, asc);
        m_nDescent = std::max(m_nDescent, desc);
        m_abc.abcA = m_abc.abcC = 0;
        m_abc.abcB = (UINT)(b->m_nWidth + 2 * (kBoxPlainGap + c));
        b->m_nX = kBoxPlainGap + c;
        insetH = c;
    }
    else
    {
        b->m_nX = style->CalcRelayout(font, m_nAscent, m_nDescent, b->m_nWidth, m_abc, b->GetFlags() & 0x70);
        insetH = style->m_wOuterH;
        insetV = style->m_wOuterV;
    }
    b->m_nY = m_nAscent - b->m_nAscent;
    m_rcFrame = zRect(insetH, insetV, (int)m_abc.abcB - insetH, m_nAscent + m_nDescent - insetV);
    EraseModifyFlags(0);
}

// ---------------------------------------------------------------- the frame

void esTmplBox::TraceSides(WORD sides, const zRect& r, const std::function<void(const POINT*, int)>& fn)
{
    const WORD bits[4] = {kBoxLeft, kBoxTop, kBoxRight, kBoxBottom};
    const POINT from[4] = {{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}};
    const POINT to[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    int start = 1;
    for (int i = 0; i < 4; i++)
        if (!(sides & bits[i]))
        {
            start = (i + 1) % 4;
            break;
        }
    std::vector<POINT> pending;
    auto flush = [&]() {
        if (pending.size() >= 2) fn(pending.data(), (int)pending.size());
        pending.clear();
    };
    for (int k = 0; k < 4; k++)
    {
        const int i = (start + k) % 4;
        if (sides & bits[i])
        {
            if (pending.empty()) pending.push_back(from[i]);
            pending.push_back(to[i]);
        }
        else
            flush();
    }
    flush();
}

void esTmplBox::DrawFrame(esRender* render, esFont* font, const zRect& rect)
{
    const int fh = font ? font->GetFontHeight() : kTmplMissingHeight;
    if (const esBoxStyle* style = GetBoxStyle(render->GetStyleSheet()))
    {
        style->Draw(render, rect, fh);
        return;
    }
    if (!(m_wStyle & kBoxSides)) return;
    const DWORD colour = render->GetFontColor(font);
    if (!colour) return;
    const float width = (float)(int)(0.05f * (float)fh);
    TraceSides(m_wStyle, rect, [&](const POINT* pts, int n) {
        std::vector<POINT> copy(pts, pts + n);
        render->DrawLines(1, colour, width, copy.data(), n);
    });
}

void esTmplBox::LoadFrame(elfPage* page, elfSubject* subject, esFont* font, const zRect& rect)
{
    const int fh = font ? font->GetFontHeight() : kTmplMissingHeight;
    if (const esBoxStyle* style = GetBoxStyle(page->GetStyleSheet()))
    {
        style->Load(page, subject, rect, fh);
        return;
    }
    if (!(m_wStyle & kBoxSides)) return;
    subject->Add(page, new elfPen(font ? font->m_crColor : 0, (float)(int)(0.05f * (float)fh), 0), 1);
    auto* path = new elfPathGeometry(1);
    TraceSides(m_wStyle, rect, [&](const POINT* pts, int n) { path->AddExLines(pts, n); });
    subject->Add(page, path, 1);
}

void esTmplBox::DrawExtra(esRender* render, int x, int y, int, float zoom)
{
    if (!render) return;
    esStyleSheet* sheet = render->GetStyleSheet();
    zRect r = m_rcFrame;
    r.OffsetRect(x, y);
    DrawFrame(render, esTmplFont(sheet, m_wFont, zoom), r);
}

void esTmplBox::LoadExtra(elfPage* page, elfSubject* subject, int x, int y, int, float zoom)
{
    if (!page || !subject) return;
    zRect r = m_rcFrame;
    r.OffsetRect(x, y);
    LoadFrame(page, subject, esTmplFont(page->GetStyleSheet(), m_wFont, zoom), r);
}

int esTmplBox::IsAnswerShown(esStyleSheet* sheet)
{
    return (m_wStyle & kBoxAnswer) && !IsAnswerVisiable(sheet) ? 0 : 1;
}

int esTmplBox::ClearAnswer(esCaretKeeper* keeper)
{
    return (m_wStyle & kBoxAnswer) ? Clear(keeper) : 0;
}

void esTmplBox::Draw(esRender* render, esDrawInfo* info, int x, int y, int level, float zoom)
{
    if (!render || IsModified()) return;
    if (!IsAnswerShown(render->GetStyleSheet()))
    {
        OffXY(x, y);
        DrawExtra(render, x, y, level, zoom);
        return;
    }
    esTextItem::Draw(render, info, x, y, level, zoom);
}

void esTmplBox::Load(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom)
{
    esEquBox* b = box(0);
    if (!page || !b) return;
    OffXY(x, y);
    RECT rc{x, y, x + Width(), y + Height()};
    elfSubject* own = page->NewSubj(this, subject, &rc, 1, nullptr);
    if (!own) return;
    LoadExtra(page, own, x, y, level, zoom);
    esStyleSheet* sheet = page->GetStyleSheet();
    esRole* role = b->GetRole();
    if (!role && m_wBoxStyle != 0xFFFF && !(m_wStyle & 0x2000)) role = page->GetAutoRole(this);
    if (role)
    {
        RECT frame{x + m_rcFrame.left, y + m_rcFrame.top, x + m_rcFrame.right, y + m_rcFrame.bottom};
        b->Load(page, own, x, y, level, zoom, &frame, role);
        return;
    }
    if ((m_wStyle & kBoxAnswer) && sheet && (sheet->GetExamStyle()->m_dwLayout[0] & kBoxHideInShow)) return;
    b->Load(page, own, x, y, level, zoom);
}

// ---------------------------------------------------------------- texts, messages, copies

void esTmplBox::GetText(zArchive& ar)
{
    ar.WriteChar((WCHAR)'[');
    if (esEquBox* b = box(0)) b->GetText(ar);
    ar.WriteChar((WCHAR)']');
}

ndNode* esTmplBox::MakeEml(ndBuff* buff, DWORD flags)
{
    ndNode* node = MakeEmlNode(buff, u"\\box", flags, 0);
    if (node && m_wBoxStyle != 0) node->AddIdx(buff->GetSheet(), u"*sty", m_wBoxStyle);
    return node;
}

int esTmplBox::OnMessage(esMessage* msg, DWORD pass)
{
    if (msg && msg->GetCode() == kMsgAnswerShown && msg->GetFirst() && (m_wStyle & kBoxAnswer)) SetModifiedFlags(0);
    return esTextItem::OnMessage(msg, pass);
}

void esTmplBox::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code != kUndoBoxStyle) return esTextItem::Undo(code, out, in);
    esSwapFieldValue(code, out, in, m_wBoxStyle);
    SetModifiedFlags(0);
}

void esTmplBox::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esTextItem::CopyFrom(other, exchanger);
    if (other && other != this && other->isKindOf(esTmplBox::ID()))
    {
        const WORD index = static_cast<const esTmplBox*>(other)->m_wBoxStyle;
        m_wBoxStyle = exchanger ? exchanger->GetBoxIdx(index) : index;
    }
}

ES_ITEM_OWN_FIELD_CLONE(esTmplBox, esTextItem, m_wBoxStyle)
ES_ITEM_OWN_FIELD_EQUAL(esTmplBox, esTextItem, m_wBoxStyle)

void esTmplBox::CollectStyles(esStyleSheet* sheet, WORD flags) const
{
    esTextItem::CollectStyles(sheet, flags);
    if (sheet && m_wBoxStyle != 0xFFFF) sheet->m_boxSheet.CollectStyles(m_wBoxStyle, flags);
}

void esTmplBox::ModifyFonts(const esFont* font, DWORD mask, DWORD flags, esFontSheet* sheet, esUndo* undo)
{
    if (m_wBoxStyle != 0xFFFF)
    {
        mask &= 0x70000010;
        if (!mask) return;
    }
    esTextItem::ModifyFonts(font, mask, flags, sheet, undo);
}

// ---------------------------------------------------------------- storage

void esTmplBox::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTextItem::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wBoxStyle);
        return;
    }
    try
    {
        if (m_nBoxCount != 1) zApiThrowMemoryException();
        if (!sheet || sheet->version() >= kBoxStyleVersion)
        {
            m_wBoxStyle = ar.ReadWord();
            if (sheet)
            {
                if (m_wBoxStyle != 0xFFFF) sheet->m_boxSheet.Update(m_wBoxStyle);
                if ((m_wStyle & kBoxSides) == kBoxSides)
                {
                    box(0)->SetFlags(kBoxContentStyle);
                    ConvertKindToStyle(sheet);
                }
            }
        }
        else
            LoadOldFrame(ar, sheet);
    }
    catch (...)
    {
        RemoveAllItems();
        throw;
    }
}

void esTmplBox::LoadOldFrame(zArchive& ar, esStyleSheet* sheet)
{
    BYTE f[4];
    for (BYTE& b : f) b = ar.ReadByte();
    DWORD colour = ar.ReadDWord();
    if (colour == 0xFFFFFF) colour = 0;
    const DWORD second = ar.ReadDWord();
    if (sheet->version() >= kBoxExtraWordsVersion)
    {
        ar.ReadWord();
        ar.ReadWord();
    }
    if (sheet->version() < kBoxOldKindVersion)
    {
        if (m_wStyle & 0x0F00) m_wStyle &= 0x80FF;
        if (!(m_wStyle & kBoxSides)) m_wStyle |= kBoxSides;
    }
    box(0)->SetFlags(kBoxContentStyle);
    if ((m_wStyle & kBoxSides) != kBoxSides) return;
    esFont* font = esTmplFont(sheet, m_wFont, 1.0f);
    if (!colour && font) colour = font->m_crColor;
    const int fh = font ? font->GetFontHeight() : kTmplMissingHeight;
    const int m = (m_wStyle & kBoxWideMargins) ? ((fh / 10) / 40 + 2) * 40 : 0;
    int form = m_wStyle & 0x0F;
    if (form == 14)
        form = 1;
    else if (form == 13)
        form = 2;
    else if (form == 10)
        form = 0;
    m_wStyle = 0;
    auto* style = new esBoxStyle();
    style->m_dwFrame = (DWORD)form | (DWORD)(f[3] & 0x0F) << 4 | (DWORD)f[2] << 8 | (DWORD)(f[0] | f[1] << 8) << 16;
    style->m_crBorder = colour;
    style->m_crFill = second;
    style->m_wInnerH = (WORD)(m + (form >= 8 ? 400 : 0));
    style->m_wOuterH = 120;
    style->m_wInnerV = (WORD)m;
    style->m_wOuterV = 40;
    const int index = sheet->m_boxSheet.GetIndex(style);
    m_wBoxStyle = index < 0 ? 0 : (WORD)index;
}
