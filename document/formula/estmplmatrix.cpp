// The matrix template: its grid of cells, its separator lines, its stored form and the matrix
// records of MathType equations.
#include <algorithm>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esobject.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/import/ndnode.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esstylesheet.h"
#include "document/formula/estmpl_common.h"
#include "document/formula/estemplates.h"
#include "document/import/mtarchive.h"
#include "document/style/esfontsheet.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/esitemownfield.h"

namespace
{
// Set in m_wStyle when m_seps has entries. Serialize, IsEqual and IsPlainGrid rely on this bit, so
// it must change together with the list.
const WORD kMatrixSeparators = 0x8000;
const WORD kMatrixPlainBox = 16;
const BYTE kMatrixRowLine = 0x80;
// The ellipses a cell mark puts in: 1 midline, 2 vertical, 3 down-right, others up-right.
WCHAR MatrixMarkChar(BYTE mark)
{
    switch (mark)
    {
    case 1: return 8943;
    case 2: return 8942;
    case 3: return 8945;
    default: return 8944;
    }
}

// Partition line i of a MathType list: two bits each, four to a byte, lowest bits first.
BYTE MatrixPartition(const BYTE* packed, int i)
{
    return (BYTE)((packed[i / 4] >> ((i % 4) * 2)) & 3);
}
} // namespace

int esTmplMatrix::GetRowsCols(UINT& rows, UINT& cols) const
{
    // The low byte of the style holds the grid, one nibble per side, so neither side can exceed
    // 15. Style 0x32 means 3 rows and 2 columns and returns 6.
    rows = (m_wStyle >> 4) & 0x0F;
    cols = m_wStyle & 0x0F;
    return (int)(rows * cols);
}

esEquBox* esTmplMatrix::GetCell(int row, int col) const
{
    UINT rows = 0, cols = 0;
    GetRowsCols(rows, cols);
    // Both indexes are checked before the row-by-row index is formed; otherwise a column past the
    // end would land in the next row. In a grid of 3 by 2, cell (2, 1) is box 5.
    if (row < 0 || col < 0 || (UINT)row >= rows || (UINT)col >= cols) return nullptr;
    return box(row * (int)cols + col);
}

// Splits kind in two: the low 12 bits become the style, and bits 12 to 14 become the cell
// alignment in bits 4 to 6 of the box flags. Kind 0x2322 gives style 0x0322 and flags 0x20. The
// separator bit can't come in through kind, which fits the cleared list.
void esTmplMatrix::CreateItem(DWORD kind, esFontSheet* sheet)
{
    m_wStyle = (WORD)(kind & 0x0FFF);
    m_seps.clear();
    UINT rows = 0, cols = 0;
    AddChild(GetRowsCols(rows, cols), kMatrixPlainBox);
    const WORD align = (WORD)(((kind >> 12) & 7) * 16);
    for (int i = 0; i < GetBoxCount(); i++) box(i)->SetFlags(align);
    SetFontIndexs(sheet);
}

// Builds the grid and then its separators. The three arrays may be null: without marks the cells
// come from CreateItem, and without parts no lines are added. A grid with no cells is emptied and
// returns 0.
int esTmplMatrix::CreateMatrix(DWORD kind, esFontSheet* sheet, const BYTE* marks, const BYTE* colParts,
                               const BYTE* rowParts)
{
    m_wStyle = (WORD)(kind & 0x0FFF);
    m_seps.clear();
    UINT rows = 0, cols = 0;
    if (!GetRowsCols(rows, cols))
    {
        RemoveAllItems();
        return 0;
    }
    if (marks)
    {
        const WORD align = (WORD)(((kind >> 12) & 7) * 16);
        AddChild((int)(rows * cols), align);
        WORD built = 0, sub = 0, markFont = 0;
        if (sheet)
        {
            built = sheet->GetBuiltFont(this, 1, 0xFFFF);
            sub = sheet->GetSubFont(built);
            markFont = sheet->GetBuiltFont(this, 0, 0xFFFF);
            m_wFont = built;
        }
        for (UINT r = 0; r < rows; r++)
            for (UINT c = 0; c < cols; c++)
            {
                esTextLine* line = box((int)(r * cols + c))->GetFirst();
                if (!line) continue;
                line->m_wFont = sub;
                // The marks have a fixed stride of kMaxSide whatever the number of columns, unlike
                // the boxes, which are packed by cols.
                const BYTE mark = marks[r * kMaxSide + c];
                if (mark) line->AppendChar(MatrixMarkChar(mark), markFont);
            }
    }
    else
        CreateItem(kind, sheet);
    bool any = false;
    for (UINT c = 0; colParts && c + 1 < cols; c++)
        if (colParts[c])
        {
            // A separator byte keeps the index of the row or column it follows in bits 0 to 3, its
            // kind in bits 4 and 5, and the row marker in bit 7. A kind 2 line after row 1 is
            // 0xA1. The loops stop one short, so no line follows the last row or column.
            m_seps.push_back((BYTE)(c | (colParts[c] & 3) << 4));
            any = true;
        }
    for (UINT r = 0; rowParts && r + 1 < rows; r++)
        if (rowParts[r])
        {
            m_seps.push_back((BYTE)(r | (rowParts[r] & 3) << 4 | kMatrixRowLine));
            any = true;
        }
    // Set last, because CreateItem assigns m_wStyle anew and would wipe the bit.
    if (any) m_wStyle |= kMatrixSeparators;
    return 1;
}

// Reads the header in stream order: options, an optional nudge, five bytes, then row and column
// partitions. The grid is built only once these have passed their checks, so a bad header returns
// 0 with the matrix as it was.
int esTmplMatrix::ReadMtefMatrix(mtArchive& ar, esFontSheet* sheet, mtMtefReader* reader, BYTE options)
{
    mtNesting nest(ar);
    if (!nest.ok()) return 0;
    if (!ar.ReadOptions(options)) return 0;
    if ((options & MT_OPT_NUDGE) && !ar.ReadNudge()) return 0;
    BYTE valign = 0, hjust = 0, vjust = 0, rows = 0, cols = 0;
    if (!ar.ReadByte(valign) || !ar.ReadByte(hjust) || !ar.ReadByte(vjust) || !ar.ReadByte(rows) ||
        !ar.ReadByte(cols))
        return 0;
    // An empty grid has no cell to read into.
    if (!rows || !cols || rows > kMaxSide || cols > kMaxSide) return 0;
    BYTE rowPacked[4] = {0, 0, 0, 0}, colPacked[4] = {0, 0, 0, 0};
    // A side of n cells has n + 1 partition lines of two bits, rounded up to whole bytes: 3 rows
    // need 8 bits and one byte, 4 rows need 10 bits and two. The four-byte buffers hold 16 lines,
    // enough for a side of 15.
    const int rowBytes = ((rows + 1) * 2 + 7) / 8, colBytes = ((cols + 1) * 2 + 7) / 8;
    for (int i = 0; i < rowBytes; i++)
        if (!ar.ReadByte(rowPacked[i])) return 0;
    for (int i = 0; i < colBytes; i++)
        if (!ar.ReadByte(colPacked[i])) return 0;
    // The outer border is not a separator this grid can draw.
    if (MatrixPartition(rowPacked, 0) || MatrixPartition(rowPacked, rows) || MatrixPartition(colPacked, 0) ||
        MatrixPartition(colPacked, cols))
        return 0;
    BYTE rowParts[kMaxSide] = {}, colParts[kMaxSide] = {};
    bool inner = false;
    // Partition line i runs after row i - 1, and CreateMatrix counts from the row before the line,
    // hence the shift by one.
    for (int i = 1; i < rows; i++) inner |= (rowParts[i - 1] = MatrixPartition(rowPacked, i)) != 0;
    for (int i = 1; i < cols; i++) inner |= (colParts[i - 1] = MatrixPartition(colPacked, i)) != 0;
    // Packs the header the way CreateItem unpacks it: hjust 2 and vjust 1 with 2 rows and 3
    // columns make 0x2123.
    const DWORD kind = (DWORD)hjust << 12 | (DWORD)vjust << 8 | (DWORD)rows << 4 | cols;
    if (inner)
    {
        if (!CreateMatrix(kind, sheet, nullptr, colParts, rowParts)) return 0;
    }
    else
        CreateItem(kind, sheet);
    // The cells must exist by now, as the records that follow are their content.
    return mtReadMTEF(ar, sheet, reader);
}

void esTmplMatrix::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTextItem::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        // The list is written only under the style bit, and reading tests the same bit, so a grid
        // without lines takes no extra bytes. Positions aren't stored, since the layout works them
        // out.
        if (!(m_wStyle & kMatrixSeparators)) return;
        ar.WriteByte((BYTE)m_seps.size());
        for (BYTE b : m_seps) ar.WriteByte(b);
        return;
    }
    m_seps.clear();
    m_sepPos.clear();
    UINT rows = 0, cols = 0;
    // The box count is checked against the style before any separator is read, because the later
    // code indexes boxes by rows and cols.
    bool damaged = !GetRowsCols(rows, cols) || m_nBoxCount != (int)(rows * cols);
    if (!damaged && (m_wStyle & kMatrixSeparators))
    {
        // A failed read is caught here so that the clean-up below still runs before an exception
        // leaves.
        try
        {
            const BYTE count = ar.ReadByte();
            for (int i = 0; i < count; i++) m_seps.push_back(ar.ReadByte());
        }
        catch (...)
        {
            damaged = true;
        }
        // A line after the last row or column, or beyond the grid, has nowhere to run.
        for (BYTE b : m_seps)
            if ((UINT)(b & 0x0F) + 1 >= ((b & kMatrixRowLine) ? rows : cols)) damaged = true;
    }
    // The cells and lines are dropped before throwing, so a caller that keeps the object doesn't
    // hold a grid whose style and boxes disagree.
    if (damaged)
    {
        m_seps.clear();
        RemoveAllItems();
        zApiThrowMemoryException();
    }
}

void esTmplMatrix::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esTextItem::CopyFrom(other, exchanger);
    if (other && other != this && other->isKindOf(esTmplMatrix::ID()))
    {
        m_seps = static_cast<const esTmplMatrix*>(other)->m_seps;
        // Positions belong to a layout, so they aren't copied. Until ResetObjSize fills them again
        // the sizes differ, and DrawFront and LoadFront draw no lines.
        m_sepPos.clear();
    }
}

ES_ITEM_OWN_FIELD_CLONE(esTmplMatrix, esTextItem, m_seps)

int esTmplMatrix::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esTextItem::IsEqual(other, sheet) || !other->isKindOf(esTmplMatrix::ID())) return 0;
    // Without the bit the list has no say, and the comparison of the base class has already
    // settled the result.
    if (!(m_wStyle & kMatrixSeparators)) return 1;
    return static_cast<esTmplMatrix*>(other)->m_seps == m_seps ? 1 : 0;
}

// ---------------------------------------------------------------- layout

namespace
{
const int kMatrixRatioColumnGap = 8;
const int kMatrixRatioRowGap = 9;
const UINT_PTR kMatrixStyleBit = 0x800000;
// Covers the bits of the box flags in which CreateItem puts the alignment.
const WORD kMatrixAlignMask = 0x70;
const WORD kMatrixEqualColumns = 0x0400;
const WORD kMatrixEqualRows = 0x0800;
// Vertical placement of a cell in its row: 0 aligns tops, 0x0100 aligns baselines, and the other
// two values align bottoms.
const WORD kMatrixPlacement = 0x0300;

// The line style of the renderer for a separator kind: 1 solid, 3 dashed, 2 dotted.
BYTE MatrixDrawStyle(int kind)
{
    return kind == 2 ? 3 : kind == 3 ? 2 : 1;
}

// The scene's dash style for a separator kind: 0 solid, 3 dashed, 1 dotted.
int MatrixLoadDash(int kind)
{
    return kind == 2 ? 3 : kind == 3 ? 1 : 0;
}
} // namespace

// Resizes the cells first, then measures columns and rows, evens them out if the style asks,
// places the separators and last the cells. The separators need the final sizes, so they come
// after the evening out.
void esTmplMatrix::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    if (!IsModified()) return;
    UINT rows = 0, cols = 0;
    GetRowsCols(rows, cols);
    m_nExtraMetric = 0;
    // Sized before the early exit below, so that the position list matches m_seps on that path
    // too.
    m_sepPos.assign(m_seps.size(), 0);
    if (!rows || !cols || m_nBoxCount != (int)(rows * cols))
    {
        m_nAscent = m_nDescent = 0;
        m_abc = ABC{};
        EraseModifyFlags(0);
        return;
    }
    int asc = kTmplMissingAscent, desc = kTmplMissingHeight - kTmplMissingAscent;
    if (esFont* font = esTmplFont(sheet, m_wFont, zoom)) sheet->GetMetrics()->GetAscDesc(font, asc, desc);
    const int h = asc + desc;
    // The gaps are shares of the font's line height taken from the sheet's ratios; without a
    // sheet, cells touch.
    const int hg = sheet ? esTmplPart(h, sheet->m_fRatiosA[kMatrixRatioColumnGap]) : 0;
    const int vg = sheet ? esTmplPart(h, sheet->m_fRatiosA[kMatrixRatioRowGap]) : 0;
    const int x0 = esTmplPart(h, 0.05f);
    for (int i = 0; i < m_nBoxCount; i++) m_ppBoxes[i]->Resize(gdc, sheet, level, zoom, 0);
    // A column is measured as the parts left and right of the align position, so that its cells
    // line up there. Cells 30 wide aligned at 10 and 40 wide aligned at 4 need 10 + 36 = 46, more
    // than either width. Rows start from the font's ascent and descent, so an empty row keeps a
    // line's height.
    std::vector<int> lpart(cols, 0), rpart(cols, 0), a(rows, asc), d(rows, desc);
    for (UINT r = 0; r < rows; r++)
        for (UINT c = 0; c < cols; c++)
        {
            const esEquBox* cell = box((int)(r * cols + c));
            lpart[c] = std::max(lpart[c], cell->m_nAlignPos);
            rpart[c] = std::max(rpart[c], cell->m_nWidth - cell->m_nAlignPos);
            a[r] = std::max(a[r], cell->m_nAscent);
            d[r] = std::max(d[r], cell->m_nDescent);
        }
    if (m_wStyle & kMatrixEqualColumns)
    {
        int widest = 0;
        for (UINT c = 0; c < cols; c++) widest = std::max(widest, lpart[c] + rpart[c]);
        for (UINT c = 0; c < cols; c++)
        {
            // The missing width is shared between both sides of the align position. Parts 10 and
            // 20 beside a widest column of 50 grow by 10 each, to 20 and 30.
            const int grow = (widest - lpart[c] - rpart[c]) / 2;
            lpart[c] += grow;
            rpart[c] += grow;
        }
    }
    if (m_wStyle & kMatrixEqualRows)
    {
        // Ascent and descent are evened out separately, so the baselines sit at the same depth in
        // each row.
        const int ma = *std::max_element(a.begin(), a.end()), md = *std::max_element(d.begin(), d.end());
        std::fill(a.begin(), a.end(), ma);
        std::fill(d.begin(), d.end(), md);
    }
    if (m_wStyle & kMatrixSeparators)
        for (size_t i = 0; i < m_seps.size(); i++)
        {
            const BYTE sep = m_seps[i];
            const UINT k = sep & 0x0F;
            int pos;
            if (sep & kMatrixRowLine)
            {
                // The sum includes the gap after row k, and the start of minus half a gap pulls
                // the line back to the middle of that gap. With rows 20 high and a gap of 6, the
                // line after row 0 is at -3 + 26 = 23, between 20 and 26.
                pos = -vg / 2;
                for (UINT r = 0; r <= k && r < rows; r++) pos += a[r] + d[r] + vg;
            }
            else
            {
                // Same reckoning as for rows, but starting from the left margin x0.
                pos = x0 - hg / 2;
                for (UINT c = 0; c <= k && c < cols; c++) pos += lpart[c] + rpart[c] + hg;
            }
            m_sepPos[i] = pos;
        }
    const WORD placement = m_wStyle & kMatrixPlacement;
    int y = 0, runX = x0;
    for (UINT r = 0; r < rows; r++)
    {
        runX = x0;
        for (UINT c = 0; c < cols; c++)
        {
            esEquBox* cell = box((int)(r * cols + c));
            // Puts the cell's align position at runX + lpart[c], the same x for the whole column.
            cell->m_nX = runX + lpart[c] - cell->m_nAlignPos;
            if (placement == 0)
                cell->m_nY = y;
            else if (placement == 0x0100)
                cell->m_nY = y + a[r] - cell->m_nAscent;
            else
                cell->m_nY = y + a[r] + d[r] - cell->Height();
            runX += lpart[c] + rpart[c] + hg;
        }
        y += a[r] + d[r] + vg;
    }
    m_abc.abcA = m_abc.abcC = 0;
    // runX ends with one gap too many, which is swapped for the right margin. Two columns of 30
    // with margin 2 and gap 8 end at 78, and the width is 78 + 2 - 8 = 72.
    m_abc.abcB = (UINT)std::max(runX + x0 - hg, 0);
    // A single row keeps its own baseline, so it lines up with the text around it.
    if (rows == 1)
    {
        m_nAscent = a[0];
        m_nDescent = d[0];
    }
    else
    {
        const int k = esTmplPart(h, 0.3f), half = (y - vg) / 2;
        m_nAscent = k + half;
        m_nDescent = half - k;
    }
    EraseModifyFlags(0);
}

// The ends are relative to the matrix's top left corner, and the callers add their own x and y.
// Lines span the full width or height, margins included, and need the results of ResetObjSize.
void esTmplMatrix::SepLine(int i, POINT& from, POINT& to) const
{
    const BYTE sep = GetSep(i);
    const int pos = GetSepPos(i);
    if (sep & kMatrixRowLine)
    {
        from = POINT{0, pos};
        to = POINT{(LONG)m_abc.abcB, pos};
    }
    else
    {
        from = POINT{pos, 0};
        to = POINT{pos, m_nAscent + m_nDescent};
    }
}

int esTmplMatrix::SepPenWidth(esFont* font) const
{
    // The stroke of the font's rules: a twentieth of its height, at least one unit.
    return font ? std::max(1, font->GetFontHeight() / 20) : 1;
}

void esTmplMatrix::DrawFront(esRender* render, int x, int y, int, float)
{
    // The size test skips lines that have no position yet, as after CopyFrom.
    if (m_seps.empty() || !render || m_sepPos.size() != m_seps.size()) return;
    esStyleSheet* sheet = render->GetStyleSheet();
    esFont* font = esTmplFont(sheet, m_wFont, 1.0f);
    const DWORD colour = render->GetFontColor(font);
    const float width = (float)SepPenWidth(font);
    for (int i = 0; i < (int)m_seps.size(); i++)
    {
        POINT from, to;
        SepLine(i, from, to);
        render->DrawLine(MatrixDrawStyle((m_seps[(size_t)i] >> 4) & 3), colour, width, x + from.x, y + from.y,
                         x + to.x, y + to.y);
    }
}

void esTmplMatrix::LoadFront(elfPage* page, elfSubject* subject, int x, int y, int, float)
{
    if (m_seps.empty() || !page || !subject || m_sepPos.size() != m_seps.size()) return;
    esStyleSheet* sheet = page->GetStyleSheet();
    esFont* font = esTmplFont(sheet, m_wFont, 1.0f);
    const DWORD colour = font ? font->m_crColor : 0;
    const float width = (float)SepPenWidth(font);
    // No kind equals -1, so the first line brings its pen. Later a pen is added only when the kind
    // changes: kinds 1, 1, 2 give two pens for three paths.
    int last = -1;
    for (int i = 0; i < (int)m_seps.size(); i++)
    {
        const int kind = (m_seps[(size_t)i] >> 4) & 3;
        if (kind != last) subject->Add(page, new elfPen(colour, width, MatrixLoadDash(kind)), 1);
        last = kind;
        POINT from, to;
        SepLine(i, from, to);
        auto* path = new elfPathGeometry(1);
        path->AddExLine(x + from.x, y + from.y, x + to.x, y + to.y);
        subject->Add(page, path, 1);
    }
}

// ---------------------------------------------------------------- texts, messages, alignment

ndNode* esTmplMatrix::MakeEml(ndBuff* buff, DWORD flags)
{
    ndNode* node = MakeEmlNode(buff, u"\\mat", flags, 0);
    if (!node) return nullptr;
    UINT rows = 0, cols = 0;
    GetRowsCols(rows, cols);
    std::u16string rc;
    // The text holds just digits and an x, so widening it char by char gives valid UTF-16. Style
    // 0x23 yields 2x3.
    for (char ch : std::to_string(rows) + "x" + std::to_string(cols)) rc += (char16_t)ch;
    node->AddPrm(buff->GetSheet(), u"*rc", rc.c_str(), 0);
    return node;
}

// Each row goes in brackets with commas between its cells, so a grid of 2 by 2 reads (a,b)(c,d).
void esTmplMatrix::GetText(zArchive& ar)
{
    UINT rows = 0, cols = 0;
    GetRowsCols(rows, cols);
    for (UINT r = 0; r < rows; r++)
    {
        ar.WriteChar((WCHAR)'(');
        for (UINT c = 0; c < cols; c++)
        {
            if (c) ar.WriteChar((WCHAR)',');
            if (esEquBox* cell = GetCell((int)r, (int)c)) cell->GetText(ar);
        }
        ar.WriteChar((WCHAR)')');
    }
}

int esTmplMatrix::OnMessage(esMessage* msg, DWORD pass)
{
    // Only marks the matrix for a new layout, since the gaps depend on the sheet's ratios; the
    // base class gets the message either way.
    if (msg && msg->GetCode() == kTmplMsgFormulaStyle && (msg->GetFirst() & kMatrixStyleBit)) SetModifiedFlags(0);
    return esTextItem::OnMessage(msg, pass);
}

void esTmplMatrix::SetCellAlign(WORD align)
{
    align &= kMatrixAlignMask;
    esEquBox* first = box(0);
    // The first cell stands for the whole grid, as the setters here give all cells one alignment.
    // An unchanged value leaves no undo record and no new layout.
    if (!first || (first->GetFlags() & kMatrixAlignMask) == align) return;
    if (esUndo* undo = esObject::GetUndo())
    {
        const WORD old = first->GetFlags() & kMatrixAlignMask;
        // Recorded before the loop below overwrites the flags; one value is enough to restore all
        // cells.
        undo->Rec_UShort(this, kUndoCellAlign, old);
    }
    for (int i = 0; i < m_nBoxCount; i++)
    {
        m_ppBoxes[i]->SetFlags((WORD)((m_ppBoxes[i]->GetFlags() & ~kMatrixAlignMask) | align));
        m_ppBoxes[i]->SetModifiedFlags(0);
    }
    SetModifiedFlags(0);
}

void esTmplMatrix::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code != kUndoCellAlign) return esTextItem::Undo(code, out, in);
    esEquBox* first = box(0);
    out.WriteWord(code);
    // The current alignment goes to out before the flags change, so the step can be reversed in
    // turn. From in only the value is read, as the code has already arrived as a parameter.
    out.WriteWord(first ? (WORD)(first->GetFlags() & kMatrixAlignMask) : 0);
    const WORD align = (WORD)(in.ReadWord() & kMatrixAlignMask);
    for (int i = 0; i < m_nBoxCount; i++)
    {
        m_ppBoxes[i]->SetFlags((WORD)((m_ppBoxes[i]->GetFlags() & ~kMatrixAlignMask) | align));
        m_ppBoxes[i]->SetModifiedFlags(0);
    }
    SetModifiedFlags(0);
}

// True for a grid without separators whose cells hold at most one line each.
int esTmplMatrix::IsPlainGrid() const
{
    if (m_wStyle & kMatrixSeparators) return 0;
    for (int i = 0; i < m_nBoxCount; i++)
        if (const esTextLine* l = m_ppBoxes[i]->GetFirst())
            if (l->m_pNext) return 0;
    return 1;
}

// Calls fn row by row with the cell's first line only. GetFirst can give null, so fn has to allow
// for it.
void esTmplMatrix::EnumCells(const std::function<void(int, int, esTextLine*)>& fn) const
{
    UINT rows = 0, cols = 0;
    GetRowsCols(rows, cols);
    for (UINT r = 0; r < rows; r++)
        for (UINT c = 0; c < cols; c++)
            if (esEquBox* cell = GetCell((int)r, (int)c)) fn((int)r, (int)c, cell->GetFirst());
}

// ---------------------------------------------------------------- imports and correction

int esTmplMatrix::CreateForMSEQ(esEquBox* source, esFontSheet* sheet, DWORD options)
{
    const UINT lines = source ? source->GetLineCount() : 0;
    const UINT wanted = options & 0x0F;
    if (lines < 2 || wanted < 2) return 0;
    // There are no more columns than lines: 5 lines with 8 columns wanted give one row of 5, while
    // 7 lines with 3 wanted round up to 3 rows.
    const UINT cols = std::min(wanted, lines);
    const UINT rows = lines / cols + (lines % cols ? 1 : 0);
    if (rows > (UINT)kMaxSide) return 0;
    m_wStyle = (WORD)(cols | rows << 4);
    m_seps.clear();
    m_sepPos.clear();
    const DWORD placement = options & 0x30000;
    const WORD flags = placement == 0x20000 ? 0x20 : placement == 0x30000 ? 0x10 : 0;
    AddChild((int)(rows * cols), flags);
    for (int i = 0; i < m_nBoxCount; i++)
    {
        // Detaching makes the next line the first, so the loop takes the first each time and
        // leaves source without lines. Cells beyond the last line keep what AddChild gave them.
        esTextLine* line = source->GetFirst();
        if (!line) break;
        source->DetachLines(line, line);
        esEquBox* cell = box(i);
        // Clears the cell's initial content, so that the moved line becomes its only one.
        cell->RemoveAllItems();
        cell->Append(line);
    }
    SetFontIndexs(sheet);
    return 1;
}

// Turns a column of three cells with a large operator in the middle into a giant operator with
// limits. It returns the line that now holds it, or null when the matrix stays. The base class
// gets the first try.
esTextLine* esTmplMatrix::Correction(esStyleSheet* sheet, DWORD flags)
{
    if (esTextLine* replaced = esTextItem::Correction(sheet, flags)) return replaced;
    // 0x31 is three rows by one column; the mask leaves alignment and separator bits out of the
    // test.
    if ((m_wStyle & 0xFF) != 0x31 || m_nBoxCount != 3) return nullptr;
    esEquBox* middle = box(1);
    esTextLine* line = middle->GetFirst();
    // A middle cell with several lines is left alone, since the first line alone would decide and
    // the rest would be lost.
    if (!line || line->m_pNext) return nullptr;
    DWORD kind = 0;
    switch (line->IsChar())
    {
    case 0x220F: kind = 0x9302; break;
    case 0x2210: kind = 0xA302; break;
    case 0x2211: kind = 0x0302; break;
    // The operator table's characters: 0xB is the union, 0xC the intersection.
    case 0x222A:
    case 0x22C3: kind = 0xB302; break;
    case 0x2229:
    case 0x22C2: kind = 0xC302; break;
    default: return nullptr;
    }
    auto* giant = new esTmplGiant;
    giant->CreateItem(kind, sheet);
    // The order is crossed: the top cell goes to box 1 of the giant and the bottom cell to box 0.
    giant->GetBox(1)->TransferFrom(box(0));
    giant->GetBox(1)->ReleaseSupAndSubs();
    giant->GetBox(0)->TransferFrom(box(2));
    giant->GetBox(0)->ReleaseSupAndSubs();
    // The line leaves the middle box first, so it no longer belongs to the matrix when the caller
    // receives it. It is then emptied, which removes the plain operator character before the giant
    // takes its place.
    middle->DetachLines(line, line);
    line->ClearAllContent(1);
    line->AddChrObj(giant, 0, nullptr);
    return line;
}
