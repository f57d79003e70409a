// The bases of the objects in text: their place, stored forms, copies and alignment metrics.
#include "document/style/esfields.h"
#include "document/text/eschrobj.h"
#include <vector>
#include "base/zarchive.h"
#include "document/core/esundo.h"
#include "document/core/espathbounds.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/text/eseqline.h"
#include "document/text/esfontexchanger.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"

// Ties an object to its line through m_pParent and m_nPos, the pair from which detaching, font
// changes and offsets start. esChrObj stores the type code and base data, esCharEx adds font and
// style behind them, and loading follows the same order. Clone has the target text create the
// object and lets OnClone fill it. Two static functions measure letters through GDI, one to place
// scripts and one to find the lean of a face; the second keeps its results in m_mapTilt, shared by
// all objects.
const WCHAR esChrObj::classid_esChrObj[] = u"esChrObj";
const WCHAR esCharEx::classid_esCharEx[] = u"esCharEx";
ZOBJECT_IDENTITY(esChrObj, esTextObj)
ZOBJECT_IDENTITY(esCharEx, esChrObj)

zMapWordToInt esCharEx::m_mapTilt;

WCHAR esChrObj::GetPlaceHolder() const
{
    switch (m_wType)
    {
    case 80: return ES_CHR_TABLE_ANCHOR;
    case 129: return ES_CHR_CANVAS_ANCHOR;
    case 130: return ES_CHR_BOOKMARK;
    case 192: return ES_CHR_NOTE;
    default: return ES_CHR_OBJECT;
    }
}

esTextLine* esChrObj::GetOwnLine() const
{
    return m_pParent && m_pParent->isKindOf(esTextLine::ID()) ? static_cast<esTextLine*>(m_pParent) : nullptr;
}

ePos esChrObj::GetOwnPos(int after) const
{
    return ePos(GetOwnLine(), m_nPos + (after ? 1 : 0), ES_TRIM_NORMAL);
}

void esChrObj::Detach()
{
    esTextLine* line = GetOwnLine();
    if (!line || m_nPos >= line->length()) return;
    line->ForgetObject(this, m_nPos);
}

void esChrObj::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring()) ar.WriteWord(m_wType);
    esObject::Serialize(ar, sheet, flags);
}

void esChrObj::SerializeForRevive(zArchive& ar)
{
    // Serialize is virtual, so a subclass's data lies between the type code and the position, and
    // both directions have to keep that order.
    Serialize(ar, nullptr, 0);
    if (ar.IsStoring())
        ar.WriteWord((WORD)m_nPos);
    else
        m_nPos = ar.ReadWord();
}

void esChrObj::GetText(zArchive&) {}

esChrObj* esChrObj::Clone(esText*, esFontExchanger*)
{
    return nullptr;
}

// ---------------------------------------------------------------- esCharEx

esCharEx::esCharEx() : m_nAscent(0), m_nDescent(0), m_nVertOffset(0), m_nScriptIndent(0), m_abc{0, 0, 0}, m_wStyle(0), m_wFont(0)
{
}

int esCharEx::IsInBox() const
{
    return m_pParent && m_pParent->Is(ES_TYPE_EQLINE) && m_pParent->isKindOf(esTextLine::ID()) ? 1 : 0;
}

int esCharEx::IsStylizable(DWORD flag) const
{
    // These types take styling only when flag is 0; the rest take it with any flag.
    if (Is(16, 30, 36) || Is(38, 39)) return flag == 0 ? 1 : 0;
    return 1;
}

int esCharEx::ResetFont(WORD font, esUndo* undo)
{
    if (m_wFont == font) return 0;
    // The old index is recorded before it is overwritten. An unchanged font has already returned,
    // so it leaves no record.
    if (undo) undo->Rec_UShort(this, ES_UNDO_CHAR_FONT, m_wFont);
    m_wFont = font;
    SetModifiedFlags(0);
    if (m_pParent && m_pParent->isKindOf(esText::ID())) static_cast<esText*>(m_pParent)->OnChrChange(m_nPos, 1);
    return 1;
}

void esCharEx::AppendContnts(zwstr& str)
{
    zMemory memory(4096);
    zArchive ar(&memory, 0);
    GetText(ar);
    // Text may still wait in the archive, so it is flushed before the length is taken. Two bytes
    // make one unit: 10 bytes give 5.
    ar.Flush();
    ar.Close();
    const int units = (int)(memory.GetLength() / 2);
    if (units > 0) str.Append(reinterpret_cast<const WCHAR*>(memory.GetData()), units);
}

int esCharEx::GetObjType(DWORD flag) const
{
    if (!flag) return Is(39) ? 1 : 7;
    switch (m_wType)
    {
    case 16: case 21: case 27: case 28: case 29: case 31: case 38: case 48: case 64: return 4;
    case 17: case 18: case 19: case 20: case 22: case 23: case 24: case 25: case 26: case 33: case 37: return 3;
    case 30: case 35: return 6;
    case 36: return m_wStyle <= 4 ? 3 : 5;
    case 39: return 1;
    default: return 5;
    }
}

SIZE esCharEx::GetPosOffset(const ePos& pos) const
{
    SIZE off{0, 0};
    esTextLine* line = pos.Owner();
    int index = pos.Pos();
    // Formulas nest at most as deep as the stored form lets them; the guard only stops a
    // damaged chain.
    for (int guard = 0; line && line->isKindOf(esEQLine::ID()) && guard < 1024; guard++)
    {
        const esEQLine* eq = static_cast<const esEQLine*>(line);
        off.cx += eq->CharX(index) + eq->m_nX;
        off.cy += eq->m_nAscent + eq->m_nY;
        esObject* boxObj = eq->GetParent();
        if (!boxObj || !boxObj->isKindOf(esEquBox::ID())) break;
        const esEquBox* box = static_cast<const esEquBox*>(boxObj);
        box->OffXY(off.cx, off.cy);
        esObject* owner = box->GetParent();
        // The climb ends here before this object's own A and ascent are applied, which keeps the
        // result relative to its own origin.
        if (owner == this) break;
        if (!owner || !owner->isKindOf(esTextItem::ID())) break;
        const esTextItem* item = static_cast<const esTextItem*>(owner);
        off.cx += item->m_abc.abcA;
        // The nested template stands on the baseline of the line around it. With ascent 12 in a
        // line of ascent 20 its top is 8 below the line's top: 12 comes off here and 20 is added
        // on the next pass.
        off.cy -= item->m_nAscent;
        line = item->GetOwnLine();
        index = item->Pos();
    }
    return off;
}

esColumn* esCharEx::OffXYEx(int& x, int& y) const
{
    if (!m_pParent) return nullptr;
    if (m_pParent->Is(ES_TYPE_PARA) && m_pParent->isKindOf(esPara::ID()))
    {
        esPara* para = static_cast<esPara*>(m_pParent);
        esParaRow* row = para->GetRow(ePos(para, m_nPos, ES_TRIM_NORMAL));
        if (!row) return nullptr;
        row->OffXY(x, y);
        const tag_ZABC* records = para->GetLayoutRecords();
        if (records && m_nPos >= 0 && m_nPos < para->length()) x += records[m_nPos].x;
        x += m_abc.abcA;
        // GetVerAlignH tells how far the object's baseline lies below the row's top; taking off
        // the ascent gives the object's top.
        y += GetVerAlignH(para->GetVertAlign(), row->GetLineAsc()) - m_nAscent;
        return row->m_pColumn;
    }
    if (m_pParent->Is(ES_TYPE_EQLINE) && m_pParent->isKindOf(esEQLine::ID()))
    {
        const esEQLine* line = static_cast<const esEQLine*>(m_pParent);
        x += line->CharX(m_nPos) + m_abc.abcA + line->m_nX;
        y += line->m_nAscent + line->m_nY - m_nAscent;
    }
    return nullptr;
}

void esCharEx::OffXY(int& x, int&) const
{
    x += m_abc.abcA;
}

void esCharEx::ModifyFonts(const esFont* font, DWORD mask, DWORD flags, esFontSheet* sheet, esUndo* undo)
{
    if (!sheet || !font) return;
    const int index = sheet->RebuildFont(this, 0x7F, font, mask, flags, m_wFont);
    if (index >= 0) ResetFont((WORD)index, undo);
}

int esCharEx::GetVerAlignH(int align, int lineAscent) const
{
    int value;
    // With line ascent 30, own ascent 20 and descent 6, code 0 gives 30, baseline on baseline; 1
    // gives 20, top against top; 3 gives 24, the bottom on the baseline; any other gives 22,
    // centred between top and baseline.
    switch (align)
    {
    case 0: value = lineAscent; break;
    case 1: value = m_nAscent; break;
    case 3: value = lineAscent - m_nDescent; break;
    default: value = (lineAscent + m_nAscent - m_nDescent) / 2; break;
    }
    return m_nVertOffset + value;
}

void esCharEx::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esChrObj::CopyFrom(other, exchanger);
    if (!other || !other->isKindOf(esCharEx::ID())) return;
    const esCharEx* src = static_cast<const esCharEx*>(other);
    // The measured box is not taken over, so the copy needs its own layout.
    m_wFont = exchanger ? exchanger->GetFontIdx(src->m_wFont) : src->m_wFont;
    m_wStyle = src->m_wStyle;
}

void esCharEx::Undo(WORD code, zArchive& out, zArchive& in)
{
    // Codes other than these two go to the base with both archives still unread and unwritten.
    WORD* field = code == ES_UNDO_CHAR_FONT ? &m_wFont : code == ES_UNDO_CHAR_STYLE ? &m_wStyle : nullptr;
    if (!field) return esChrObj::Undo(code, out, in);
    esSwapFieldValue(code, out, in, *field);
}

void esCharEx::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esChrObj::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wFont);
        ar.WriteWord(m_wStyle);
        return;
    }
    m_wFont = ar.ReadWord();
    m_wStyle = ar.ReadWord();
    // Undo snapshots (no sheet) keep the stored index.
    if (sheet) m_wFont = sheet->UpdateIndex(m_wFont);
}

int esCharEx::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esChrObj::IsEqual(other, sheet) || !other->isKindOf(esCharEx::ID())) return 0;
    const esCharEx* o = static_cast<const esCharEx*>(other);
    return o->m_wFont == m_wFont && o->m_wStyle == m_wStyle ? 1 : 0;
}

esChrObj* esCharEx::Clone(esText* text, esFontExchanger* exchanger)
{
    if (Is(64, 36) || !text) return nullptr;
    esObject* created = text->CreateObject(m_wType);
    if (!created) return nullptr;
    // The type is checked before the cast, because the factory may answer another class; such an
    // object has no owner yet and is deleted here.
    if (created->type() != m_wType || !created->isKindOf(esCharEx::ID()))
    {
        delete created;
        return nullptr;
    }
    esCharEx* copy = static_cast<esCharEx*>(created);
    OnClone(copy, exchanger);
    return copy;
}

void esCharEx::OnClone(esCharEx* copy, esFontExchanger* exchanger)
{
    // Without an exchanger the index is kept, which fits only a text on the same font sheet.
    copy->m_wFont = exchanger ? exchanger->MakeFont(0, m_wFont) : m_wFont;
    copy->m_wStyle = m_wStyle;
}

int esCharEx::GetScriptIndent(HDC dc, WCHAR ch, int advance, const LOGFONTW& font, int hscale, int after, int upper)
{
    if (after) return 0;
    HFONT hf = CreateFontIndirectW(&font);
    HGDIOBJ old = hf ? SelectObject(dc, hf) : nullptr;
    ABC abc{0, 0, 0};
    const BOOL measured = GetCharABCWidthsW(dc, ch, ch, &abc);
    // GDI does not delete a font that is selected in a context, so the old one goes back first.
    if (old) SelectObject(dc, old);
    if (hf) DeleteObject(hf);
    if (!measured) return 0;
    int w = (WORD)(abc.abcA + (int)abc.abcB + abc.abcC);
    if (hscale) w = w * hscale / 100;
    if (upper)
    {
        if (ch == ')' || ch == ']' || ch == '|' || ch == '}') return 0;
        // A letter given less room than its natural width pushes the script right by the
        // difference. With width and advance both 60, an italic F then adds 10 and an upright A
        // takes off 12.
        const int result = w - advance;
        if (font.lfItalic)
        {
            if (ch == 'A') return result - w / 10;
            if (ch == 'E' || ch == 'F') return result + w / 6;
            if (ch == 'L') return result - w / 8;
        }
        else
        {
            if (ch == 'A') return result - w / 5;
            if (ch == 'L') return result - w / 4;
        }
        // A negative C is ink past the letter's cell, so the script moves right by that much more.
        return abc.abcC < 0 ? result - abc.abcC : result;
    }
    // A lower script moves left by a share of the width, whatever the advance: at width 40, V
    // gives -10 and T gives -8.
    switch (ch)
    {
    case 'F': case 'P': case 'T': return -w / 5;
    case 'I': case 'J': case 'U': return -w / 10;
    case 'V': case 'Y': return -w / 4;
    case 'W': return -w / 8;
    default: return 0;
    }
}

int esCharEx::GetSlopeMetric(WORD faceId, const LOGFONTW& face)
{
    if (faceId == 0xFFFF) return 0;
    int cached = 0;
    if (m_mapTilt.Lookup(faceId, cached)) return cached;
    HDC dc = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    // This 0 is not cached, so a later call tries again.
    if (!dc) return 0;
    LOGFONTW lf = face;
    // A fixed large height makes the result independent of the caller's size and keeps rounding
    // small.
    lf.lfHeight = -10000;
    HFONT hf = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, hf);
    SetTextAlign(dc, TA_BASELINE);
    SetBkMode(dc, TRANSPARENT);
    BeginPath(dc);
    TextOutW(dc, 0, 0, u"I", 1);
    EndPath(dc);
    ABC abc{0, 0, 0};
    GetCharABCWidthsW(dc, 'I', 'I', &abc);
    // The first call only counts the points; a failure gives -1 and leaves the vectors empty.
    const int n = GetPath(dc, nullptr, nullptr, 0);
    std::vector<POINT> pts(n > 0 ? n : 0);
    std::vector<BYTE> types(pts.size());
    if (n > 0) GetPath(dc, pts.data(), types.data(), n);
    SelectObject(dc, old);
    DeleteObject(hf);
    DeleteDC(dc);

    int metric = 0;
    if (!pts.empty())
    {
        for (BYTE& t : types)
        {
            // GDI combines the closing flag with line and curve codes, so it is removed before the
            // kind is compared.
            const BYTE kind = t & ~PT_CLOSEFIGURE;
            t = kind == PT_LINETO ? ES_PATH_LINE : kind == PT_BEZIERTO ? ES_PATH_BEZIER : ES_PATH_MOVE;
        }
        LONG top = pts[0].y, bottom = pts[0].y;
        for (const POINT& p : pts) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        // y grows downwards, so the top fifth holds the values under this one: top -7000 and
        // bottom 0 give -5600.
        const LONG threshold = top + (bottom - top) / 5;
        const LONG unset = -10000;
        LONG left = unset, right = 0;
        for (size_t i = 1; i < pts.size();)
        {
            // The count includes the start point, which is the end of the segment before: 4 for a
            // curve, 2 for a line.
            const int count = types[i] == ES_PATH_BEZIER ? 4 : types[i] == ES_PATH_LINE ? 2 : 0;
            if (!count || i + count - 1 > pts.size())
            {
                i++;
                continue;
            }
            POINT* seg = &pts[i - 1];
            if (seg[0].y < threshold && seg[count - 1].y < threshold)
            {
                zRect r;
                esPathBounds(seg, &types[i - 1], count, r);
                left = left == unset ? r.left : std::min(left, r.left);
                right = std::max(right, r.right);
            }
            i += count - 1;
        }
        // This is a tenth of the distance from the middle of the advance to the middle of the
        // letter's top: left 2600, right 3600 and width 3200 give 3000 / 20 = 150. With no segment
        // found in the top fifth, left is still unset, the value comes out negative and becomes 0.
        metric = (int)((left + right - (abc.abcA + (LONG)abc.abcB + abc.abcC)) / 20);
        if (metric < 0) metric = 0;
    }
    m_mapTilt.SetAt(faceId, metric);
    return metric;
}

// Entries are keyed by the identifier alone, so they hold only while it names the same face.
void esCharEx::ResetSlopeCache()
{
    m_mapTilt.RemoveAllItems();
}

int esCharEx::IsAnswerVisiable(esStyleSheet* sheet)
{
    if (!sheet) return 1;
    if (sheet->IsHideEmbdedAnswer()) return 0;
    for (esObject* up = GetParent(); up; up = up->GetParent())
        if (up->isKindOf(esPara::ID())) return sheet->IsAnswerVisable(static_cast<esPara*>(up)->GetCompos());
    return sheet->GetVisualState(9) == 0 ? 1 : 0;
}

// The base leaves the string untouched.
int esCharEx::GetArithmeticType(zwstr&) const
{
    return 0;
}
