// The matrix template: its grid of cells, its separator lines, its stored form and the matrix
// records of MathType equations.
#include "base/zarchive.h"
#include "document/formula/estemplates.h"
#include "document/import/mtarchive.h"
#include "document/style/esfontsheet.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"

namespace
{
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
    rows = (m_wStyle >> 4) & 0x0F;
    cols = m_wStyle & 0x0F;
    return (int)(rows * cols);
}

esEquBox* esTmplMatrix::GetCell(int row, int col) const
{
    UINT rows = 0, cols = 0;
    GetRowsCols(rows, cols);
    if (row < 0 || col < 0 || (UINT)row >= rows || (UINT)col >= cols) return nullptr;
    return box(row * (int)cols + col);
}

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
            m_seps.push_back((BYTE)(c | (colParts[c] & 3) << 4));
            any = true;
        }
    for (UINT r = 0; rowParts && r + 1 < rows; r++)
        if (rowParts[r])
        {
            m_seps.push_back((BYTE)(r | (rowParts[r] & 3) << 4 | kMatrixRowLine));
            any = true;
        }
    if (any) m_wStyle |= kMatrixSeparators;
    return 1;
}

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
    for (int i = 1; i < rows; i++) inner |= (rowParts[i - 1] = MatrixPartition(rowPacked, i)) != 0;
    for (int i = 1; i < cols; i++) inner |= (colParts[i - 1] = MatrixPartition(colPacked, i)) != 0;
    const DWORD kind = (DWORD)hjust << 12 | (DWORD)vjust << 8 | (DWORD)rows << 4 | cols;
    if (inner)
    {
        if (!CreateMatrix(kind, sheet, nullptr, colParts, rowParts)) return 0;
    }
    else
        CreateItem(kind, sheet);
    return mtReadMTEF(ar, sheet, reader);
}

void esTmplMatrix::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTextItem::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        if (!(m_wStyle & kMatrixSeparators)) return;
        ar.WriteByte((BYTE)m_seps.size());
        for (BYTE b : m_seps) ar.WriteByte(b);
        return;
    }
    m_seps.clear();
    if (!(m_wStyle & kMatrixSeparators)) return;
    const BYTE count = ar.ReadByte();
    for (int i = 0; i < count; i++) m_seps.push_back(ar.ReadByte());
}

void esTmplMatrix::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esTextItem::CopyFrom(other, exchanger);
    if (other && other != this && other->isKindOf(esTmplMatrix::ID()))
        m_seps = static_cast<const esTmplMatrix*>(other)->m_seps;
}

void esTmplMatrix::OnClone(esCharEx* copy, esFontExchanger* exchanger)
{
    esTextItem::OnClone(copy, exchanger);
    if (copy && copy->isKindOf(esTmplMatrix::ID())) static_cast<esTmplMatrix*>(copy)->m_seps = m_seps;
}

int esTmplMatrix::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esTextItem::IsEqual(other, sheet) || !other->isKindOf(esTmplMatrix::ID())) return 0;
    if (!(m_wStyle & kMatrixSeparators)) return 1;
    return static_cast<esTmplMatrix*>(other)->m_seps == m_seps ? 1 : 0;
}
