// The text box: bounds, layout in its holder, drawing, the stored form and the placeholder check
// after a committed step.
#include "document/tables/estextbox.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/eslayoutinfo.h"
#include "document/layout/esmainlayouter.h"
#include "document/layout/esnumallocator.h"
#include "document/layout/esrow.h"
#include "document/para/esparamodel.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/text/escaret.h"
#include "document/text/estextsink.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/text/estextholder.h"

const WCHAR esTextBox::classid_esTextBox[] = u"esTextBox";
ZOBJECT_IDENTITY(esTextBox, esParaBox)

esTextBox::~esTextBox()
{
    if (esTextSink* ui = esSinkOf(m_pUI)) ui->BindOwner(nullptr);
    delete m_pModels;
}

esCaret* esTextBox::HitTestCaret(zPoint pt, esCaret* caret)
{
    if (!caret) caret = new esCaret();
    if (IsModified()) return caret;
    const zPoint inside(std::clamp<int>(pt.x, m_nX, m_nX + std::max(m_nWidth, 0)),
                        std::clamp<int>(pt.y, m_nY, m_nY + std::max(m_nHeight, 0)));
    // No remembered x: the next vertical move aims at where the click landed.
    caret->m_nRemX = esCaret::kUnsetX;
    HitTestCaretPos(zPoint(inside.x - m_nX, inside.y - m_nY), caret, -1);
    return caret;
}

RECT esTextBox::GetBounds() const
{
    return RECT{m_nX - m_wHorzMargin, m_nY - m_wVertMargin, m_nX + m_nWidth + m_wHorzMargin,
                m_nY + m_nHeight + m_wVertMargin};
}

int esTextBox::CheckHolderToObject()
{
    esTextLine* first = GetFirst();
    const esPara* para = dynamic_cast<const esPara*>(first);
    if (!first || (first == GetLast() && para && para->length() == 0)) return 0;
    esObject* holder = GetParent();
    if (!holder || holder->type() != ES_SEG_PLACEHOLDER_EMPTY) return 0;
    auto* seg = dynamic_cast<esTextHolder*>(holder);
    return seg ? seg->FillPlaceholder(this, esObject::GetUndo()) : 0;
}

// ---------------------------------------------------------------- layout

namespace
{
// A text box flows without pages: one visible item this high, then one invisible item.
const int kBoxFlowHeight = 118800;
// Files before this version keep the old per-level record instead of paragraph models.
const DWORD kParaModelVersion = 0x0109082B;
const WORD kParaModelCode = 15;
const BYTE kModelsFollow = 0x80;
const WORD kFirstParaStyle = 25;
} // namespace

void esTextBox::SetParaModels(esParaModelBox* models)
{
    if (models == m_pModels) return;
    delete m_pModels;
    m_pModels = models;
}

void esTextBox::Initialize(const RECT& rect, esStyleSheet* sheet)
{
    m_pSheet = sheet;
    if (!GetFirst())
    {
        esObject* made = CreateObject(4);
        if (auto* para = dynamic_cast<esPara*>(made))
        {
            para->SetStyleIdx(kFirstParaStyle);
            Append(para);
        }
        else
            delete made;
    }
    m_nX = std::min(rect.left, rect.right);
    m_nY = std::min(rect.top, rect.bottom);
    m_nWidth = std::abs(rect.right - rect.left);
    m_nHeight = std::abs(rect.bottom - rect.top);
}

void esTextBox::LayoutBox(int autoWidth)
{
    RemoveColumns();
    esNumAllocator numbers;
    m_bModified = CheckChange(m_pSheet, &numbers);
    esLayoutInfo info;
    info.m_nPageHeight = kBoxFlowHeight;
    info.m_pStyleSheet = m_pSheet;
    info.m_dwFlags = esLayoutInfo::LAYOUT_SINGLE_FLOW;
    // Layout records nothing: rows are no change of the document.
    esUndo* undo = esObject::m_pUndo;
    esObject::m_pUndo = nullptr;
    esMainLayouter layouter(&info, nullptr);
    int count = 0;
    esPara* first = PrepareParas(&layouter, count);
    const int before = m_nWidth;
    if (autoWidth)
        for (esTextLine* l = GetFirst(); l; l = l->m_pNext)
            if (auto* para = dynamic_cast<esPara*>(l)) m_nWidth = std::max(m_nWidth, para->CalcWidthForNoWrap(m_pSheet));
    layouter.InitSlots(count + 1);
    // Past the box's flow height the text goes on unseen.
    layouter.BeginBoxFlow(std::max(m_nWidth, 1), 0);
    if (first) layouter.RebuildCellRows(first);
    TackeColumns(&layouter);
    esObject::m_pUndo = undo;
    if (!autoWidth || !first || !first->GetFirstRow()) return;
    m_nWidth = std::max<int>(before, first->GetFirstRow()->m_rcRow.right);
    if (esColumn* c = GetFirstColumn()) c->m_rcColumn.right = c->m_rcColumn.left + m_nWidth;
}

namespace
{
// Bounds at the ends of the range: the low 32 bits, as the rectangle's own width gives them.
int TextBoxLow32(long long v)
{
    return (int)(std::uint32_t)(std::uint64_t)v;
}
} // namespace

void esTextBox::RecalcLayout(int divisor, int autoWidth)
{
    if (!IsModified()) return;
    const auto* holder = dynamic_cast<const esTextHolder*>(GetParent());
    if (zRect r; holder && holder->GetHeldBounds(r))
    {
        m_nX = TextBoxLow32((long long)r.left + m_wHorzMargin);
        m_nY = TextBoxLow32((long long)r.top + m_wVertMargin);
        m_nWidth = TextBoxLow32((long long)r.Width() - 2LL * m_wHorzMargin);
        m_nHeight = TextBoxLow32((long long)r.Height() - 2LL * m_wVertMargin);
    }
    LayoutBox(autoWidth);
    m_bModified = 0;
    esColumn* c = GetFirstColumn();
    if (!c) return;
    const int used = c->m_rcColumn.Height();
    if (c->m_rcColumn.Width() > m_nWidth) m_nWidth = c->m_rcColumn.Width();
    if (used > m_nHeight)
        m_nHeight = used;
    else if (divisor)
    {
        const int dy = (m_nHeight - used) / divisor;
        for (esBaseRow* row = c->GetFirstRow(); row; row = row->m_pNext) row->m_rcRow.OffsetRect(0, dy);
    }
    c->m_nLimitBottom = TextBoxLow32((long long)c->m_rcColumn.top + m_nHeight);
}

void esTextBox::Load(elfPage* page, elfSubject* subject)
{
    if (esColumn* c = GetFirstColumn()) c->Load(page, subject, m_nX, m_nY);
}

int esTextBox::HitTest(zPoint pt) const
{
    const esColumn* c = GetFirstColumn();
    if (!c) return 0;
    zRect r = c->m_rcColumn;
    r.OffsetRect(m_nX, m_nY);
    return r.PtInRect(pt) ? 1 : 0;
}

// ---------------------------------------------------------------- stored form and copies

void esTextBox::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esParaBox::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteByte((BYTE)((m_btKind & ~kModelsFollow) | (m_pModels ? kModelsFollow : 0)));
        ar.WriteWord(m_wHorzMargin);
        ar.WriteWord(m_wVertMargin);
        if (m_pModels) m_pModels->Serialize(ar, sheet, flags);
        return;
    }
    const BYTE kind = ar.ReadByte();
    m_wHorzMargin = ar.ReadWord();
    m_wVertMargin = ar.ReadWord();
    m_btKind = (BYTE)(kind & ~kModelsFollow);
    if (kind & kModelsFollow)
    {
        auto models = std::make_unique<esParaModelBox>();
        if (sheet && sheet->version() < kParaModelVersion)
        {
            // The old per-level record: two tables of 2n bytes, skipped.
            const BYTE n = ar.ReadByte();
            if (n)
            {
                std::vector<BYTE> skip((size_t)n * 4);
                if (ar.Read(skip.data(), (DWORD)skip.size()) != (LONG)skip.size()) zApiThrowMemoryException();
            }
            auto* model = new esParaModel();
            models->Append(model);
        }
        else
        {
            if (!sheet && ar.ReadWord() != kParaModelCode) zApiThrowMemoryException();
            models->Serialize(ar, sheet, flags);
        }
        SetParaModels(models.release());
    }
    m_pSheet = sheet ? sheet : (esObject::GetUndo() ? esObject::GetUndo()->GetStyleSheet() : nullptr);
    SetModifiedFlags(0);
}

void esTextBox::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esParaBox::CopyFrom(other, exchanger);
    if (exchanger) m_pSheet = exchanger->GetDestSheet();
    const auto* from = dynamic_cast<const esTextBox*>(other);
    if (!from || from == this) return;
    if (!exchanger) m_pSheet = from->m_pSheet;
    m_btKind = from->m_btKind;
    m_wHorzMargin = from->m_wHorzMargin;
    m_wVertMargin = from->m_wVertMargin;
    if (from->m_pModels)
    {
        auto models = std::make_unique<esParaModelBox>();
        models->CopyFrom(from->m_pModels, exchanger);
        SetParaModels(models.release());
    }
    SetModifiedFlags(0);
}

int esTextBox::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esParaBox::IsEqual(other, sheet)) return 0;
    const auto* box = dynamic_cast<const esTextBox*>(other);
    return box && box->m_wHorzMargin == m_wHorzMargin && box->m_wVertMargin == m_wVertMargin &&
                   box->m_btKind == m_btKind
               ? 1
               : 0;
}
