// The accent object: a character with marks stacked over it, its stored form, copies and the
// undo of adding and removing marks.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/formula/estmpl_common.h"
#include "document/core/esobject.h"
#include "document/core/esrender.h"
#include "document/core/estextpainter.h"
#include "document/core/esundo.h"
#include "document/formula/esbezierbox.h"
#include "document/import/ndnode.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstyleinternal.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/esfonttyper.h"
#include "document/text/esglyphextent.h"
#include "document/text/estext.h"
#include "document/text/esvectorconverter.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "graphics/render/gdc.h"

namespace
{
const WORD kAccMarkBase = 0xF020;
const WORD kAccUndoMarkAdded = 0xE070;
const WORD kAccUndoMarkRemoved = 0xE071;
const WORD kAccMarkLast = 0xF031;
// The vector arrows and the horizontal arrows Correction turns into them.
const WORD kAccVector = 0xF029;
const WORD kAccHorzVector = 0xF02C;
// The text styles changed; the bit that concerns accents.
const UINT_PTR kAccStyleBit = 0x10000000;
// The sheet's formula option that lets marks rise with a tall body at the top level.
const DWORD kAccTallBody = 0x200;

const WCHAR* const kAccMarkNames[] = {u"\\rod", u"\\ant", u"\\oar", u"\\dot", u"\\ddt", u"\\ddd",
                                      u"\\bar", u"\\hat", u"\\til", u"\\vec", u"\\rvc", u"\\dvc",
                                      u"\\hvc", u"\\hrv", u"\\hdv", u"\\arc", u"\\row", u"\\rdt"};

// The ink box of a glyph drawn at the font's size: its width and height.
void AccCoreSize(HDC dc, const LOGFONTW& lf, WCHAR c, int& cx, int& cy)
{
    cx = cy = 0;
    HDC own = nullptr;
    if (!dc) dc = own = CreateCompatibleDC(nullptr);
    if (dc)
    {
        Gdiplus::Font font(dc, &lf);
        Gdiplus::FontFamily family;
        if (font.GetLastStatus() == Gdiplus::Ok && font.GetFamily(&family) == Gdiplus::Ok)
        {
            Gdiplus::GraphicsPath path;
            Gdiplus::StringFormat format;
            path.AddString(&c, 1, &family, font.GetStyle(), font.GetSize(), Gdiplus::PointF(0.0f, 0.0f), &format);
            Gdiplus::Rect bounds;
            path.GetBounds(&bounds);
            cx = std::max(0, (int)bounds.Width);
            cy = std::max(0, (int)bounds.Height);
        }
    }
    if (own) DeleteDC(own);
}
} // namespace

void esTmplAcc::CreateItem(DWORD code, esFontSheet*)
{
    m_wFont = 0;
    m_chBase = (WCHAR)(code & 0xFFFF);
    m_marks.assign(1, (WORD)(kAccMarkBase + ((code >> 16) & 0xFF)));
    m_wStyle = 1;
    ResetPositions();
    SetModifiedFlags(0);
}

void esTmplAcc::ResetPositions()
{
    m_rises.assign(m_marks.size(), 0);
    m_offsets.assign(m_marks.size(), 0);
}

void esTmplAcc::AppendMark(WORD mark)
{
    m_marks.push_back(mark);
    m_wStyle = (WORD)m_marks.size();
    ResetPositions();
}

int esTmplAcc::InsertTopChar(int n)
{
    if (GetMarkCount() >= kMaxMarks) return 0;
    AppendMark((WORD)(kAccMarkBase + n));
    if (m_pUndo) m_pUndo->Rec_Data(this, kAccUndoMarkAdded, nullptr, 0);
    SetModifiedFlags(0);
    return 1;
}

int esTmplAcc::RemoveTopChar()
{
    if (GetMarkCount() < 2) return 0;
    const WORD mark = m_marks.back();
    m_marks.pop_back();
    m_wStyle = (WORD)m_marks.size();
    ResetPositions();
    if (m_pUndo)
    {
        void* block = malloc(2);
        if (!block) zApiThrowMemoryException();
        memcpy(block, &mark, 2);
        m_pUndo->Rec_Data(this, kAccUndoMarkRemoved, block, 2);
    }
    SetModifiedFlags(0);
    return 1;
}

void esTmplAcc::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        m_wStyle = (WORD)m_marks.size();
        esCharEx::Serialize(ar, sheet, flags);
        ar.WriteWord(m_chBase);
        if (!m_marks.empty()) ar.Write(m_marks.data(), (DWORD)(m_marks.size() * 2));
        return;
    }
    esCharEx::Serialize(ar, sheet, flags);
    const int count = m_wStyle;
    const WCHAR base = ar.ReadWord();
    if (count < 1 || count > kMaxMarks || count * 2 > esArchiveBytesLeft(ar)) zApiThrowMemoryException();
    std::vector<WORD> marks((size_t)count);
    if (ar.Read(marks.data(), (DWORD)count * 2) != (LONG)count * 2) zApiThrowMemoryException();
    m_chBase = base;
    m_marks.swap(marks);
    ResetPositions();
    SetModifiedFlags(0);
}

int esTmplAcc::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esCharEx::IsEqual(other, sheet) || !other->isKindOf(esTmplAcc::ID())) return 0;
    const esTmplAcc* acc = static_cast<const esTmplAcc*>(other);
    return acc->m_chBase == m_chBase && acc->m_marks == m_marks ? 1 : 0;
}

void esTmplAcc::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esCharEx::CopyFrom(other, exchanger);
    if (!other || !other->isKindOf(esTmplAcc::ID())) return;
    const esTmplAcc* acc = static_cast<const esTmplAcc*>(other);
    m_chBase = acc->m_chBase;
    m_marks = acc->m_marks;
    m_wStyle = (WORD)m_marks.size();
    ResetPositions();
    SetModifiedFlags(0);
}

void esTmplAcc::OnClone(esCharEx* copy, esFontExchanger* exchanger)
{
    esCharEx::OnClone(copy, exchanger);
    if (!copy || !copy->isKindOf(esTmplAcc::ID())) return;
    esTmplAcc* acc = static_cast<esTmplAcc*>(copy);
    acc->m_chBase = m_chBase;
    acc->m_marks = m_marks;
    acc->m_wStyle = (WORD)m_marks.size();
    acc->ResetPositions();
    acc->SetModifiedFlags(0);
}

void* esTmplAcc::Undata(WORD& code, void* data, int& size)
{
    if (code == kAccUndoMarkAdded)
    {
        // Never below one mark: an object without marks is no accent.
        if (GetMarkCount() < 2) return data;
        const WORD mark = m_marks.back();
        m_marks.pop_back();
        m_wStyle = (WORD)m_marks.size();
        ResetPositions();
        void* block = malloc(2);
        if (!block) zApiThrowMemoryException();
        memcpy(block, &mark, 2);
        SetModifiedFlags(0);
        code = kAccUndoMarkRemoved;
        size = 2;
        return block;
    }
    if (code == kAccUndoMarkRemoved)
    {
        if (!data || size < 2 || GetMarkCount() >= kMaxMarks) return data;
        WORD mark;
        memcpy(&mark, data, 2);
        AppendMark(mark);
        SetModifiedFlags(0);
        code = kAccUndoMarkAdded;
        size = 0;
        return nullptr;
    }
    return esTextItem::Undata(code, data, size);
}

// ---------------------------------------------------------------- marks and vector letters

int esTmplAcc::GetMarkName(WORD mark, const WCHAR** name)
{
    if (mark < kAccMarkBase || mark > kAccMarkLast) return 0;
    if (name) *name = kAccMarkNames[mark - kAccMarkBase];
    return 1;
}

WCHAR esTmplAcc::GetVectorChar(esFontSheet* sheet, DWORD flags) const
{
    if (!sheet || GetMarkCount() != 1) return 0;
    if (m_marks[0] != kAccVector && m_marks[0] != kAccHorzVector) return 0;
    if (!VECTOR_CONVERTER::IsVectorChar(m_chBase) || !sheet->IsVector(m_chBase, m_wFont, flags)) return 0;
    return m_chBase;
}

void esTmplAcc::CreateVector(WCHAR c, esFontSheet* sheet, WORD font, DWORD flags)
{
    m_wStyle = 1;
    if (sheet) m_wFont = sheet->MakeMathFont(c, 3, font, flags | 1);
    m_chBase = c;
    m_marks.assign(1, kAccVector);
    ResetPositions();
    SetModifiedFlags(0);
}

esTextLine* esTmplAcc::Correction(esStyleSheet*, DWORD)
{
    for (WORD& mark : m_marks)
        if (mark >= kAccHorzVector && mark <= kAccHorzVector + 2)
        {
            mark = (WORD)(mark - (kAccHorzVector - kAccVector));
            SetModifiedFlags(0);
        }
    return nullptr;
}

WCHAR esTmplAcc::GetSympleChar(int& font) const
{
    if (m_chBase < 32) return 0;
    font = m_wFont;
    return m_chBase;
}

int esTmplAcc::GetObjType(DWORD) const
{
    return esText::GetChrType_ForText(m_chBase);
}

int esTmplAcc::OnMessage(esMessage* msg, DWORD pass)
{
    if (msg && msg->GetCode() == kTmplMsgFormulaStyle && (msg->GetFirst() & kAccStyleBit))
        SetModifiedFlags(0);
    return esObject::OnMessage(msg, pass);
}

ndNode* esTmplAcc::MakeEml(ndBuff* buff, DWORD)
{
    if (!buff) return nullptr;
    ndCmd* last = nullptr;
    for (WORD mark : m_marks)
    {
        const WCHAR* name = nullptr;
        if (GetMarkName(mark, &name))
            if (ndCmd* cmd = buff->NewCmd(name)) last = cmd;
    }
    if (last)
        last->AddPrm(buff->GetSheet(), u"*chr", m_chBase);
    else
        buff->AddChar(m_chBase);
    return nullptr;
}

// ---------------------------------------------------------------- fonts

void esTmplAcc::StylizeFonts(esFontTyper* typer, esUndo* undo)
{
    if (typer) ResetFont(typer->TypeCharFont(m_chBase, m_wFont, 0), undo);
}

void esTmplAcc::ModifyFonts(const esFont* font, DWORD mask, DWORD flags, esFontSheet* sheet, esUndo* undo)
{
    if (!font || !sheet) return;
    const int index = sheet->RebuildFont(this, m_chBase, font, mask, flags, m_wFont);
    if (index >= 0) ResetFont((WORD)index, undo);
}

// ---------------------------------------------------------------- layout

int esTmplAcc::MeasureBaseChar(eg_gui::GDC* gdc, esFontSheet* sheet, esFont* font)
{
    m_abc = ABC{};
    esFontMetrics* metrics = sheet && sheet->GetMetrics() ? sheet->GetMetrics() : esFontMetrics::GetDefault();
    if (!font || !metrics || !metrics->GetCharABC(gdc, font, m_chBase, &m_abc)) m_abc = ABC{};
    return m_abc.abcA + (int)m_abc.abcB + m_abc.abcC;
}

void esTmplAcc::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    if (!IsModified()) return;
    if (m_rises.size() != m_marks.size() || m_offsets.size() != m_marks.size()) ResetPositions();
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    if (!font)
    {
        m_nAscent = m_nDescent = 0;
        m_abc = ABC{};
        EraseModifyFlags(0);
        return;
    }
    esFontMetrics* metrics = sheet->GetMetrics() ? sheet->GetMetrics() : esFontMetrics::GetDefault();
    int ascent = 0, descent = 0;
    if (metrics) metrics->GetAscDesc(font, ascent, descent);
    const int h = ascent + descent;
    HDC hdc = gdc ? gdc->GetSafeHdc() : nullptr;
    int ia = 0, id = 0;
    {
        esGlyphExtent measurer(1, 1);
        measurer.Reset(font);
        measurer.Add(m_chBase);
        measurer.Measure(hdc, ia, id);
    }
    int slant = 0;
    if (font->Is(ES_FONT_ITALIC))
    {
        LOGFONTW lf{};
        font->GetLogFontEx(&lf, 0xFFFF);
        slant = ia * GetSlopeMetric(font->GetFontID(m_chBase), lf) / 750;
    }
    if (level != 0)
    {
        ascent = std::min(ascent, h / 10 + ia);
        descent = std::min(descent, h / 10 + id);
    }
    int lim = esTmplPart(ascent, 0.9f);
    if (level != 0 || !(sheet->m_dwFormulaOptions & kAccTallBody)) lim = std::min(lim, h / 10 + ia);
    int y = std::max(ia, lim);
    // The marks: the program's own face, upright and plain.
    LOGFONTW markFont{};
    GetFormulaExtraFont(font, &markFont);
    const int base = ascent - y;
    const int gap = esTmplPart(h, 0.1f), step = esTmplPart(h, 0.05f);
    const int wb = MeasureBaseChar(gdc, sheet, font);
    int wmax = wb;
    for (size_t i = 0; i < m_marks.size(); i++)
    {
        m_rises[i] = y;
        int cx = 0, cy = 0;
        AccCoreSize(hdc, markFont, (WCHAR)m_marks[i], cx, cy);
        wmax = std::max(wmax, cx);
        y += std::max(cy, gap) + step;
        m_offsets[i] = (wb - cx) / 2 + slant;
    }
    m_nAscent = y + base - step;
    m_nDescent = descent;
    // The body keeps its width; a wider mark widens the object on each side.
    m_abc.abcA = wmax - wb;
    m_abc.abcB = (UINT)std::max(0, wb);
    m_abc.abcC = wmax - wb;
    EraseModifyFlags(0);
}

// ---------------------------------------------------------------- drawing

void esTmplAcc::Draw(esRender* render, esDrawInfo*, int x, int y, int, float zoom)
{
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    if (!sheet || m_wFont >= sheet->GetCount()) return;
    OffXY(x, y);
    esFont* font = sheet->GetFont(m_wFont, zoom);
    if (!font) return;
    if (m_chBase > 32)
    {
        esTextPainter* painter = render->GetTextPainter();
        painter->Reserve(1);
        WORD face = 0xFFFF;
        int count = 0;
        painter->AddGlyphByFace(font, m_chBase, Gdiplus::PointF((float)x, (float)(y + m_nAscent)), face, count);
        painter->DrawGlyphs(font, face, count);
    }
    eg_graphics::egGraphics* g = render->GetGraphics(2);
    if (!g || m_marks.empty()) return;
    LOGFONTW lf{};
    GetFormulaExtraFont(font, &lf);
    eg_graphics::egFont face(&lf);
    eg_graphics::egSolidBrush brush{Gdiplus::Color(render->GetFontColor(font))};
    Gdiplus::Matrix matrix;
    if (const Gdiplus::Matrix* own = font->GetMatrix())
    {
        Gdiplus::REAL e[6];
        own->GetElements(e);
        matrix.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    }
    for (size_t i = 0; i < m_marks.size() && i < m_rises.size(); i++)
    {
        const Gdiplus::PointF at((float)(x + m_offsets[i]), (float)(y + m_nAscent - m_rises[i]));
        g->DrawChars(&m_marks[i], 1, &face, &brush, &at, &matrix);
    }
}

void esTmplAcc::Load(elfPage* page, elfSubject* subject, int x, int y, int, float zoom)
{
    if (!page) return;
    x += m_abc.abcA;
    RECT rc{x, y, x + Width(), y + Height()};
    elfSubject* own = page->NewSubj(this, subject, &rc, 1, nullptr);
    esStyleSheet* sheet = page->GetStyleSheet();
    if (!own || !sheet || m_wFont >= sheet->GetCount()) return;
    esFont* font = sheet->GetFont(m_wFont, zoom);
    if (!font) return;
    const Gdiplus::Matrix* matrix = font->GetMatrix();
    LOGFONTW lf{};
    font->GetLogFontEx(&lf, font->GetFontID(m_chBase));
    own->Add(page, new elfFont(&lf), 1);
    const float origin[2] = {(float)x, (float)(y + m_nAscent)};
    const WORD bodyChar = m_chBase;
    auto* body = new elfFixedText(&bodyChar, origin, 1);
    body->SetTextColor(font->m_crColor);
    body->SetMatrix(matrix);
    own->Add(page, body, 1);
    if (m_marks.empty()) return;
    LOGFONTW extra{};
    GetFormulaExtraFont(font, &extra);
    own->Add(page, new elfFont(&extra), 1);
    for (size_t i = 0; i < m_marks.size() && i < m_rises.size(); i++)
    {
        const float at[2] = {(float)(x + m_offsets[i]), (float)(y + m_nAscent - m_rises[i])};
        auto* mark = new elfFixedText(&m_marks[i], at, 1);
        mark->SetTextColor(font->m_crColor);
        mark->SetMatrix(matrix);
        own->Add(page, mark, 1);
    }
}
