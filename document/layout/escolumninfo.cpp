// Column settings: scaling, comparison, the stored record, the undo records and the drawing of
// one column's background and separator.
#include "document/layout/escolumninfo.h"
#include "document/scene/elfscene.h"
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esdrawfuctions.h"
#include "document/core/esobject.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/layout/escolumn.h"
#include "document/style/esfields.h"
#include "document/style/esstylesheet.h"

#include <cstdlib>
#include <cstring>
#include <vector>

// An empty record: count 0 with both arrays null. Serialize relies on the 0 count to know that the
// count byte still has to be read from the archive.
esColumnInfo::esColumnInfo()
    : m_byCount(0), m_byMode(0), m_byLineStyle(3), m_dwLineColor(0), m_dwFillColor(0), m_nApplyWidth(0),
      m_nDesignWidth(0), m_pWidths(nullptr), m_pGaps(nullptr)
{
}

esColumnInfo::~esColumnInfo()
{
    // Handing over two nulls frees the owned arrays, since TakeArrays deletes what it held before
    // it stores the new pointers.
    TakeArrays(nullptr, nullptr);
}

void esColumnInfo::TakeArrays(DWORD* widths, DWORD* gaps)
{
    // Deletes before storing, so the arguments must be new arrays and never the pointers already
    // held. The callers pass results of ColumnInfoCopy or null, and those copies are finished
    // before this body runs.
    delete[] m_pWidths;
    delete[] m_pGaps;
    m_pWidths = widths;
    m_pGaps = gaps;
}

// Copies n values into a new array; null for none.
static DWORD* ColumnInfoCopy(const DWORD* values, int n)
{
    // A count of 0 gives n = -1 for the gaps and a single column gives n = 0; both end here as
    // null, which GetStoredWidth and GetStoredGap read as 0.
    if (!values || n <= 0) return nullptr;
    DWORD* copy = new DWORD[(size_t)n];
    std::memcpy(copy, values, sizeof(DWORD) * (size_t)n);
    return copy;
}

// The mode flags stay 0 in the copy, so a clone of shared settings reads each column's own array
// entry. The applied and design widths also stay 0, and Scale then returns stored values unscaled
// until SetApplyWidth is called.
esColumnInfo* esColumnInfo::Clone() const
{
    esColumnInfo* copy = new esColumnInfo();
    copy->m_byCount = m_byCount;
    copy->m_byLineStyle = m_byLineStyle;
    copy->m_dwFillColor = m_dwFillColor;
    copy->m_dwLineColor = m_dwLineColor;
    copy->TakeArrays(ColumnInfoCopy(m_pWidths, m_byCount), ColumnInfoCopy(m_pGaps, m_byCount - 1));
    return copy;
}

void esColumnInfo::SetColumnInfo(const DWORD* widths, const DWORD* gaps, BYTE count, int designWidth)
{
    // Both copies are made while the old arrays still exist, so widths and gaps may point into
    // this record's own arrays.
    TakeArrays(ColumnInfoCopy(widths, count), count > 1 ? ColumnInfoCopy(gaps, count - 1) : nullptr);
    // The count has to be set before the sum below, because GetStoredWidth and GetStoredGap check
    // their index against it.
    m_byCount = count;
    if (designWidth == 0)
    {
        INT64 sum = 0;
        // Summed in 64 bits. The last column has no gap and GetStoredGap gives 0 for it: widths
        // 200, 200 and one gap of 50 make a design width of 450.
        for (int i = 0; i < count; i++) sum += GetStoredWidth(i) + GetStoredGap(i);
        designWidth = (int)sum;
    }
    m_nDesignWidth = designWidth;
}

void esColumnInfo::SetApplyWidth(int width)
{
    // The first non-zero width also becomes the design width, which makes the scale 1:1. Later
    // calls change only the applied width: after 600 and then 300, every stored value is laid out
    // at half its size.
    m_nApplyWidth = width;
    if (m_nDesignWidth == 0) m_nDesignWidth = width;
}

DWORD esColumnInfo::GetStoredWidth(int i) const
{
    return (m_pWidths && i >= 0 && i < m_byCount) ? m_pWidths[i] : 0;
}

DWORD esColumnInfo::GetStoredGap(int i) const
{
    return (m_pGaps && i >= 0 && i < m_byCount - 1) ? m_pGaps[i] : 0;
}

// The product is taken in 64 bits so that it cannot overflow an int before the division. A stored
// 200 with design width 400 and applied width 600 gives 300; the division drops any fraction, so
// scaled columns may add up to slightly less than the applied width.
int esColumnInfo::Scale(DWORD value) const
{
    const INT64 design = m_nDesignWidth ? m_nDesignWidth : m_nApplyWidth;
    // Reached only when both widths are 0; the stored value is then passed on as it is.
    if (design == 0) return (int)value;
    return (int)((INT64)value * m_nApplyWidth / design);
}

int esColumnInfo::GetColumnWidth(int i) const
{
    if (i < 0 || i >= m_byCount) return 0;
    // With shared settings every index reads entry 0, whatever the rest of the array holds.
    return Scale(GetStoredWidth(IsShared() ? 0 : i));
}

int esColumnInfo::GetColumnOffset(int i) const
{
    // There is one gap fewer than there are columns, so the last column already falls out here.
    if (i < 0 || i >= m_byCount - 1) return 0;
    return Scale(GetStoredGap(IsShared() ? 0 : i));
}

int esColumnInfo::GetWidthsAndOffsets(DWORD* widths, DWORD* gaps) const
{
    for (int i = 0; i < m_byCount; i++)
    {
        // Reads entry i even for shared settings, unlike GetColumnWidth. After Serialize the two
        // agree, because reading a shared record fills the whole array with the one value.
        if (widths) widths[i] = (DWORD)Scale(GetStoredWidth(i));
        if (gaps && i < m_byCount - 1) gaps[i] = (DWORD)Scale(GetStoredGap(i));
    }
    return m_byCount;
}

int esColumnInfo::IsEqualColumnWidth() const
{
    if (IsShared()) return 1;
    for (int i = 1; i < m_byCount; i++)
        if (GetStoredWidth(i) != GetStoredWidth(0)) return 0;
    return 1;
}

int esColumnInfo::IsEqual(const esColumnInfo* other) const
{
    if (!other) return 0;
    if (m_byCount != other->m_byCount || m_dwFillColor != other->m_dwFillColor ||
        m_byLineStyle != other->m_byLineStyle || m_dwLineColor != other->m_dwLineColor || m_byMode != other->m_byMode)
        return 0;
    // The mode flags were found equal above, so both records are shared or neither is. Shared
    // records compare only the entries they use, and differences in the unused ones do not count.
    const int widths = IsShared() ? (m_byCount ? 1 : 0) : m_byCount;
    const int gaps = IsShared() ? (m_byCount > 1 ? 1 : 0) : m_byCount - 1;
    for (int i = 0; i < widths; i++)
        if (GetStoredWidth(i) != other->GetStoredWidth(i)) return 0;
    for (int i = 0; i < gaps; i++)
        if (GetStoredGap(i) != other->GetStoredGap(i)) return 0;
    return 1;
}

int esColumnInfo::SetColumnInfo(const esColumnInfo* other, esObject* cell, int paragraphWidth)
{
    if (!other || m_byCount != other->m_byCount) return 0;
    // The geometry must match entry by entry before anything is recorded or changed, so a refusal
    // leaves neither a changed field nor an undo record behind.
    for (int i = 0; i < m_byCount; i++)
        if (GetStoredWidth(i) != other->GetStoredWidth(i) || GetStoredGap(i) != other->GetStoredGap(i)) return 0;
    esUndo* undo = esObject::GetUndo();
    if (undo && cell)
    {
        // The old values go into the history before they are overwritten below. Each field has its
        // own code, and the width it is recorded with must match the width Undo reads for that
        // code.
        undo->Rec_Int(cell, ES_UNDO_COLINFO_DESIGN, m_nDesignWidth);
        undo->Rec_Byte(cell, ES_UNDO_COLINFO_LINESTYLE, m_byLineStyle);
        undo->Rec_DWord(cell, ES_UNDO_COLINFO_FILL, m_dwFillColor);
        undo->Rec_DWord(cell, ES_UNDO_COLINFO_LINECOLOR, m_dwLineColor);
        undo->Rec_Byte(cell, ES_UNDO_COLINFO_MODE, m_byMode);
    }
    // Integer division: a paragraph width of 24000 gives 600. A width under 40 gives 0, which
    // Scale replaces by the applied width.
    m_nDesignWidth = paragraphWidth / 40;
    m_byLineStyle = other->m_byLineStyle;
    m_dwFillColor = other->m_dwFillColor;
    m_dwLineColor = other->m_dwLineColor;
    m_byMode = other->m_byMode;
    return 1;
}

// The swap writes the current value out before taking the old one in, so the same codes serve undo
// and redo alike. A new recorded field needs a case here with the matching type.
int esColumnInfo::Undo(WORD code, zArchive& out, zArchive& in)
{
    switch (code)
    {
    case ES_UNDO_COLINFO_LINESTYLE:
    case ES_UNDO_COLINFO_MODE:
    {
        BYTE& field = code == ES_UNDO_COLINFO_MODE ? m_byMode : m_byLineStyle;
        esSwapFieldValue(code, out, in, field);
        return 1;
    }
    case ES_UNDO_COLINFO_FILL:
    case ES_UNDO_COLINFO_LINECOLOR:
    {
        DWORD& field = code == ES_UNDO_COLINFO_FILL ? m_dwFillColor : m_dwLineColor;
        esSwapFieldValue(code, out, in, field);
        return 1;
    }
    case ES_UNDO_COLINFO_DESIGN:
        esSwapFieldValue(code, out, in, m_nDesignWidth);
        return 1;
    default: return 0;
    }
}

// The record, little-endian:
//   count       uint8   read only while the object's count is still 0 (a caller that read the
//                       byte to learn whether settings follow has stored it already)
//   design      int32   read only without a sheet or for versions above 0x0107020F
//   fill colour uint32
//   line style  uint8
//   line colour uint32
//   mode flags  uint8   not read below version 0x01060509 (then 0)
//   widths      shared: one uint32; else count × uint32
//   gaps        shared: one uint32 for count ≥ 2; else (count - 1) × uint32
// With a sheet, read colours pass through the colour conversion of older files.
void esColumnInfo::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    // Taken from the present flags and used only for storing; the reading half decides by the
    // flags found in the record.
    const int shared = IsShared();
    if (ar.IsStoring())
    {
        ar.WriteByte(m_byCount);
        ar.WriteInt32(m_nDesignWidth);
        ar.WriteDWord(m_dwFillColor);
        ar.WriteByte(m_byLineStyle);
        ar.WriteDWord(m_dwLineColor);
        ar.WriteByte(m_byMode);
        // A shared record holds one width even for a count of 0, and the reading half also reads
        // one in that case. The two halves have to stay in step field by field.
        const int widths = shared ? 1 : m_byCount;
        const int gaps = shared ? (m_byCount >= 2 ? 1 : 0) : m_byCount - 1;
        for (int i = 0; i < widths; i++) ar.WriteDWord(GetStoredWidth(i));
        for (int i = 0; i < gaps; i++) ar.WriteDWord(GetStoredGap(i));
        return;
    }

    const DWORD version = esStyleSheet::version(sheet);
    // Everything is read into locals first, so that a damaged record leaves the object whole.
    BYTE count = m_byCount;
    if (count == 0) count = ar.ReadByte();
    // For a version that stores no design width, the value the object already has is kept.
    int design = m_nDesignWidth;
    if (!sheet || version > VERSION_NO_DESIGN) design = ar.ReadInt32();
    DWORD fill = ar.ReadDWord();
    const BYTE lineStyle = ar.ReadByte();
    DWORD line = ar.ReadDWord();
    const BYTE mode = version < VERSION_MODE_FLAGS ? 0 : ar.ReadByte();
    if (sheet)
    {
        fill = sheet->ToEpColor(fill, 17);
        line = sheet->ToEpColor(line, 17);
    }
    // Sized by the count, so a count of 0 gives two empty vectors and, through ColumnInfoCopy, two
    // null arrays.
    std::vector<DWORD> widths((size_t)count), gaps(count > 1 ? (size_t)count - 1 : 0);
    if (mode & MODE_SHARED)
    {
        const DWORD width = ar.ReadDWord();
        // The single value is spread over every entry, so that the methods reading by index, such
        // as GetWidthsAndOffsets, need not know that the record was shared.
        for (DWORD& w : widths) w = width;
        if (count >= 2)
        {
            const DWORD gap = ar.ReadDWord();
            for (DWORD& g : gaps) g = gap;
        }
    }
    else
    {
        for (DWORD& w : widths) w = ar.ReadDWord();
        for (DWORD& g : gaps) g = ar.ReadDWord();
    }
    m_byCount = count;
    m_nDesignWidth = design;
    m_dwFillColor = fill;
    m_byLineStyle = lineStyle;
    m_dwLineColor = line;
    m_byMode = mode;
    TakeArrays(ColumnInfoCopy(widths.data(), (int)widths.size()), ColumnInfoCopy(gaps.data(), (int)gaps.size()));
}

BYTE* esColumnInfo::GetData(int& length)
{
    zMemory memory(4096);
    zArchive ar(&memory, 0);
    // No sheet, so the design width is always part of these bytes and the colours are not
    // converted. Create reads with the same null sheet, which keeps the two a matching pair.
    Serialize(ar, nullptr, 0);
    length = (int)memory.GetLength();
    return memory.Detach();
}

esColumnInfo* esColumnInfo::Create(const BYTE* data, int length)
{
    if (!data || length <= 0) zApiThrowMemoryException();
    zMemory memory(256);
    memory.CopyFrom(data, (unsigned)length);
    zArchive ar(&memory, 1);
    esColumnInfo* info = new esColumnInfo();
    try
    {
        // The new record has count 0, so Serialize reads the count byte from the data itself. A
        // short record throws from here, and the half-made object has to be deleted before the
        // exception goes on.
        info->Serialize(ar, nullptr, 0);
    }
    catch (...)
    {
        delete info;
        throw;
    }
    return info;
}

void esColumnInfo::Draw(esRender* render, esColumn* column, const RECT* area) const
{
    if (!render || !column || !area) return;
    // The column's left and right are relative to the area and are shifted by its left edge; top
    // and bottom come from the area, so the background fills the full height even when the
    // column's rows end earlier.
    RECT box = column->m_rcColumn;
    box.left += area->left;
    box.right += area->left;
    box.top = area->top;
    box.bottom = area->bottom;
    if (m_dwFillColor && render->IsVisible(&box))
    {
        eg_graphics::egGraphics* g = render->GetGraphics(1);
        if (g)
        {
            eg_graphics::egSolidBrush brush{Gdiplus::Color(render->MakeBrushColor(m_dwFillColor, 255))};
            g->FillRectangle(&brush, zRect(box.left, box.top, box.right, box.bottom));
        }
    }
    const int id = column->GetColID();
    // A separator belongs to the gap after a column, so the last column has none. With three
    // columns, ids 0 and 1 draw a line and id 2 returns here.
    if (!m_dwLineColor || id + 1 >= m_byCount) return;
    // The separator stands in the middle of the gap as the columns are laid out.
    const int x = box.right + GetColumnOffset(id) / 2;
    // Only the low four bits choose the pen width; the high four go into the dash argument plus
    // one. Style 0x23 uses pen index 3 and passes dash 3.
    const float width = (float)(4 * esDrawFuctions::GetPenWidth(m_byLineStyle & 0xF));
    render->DrawLine((BYTE)((m_byLineStyle >> 4) + 1), render->MakeSolidColor(m_dwLineColor, 255), width, x, box.top,
                     x, box.bottom);
}

// Uses the same box and separator position as Draw, so a change to the geometry there has to be
// made here too, or the played page will differ from the edited one.
void esColumnInfo::Load(esColumn* column, elfPage* page, elfSubject* subject, const RECT* area) const
{
    if (!column || !page || !subject || !area) return;
    RECT box = column->m_rcColumn;
    box.left += area->left;
    box.right += area->left;
    box.top = area->top;
    box.bottom = area->bottom;
    if (m_dwFillColor) subject->AddRectangle(page, m_dwFillColor, &box, 2);
    const int id = column->GetColID();
    if (!m_dwLineColor || id + 1 >= m_byCount) return;
    // With the column's right edge at 500 and a scaled gap of 60, the line stands at x = 530. The
    // dash bits below go in without the plus one that Draw adds.
    const int x = box.right + GetColumnOffset(id) / 2;
    subject->Add(page,
                 new elfPen(m_dwLineColor, (float)(4 * esDrawFuctions::GetPenWidth(m_byLineStyle & 0xF)),
                            ((m_byLineStyle >> 4) & 0xF) | 0x80),
                 1);
    auto* line = new elfPathGeometry(1);
    line->AddExLine(x, box.top, x, box.bottom);
    subject->Add(page, line, 1);
}
