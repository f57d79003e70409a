// The structural formula's layout: atoms placed row by row so that bonds meet them at right
// angles or on a square's diagonal, rows stacked a pitch apart, and the bond strokes as line
// records (two points each).
#include <algorithm>
#include <climits>
#include <vector>

#include "document/formula/estemplates.h"
#include "document/formula/estmplchem_internal.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"

using namespace estmplchem_shared;

namespace estmplchem_structure
{
// Row flags: bonds leaving the row upward (0x001) or downward (0x010) attach at link points.
constexpr int kUpAtLink = 0x001, kDownAtLink = 0x010;

// One atom and what the layout knows of its neighbours, which are held as indexes into the atom
// list. Horizontal positions are read from the box itself, so a shift of the box shows at once in
// X, Right and LinkX.
struct Atom
{
    esEquBox* box = nullptr;
    int row = 0, col = 0;
    int link = 0;      // link x within the box
    int linkRight = 0; // from the link point to the end of the last line
    // Link heights above and below the last line's baseline, used by Upper and Lower for the ends
    // of vertical bonds.
    int top = 0, bottom = 0;
    // These decide in FindBonds whether a diagonal pulls the whole row's bonds to the link points.
    bool multiChar = false, multiLine = false;
    // Bonds found, and the atoms beyond them (-1 none).
    bool hasRight = false, hasUpRight = false, hasUp = false, hasUpLeft = false;
    // A bond may be set while its atom index is -1: it then dangles, still takes room at the side
    // and is still drawn.
    bool hasLeft = false, hasDownLeft = false, hasDown = false, hasDownRight = false;
    int right = -1, upRight = -1, up = -1, upLeft = -1, left = -1, downLeft = -1;
    // Neighbours in the same row by order of the cells, whatever their columns.
    int prev = -1, next = -1;
    int X() const { return box->m_nX; }
    int Right() const { return box->m_nX + box->m_nWidth; }
    int LinkX() const { return box->m_nX + link; }
    bool LeftSide() const { return hasLeft || hasUpLeft || hasDownLeft; }
    bool RightSide() const { return hasRight || hasUpRight || hasDownRight; }
    bool Upward() const { return hasUp || hasUpLeft || hasUpRight; }
};

// The methods build on one another and must run in the order AddAtoms, FindBonds, PlaceRows,
// StackRows, Strokes. Positions are written straight into the atoms' boxes.
class Structure
{
public:
    // The cells are held by reference and must outlive the object. The kind word has the base row
    // in bits 0 to 3, columns in 4 to 7 and rows in 8 to 11; columns and rows are cut to the grid
    // because loops and lookups rely on them. With fh 20 the pitch is 24 and m_e is 2.
    Structure(const std::vector<WORD>& cells, WORD kind, int fh) : m_cells(cells), m_fh(fh)
    {
        m_pitch = 6 * fh / 5;
        m_e = fh / 10;
        m_cols = std::min((kind >> 4) & 0x0F, kChemGrid);
        m_rows = std::min((kind >> 8) & 0x0F, kChemGrid);
        m_baseRow = kind & 0x0F;
        m_grid.assign((size_t)(kChemGrid * kChemGrid), -1);
    }

    void AddAtoms(esTmplChem& chem, esFontSheet* sheet, float zoom);
    void FindBonds();
    void PlaceRows();
    void StackRows(int& ascent, int& descent, int& width);
    // The strokes' points, and per bond cell that made any the number of strokes it made.
    void Strokes(std::vector<POINT>& out, std::vector<int>& counts) const;

private:
    // A place outside the grid reads as empty, so callers can look one or two places past an edge
    // without a test.
    int At(int r, int c) const
    {
        return r < 0 || c < 0 || r >= kChemGrid || c >= kChemGrid ? -1 : m_grid[(size_t)(r * kChemGrid + c)];
    }
    int AtomAt(int r, int c) const
    {
        const int v = At(r, c);
        return v >= 1000 ? v - 1000 : -1;
    }
    // Gives 0 for an empty place, an atom or a place outside, so the result serves directly as a
    // condition.
    int BondAt(int r, int c) const
    {
        const int v = At(r, c);
        return v > 0 && v < 1000 ? v : 0;
    }
    int Flags(int row) const { return m_rowFlags[(size_t)row]; }
    // The height at which horizontal bonds, and diagonals not tied to a link point, meet the atom.
    // This and the two below need the baselines from StackRows.
    int Axis(const Atom& a) const { return m_baseline[(size_t)a.row] - esTmplPart(m_fh, 0.3f); }
    int Upper(const Atom& a) const { return m_baseline[(size_t)a.row] - a.top; }
    int Lower(const Atom& a) const { return m_baseline[(size_t)a.row] + a.bottom; }
    void Place(int i, int x);
    void ShiftTree(int i, int by, std::vector<char>& moved);
    void StraightStrokes(int r, int c, int code, std::vector<POINT>& out) const;
    void DiagonalStrokes(int r, int c, int code, std::vector<POINT>& out) const;

    const std::vector<WORD>& m_cells;
    int m_fh, m_pitch = 0, m_e = 0, m_cols = 0, m_rows = 0, m_baseRow = 0;
    // Each grid place: -1 empty, a bond code, or for atoms 1000 + the atom's number.
    std::vector<int> m_grid;
    // An atom's number is also its box's number in the template.
    std::vector<Atom> m_atoms;
    std::vector<int> m_rowFlags = std::vector<int>((size_t)kChemGrid, 0);
    // The greatest ascent and descent in each row, gathered by Place and used up by StackRows.
    std::vector<int> m_asc = std::vector<int>((size_t)kChemGrid, 0);
    std::vector<int> m_desc = std::vector<int>((size_t)kChemGrid, 0);
    std::vector<int> m_baseline = std::vector<int>((size_t)kChemGrid, 0);
};

void Structure::AddAtoms(esTmplChem& chem, esFontSheet* sheet, float zoom)
{
    for (WORD cell : m_cells)
    {
        // A cell has its row in the top four bits, its column in the next four and the code in the
        // low byte: 0x2105 is row 2, column 1, code 5. Cells outside the grid are dropped before
        // they can index it, and a dropped atom uses up no box.
        const int r = cell >> 12, c = (cell >> 8) & 0x0F;
        if (r >= kChemGrid || c >= kChemGrid) continue;
        if (!IsAtomCell(cell))
        {
            m_grid[(size_t)(r * kChemGrid + c)] = cell & 0xFF;
            continue;
        }
        // At most one atom a grid place: more (a damaged file) would only pile up.
        if ((int)m_atoms.size() >= chem.GetBoxCount() || (int)m_atoms.size() >= kChemGrid * kChemGrid) continue;
        Atom a;
        a.box = chem.box((int)m_atoms.size());
        a.row = r;
        a.col = c;
        a.multiLine = a.box->GetLineCount() > 1;
        // The link point is that of the last line, moved by the line's own offset into box
        // coordinates. Without such a line the link values stay 0.
        if (auto* last = dynamic_cast<esEQLine*>(a.box->GetLast()))
        {
            last->GetVertLinkPos(a.link, a.linkRight, a.top, a.bottom, sheet, zoom);
            a.link += last->m_nX;
            a.multiChar = last->length() > 1;
        }
        // Finds the nearest earlier atom of the row and ties the two together. The new atom is not
        // in the list yet, so the list's size is its number.
        for (int j = (int)m_atoms.size() - 1; j >= 0; j--)
            if (m_atoms[(size_t)j].row == r)
            {
                a.prev = j;
                m_atoms[(size_t)j].next = (int)m_atoms.size();
                break;
            }
        // A second atom on the same place takes over the grid entry; the first stays in the list
        // and is still placed.
        m_grid[(size_t)(r * kChemGrid + c)] = 1000 + (int)m_atoms.size();
        m_atoms.push_back(a);
    }
}

// Each direction pair takes its second member only without the first.
void Structure::FindBonds()
{
    // A bond lies one grid place from its atom and the atom beyond it two. Of the diagonals, codes
    // 1 to 3 fall to the right and codes above 3 rise to the right, which is why the tests on the
    // code differ by direction.
    for (Atom& a : m_atoms)
    {
        const int r = a.row, c = a.col;
        if (c + 1 < m_cols)
        {
            if (BondAt(r, c + 1))
                a.hasRight = true, a.right = AtomAt(r, c + 2);
            else if (BondAt(r - 1, c + 1) > 3)
                a.hasUpRight = true, a.upRight = AtomAt(r - 2, c + 2);
        }
        if (r > 0)
        {
            if (BondAt(r - 1, c))
                a.hasUp = true, a.up = AtomAt(r - 2, c);
            else if (const int b = BondAt(r - 1, c - 1); b >= 1 && b <= 3)
                a.hasUpLeft = true, a.upLeft = AtomAt(r - 2, c - 2);
        }
        if (c > 0)
        {
            if (BondAt(r, c - 1))
                a.hasLeft = true, a.left = AtomAt(r, c - 2);
            else if (BondAt(r + 1, c - 1) > 3)
                a.hasDownLeft = true, a.downLeft = AtomAt(r + 2, c - 2);
        }
        if (r + 1 < m_rows)
        {
            // No index is kept for the atoms straight below or below right: rows are placed from
            // above, and the lower atom finds the upper one through its own links.
            if (BondAt(r + 1, c))
                a.hasDown = true;
            else if (const int b = BondAt(r + 1, c + 1); b >= 1 && b <= 3)
                a.hasDownRight = true;
        }
        // Flags belong to the row, so one atom that needs its bonds at the link point brings its
        // whole row along.
        int& flags = m_rowFlags[(size_t)r];
        if (a.hasUp) flags |= 0x101;
        if (a.hasDown) flags |= 0x110;
        if ((a.hasUpRight && a.multiChar) || (a.hasUpLeft && a.multiLine)) flags |= kUpAtLink;
        if ((a.hasDownRight && a.multiChar) || (a.hasDownLeft && a.multiLine)) flags |= kDownAtLink;
        if ((a.hasUpLeft && a.hasDownLeft) || (a.hasUpRight && a.hasDownRight)) flags |= kUpAtLink | kDownAtLink;
    }
}

// Moves the atom with the atoms hanging from it above and beside it, each once.
void Structure::ShiftTree(int i, int by, std::vector<char>& moved)
{
    // The marks end the recursion where bonds form a ring. They are also how Place pins atoms:
    // whatever is marked beforehand stays, and a call with a shift of 0 marks a tree without
    // moving it.
    if (i < 0 || moved[(size_t)i]) return;
    moved[(size_t)i] = 1;
    Atom& a = m_atoms[(size_t)i];
    a.box->m_nX += by;
    // Following next carries along the later atoms of a row, so they keep their distance from the
    // one that moved.
    for (int n : {a.upLeft, a.up, a.upRight, a.left >= 0 ? a.left : a.downLeft, a.next}) ShiftTree(n, by, moved);
}

// Takes the leftmost x the row allows and settles on that or something further right. Where the
// atom would lie too far right for the atoms above, those are moved instead.
void Structure::Place(int i, int x)
{
    Atom& a = m_atoms[(size_t)i];
    const int proposed = x;
    m_asc[(size_t)a.row] = std::max(m_asc[(size_t)a.row], a.box->m_nAscent);
    m_desc[(size_t)a.row] = std::max(m_desc[(size_t)a.row], a.box->m_nDescent);
    // The atoms of this row stay where they are placed.
    std::vector<char> moved(m_atoms.size(), 0);
    for (size_t j = 0; j < m_atoms.size(); j++) moved[j] = m_atoms[j].row == a.row;
    if (a.up >= 0)
    {
        // A vertical bond needs both link points on one x. With the upper link at 40 and the own
        // link at 5, aligned is 35: a proposal of 50 moves the upper tree by 15, a proposal of 20
        // moves this atom to 35. Diagonals are considered only when there is no atom straight
        // above.
        const int aligned = m_atoms[(size_t)a.up].LinkX() - a.link;
        if (x > aligned)
            ShiftTree(a.up, x - aligned, moved);
        else
            x = aligned;
    }
    else
    {
        const bool ownAtLink = Flags(a.row) & kUpAtLink;
        int s = 0;
        if (a.upLeft >= 0)
        {
            const Atom& ul = m_atoms[(size_t)a.upLeft];
            // f is the x at which the diagonal is exactly one pitch wide. With the upper atom
            // ending at 30 and a pitch of 24, attached at the sides, f is 54; an x of 60 moves the
            // upper tree by 6.
            const int f = ((Flags(ul.row) & kDownAtLink) ? ul.LinkX() : ul.Right()) + m_pitch - (ownAtLink ? a.link : 0);
            if (x < f)
                x = f;
            else if ((s = x - f) > 0)
                ShiftTree(a.upLeft, s, moved);
        }
        if (a.upRight >= 0)
        {
            const Atom& ur = m_atoms[(size_t)a.upRight];
            // The mirror case: d is the x that leaves one pitch between this atom's right end, or
            // its link point, and the atom above right.
            const int d = ((Flags(ur.row) & kDownAtLink) ? ur.LinkX() : ur.X()) - m_pitch -
                          (ownAtLink ? a.link : a.box->m_nWidth);
            if (d > x)
                x = d;
            else
            {
                // The up-left tree stays for this row while the up-right one makes room.
                if (a.upLeft >= 0) ShiftTree(a.upLeft, 0, moved);
                const int by = s + (x - d) + (a.linkRight - a.link);
                if (by > 0) ShiftTree(a.upRight, by, moved);
            }
        }
    }
    a.box->m_nX = x;
    // When the atom ended up further right than proposed, earlier atoms of the row follow by the
    // same amount to keep the gap. Those with an upward bond stay, as they are already aligned
    // with the row above.
    if (x > proposed)
        for (int p = a.prev; p >= 0; p = m_atoms[(size_t)p].prev)
            if (!m_atoms[(size_t)p].Upward()) m_atoms[(size_t)p].box->m_nX += x - proposed;
}

void Structure::PlaceRows()
{
    std::vector<int> ends((size_t)kChemGrid, INT_MIN);
    // Place reads the positions of the atoms above, so these have to come earlier in the cells
    // than the atoms below them.
    for (size_t i = 0; i < m_atoms.size(); i++)
    {
        const Atom& a = m_atoms[i];
        const int end = ends[(size_t)a.row];
        // With the last atom ending at 30 and a pitch of 24, a bonded atom starts at 54 and an
        // unbonded one at 42. A first atom with a bond at its left starts one pitch in.
        const int x = end == INT_MIN ? (a.LeftSide() ? m_pitch : 0) : end + (a.LeftSide() ? m_pitch : m_pitch / 2);
        Place((int)i, x);
        ends[(size_t)a.row] = a.Right();
    }
}

void Structure::StackRows(int& ascent, int& descent, int& width)
{
    int y = 0, prevDescent = 0;
    bool first = true;
    // Atoms stand in the even rows, and the odd ones between them hold bonds. With ascent 16,
    // descent 4 and pitch 24 the baselines are 16 and 60, leaving one pitch clear between the
    // rows.
    for (int r = 0; r < m_rows; r += 2)
    {
        y = first ? m_asc[(size_t)r] : y + prevDescent + m_pitch + m_asc[(size_t)r];
        m_baseline[(size_t)r] = y;
        prevDescent = m_desc[(size_t)r];
        first = false;
    }
    // An even base row gives its own baseline. An odd one with a row below gives the middle of its
    // two neighbours, so 16 and 60 make an ascent of 38; as the last row it falls back to the row
    // above.
    if (m_baseRow % 2 == 0 || m_baseRow + 1 >= m_rows)
        ascent = m_baseline[(size_t)std::min(m_baseRow & ~1, kChemGrid - 1)];
    else
        ascent = (m_baseline[(size_t)m_baseRow - 1] + m_baseline[(size_t)m_baseRow + 1]) / 2;
    descent = y + prevDescent - ascent;
    int least = INT_MAX, most = INT_MIN;
    for (const Atom& a : m_atoms)
    {
        // A side bond takes a pitch of room even when no atom follows, so that a dangling stroke
        // lies within the width.
        least = std::min(least, a.X() - (a.LeftSide() ? m_pitch : 0));
        most = std::max(most, a.Right() + (a.RightSide() ? m_pitch : 0));
    }
    // Without atoms the two limits would still be the extreme integers, and their difference would
    // overflow.
    if (m_atoms.empty()) least = most = 0;
    for (Atom& a : m_atoms)
    {
        // Brings the left edge to 0 and hangs each box from its row's baseline. Strokes reads
        // these final positions.
        a.box->m_nX -= least;
        a.box->m_nY = m_baseline[(size_t)a.row] - a.box->m_nAscent;
    }
    width = most - least;
}

void Structure::StraightStrokes(int r, int c, int code, std::vector<POINT>& out) const
{
    if (code < 1 || code > 3) return;
    POINT p1{}, p2{};
    // Atom rows are even, so a bond in an even row joins atoms side by side and one in an odd row
    // joins atoms above and below.
    const bool horizontal = (r & 1) == 0;
    if (horizontal)
    {
        const int li = AtomAt(r, c - 1), ri = AtomAt(r, c + 1);
        if (li < 0 && ri < 0) return;
        const Atom* l = li >= 0 ? &m_atoms[(size_t)li] : nullptr;
        const Atom* rt = ri >= 0 ? &m_atoms[(size_t)ri] : nullptr;
        const int axis = Axis(l ? *l : *rt);
        // An end without an atom lies one pitch from the atom at the other end: a left atom ending
        // at 30 with m_e 2 and pitch 24 gives a stroke from 32 to 54.
        p1 = {l ? l->Right() + m_e : rt->X() - m_pitch, axis};
        p2 = {rt ? rt->X() - m_e : l->Right() + m_pitch, axis};
    }
    else
    {
        const int ui = AtomAt(r - 1, c), di = AtomAt(r + 1, c);
        if (ui < 0 && di < 0) return;
        const Atom* u = ui >= 0 ? &m_atoms[(size_t)ui] : nullptr;
        const Atom* d = di >= 0 ? &m_atoms[(size_t)di] : nullptr;
        const int x = u ? u->LinkX() : d->LinkX();
        p1 = {x, u ? Lower(*u) + m_e / 2 : Upper(*d) - m_pitch};
        p2 = {x, d ? Upper(*d) - m_e / 2 : Lower(*u) + m_pitch};
    }
    const int gap1 = esTmplPart(m_fh, 0.1f), gap2 = esTmplPart(m_fh, 0.2f);
    // A double bond lies on both sides of the middle line; a triple one keeps the middle stroke
    // and adds one on either side. The code is also the number of offsets read.
    const int offsets1[] = {0}, offsets2[] = {-gap1, gap1}, offsets3[] = {0, -gap2, gap2};
    const int* offsets = code == 1 ? offsets1 : code == 2 ? offsets2 : offsets3;
    for (int s = 0; s < code; s++)
    {
        POINT a = p1, b = p2;
        if (horizontal)
            a.y += offsets[s], b.y += offsets[s];
        else
            a.x += offsets[s], b.x += offsets[s];
        out.push_back(a);
        out.push_back(b);
    }
}

// A diagonal fills a pitch square hung from its upper atom, or from its lower one without it.
void Structure::DiagonalStrokes(int r, int c, int code, std::vector<POINT>& out) const
{
    if (code < 1 || code > 6) return;
    const bool rising = code > 3;
    const int P = m_pitch;
    // Both branches below turn the atom they find into x and y, the top left corner of the square.
    // The upper atom decides when both exist.
    const int upper = AtomAt(r - 1, rising ? c + 1 : c - 1), lower = AtomAt(r + 1, rising ? c - 1 : c + 1);
    int x = 0, y = 0;
    if (upper >= 0)
    {
        const Atom& u = m_atoms[(size_t)upper];
        const bool atLink = Flags(u.row) & kDownAtLink;
        // The row's flags choose the attachment as they did in Place, so the square fits the gap
        // that was left for it.
        const int cx = atLink ? u.LinkX() : (rising ? u.X() : u.Right());
        x = rising ? cx - P : cx;
        y = atLink ? Lower(u) : Axis(u);
    }
    else if (lower >= 0)
    {
        const Atom& d = m_atoms[(size_t)lower];
        const bool atLink = Flags(d.row) & kUpAtLink;
        const int cx = atLink ? d.LinkX() : (rising ? d.Right() : d.X());
        x = rising ? cx : cx - P;
        y = (atLink ? Upper(d) : Axis(d)) - P;
    }
    else
        return;
    // d keeps the strokes short of the corners and sets the two strokes of a double bond apart; t
    // sets the outer strokes of a triple one.
    const int d = esTmplPart(m_fh, 0.13f), t = esTmplPart(m_fh, 0.27f);
    auto line = [&out](int x1, int y1, int x2, int y2) {
        out.push_back({x1, y1});
        out.push_back({x2, y2});
    };
    // Rising codes count backwards: 6 is a single, 5 a double and 4 a triple bond.
    const int strokes = rising ? 7 - code : code;
    if (strokes == 2)
    {
        const int u = esTmplPart(m_fh, 0.04f);
        const int x0 = x + u, y0 = y + u, Q = P - 2 * u;
        if (rising)
            line(x0 + Q - d, y0, x0, y0 + Q - d), line(x0 + Q, y0 + d, x0 + d, y0 + Q);
        else
            line(x0 + d, y0, x0 + Q, y0 + Q - d), line(x0, y0 + d, x0 + Q - d, y0 + Q);
        return;
    }
    if (rising)
        line(x + P - d, y + d, x + d, y + P - d);
    else
        line(x + d, y + d, x + P - d, y + P - d);
    // The middle stroke is already out; a triple bond adds its two outer ones.
    if (strokes != 3) return;
    if (rising)
        line(x + P - t, y, x, y + P - t), line(x + P, y + t, x + t, y + P);
    else
        line(x + t, y, x + P, y + P - t), line(x, y + t, x + P - t, y + P);
}

void Structure::Strokes(std::vector<POINT>& out, std::vector<int>& counts) const
{
    for (WORD cell : m_cells)
    {
        const int r = cell >> 12, c = (cell >> 8) & 0x0F;
        if (IsAtomCell(cell) || r >= kChemGrid || c >= kChemGrid) continue;
        const size_t before = out.size();
        if (IsStraightBond(cell))
            StraightStrokes(r, c, cell & 0xFF, out);
        else
            DiagonalStrokes(r, c, cell & 0xFF, out);
        // A bond with no atom at either end makes no strokes and gets no count, so the counts
        // follow the strokes and not the cells. A double bond adds four points and counts 2.
        if (out.size() > before) counts.push_back((int)(out.size() - before) / 2);
    }
}
} // namespace estmplchem_structure

void esTmplChem::LayoutStructure(esFontSheet* sheet, float zoom)
{
    // Pitch and gaps come from the font at zoom 1, while the atoms' link points are measured at
    // the given zoom.
    esFont* unscaled = esTmplFont(sheet, m_wFont, 1.0f);
    const int fh = unscaled ? unscaled->GetFontHeight() : kTmplMissingHeight;
    m_nExtraMetric = fh / 10;
    estmplchem_structure::Structure s(m_cells, m_wStyle, fh);
    s.AddAtoms(*this, sheet, zoom);
    s.FindBonds();
    s.PlaceRows();
    int width = 0;
    s.StackRows(m_nAscent, m_nDescent, width);
    m_abc.abcA = 0;
    m_abc.abcB = (UINT)width;
    m_abc.abcC = 0;
    // Comes last because the strokes are computed from the final boxes and baselines.
    s.Strokes(m_records, m_bondStrokes);
}
