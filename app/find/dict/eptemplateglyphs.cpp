// The formula templates' glyph strips: every cell a small line drawing of its template (slots as
// box outlines), made by rule per group so that each template of a group has its own picture.
#include "app/find/dict/eptemplateglyphs.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "winresource.h"

namespace
{
constexpr int kCell = 17;
// The counts follow from how the drawing functions split the index: 48 is 8 bracket shapes by 6
// modes, 51 is 17 marks by 3 places, and the first 18 is 2 roots plus 16 fractions. A variant
// added to a drawing needs its count raised too.
const int kCounts[kTemplateGroups] = {48, 18, 27, 25, 27, 51, 28, 12, 24, 18};
const UINT kBitmapIds[kTemplateGroups] = {1032, 1033, 1041, 1043, 1045, 1046, 1047, 1048, 1770, 1049};

// One cell being drawn: set pixels are ink.
struct Cell
{
    bool ink[kCell][kCell] = {};
    bool mirror = false;
    void Dot(int x, int y)
    {
        if (mirror) x = kCell - 1 - x;
        // Pixels off the cell are dropped. The test comes after the flip, which turns column 1
        // into 15.
        if (x >= 0 && x < kCell && y >= 0 && y < kCell) ink[y][x] = true;
    }
    void H(int x0, int x1, int y)
    {
        for (int x = x0; x <= x1; ++x)
            Dot(x, y);
    }
    void V(int x, int y0, int y1)
    {
        for (int y = y0; y <= y1; ++y)
            Dot(x, y);
    }
    void Line(int x0, int y0, int x1, int y1)
    {
        // Bresenham's line in whole numbers: dy is kept negative, err tells how far the drawn
        // point is off the true line, and both tests use the same e2 so that one step can move
        // diagonally. Both ends are inked.
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;)
        {
            Dot(x0, y0);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
    // A slot: the outline of a box.
    void Box(int l, int t, int r, int b) { H(l, r, t), H(l, r, b), V(l, t, b), V(r, t, b); }
};

// A bracket of a shape at x0 (facing right; the cell's mirror gives the right-hand one).
void Bracket(Cell& c, int shape, int x0, int y0, int y1)
{
    const int mid = (y0 + y1) / 2;
    switch (shape)
    {
    case 0: // round
        c.Dot(x0 + 2, y0), c.Dot(x0 + 1, y0 + 1), c.V(x0, y0 + 2, y1 - 2), c.Dot(x0 + 1, y1 - 1),
            c.Dot(x0 + 2, y1);
        break;
    case 1: // square
        c.V(x0, y0, y1), c.H(x0, x0 + 2, y0), c.H(x0, x0 + 2, y1);
        break;
    case 2: // curly
        c.Dot(x0 + 2, y0), c.V(x0 + 1, y0 + 1, mid - 1), c.Dot(x0, mid), c.V(x0 + 1, mid + 1, y1 - 1),
            c.Dot(x0 + 2, y1);
        break;
    case 3: // bar
        c.V(x0 + 1, y0, y1);
        break;
    case 4: // double bar
        c.V(x0, y0, y1), c.V(x0 + 2, y0, y1);
        break;
    case 5: // angle
        c.Line(x0 + 2, y0, x0, mid), c.Line(x0, mid, x0 + 2, y1);
        break;
    case 6: // floor
        c.V(x0, y0, y1), c.H(x0, x0 + 2, y1);
        break;
    default: // ceiling
        c.V(x0, y0, y1), c.H(x0, x0 + 2, y0);
        break;
    }
}

void Brackets(Cell& c, int i)
{
    // Modes: 0 both brackets, 1 the left alone, 2 the right alone, 3 both round two stacked slots,
    // 4 a short pair in rows 4 to 12, 5 two slots with a bar between. Index 21 is shape 5 in mode
    // 2: the angle bracket on the right alone.
    const int shape = i % 8, mode = i / 8;
    const bool left = mode != 2, right = mode != 1;
    const int y0 = mode == 4 ? 4 : 1, y1 = mode == 4 ? 12 : 15;
    if (left) Bracket(c, shape, 1, y0, y1);
    if (right)
    {
        // The right bracket is the left one drawn through the mirror, so it lands in columns 13 to
        // 15. The flag goes off again before the slots are drawn.
        c.mirror = true;
        Bracket(c, shape, 1, y0, y1);
        c.mirror = false;
    }
    if (mode == 3)
        c.Box(6, 3, 10, 7), c.Box(6, 9, 10, 13);
    else if (mode == 5)
        c.Box(5, 5, 7, 11), c.V(8, 3, 13), c.Box(9, 5, 11, 11);
    else
        c.Box(6, 5, 10, 11);
}

void RootsAndFractions(Cell& c, int i)
{
    if (i < 2)
    {
        c.Line(1, 10, 3, 14), c.Line(3, 14, 6, 2), c.H(6, 15, 2);
        c.Box(8, 5, 14, 13);
        if (i == 1) c.Box(0, 3, 3, 7);
        return;
    }
    // The 16 fractions are coded in the bits of v: bit 0 a slash for the bar, bit 1 the small
    // size, bit 2 a narrow top slot, bit 3 a narrow bottom slot. Index 9 gives v 7: a small
    // slashed fraction with a narrow top.
    const int v = i - 2;
    const bool slash = v & 1, small = v & 2;
    const int widths = v >> 2;
    const int topW = widths & 1 ? 2 : 4, bottomW = widths & 2 ? 2 : 4;
    const int t = small ? 3 : 1, b = small ? 13 : 15;
    if (slash)
    {
        c.Box(1, t, 1 + topW + 1, t + 4), c.Line(11, t, 5, b), c.Box(14 - bottomW - 1, b - 4, 15, b);
        return;
    }
    c.H(small ? 4 : 2, small ? 12 : 14, 8);
    c.Box(8 - topW, t, 8 + topW, 6), c.Box(8 - bottomW, 10, 8 + bottomW, b);
}

void Scripts(Cell& c, int i)
{
    // Positions 0 to 2 put small slots at the right (raised, lowered, both), 3 to 5 the same at
    // the left, 6 to 8 above, below and both. Index 14 is position 5 with size 1: two small slots
    // left of the wide base.
    const int pos = i % 9, size = i / 9;
    const int l = size == 0 ? 6 : 5, r = size == 0 ? 10 : 11;
    c.Box(l, 6, r, 12);
    if (size == 2) c.H(l, r, 4);
    const bool supR = pos == 0 || pos == 2, subR = pos == 1 || pos == 2;
    const bool supL = pos == 3 || pos == 5, subL = pos == 4 || pos == 5;
    if (supR) c.Box(r + 2, 1, r + 5, 4);
    if (subR) c.Box(r + 2, 12, r + 5, 15);
    if (supL) c.Box(l - 5, 1, l - 2, 4);
    if (subL) c.Box(l - 5, 12, l - 2, 15);
    if (pos == 6 || pos == 8) c.Box(l + 1, 0, r - 1, 3);
    if (pos == 7 || pos == 8) c.Box(l + 1, 14, r - 1, 16);
}

// Limits of a big operator standing at x 1..9: none, below, above and below, right below, right
// both.
void Limits(Cell& c, int limits)
{
    if (limits == 1 || limits == 2) c.Box(3, 14, 7, 16);
    if (limits == 2) c.Box(3, 0, 7, 2);
    if (limits == 3 || limits == 4) c.Box(9, 12, 11, 15);
    if (limits == 4) c.Box(9, 1, 11, 4);
}

void BigOperators(Cell& c, int i)
{
    // Index 13 is operator 2 with limits 3: a coproduct with a slot at its lower right. The
    // operand slot starts at column 12, clear of the limit slots, which end at 11.
    const int op = i / 5, limits = i % 5;
    switch (op)
    {
    case 0: // sum
        c.H(2, 8, 4), c.Line(2, 4, 5, 8), c.Line(5, 8, 2, 12), c.H(2, 8, 12);
        break;
    case 1: // product
        c.H(2, 8, 4), c.V(3, 4, 12), c.V(7, 4, 12);
        break;
    case 2: // coproduct
        c.H(2, 8, 12), c.V(3, 4, 12), c.V(7, 4, 12);
        break;
    case 3: // union
        c.V(2, 4, 11), c.V(8, 4, 11), c.H(3, 7, 12);
        break;
    default: // intersection
        c.V(2, 5, 12), c.V(8, 5, 12), c.H(3, 7, 4);
        break;
    }
    Limits(c, limits);
    c.Box(12, 6, 15, 10);
}

void Integrals(Cell& c, int i)
{
    const int op = i / 9, v = i % 9;
    // Variants 0 to 4 take limits 0 to 4 with an operand slot; 5 to 8 take limits 1 to 4 without
    // one. Index 15 is operator 1, variant 6: a double integral with limits above and below and no
    // operand slot.
    const int limits = v < 5 ? v : v - 4;
    const int signs = op == 1 ? 2 : 1;
    for (int s = 0; s < signs; ++s)
    {
        const int x = 3 + 3 * s;
        c.Dot(x + 2, 2), c.Dot(x + 1, 3), c.V(x, 4, 12), c.Dot(x - 1, 13), c.Dot(x - 2, 14);
    }
    if (op == 2) c.Box(2, 7, 5, 10);
    Limits(c, limits);
    if (v < 5) c.Box(12, 6, 15, 10);
}

// A mark above or below a slot at x 4..12.
void Mark(Cell& c, int mark, int y, int dir)
{
    // dir points away from the slot: -1 for a mark above, 1 for one below. Strokes at y - dir thus
    // lie nearer the slot, and marks built with dir turn over between the two places. With y at 2
    // or 14 the strokes stay in rows 1 to 3 and 13 to 15, off the slot's rows 5 to 11.
    switch (mark)
    {
    case 0:
        c.H(4, 12, y);
        break;
    case 1:
        c.H(4, 12, y), c.H(4, 12, y - dir);
        break;
    case 2:
        c.H(4, 12, y), c.Dot(11, y - 1), c.Dot(11, y + 1);
        break;
    case 3:
        c.H(4, 12, y), c.Dot(5, y - 1), c.Dot(5, y + 1);
        break;
    case 4:
        c.H(4, 12, y), c.Dot(5, y - 1), c.Dot(5, y + 1), c.Dot(11, y - 1), c.Dot(11, y + 1);
        break;
    case 5:
        c.Line(5, y + dir, 8, y - dir), c.Line(8, y - dir, 11, y + dir);
        break;
    case 6:
        c.Dot(5, y), c.H(6, 7, y - 1), c.Dot(8, y), c.H(9, 10, y + 1), c.Dot(11, y);
        break;
    case 7:
        c.Dot(8, y);
        break;
    case 8:
        c.Dot(6, y), c.Dot(10, y);
        break;
    case 9:
        c.Dot(4, y + dir), c.H(5, 7, y), c.Dot(8, y - dir), c.H(9, 11, y), c.Dot(12, y + dir);
        break;
    case 10:
        c.H(4, 12, y), c.Dot(11, y - 1);
        break;
    case 11:
        c.H(4, 12, y), c.Dot(5, y - 1);
        break;
    case 12:
        c.Line(5, y, 7, y + dir), c.Line(7, y + dir, 11, y - dir);
        break;
    case 13:
        c.H(7, 9, y - 1), c.H(7, 9, y + 1), c.Dot(6, y), c.Dot(10, y);
        break;
    case 14:
        c.H(4, 6, y), c.H(8, 10, y), c.Dot(12, y);
        break;
    case 15:
        c.Dot(6, y), c.Dot(8, y), c.Dot(10, y);
        break;
    default:
        c.Line(4, y - dir, 8, y + dir), c.Line(8, y + dir, 12, y - dir);
        break;
    }
}

void Decorations(Cell& c, int i)
{
    // Place 0 is above, 1 below and 2 both, so index 17 is mark 5 in both places.
    const int mark = i / 3, place = i % 3;
    c.Box(4, 5, 12, 11);
    if (place != 1) Mark(c, mark, 2, -1);
    if (place != 0) Mark(c, mark, 14, 1);
}

void Arrows(Cell& c, int i)
{
    // Index 23 is kind 2 with slots 3: a two-headed arrow between an upper and a lower slot. The
    // slots keep to columns 5 to 11 and the heads to 1 to 4 and 12 to 15, so they don't meet.
    const int kind = i % 7, slots = i / 7;
    const int y = 8;
    switch (kind)
    {
    case 0:
        c.H(1, 15, y), c.Line(12, y - 3, 15, y), c.Line(12, y + 3, 15, y);
        break;
    case 1:
        c.H(1, 15, y), c.Line(4, y - 3, 1, y), c.Line(4, y + 3, 1, y);
        break;
    case 2:
        c.H(1, 15, y), c.Line(12, y - 3, 15, y), c.Line(4, y - 3, 1, y), c.Line(12, y + 3, 15, y),
            c.Line(4, y + 3, 1, y);
        break;
    case 3:
        c.H(1, 13, y - 1), c.H(1, 13, y + 1), c.Line(12, y - 4, 15, y), c.Line(12, y + 4, 15, y);
        break;
    case 4:
        c.H(3, 15, y - 1), c.H(3, 15, y + 1), c.Line(4, y - 4, 1, y), c.Line(4, y + 4, 1, y);
        break;
    case 5:
        c.H(1, 15, y - 1), c.Line(12, y - 4, 15, y - 1), c.H(1, 15, y + 1), c.Line(4, y + 4, 1, y + 1);
        break;
    default:
        c.H(1, 15, y), c.Line(12, y - 3, 15, y), c.V(8, y - 1, y + 1);
        break;
    }
    if (slots == 1 || slots == 3) c.Box(5, 1, 11, 4);
    if (slots == 2 || slots == 3) c.Box(5, 12, 11, 15);
}

void Matrices(Cell& c, int i)
{
    const int rows = 1 + i % 3, columns = 1 + i / 3;
    // Whole-number division may leave a margin at the right: four columns get 3 pixels each and
    // end at column 11. A box stops one pixel before its share ends, which leaves a gap to its
    // neighbour.
    const int w = 15 / columns, h = 15 / rows;
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < columns; ++k)
            c.Box(1 + k * w, 1 + r * h, k * w + w - 1, r * h + h - 1);
}

void Frames(Cell& c, int i)
{
    // The side patterns are 0 four sides, 1 top and left, 2 bottom and left, 3 right with a
    // slanted line, 4 top and bottom, 5 left and right, 6 top and right, 7 bottom and right. Index
    // 12 is pattern 4 with inner 1: lines above and below two slots side by side.
    const int sides = i % 8, inner = i / 8;
    const int l = 2, t = 2, r = 14, b = 14;
    if (sides == 0 || sides == 1 || sides == 4 || sides == 6) c.H(l, r, t);
    if (sides == 0 || sides == 2 || sides == 4 || sides == 7) c.H(l, r, b);
    if (sides == 0 || sides == 1 || sides == 2 || sides == 5) c.V(l, t, b);
    if (sides == 0 || sides == 3 || sides == 5 || sides == 6 || sides == 7) c.V(r, t, b);
    if (sides == 3) c.Line(l, b, 6, t);
    if (inner == 0) c.Box(6, 6, 10, 10);
    if (inner == 1) c.Box(5, 5, 7, 11), c.Box(9, 5, 11, 11);
    if (inner == 2) c.Box(5, 5, 11, 7), c.Box(5, 9, 11, 11);
}

void Bonds(Cell& c, int i)
{
    const int order = i % 3, direction = i / 3;
    static const int ends[6][4] = {{1, 8, 15, 8},  {8, 1, 8, 15},  {2, 14, 14, 2},
                                   {2, 2, 14, 14}, {1, 12, 15, 4}, {1, 4, 15, 12}};
    const int* e = ends[direction];
    // Parallel strokes beside the first, off along the other axis.
    const bool flat = std::abs(e[2] - e[0]) >= std::abs(e[3] - e[1]);
    for (int k = 0; k <= order; ++k)
    {
        // The offsets are centred on zero: 0 for one stroke, -1 and 1 for two, -2, 0 and 2 for
        // three. Index 5 (direction 1, order 2) thus draws upright strokes in columns 6, 8 and 10.
        const int d = 2 * k - order;
        const int dx = flat ? 0 : d, dy = flat ? d : 0;
        c.Line(e[0] + dx, e[1] + dy, e[2] + dx, e[3] + dy);
    }
}

void DrawCell(Cell& c, int group, int index)
{
    // By group; any other group draws bonds.
    static void (*const kGroups[])(Cell&, int) = {
        Brackets, RootsAndFractions, Scripts, BigOperators, Integrals, Decorations,
        Arrows,   Matrices,          Frames,  Bonds,
    };
    constexpr int kLast = (int)(sizeof kGroups / sizeof kGroups[0]) - 1;
    // Group 9 reaches the bonds by the same fallback as a number out of range. The table's order
    // must match kCounts and kBitmapIds, which are indexed by the same group.
    kGroups[group >= 0 && group < kLast ? group : kLast](c, index);
}

// A strip width pixels wide and one cell high as a bottom-up 32-bit bitmap resource: black
// where inked(x, y), white elsewhere.
template <class Inked> std::vector<BYTE> InkStrip(int width, Inked inked)
{
    // Rows of 32-bit pixels need no padding to a four-byte boundary, so the size is a plain
    // product. There is no file header, since a bitmap resource begins with the info header.
    std::vector<BYTE> bytes(sizeof(BITMAPINFOHEADER) + (size_t)width * kCell * 4);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = kCell;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = (DWORD)(width * kCell * 4);
    std::memcpy(bytes.data(), &header, sizeof header);
    DWORD* pixels = reinterpret_cast<DWORD*>(bytes.data() + sizeof header);
    // A positive biHeight means the bottom row comes first in memory, so cell row 0 goes to row 16
    // of the buffer.
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < width; ++x) pixels[(kCell - 1 - y) * width + x] = inked(x, y) ? 0x00000000 : 0x00FFFFFF;
    return bytes;
}

// The cells of one group, or with group -1 the first cell of every group.
std::vector<BYTE> MakeStrip(int group)
{
    const int cells = group < 0 ? kTemplateGroups : kCounts[group];
    return InkStrip(cells * kCell,
                    [group](int x, int y)
                    {
                        // Strip column 40 is column 6 of cell 2. epTemplateInked draws the whole
                        // cell afresh for each pixel, a cost paid once because the finished strips
                        // are kept.
                        const int index = x / kCell;
                        return group < 0 ? epTemplateInked(index, 0, x % kCell, y)
                                         : epTemplateInked(group, index, x % kCell, y);
                    });
}

// The strip as the program's bitmap resource id, loaded; the bytes must outlive the program's
// resources.
HBITMAP LoadStrip(const std::vector<BYTE>& bytes, UINT id)
{
    const PlatformResource resource = {RT_BITMAP, MAKEINTRESOURCEW(id), bytes.data(), (DWORD)bytes.size()};
    PlatformRegisterResources(nullptr, &resource, 1);
    return ::LoadBitmapW(reinterpret_cast<HINSTANCE>(::GetModuleHandleW(nullptr)), MAKEINTRESOURCEW(id));
}
} // namespace

int epTemplateCount(int group)
{
    return group >= 0 && group < kTemplateGroups ? kCounts[group] : 0;
}

UINT epTemplateBitmapID(int group)
{
    return group >= 1 && group < kTemplateGroups ? kBitmapIds[group] : kBitmapIds[0];
}

bool epTemplateInked(int group, int index, int x, int y)
{
    // The count is 0 for an unknown group, so the index test turns it away before DrawCell could
    // draw it as a bond.
    if (index < 0 || index >= epTemplateCount(group) || x < 0 || x >= kCell || y < 0 || y >= kCell)
        return false;
    Cell c;
    DrawCell(c, group, index);
    return c.ink[y][x];
}

HBITMAP epTemplateStrip(int group)
{
    if (group < 0 || group >= kTemplateGroups) return nullptr;
    static std::once_flag once;
    static std::vector<BYTE> strips[kTemplateGroups];
    static HBITMAP handles[kTemplateGroups] = {};
    // The first call for a valid group builds, registers and loads the strips of all ten groups;
    // later calls read the handles, and concurrent ones wait for the first. The vectors are static
    // because the registered resources point into them. The handles are shared, so a caller must
    // not delete them.
    std::call_once(once,
                   []
                   {
                       PlatformResource resources[kTemplateGroups];
                       for (int g = 0; g < kTemplateGroups; ++g)
                       {
                           strips[g] = MakeStrip(g);
                           resources[g] = {RT_BITMAP, MAKEINTRESOURCEW(kBitmapIds[g]), strips[g].data(),
                                           (DWORD)strips[g].size()};
                       }
                       PlatformRegisterResources(nullptr, resources, kTemplateGroups);
                       HINSTANCE module = reinterpret_cast<HINSTANCE>(::GetModuleHandleW(nullptr));
                       for (int g = 0; g < kTemplateGroups; ++g)
                           handles[g] = ::LoadBitmapW(module, MAKEINTRESOURCEW(kBitmapIds[g]));
                   });
    return handles[group];
}

HBITMAP epTemplateGroupStrip()
{
    static std::once_flag once;
    static std::vector<BYTE> strip;
    static HBITMAP handle = nullptr;
    std::call_once(once,
                   []
                   {
                       strip = MakeStrip(-1);
                       handle = LoadStrip(strip, kTemplateGroupsBitmapId);
                   });
    return handle;
}

namespace
{
// A cell of a mask strip at (x, y): its dark pixels are ink, drawn in colour; white is left out.
void DrawMaskCell(HDC dc, HBITMAP strip, int sourceX, int width, int x, int y, COLORREF colour)
{
    HDC source = ::CreateCompatibleDC(dc);
    if (!source) return;
    HGDIOBJ old = ::SelectObject(source, strip);
    for (int cy = 0; cy < kCell; ++cy)
        for (int cx = 0; cx < width; ++cx)
        {
            // 384 is about half of 765, the sum for white, so a pixel counts as ink when it is
            // darker than middle grey, even if loading has shifted its colour slightly.
            const COLORREF p = ::GetPixel(source, sourceX + cx, cy);
            if (p != CLR_INVALID && GetRValue(p) + GetGValue(p) + GetBValue(p) < 384)
                ::SetPixelV(dc, x + cx, y + cy, colour);
        }
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

// Six cells of 15 pixels follow 20 blank columns, which makes the strip 110 wide.
constexpr int kFlagCell = 15, kFlagStripWidth = 110;

// The name's slot: a small box; 0x80 a prime at the top right; 0x200 round brackets; 0x100 a
// bar over the slot; 0x400 a raised box at the right; 0x800 a lowered one.
bool FlagCellInked(int cell, int x, int y)
{
    Cell c;
    switch (cell)
    {
    case 0:
        c.Box(4, 5, 9, 12);
        break;
    case 1:
        c.Line(13, 1, 12, 4);
        break;
    case 2:
        c.Dot(2, 4), c.V(1, 5, 12), c.Dot(2, 13);
        c.Dot(11, 4), c.V(12, 5, 12), c.Dot(11, 13);
        break;
    case 3:
        c.H(3, 10, 3);
        break;
    case 4:
        c.Box(11, 1, 14, 4);
        break;
    default:
        c.Box(11, 12, 14, 15);
        break;
    }
    // The Cell is 17 wide but a flag cell has 15 columns, so the drawings keep to columns 0 to 14.
    // y isn't tested here: epTemplateFlagsInked has done it.
    return x >= 0 && x < kFlagCell && c.ink[y][x];
}
} // namespace

void epDrawTemplateGlyph(HDC dc, int group, int index, int x, int y, COLORREF colour)
{
    HBITMAP strip = epTemplateStrip(group);
    if (!dc || !strip || index < 0 || index >= epTemplateCount(group)) return;
    DrawMaskCell(dc, strip, index * kCell, kCell, x, y, colour);
}

bool epTemplateFlagsInked(int x, int y)
{
    if (x < 20 || x >= 20 + 6 * kFlagCell || y < 0 || y >= kCell) return false;
    return FlagCellInked((x - 20) / kFlagCell, (x - 20) % kFlagCell, y);
}

HBITMAP epTemplateFlagsStrip()
{
    static std::once_flag once;
    static std::vector<BYTE> bytes;
    static HBITMAP handle = nullptr;
    std::call_once(once,
                   []
                   {
                       bytes = InkStrip(kFlagStripWidth, epTemplateFlagsInked);
                       handle = LoadStrip(bytes, kTemplateFlagsBitmapId);
                   });
    return handle;
}

void epDrawTemplateFlags(HDC dc, const RECT& box, WORD flags, COLORREF colour)
{
    HBITMAP strip = epTemplateFlagsStrip();
    if (!dc || !strip) return;
    int x = box.left + 2;
    const int y = (box.top + box.bottom - 16) / 2 + 2;
    DrawMaskCell(dc, strip, 20, kFlagCell, x, y, colour);
    // sourceX is 20 plus 15 times the cell number, so 50 is cell 2, the round brackets. The marks
    // share the slot's x because white pixels are left out and the drawings overlay one another.
    const struct
    {
        WORD flag;
        int sourceX;
    } marks[] = {{0x200, 50}, {0x100, 65}, {0x400, 80}, {0x800, 95}};
    for (const auto& m : marks)
        if (flags & m.flag) DrawMaskCell(dc, strip, m.sourceX, kFlagCell, x, y, colour);
    // The prime moves two pixels left when neither the raised nor the lowered box is drawn. It
    // comes last because the other marks need x unshifted.
    if (!(flags & (0x400 | 0x800))) x -= 2;
    if (flags & 0x80) DrawMaskCell(dc, strip, 35, kFlagCell, x, y, colour);
}
