// The chemistry template: building a diagram from the editor's request and data words, its
// stored form and copies, and the layout and drawing of a structural formula's atoms and
// straight bonds.
#include <algorithm>
#include <climits>

#include "base/zarchive.h"
#include "document/core/esrender.h"
#include "document/formula/estemplates.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"

namespace estmplchem
{
const WORD kChemBoxMade = 16;
const WORD kChemAtomStyle = 0x70;
const WORD kChemMapStyle = 16;
const short kChemLineGap = 50;
// Files older than this stored straight bonds with diagonal codes.
const DWORD kChemOldBondsVersion = 0x02000938;
const int kChemMissingHeight = 100;
const int kChemGrid = 15;

bool IsAtomCell(WORD cell)
{
    return ((cell >> 12) & 1) == 0 && ((cell >> 8) & 1) == 0;
}

bool IsStraightBond(WORD cell)
{
    return (((cell >> 12) ^ (cell >> 8)) & 1) != 0;
}

int ChemPart(int h, float factor)
{
    return (int)((float)h * factor);
}

esFont* ChemFont(esFontSheet* sheet, WORD index, float scale)
{
    return sheet && index < sheet->GetCount() ? sheet->GetFont(index, scale) : nullptr;
}

// One atom of a structural formula during its layout.
struct ChemAtom
{
    esEquBox* box = nullptr;
    int row = 0, col = 0;
    int link = 0;          // link x within the box
    int top = 0, bottom = 0; // attachment heights above and below the baseline
    bool leftBond = false, rightBond = false;
    int up = -1;   // the atom bonded straight above
    int next = -1; // the following atom of its row
    int X() const { return box->m_nX; }
};

// Moves the atom, the following atoms of its row and, recursively, the atoms above them.
void ShiftTree(std::vector<ChemAtom>& atoms, int i, int by, std::vector<char>& moved)
{
    for (int a = i; a >= 0; a = atoms[(size_t)a].next)
    {
        if (moved[(size_t)a]) continue;
        moved[(size_t)a] = 1;
        atoms[(size_t)a].box->m_nX += by;
        if (atoms[(size_t)a].up >= 0) ShiftTree(atoms, atoms[(size_t)a].up, by, moved);
    }
}
} // namespace estmplchem

using namespace estmplchem;

// ---------------------------------------------------------------- creation

int esTmplChem::BuildStructure(DWORD request, const WORD* data)
{
    const WORD head = data[0];
    const int count = head & 0xFF;
    if (count == 0) return 0;
    const int rows = head >> 12, cols = (head >> 8) & 0x0F;
    int atoms = 0;
    for (int i = 0; i < count; i++)
    {
        const WORD cell = data[1 + i];
        if ((cell >> 12) > rows || ((cell >> 8) & 0x0F) > cols) return 0;
        atoms += IsAtomCell(cell);
    }
    if (atoms == 0) return 0;
    m_wStyle = (WORD)((request & 0x0F) + (head >> 8) * 16);
    m_cells.assign(data + 1, data + 1 + count);
    return atoms;
}

int esTmplChem::CreateFromData(DWORD request, const WORD* data, esFontSheet* sheet)
{
    m_cells.clear();
    m_records.clear();
    if (!data) return 0;
    const DWORD kind = request & 0xF000;
    const int n = (int)(request & 0x0F);
    int boxes = 0;
    WORD style = kChemAtomStyle;
    if (kind == 0x1000)
        boxes = BuildStructure(request, data);
    else if (kind == 0x2000)
    {
        m_wStyle = (WORD)request;
        m_cells.assign(data, data + 1);
        for (int bit = 6; bit < 12; bit++) boxes += (request >> bit) & 1;
    }
    else if (kind == 0x5000)
    {
        const int count = data[0] & 0xFF;
        m_wStyle = (WORD)(0x5000 + (data[0] >> 8) + n * 256);
        m_cells.assign(data + 1, data + 1 + count);
        for (WORD cell : m_cells) boxes += (cell >> 15) & 1;
    }
    else if (kind == 0x6000)
    {
        m_wStyle = (WORD)(request & 0xFFF0);
        m_cells.assign(data, data + n);
        boxes = 1;
        for (WORD cell : m_cells) boxes += 1 + (cell & 1);
        style = kChemMapStyle;
    }
    if (boxes == 0)
    {
        m_cells.clear();
        return 0;
    }
    AddChild(boxes, kChemBoxMade);
    SetFontIndexs(sheet);
    for (int i = 0; i < m_nBoxCount; i++)
    {
        box(i)->SetFlags(style);
        box(i)->m_nLineOffset = kChemLineGap;
    }
    SetModifiedFlagsDown();
    return 1;
}

// ---------------------------------------------------------------- storage and copies

void esTmplChem::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTextItem::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteWord((WORD)m_cells.size());
        for (WORD cell : m_cells) ar.WriteWord(cell);
        return;
    }
    m_cells.clear();
    m_records.clear();
    try
    {
        const short count = (short)ar.ReadWord();
        for (int i = 0; i < count; i++) m_cells.push_back(ar.ReadWord());
    }
    catch (...)
    {
        // A damaged record leaves the template without boxes, as a damaged box does.
        m_cells.clear();
        RemoveAllItems();
        throw;
    }
    if (m_wStyle < 0x1000 && sheet && sheet->version() < kChemOldBondsVersion)
        for (WORD& cell : m_cells)
            if (IsStraightBond(cell) && (cell & 0xFF) > 3) cell = (WORD)((cell & 0xFF00) | 1);
}

void esTmplChem::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esTextItem::CopyFrom(other, exchanger);
    if (other && other != this && other->isKindOf(esTmplChem::ID()))
        m_cells = static_cast<const esTmplChem*>(other)->m_cells;
}

void esTmplChem::OnClone(esCharEx* copy, esFontExchanger* exchanger)
{
    esTextItem::OnClone(copy, exchanger);
    if (copy && copy->isKindOf(esTmplChem::ID())) static_cast<esTmplChem*>(copy)->m_cells = m_cells;
}

int esTmplChem::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esTextItem::IsEqual(other, sheet) || !other->isKindOf(esTmplChem::ID())) return 0;
    return static_cast<esTmplChem*>(other)->m_cells == m_cells ? 1 : 0;
}

// ---------------------------------------------------------------- layout

void esTmplChem::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    if (!IsModified()) return;
    for (int i = 0; i < m_nBoxCount; i++)
        if (box(i)->IsModified()) box(i)->Resize(gdc, sheet, level, zoom, 1);
    m_records.clear();
    m_nShift = 0;
    if (m_wStyle < 0x1000) LayoutStructure(sheet, zoom);
    EraseModifyFlags(0);
}

void esTmplChem::LayoutStructure(esFontSheet* sheet, float zoom)
{
    esFont* unscaled = ChemFont(sheet, m_wFont, 1.0f);
    const int fh = unscaled ? unscaled->GetFontHeight() : kChemMissingHeight;
    const int pitch = 6 * fh / 5;
    const int e = fh / 10;
    m_nExtraMetric = e;
    const int cols = std::min((m_wStyle >> 4) & 0x0F, kChemGrid), rows = std::min((m_wStyle >> 8) & 0x0F, kChemGrid);
    // Each grid place: -1 empty, a bond code, or for atoms 1000 + the atom's number.
    std::vector<int> grid((size_t)(kChemGrid * kChemGrid), -1);
    std::vector<ChemAtom> atoms;
    for (WORD cell : m_cells)
    {
        const int r = cell >> 12, c = (cell >> 8) & 0x0F;
        if (r >= kChemGrid || c >= kChemGrid) continue;
        if (IsAtomCell(cell))
        {
            if ((int)atoms.size() >= m_nBoxCount) continue;
            ChemAtom a;
            a.box = box((int)atoms.size());
            a.row = r;
            a.col = c;
            if (auto* last = dynamic_cast<esEQLine*>(a.box->GetLast()))
            {
                int right = 0;
                last->GetVertLinkPos(a.link, right, a.top, a.bottom, sheet, zoom);
                a.link += last->m_nX;
            }
            grid[(size_t)(r * kChemGrid + c)] = 1000 + (int)atoms.size();
            atoms.push_back(a);
        }
        else
            grid[(size_t)(r * kChemGrid + c)] = cell & 0xFF;
    }
    auto at = [&](int r, int c) { return r < 0 || c < 0 || r >= kChemGrid || c >= kChemGrid ? -1 : grid[(size_t)(r * kChemGrid + c)]; };
    auto atomAt = [&](int r, int c) { const int v = at(r, c); return v >= 1000 ? v - 1000 : -1; };
    auto bondAt = [&](int r, int c) { const int v = at(r, c); return v > 0 && v < 1000; };
    const int count = (int)atoms.size();
    for (int i = 0; i < count; i++)
    {
        ChemAtom& a = atoms[(size_t)i];
        a.leftBond = a.col > 0 && (bondAt(a.row, a.col - 1) || bondAt(a.row - 1, a.col - 1) || bondAt(a.row + 1, a.col - 1));
        a.rightBond = a.col + 1 < cols && (bondAt(a.row, a.col + 1) || bondAt(a.row - 1, a.col + 1) || bondAt(a.row + 1, a.col + 1));
        if (a.row > 0 && bondAt(a.row - 1, a.col)) a.up = atomAt(a.row - 2, a.col);
        for (int j = i + 1; j < count; j++)
            if (atoms[(size_t)j].row == a.row)
            {
                a.next = j;
                break;
            }
    }
    // Rows: the largest ascent and descent of each atom row.
    std::vector<int> asc((size_t)kChemGrid, 0), desc((size_t)kChemGrid, 0), ends((size_t)kChemGrid, INT_MIN);
    for (int i = 0; i < count; i++)
    {
        ChemAtom& a = atoms[(size_t)i];
        int x = ends[(size_t)a.row] == INT_MIN ? (a.leftBond ? pitch : 0) : ends[(size_t)a.row] + (a.leftBond ? pitch : pitch / 2);
        asc[(size_t)a.row] = std::max(asc[(size_t)a.row], a.box->m_nAscent);
        desc[(size_t)a.row] = std::max(desc[(size_t)a.row], a.box->m_nDescent);
        if (a.up >= 0)
        {
            // The two atoms' link points line up: the upper one moves when this one lies further right.
            const ChemAtom& u = atoms[(size_t)a.up];
            const int aligned = u.X() + u.link - a.link;
            if (x > aligned)
            {
                std::vector<char> moved((size_t)count, 0);
                for (int j = 0; j < count; j++) moved[(size_t)j] = atoms[(size_t)j].row == a.row;
                ShiftTree(atoms, a.up, x - aligned, moved);
            }
            else
                x = aligned;
        }
        a.box->m_nX = x;
        ends[(size_t)a.row] = x + a.box->m_nWidth;
    }
    std::vector<int> baseline((size_t)kChemGrid, 0);
    int y = 0, prevDescent = 0;
    bool first = true;
    for (int r = 0; r < rows; r += 2)
    {
        y = first ? asc[(size_t)r] : y + prevDescent + pitch + asc[(size_t)r];
        baseline[(size_t)r] = y;
        prevDescent = desc[(size_t)r];
        first = false;
    }
    const int baseRow = m_wStyle & 0x0F;
    if (baseRow % 2 == 0 || baseRow + 1 >= rows)
        m_nAscent = baseline[(size_t)std::min(baseRow & ~1, kChemGrid - 1)];
    else
        m_nAscent = (baseline[(size_t)baseRow - 1] + baseline[(size_t)baseRow + 1]) / 2;
    m_nDescent = y + prevDescent - m_nAscent;
    int least = INT_MAX, most = INT_MIN;
    for (const ChemAtom& a : atoms)
    {
        least = std::min(least, a.X() - (a.leftBond ? pitch : 0));
        most = std::max(most, a.X() + a.box->m_nWidth + (a.rightBond ? pitch : 0));
    }
    if (count == 0) least = most = 0;
    for (ChemAtom& a : atoms)
    {
        a.box->m_nX -= least;
        a.box->m_nY = baseline[(size_t)a.row] - a.box->m_nAscent;
    }
    m_abc.abcA = 0;
    m_abc.abcB = (UINT)(most - least);
    m_abc.abcC = 0;
    // Straight bond strokes, in cell order.
    const int gap1 = ChemPart(fh, 0.1f), gap2 = ChemPart(fh, 0.2f);
    for (WORD cell : m_cells)
    {
        const int r = cell >> 12, c = (cell >> 8) & 0x0F, code = cell & 0xFF;
        if (IsAtomCell(cell) || !IsStraightBond(cell) || code < 1 || code > 3) continue;
        POINT p1{}, p2{};
        const bool horizontal = (r & 1) == 0;
        if (horizontal)
        {
            const int li = atomAt(r, c - 1), ri = atomAt(r, c + 1);
            if (li < 0 && ri < 0) continue;
            const ChemAtom* l = li >= 0 ? &atoms[(size_t)li] : nullptr;
            const ChemAtom* rt = ri >= 0 ? &atoms[(size_t)ri] : nullptr;
            const int axis = baseline[(size_t)(l ? l->row : rt->row)] - ChemPart(fh, 0.3f);
            const int x1 = l ? l->X() + l->box->m_nWidth + e : rt->X() - pitch;
            const int x2 = rt ? rt->X() - e : l->X() + l->box->m_nWidth + pitch;
            p1 = {x1, axis};
            p2 = {x2, axis};
        }
        else
        {
            const int ui = atomAt(r - 1, c), di = atomAt(r + 1, c);
            if (ui < 0 && di < 0) continue;
            const ChemAtom* u = ui >= 0 ? &atoms[(size_t)ui] : nullptr;
            const ChemAtom* d = di >= 0 ? &atoms[(size_t)di] : nullptr;
            const int x = u ? u->X() + u->link : d->X() + d->link;
            const int lowerOfUpper = u ? baseline[(size_t)u->row] + u->bottom : 0;
            const int upperOfLower = d ? baseline[(size_t)d->row] - d->top : 0;
            const int y1 = u ? lowerOfUpper + e / 2 : upperOfLower - pitch;
            const int y2 = d ? upperOfLower - e / 2 : lowerOfUpper + pitch;
            p1 = {x, y1};
            p2 = {x, y2};
        }
        const int offsets2[] = {-gap1, gap1};
        const int offsets3[] = {0, -gap2, gap2};
        const int* offsets = code == 2 ? offsets2 : offsets3;
        const int strokes = code == 1 ? 1 : code;
        for (int s = 0; s < strokes; s++)
        {
            const int o = code == 1 ? 0 : offsets[s];
            POINT a = p1, b = p2;
            if (horizontal)
                a.y += o, b.y += o;
            else
                a.x += o, b.x += o;
            m_records.push_back(a);
            m_records.push_back(b);
        }
    }
}

void esTmplChem::DrawExtra(esRender* render, int x, int y, int, float zoom)
{
    if (!render || m_records.empty()) return;
    esFont* font = ChemFont(render->GetStyleSheet(), m_wFont, zoom);
    const DWORD colour = font ? render->GetFontColor(font) : 0xFF000000;
    const float width = (float)std::max(1, font ? font->GetPenWidth() : 1);
    for (size_t i = 0; i + 1 < m_records.size(); i += 2)
        render->DrawLine(1, colour, width, x + m_records[i].x, y + m_records[i].y, x + m_records[i + 1].x,
                         y + m_records[i + 1].y);
}
