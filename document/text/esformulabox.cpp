// The formula box: a stand-alone equation box with a border.
#include "document/text/esformulabox.h"
#include <gdiplus.h>
#include <algorithm>
#include <cstdlib>
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/text/estextholder.h"
#include "document/text/estextsink.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/text/esdrawinfo.h"
#include "document/core/espathbounds.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"

const WCHAR esFormulaBox::classid_esFormulaBox[] = u"esFormulaBox";
ZOBJECT_IDENTITY(esFormulaBox, esEquBox)

// The level SearchUp asks for the formula box around an object.
static const UINT kFormulaBoxLevel = 15;
// The shape that holds a formula segment.
static const WORD kHolderShapeType = 0x3908;

esFormulaBox::esFormulaBox() : m_pSheet(nullptr), m_pUI(nullptr), m_wBorder(50)
{
    m_wType = ES_BOX_FORMULA;
    m_wFlags = ES_EQB_DISPLAY;
}

esFormulaBox::~esFormulaBox()
{
    // The controller outlives its owners: it must not keep pointing at this box.
    if (esTextSink* ui = esSinkOf(m_pUI)) ui->BindOwner(nullptr);
}

void esFormulaBox::Initialize(esStyleSheet* sheet)
{
    if (!sheet && m_pUndo) sheet = m_pUndo->GetStyleSheet();
    m_pSheet = sheet;
}

void esFormulaBox::ResetFont(const esFont* font, esStyleSheet* sheet, DWORD type)
{
    if (!font || !sheet || !m_pFirst) return;
    esFont* copy = font->Clone();
    copy->SetType(type);
    const int index = sheet->GetIndex(copy);
    if (index >= 0) m_pFirst->m_wFont = (WORD)index;
}

void esFormulaBox::RecalcLayout()
{
    if (!IsModified()) return;
    // Lines are measured through the font sheet's metrics; the equation box's layout takes no
    // device context of the graphics library yet.
    Resize(nullptr, m_pSheet, 0, 1.0f, 0);
    // A damaged formula's extents are held to 2^28 each, far beyond any page, so that its height
    // and its far corners stay within the coordinate range.
    auto hold = [](long long v) { return (int)std::clamp(v, -(1LL << 28), 1LL << 28); };
    m_nWidth = hold((long long)m_nWidth + 2 * m_wBorder);
    m_nAscent = hold((long long)m_nAscent + m_wBorder);
    m_nDescent = hold((long long)m_nDescent + m_wBorder);
    if (esTextSink* ui = esSinkOf(m_pUI)) ui->RefreshSelection(1, 1);
}

RECT esFormulaBox::GetBounds() const
{
    RECT rc;
    GetBoxRect(&rc);
    return rc;
}

esCaret* esFormulaBox::HitTestCaret(zPoint point, esCaret* caret)
{
    if (!caret) caret = new esCaret;
    if (IsModified()) return caret;
    RECT inner = {m_nX + m_wBorder, m_nY + m_wBorder, m_nX + m_nWidth - m_wBorder, m_nY + Height() - m_wBorder};
    // Clamped from the right and bottom first, so that a box narrower than its borders still
    // answers its content's top-left corner.
    point.x = std::max((LONG)inner.left, std::min(point.x, (LONG)inner.right));
    point.y = std::max((LONG)inner.top, std::min(point.y, (LONG)inner.bottom));
    caret->m_nRemX = esCaret::kUnsetX;
    HitTestCaretPos(zPoint(point.x - inner.left, point.y - inner.top), caret);
    return caret;
}

void esFormulaBox::GetEntersectInfo(zPoint from, zPoint to, double& t) const
{
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
    {
        if (!l->isKindOf(esEQLine::ID())) continue;
        const esEQLine* line = static_cast<const esEQLine*>(l);
        const LONG left = line->m_nX, top = line->m_nY;
        const LONG right = left + line->m_nWidth + 2 * m_wBorder;
        const LONG bottom = top + line->Height() + 2 * m_wBorder;
        // Top left to right, right downwards, bottom right to left, left upwards.
        const POINT edges[5] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
        for (int i = 0; i < 4; i++)
        {
            double crossing = 0;
            if (esSegmentsMeet(from, to, edges[i], edges[i + 1], crossing) && crossing > t) t = crossing;
        }
    }
}

esEQLine* esFormulaBox::LineAt(int line) const
{
    esEQLine* found = nullptr;
    int i = 0;
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
    {
        if (!l->isKindOf(esEQLine::ID())) continue;
        found = static_cast<esEQLine*>(l);
        if (i++ == line) break;
    }
    return found;
}

void esFormulaBox::CheckOffset(int& x, int& y, int asIndex) const
{
    const int halfW = m_nWidth / 2, halfH = Height() / 2;
    const int tx = halfW - x, ty = halfH - y;
    int lineNo = 0, n = 0;
    const esEQLine* chosen = nullptr;
    long long best = -1;
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
    {
        if (!l->isKindOf(esEQLine::ID())) continue;
        const esEQLine* line = static_cast<const esEQLine*>(l);
        const long long d = std::llabs((long long)line->m_nY + line->Height() / 2 - ty);
        if (best < 0 || d < best)
        {
            best = d;
            chosen = line;
            lineNo = n;
        }
        n++;
    }
    int index = 0;
    if (chosen && chosen->length() > 1)
    {
        long long nearest = -1;
        for (int i = 1; i <= chosen->length(); i++)
        {
            const long long mid = ((long long)chosen->CharX(i - 1) + chosen->CharX(i)) / 2;
            const long long d = std::llabs(mid - tx);
            if (nearest < 0 || d < nearest)
            {
                nearest = d;
                index = i - 1;
            }
        }
    }
    if (asIndex)
    {
        x = index;
        y = lineNo;
        return;
    }
    const POINT anchor = GetChrOffset(index, lineNo);
    x = halfW - anchor.x;
    y = halfH - anchor.y;
}

POINT esFormulaBox::GetChrOffset(int index, int line) const
{
    POINT p = {0, 0};
    const esEQLine* l = LineAt(line);
    if (!l) return p;
    WORD font = l->m_wFont;
    if (l->length() > 0)
    {
        if (index < 0 || index > l->length() - 1) index = l->length() - 1;
        p.x = (l->CharX(index) + l->CharX(index + 1)) / 2 + l->m_nX + m_wBorder;
        font = l->GetFontAt(index);
    }
    else
        p.x = l->m_nWidth / 2 + l->m_nX + m_wBorder;
    // The anchor sits at three tenths of the character's height above the baseline.
    const int height = m_pSheet ? m_pSheet->GetFontHeight(font, 1.0f) : 0;
    p.y = l->m_nY + l->m_nAscent + m_wBorder - (int)(0.3 * height);
    return p;
}

void esFormulaBox::DrawEdge(esRender* render, int always) const
{
    if (!render) return;
    if (!always)
        for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
            if (l->length() > 0) return;
    RECT rc = GetBounds();
    rc.left -= 100;
    rc.right += 100;
    POINT corners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    render->DrawFocusRect(corners, 1, 0);
}

void esFormulaBox::OnDraw(esRender* render)
{
    if (!render || IsModified()) return;
    esDrawInfo info(render);
    esDrawInfo* pass = nullptr;
    // Edit marks (the edited line, the empty slots' outlines, the selection) only while the
    // render's controller edits this box.
    esTextSink* tui = esSinkOf(render->GetTUI());
    if (tui && tui->GetBoundOwner() == this)
    {
        pass = &info;
        if (esTextSink* ui = esSinkOf(m_pUI))
            if (esRowSelection* selection = ui->PrepareDrawSelection()) info.m_pSelector = selection;
    }
    esEquBox::Draw(render, pass, 0, 0, 0, 1.0f);
}

void esFormulaBox::OnLoad(elfPage* page, elfSubject* subject, const Gdiplus::Matrix& matrix)
{
    if (!page) return;
    if (IsModified()) RecalcLayout();
    if (IsModified()) return;
    int x = 0, y = 0;
    OffXY(x, y);
    RECT rc{x, y, x + m_nWidth, y + Height()};
    elfSubject* own = page->NewSubj(this, subject, &rc, 1, GetRole());
    own->SetMatrixA(matrix);
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
        if (l->isKindOf(esEQLine::ID())) static_cast<esEQLine*>(l)->Load(page, own, x, y, 0, 1.0f);
}

void esFormulaBox::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esEquBox::CopyFrom(other, exchanger);
    // The copy lays out with the sheet its fonts now belong to; without an exchanger the fonts
    // stay the source's, and so does the sheet.
    if (other && other->isKindOf(esFormulaBox::ID()) && !exchanger)
        m_pSheet = static_cast<const esFormulaBox*>(other)->m_pSheet;
}

void esFormulaBox::SetModifiedFlags(int force)
{
    if (esTextSink* ui = esSinkOf(m_pUI)) ui->OwnerChanged(force);
    esEquBox::SetModifiedFlags(force);
}

esObject* esFormulaBox::SearchUp(UINT level)
{
    if (level == kFormulaBoxLevel) return this;
    return esEquBox::SearchUp(level);
}

WORD esFormulaBox::SetRole(esStyleSheet* sheet, const WCHAR* name)
{
    if (Is(ES_BOX_FORMULA))
    {
        // A formula box outside a drawing object has nothing a role could animate; inside a
        // holder shape the shape plays the role.
        esObject* shape = GetGrand();
        if (!shape) return 0;
        auto* holder = shape->Is(kHolderShapeType) ? dynamic_cast<esTextHolder*>(shape) : nullptr;
        if (WORD answer = 0; holder && holder->SetHeldRole(sheet, name, answer)) return answer;
    }
    return esEquBox::SetRole(sheet, name);
}
