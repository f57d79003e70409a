// The equation line: its metrics, alignment to columns and blocks, typed formula text, the
// caret between lines and the characters of MathType lines.
#include "document/text/eseqline.h"
#include <algorithm>
#include <string>
#include "base/zsystem.h"
#include "document/text/escaret.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esfontsheet.h"
#include "document/style/eskinsoku.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"

// Measures one line of an equation, places it against columns and blocks, and turns typed text
// into its characters and objects. RecalcLayout allocates the layout records and fills them, and
// the alignment methods then read those records, move characters by rewriting x and width, and
// call FinishWidth to renew the line width. Record positions are relative to the line start, while
// m_nX and m_nY place the line in its box, so alignment usually sets m_nX first and subtracts it
// from column positions. Column alignment takes two passes: the GetBlock methods measure, then
// AlignToTab or AlignBlocks places against the shared table. Editing changes the text without
// renewing the records, so layout has to run again before positions are used.
const WCHAR esEQLine::classid_esEQLine[] = u"esEQLine";
ZOBJECT_IDENTITY(esEQLine, esTextLine)

esEQLine::esEQLine() : m_nX(0), m_nY(0), m_nAscent(0), m_nDescent(0), m_nWidth(0), m_nPosCount(0)
{
    m_wType = ES_TYPE_EQLINE;
}

// The rectangle is in box coordinates with m_nY as the top edge, so the baseline lies at m_nY +
// m_nAscent.
void esEQLine::GetLineRect(RECT* rc) const
{
    rc->left = m_nX;
    rc->top = m_nY;
    rc->right = m_nX + m_nWidth;
    rc->bottom = m_nY + m_nAscent + m_nDescent;
}

// ---------------------------------------------------------------- layout records

tag_ZABC* esEQLine::AllocPositions()
{
    // The pointer and the count are reset before the new allocation, so if it throws, the line is
    // left as one without layout instead of pointing at freed records.
    delete[] m_pPos;
    m_pPos = nullptr;
    m_nPosCount = 0;
    m_pPos = new tag_ZABC[(size_t)m_nLength + 1]();
    m_nPosCount = m_nLength + 1;
    return m_pPos;
}

// Unlike CharW, this accepts i equal to the length, because the end record has a meaningful x but
// no width.
int esEQLine::CharX(int i) const
{
    if (!m_pPos || i < 0 || i > m_nLength || i >= m_nPosCount) return 0;
    return m_pPos[i].x;
}

int esEQLine::CharW(int i) const
{
    if (!m_pPos || i < 0 || i >= m_nLength || i >= m_nPosCount) return 0;
    return m_pPos[i].Width();
}

// b is exclusive and is cut to the records that exist. The end record, at index length, moves only
// when b is length + 1; a caller that stops at the length relies on FinishWidth to renew it.
void esEQLine::ShiftChars(int a, int b, int dx)
{
    if (!m_pPos || dx == 0) return;
    const int end = std::min(b, m_nPosCount);
    for (int i = std::max(a, 0); i < end; i++) m_pPos[i].x += dx;
}

// Call this after the last character has moved or changed width. A last character at x 90 with
// width 10 gives a line width of 100 and an end record at 100; an empty line or one without
// complete records gets width 0.
void esEQLine::FinishWidth()
{
    const bool laidOut = m_pPos && m_nPosCount > m_nLength;
    m_nWidth = m_nLength > 0 && laidOut ? m_pPos[m_nLength - 1].x + m_pPos[m_nLength - 1].Width() : 0;
    if (laidOut) m_pPos[m_nLength].x = m_nWidth;
}

void esEQLine::MeasureChars(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float scale, WORD mode)
{
    // Objects first: their boxes give their advance and their share of the line's height.
    for (int i = 0; i < m_nLength; i++)
        if (GetAt(i) == ES_CHR_OBJECT)
            if (auto* item = dynamic_cast<esTextItem*>(GetChrObj(i)))
                if (item->IsModified()) item->RecalcLayout(gdc, sheet, level, scale);
    // The records are written without a check, so AllocPositions must have run for the current
    // length.
    m_pPos[0].x = 0;
    const ESLINE_METRIC metric = ResetChrPosition(gdc, 0, level, scale, mode, sheet, nullptr);
    m_nWidth = metric.nWidth;
    m_nAscent = metric.nAscent;
    m_nDescent = metric.nDescent;
}

void esEQLine::RecalcLayout(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float scale, WORD mode)
{
    AllocPositions();
    const int h = sheet ? sheet->GetFontHeight(m_wFont, scale) : 0;
    if (m_nLength == 0)
    {
        // The division comes first, so the metrics step in twentieths of the font height: h = 210
        // gives a descent of 10 and an ascent of 140. Without a sheet h is 0 and the empty line
        // has no size.
        if (mode & 3)
        {
            m_nDescent = h / 20;
            m_nAscent = 14 * (h / 20);
        }
        else
        {
            m_nAscent = m_nDescent = 0;
            esFont* font = sheet ? sheet->GetFont(m_wFont, scale) : nullptr;
            if (font && sheet->GetMetrics()) sheet->GetMetrics()->GetAscDesc(font, m_nAscent, m_nDescent);
        }
        // The first record stays at the line start: an empty slot is drawn from it.
        m_nWidth = h / 2;
    }
    else
    {
        ResetChrRelation(sheet);
        MeasureChars(gdc, sheet, level, scale, mode);
        // These floors keep a line of low characters from collapsing. With h = 200 the ascent is
        // at least 140, or 100 when bit 1 of mode is set, and the descent is at least 10.
        m_nAscent = std::max(m_nAscent, (mode & 2) ? h / 2 : 7 * h / 10);
        m_nDescent = std::max(m_nDescent, h / 20);
    }
    EraseModifyFlags(0);
}

// ---------------------------------------------------------------- copies

esTextLine* esEQLine::MakeNew()
{
    esEQLine* line = new esEQLine();
    line->m_wFont = m_wFont;
    line->m_wLineExtra = m_wLineExtra;
    return line;
}

esEQLine* esEQLine::MakeNewLine()
{
    esObject* parent = GetParent();
    // The type codes choose which boxes qualify, and the class test is what makes the cast to
    // esLineBox valid. Outside such a box no line is created.
    if (!parent || !parent->Is(ES_BOX_EQUATION, ES_BOX_FORMULA) || !parent->isKindOf(esLineBox::ID())) return nullptr;
    esEQLine* line = new esEQLine();
    line->m_wFont = m_wFont;
    static_cast<esLineBox*>(parent)->Append(line);
    return line;
}

// Only character codes are compared: fonts are ignored, and an inline object counts as
// ES_CHR_OBJECT whatever it contains.
int esEQLine::operator==(const zwstr& text) const
{
    if (text.GetLength() != m_nLength) return 0;
    for (int i = 0; i < m_nLength; i++)
        if (GetAt(i) != text[i]) return 0;
    return 1;
}

void esEQLine::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esTextLine::CopyFrom(other, exchanger);
    // A source that is another kind of object has no equation metrics to give, so this line's five
    // values are left alone.
    if (!other || other == this || !other->isKindOf(esEQLine::ID())) return;
    const esEQLine* src = static_cast<const esEQLine*>(other);
    m_nX = src->m_nX;
    m_nY = src->m_nY;
    m_nAscent = src->m_nAscent;
    m_nDescent = src->m_nDescent;
    m_nWidth = src->m_nWidth;
}

// ---------------------------------------------------------------- alignment

void esEQLine::HorzAlignment(int arrangement, int width)
{
    if (arrangement == ES_ALIGN_CENTER)
        m_nX = (width - m_nWidth) / 2;
    else if (arrangement == ES_ALIGN_RIGHT)
        m_nX = width - m_nWidth;
    else
        m_nX = 0;
}

// The relation signs a box may align its lines at.
static bool IsRelationSign(WCHAR c)
{
    return c == 14 || c == '<' || c == '=' || c == 0x2248 || c == 0x2264 || c == 0x2265;
}

int esEQLine::GetAlignPos(int arrangement) const
{
    switch (arrangement)
    {
    case 0: return 0;
    case ES_ALIGN_CENTER: return m_nWidth / 2;
    case ES_ALIGN_RIGHT: return m_nWidth;
    default: break;
    }
    if (m_nLength == 0) return 0;
    if (arrangement == ES_ALIGN_DECIMAL)
    {
        // The scan runs back from the end and accepts digits only until it meets a point. "12.50"
        // gives the x of the point, while "125" and "3.5x" both give 0.
        for (int i = m_nLength - 1; i >= 0; i--)
        {
            const WCHAR c = GetAt(i);
            if (c == '.') return CharX(i);
            if (c < '0' || c > '9') return 0;
        }
        return 0;
    }
    if (arrangement == ES_ALIGN_RELATION)
    {
        for (int i = 0; i < m_nLength; i++)
            if (IsRelationSign(GetAt(i))) return CharX(i);
    }
    return 0;
}

// A column table is read as (x, first width, second width or tab flag).
static void WidenColumn(zArray<tag_ZABC>& columns, unsigned k, LONG w, int tabbed)
{
    // The column table is shared by several lines, so a width only grows and a tab flag once set
    // stays set. A new column is added at the end, which matches k because callers count up from 0
    // without gaps.
    if (k < columns.GetCount())
    {
        tag_ZABC* c = columns.GetPointer(k);
        c->y = std::max(c->y, w);
        if (tabbed) c->w = 1;
    }
    else
        columns.Add(tag_ZABC{0, w, (DWORD)(tabbed ? 1 : 0)});
}

// With a tab at x 50, the next character at 60 and the line end at 120, the line asks for a first
// column of 50 with the tab flag and a second of 60 without it. The tab's own width belongs to
// neither.
void esEQLine::GetBlockSizeByTab(zArray<tag_ZABC>& columns) const
{
    if (!(m_wState & ES_TS_TAB_BLOCKS))
    {
        WidenColumn(columns, 0, m_nWidth, 0);
        return;
    }
    unsigned k = 0;
    int start = 0;
    for (int i = 0; i < m_nLength; i++)
    {
        if (GetAt(i) != 9) continue;
        WidenColumn(columns, k++, i > start ? CharX(i) - CharX(start) : 0, 1);
        start = i + 1;
    }
    // A line that ends in a tab adds no column for the empty remainder.
    if (start < m_nLength) WidenColumn(columns, k, CharX(m_nLength) - CharX(start), 0);
}

// Where a segment of width w starts in a column: left, centred or right.
static LONG PlaceIn(const tag_ZABC& column, LONG w, int arrangement)
{
    // For a column at x 100 that is 80 wide, a segment of 40 starts at 120 when centred and at 140
    // when right-aligned.
    if (arrangement == ES_ALIGN_CENTER) return column.x + (column.y - w) / 2;
    if (arrangement == ES_ALIGN_RIGHT) return column.x + (column.y - w);
    return column.x;
}

void esEQLine::AlignToTab(int arrangement, zArray<tag_ZABC>& columns, int right)
{
    if (columns.GetCount() == 0) return;
    if (!(m_wState & ES_TS_TAB_BLOCKS) || !m_pPos || m_nPosCount <= m_nLength)
    {
        // A line without tab segments or complete records is placed whole in the first column. The
        // width is used before FinishWidth, which sets it to 0 when there are no records.
        m_nX = PlaceIn(columns[0], m_nWidth, arrangement);
        FinishWidth();
        return;
    }
    // Column positions are box coordinates; the characters are placed relative to the line's x,
    // which the first segment sets.
    unsigned s = 0;
    int j = 0;
    // Each pass places one segment, from j up to the tab at k or the line end. The limit includes
    // the length, so a line ending in a tab still gets a last, empty segment whose start sets that
    // tab's width.
    while (j <= m_nLength)
    {
        int k = j;
        while (k < m_nLength && GetAt(k) != 9) k++;
        // Segments beyond the table are placed in a zero-width column at right: left-aligned ones
        // start there and right-aligned ones end there.
        const tag_ZABC column = s < columns.GetCount() ? columns[s] : tag_ZABC{right, 0, 0};
        const LONG c = PlaceIn(column, CharX(k) - CharX(j), arrangement);
        if (s == 0)
            m_nX = c;
        else
        {
            tag_ZABC& tab = m_pPos[j - 1];
            // The previous tab is stretched to reach this segment's start. Only the low 24 bits
            // take the width; the clamp to 0 keeps a negative value from losing its sign in the
            // mask and becoming a huge width.
            tab.w = (tab.w & 0xFF000000) | ((DWORD)std::max<LONG>(c - m_nX - tab.x, 0) & 0xFFFFFF);
        }
        // The shift is the wanted position less the present one, so aligning again with the same
        // table moves nothing. The closing tab travels with its segment. Left-aligned to a column
        // at 70 with the line at x 0, a segment now at 60 moves by 10, and a tab before it at x 50
        // becomes 20 wide.
        ShiftChars(j, k < m_nLength ? k + 1 : k, (c - m_nX) - CharX(j));
        if (k >= m_nLength) break;
        tag_ZABC& tab = m_pPos[k];
        const LONG next = s + 1 < columns.GetCount() ? columns[s + 1].x : right;
        tab.w = (tab.w & 0xFF000000) | ((DWORD)std::max<LONG>(next - m_nX - tab.x, 0) & 0xFFFFFF);
        j = k + 1;
        s++;
    }
    FinishWidth();
}

// ---------------------------------------------------------------- block columns

void esEQLine::SetCharW(int i, int w)
{
    if (!m_pPos || i < 0 || i >= m_nLength || i >= m_nPosCount) return;
    // The top byte of w is kept, and a negative width is stored as 0. Later characters do not
    // move; the caller has to shift them.
    m_pPos[i].w = (m_pPos[i].w & 0xFF000000) | ((DWORD)std::max(w, 0) & 0xFFFFFF);
}

// The width of [a, b) from the records: the end of b - 1 less the start of a.
int esEQLine::SpanW(int a, int b) const
{
    // The start of b is not read, so a gap between b - 1 and b is not counted.
    return b > a ? CharX(b - 1) + CharW(b - 1) - CharX(a) : 0;
}

// Blanks end blocks in column arithmetic.
static bool IsBlank(WCHAR c)
{
    return c == ' ' || c == 9;
}

// The caller sets counts.x and counts.w beforehand, since both are incremented from the values
// passed in. With blocks null the line is only counted, but its blanks still get minWidth written
// into their records. In a block of text, last is the index just past its end, whereas a blank has
// last equal to first; AlignBlocks tells them apart by this.
void esEQLine::GetBlockInfo(tag_ZABC& counts, zArray<ESBLOCK>* blocks, const WCHAR* separators, int minWidth)
{
    unsigned made = 0;
    auto add = [&](int first, int last, int w1, int w2) {
        if (blocks) blocks->Add(ESBLOCK{first, last, w1, w2});
        made++;
    };
    // A blank outside parentheses: its own block of the minimum width.
    auto blank = [&](int i, int w1, int w2) {
        SetCharW(i, minWidth);
        if (made == 0) counts.x++;
        counts.w++;
        add(i, i, w1, w2);
    };
    if (m_nLength == 0)
    {
        // An empty line still yields one block, with last before first, so that it takes part in
        // the column count.
        add(0, -1, 0, 0);
        counts.y = (LONG)made;
        return;
    }
    int depth = 0;
    if (separators && *separators)
    {
        // A separator opens a block and keeps the operand after it. With "+=" as separators,
        // "a+b=c" gives "a", "+b" and "=c". The first has w1 = 0 because no separator leads it, so
        // AlignBlocks puts all of it in the operand part of its column.
        int start = -1;
        bool bySeparator = false;
        auto flush = [&](int end) {
            if (start < 0) return;
            if (bySeparator)
            {
                int w1 = CharW(start);
                // A separator that opens the line, such as a sign, keeps its own width; later ones
                // get at least minWidth.
                if (start > 0) w1 = std::max(w1, minWidth);
                add(start, end, w1, std::max(SpanW(start + 1, end), minWidth));
            }
            else
                add(start, end, 0, std::max(SpanW(start, end), minWidth));
            start = -1;
        };
        for (int i = 0; i <= m_nLength; i++)
        {
            // The loop runs one step past the last character so that the block still open is
            // closed.
            if (i == m_nLength)
            {
                flush(i);
                break;
            }
            const WCHAR c = GetAt(i);
            if (depth == 0 && IsBlank(c))
            {
                flush(i);
                blank(i, i > 0 ? minWidth : 0, minWidth);
                continue;
            }
            counts.w = 0;
            if (depth == 0 && std::char_traits<WCHAR>::find(separators, std::char_traits<WCHAR>::length(separators), c))
            {
                // Adjacent separators each get a block: in "=-x" the "=" is closed with an empty
                // operand, whose width is raised to minWidth.
                flush(i);
                start = i;
                bySeparator = true;
                continue;
            }
            // Inside parentheses neither blanks nor separators split, so "(a+b)=c" gives "(a+b)"
            // and "=c". An unmatched closing parenthesis leaves the depth at 0.
            if (c == '(') depth++;
            if (c == ')' && depth > 0) depth--;
            if (start < 0)
            {
                start = i;
                bySeparator = false;
            }
        }
        counts.y = (LONG)made;
        return;
    }
    // Without separators every character above 32 starts a block, except a point and scripts,
    // which stay with the character before them.
    auto startsBlock = [&](int j) {
        const WCHAR c = GetAt(j);
        if (IsBlank(c)) return true;
        if (c == ES_CHR_OBJECT)
        {
            esChrObj* obj = GetChrObj(j);
            return !(obj && obj->Is(22, 33));
        }
        return c > 32 && c != '.' && j != 0;
    };
    int k = 0;
    while (k < m_nLength)
    {
        if (IsBlank(GetAt(k)))
        {
            blank(k, minWidth, 0);
            k++;
            continue;
        }
        counts.w = 0;
        int j = k;
        for (; j < m_nLength; j++)
        {
            const WCHAR c = GetAt(j);
            // The test j > k gives every block at least one character, so the outer loop always
            // advances. The depth is checked before this character changes it, so "f(x)" splits
            // into "f" and "(x)", and "2.5" into "2." and "5".
            if (j > k && depth == 0 && startsBlock(j)) break;
            if (c == '(') depth++;
            if (c == ')' && depth > 0) depth--;
        }
        add(k, j, std::max(CharW(k), minWidth), SpanW(k + 1, j));
        k = j;
    }
    counts.y = (LONG)made;
}

// In this table y is the width of a column's first part and w the width of its second, not a tab
// flag. The line starts at the given column and its blocks fill the columns that follow.
void esEQLine::AlignBlocks(UINT column, zArray<tag_ZABC>& columns, zArray<ESBLOCK>& blocks, int emptyWidth, int gap)
{
    if (column >= columns.GetCount()) return;
    m_nX = columns[column].x;
    const esObject* parent = GetParent();
    // Only the alignment bits of the box flags are used: 16 centres, 32 aligns right and the rest
    // align left.
    const int a = parent && parent->isKindOf(esLineBox::ID()) ? static_cast<const esLineBox*>(parent)->GetFlags() & 0x70 : 0;
    if (m_nLength == 0)
    {
        // An empty line is centred on the column's right edge when there is no gap: x 100, parts
        // 20 and 40 and an empty width of 10 give x 155.
        m_nX += columns[column].y + (LONG)columns[column].w - emptyWidth / 2;
        m_nWidth = emptyWidth;
        // In an empty line record 0 is the end record, so it holds the width.
        if (m_pPos && m_nPosCount > 0) m_pPos[0].x = m_nWidth;
        return;
    }
    // How far a part of width w sits into a column part of width room.
    auto inset = [a](LONG room, LONG w) -> LONG { return a == 16 ? (room - w) / 2 : a == 32 ? room - w : 0; };
    // Blocks go in from left to right, and the order matters: shifting a text block up to last + 1
    // also carries the first character of the next one, which its own pass then puts in its final
    // place. Blocks beyond the table are not placed.
    for (unsigned n = 0; n < blocks.GetCount() && column + n < columns.GetCount(); n++)
    {
        const ESBLOCK& b = blocks[n];
        const tag_ZABC& col = columns[column + n];
        const LONG cx = col.x - m_nX;
        const LONG second = (LONG)col.w;
        if (b.first < 0 || b.first > m_nLength) continue;
        // Without a gap the block moves as one piece, its first character aligned within the
        // column's first part.
        if (gap == 0)
        {
            ShiftChars(b.first, b.last + 1, cx + inset(col.y, CharW(b.first)) - CharX(b.first));
            continue;
        }
        const WCHAR c = GetAt(b.first);
        // A tab is widened to cover the column, while a space keeps its width and moves to the
        // column's far end.
        if (b.first == b.last && IsBlank(c))
        {
            ShiftChars(b.first, b.first + 1, cx - CharX(b.first));
            if (c == 9)
                SetCharW(b.first, gap + col.y + second);
            else
                ShiftChars(b.first, b.first + 1, gap + col.y + second);
            continue;
        }
        int from = b.first;
        if (b.w1 > 0)
        {
            ShiftChars(b.first, b.first + 1, cx - CharX(b.first));
            from = b.first + 1;
        }
        // The remainder goes into the second part, behind the gap. With cx 0, parts 20 and 40, a
        // gap of 5 and a remainder 30 wide, right alignment starts it at 0 + 5 + 20 + 10 = 35.
        ShiftChars(from, b.last + 1, cx + gap + col.y + inset(second, b.w2) - CharX(from));
    }
    FinishWidth();
}

const esCharEx* esEQLine::LeadingObject() const
{
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        if (c == 10) break;
        if (c == ES_CHR_OBJECT)
        {
            esChrObj* obj = GetChrObj(i);
            if (obj && obj->isKindOf(esCharEx::ID())) return static_cast<esCharEx*>(obj);
        }
        if (c > 32) break;
    }
    return nullptr;
}

// A leading object's ascent replaces the argument. A line ascent of 140 against 100 gives 40, but
// 20 when the line opens with an object of ascent 120. The result is negative when the line stays
// below the reference.
int esEQLine::GetTopOver(int ascent) const
{
    const esCharEx* obj = LeadingObject();
    return m_nAscent - (obj ? obj->m_nAscent : ascent);
}

int esEQLine::GetBottomOver(int descent) const
{
    const esCharEx* obj = LeadingObject();
    return m_nDescent - (obj ? obj->m_nDescent : descent);
}

// ---------------------------------------------------------------- spacing between lines

// The class the relation pass gives the character at i of text: 15 for one that takes part in
// no relation.
static WORD EqLineSpacingClassAt(esText* text, esFontSheet* sheet, int i)
{
    WORD last = 0xFFFF;
    DWORD kind = ES_FONT_KIND_MASK;
    if (!text->CheckCharType(i, sheet, last, kind)) return 15;
    const WORD options = text->GetTextLayoutOptions(sheet ? sheet->GetOwner() : nullptr);
    // Bits 9 to 11 of the options select the kinsoku table, numbers 0 to 7.
    esKKChars* kinsoku = sheet ? sheet->m_kinsoku.GetAt((options >> 9) & 7) : nullptr;
    return (WORD)(text->GetCharacterType(sheet, kinsoku, i, kind) & 0x0F);
}

int esEQLine::GetHorzSpacing(esText* previous, esFontSheet* sheet, float scale)
{
    if (!previous || previous->length() == 0 || m_nLength == 0) return 0;
    const WORD options = GetTextLayoutOptions(sheet ? sheet->GetOwner() : nullptr);
    if (options == 0) return 0;
    const WORD a = EqLineSpacingClassAt(previous, sheet, previous->length() - 1);
    const WORD b = EqLineSpacingClassAt(this, sheet, 0);
    if (a == 15 || b == 15) return 0;
    // Both bits of 0x30 must be set; one alone gives no gap.
    if ((GetClipInfoForMath(a, b, options) & 0x30) != 0x30) return 0;
    // The height comes from the previous line's own font, not that of its last character, and the
    // result is cut to a whole number: 200 gives 36.
    return sheet ? (int)(0.18 * sheet->GetFontHeight(previous->m_wFont, scale)) : 0;
}

// ---------------------------------------------------------------- caret

int esEQLine::CaretVertMove(zPoint point, esCaret* caret, UINT key)
{
    // The point is first taken to box coordinates, which neighbouring lines share, and then into
    // the target line. At 5 in a line at x 40 it is 45 in the box, and 15 in a neighbour at x 30.
    point.x += m_nX;
    point.y += m_nY;
    esEQLine* target = nullptr;
    if (key == 38 && m_pPrev && m_pPrev->isKindOf(esEQLine::ID())) target = static_cast<esEQLine*>(m_pPrev);
    if (key == 40 && m_pNext && m_pNext->isKindOf(esEQLine::ID())) target = static_cast<esEQLine*>(m_pNext);
    if (target)
    {
        target->SetCaret(zPoint(point.x - target->m_nX, point.y - target->m_nY), caret);
        return 1;
    }
    esObject* box = GetParent();
    esObject* item = box ? box->GetParent() : nullptr;
    if (box && item && box->isKindOf(esEquBox::ID()) && item->isKindOf(esTextItem::ID()))
    {
        const esEquBox* b = static_cast<const esEquBox*>(box);
        // With no line in that direction the template around the box decides, so the box's own
        // place is added to the point.
        return static_cast<esTextItem*>(item)->CaretVertMove(zPoint(point.x + b->m_nX, point.y + b->m_nY), b, caret, key);
    }
    // With no neighbour and no template the caret stays put, and the key still counts as handled.
    return 1;
}

// ---------------------------------------------------------------- editing

// Prime characters in a line that sits in a formula: one to four apostrophes.
static const WCHAR kPrimeChar = 0xF00A;
// Four is the length of the character run from 0xF00A to 0xF00D, one character for each count of
// apostrophes.
static const int kMaxPrimeChar = 4;
// A prime template outside a formula takes one to three apostrophes.
static const int kMaxPrimeObj = 3;
static const WORD ES_TYPE_SUPER = 33;
static const WORD ES_TYPE_BOXTMPL = 48;

void esEQLine::AppendString(const WCHAR* text, int count, esFontSheet* sheet, WORD font)
{
    if (!text || count <= 0) return;
    m_wFont = font;
    // A font number outside the sheet leaves base null, and digits and primes then keep the font
    // passed in.
    esFont* base = sheet && font < sheet->GetCount() ? sheet->GetStyleObj(font) : nullptr;
    WORD digitFont = font;
    WORD primeFont = font;
    if (sheet && base)
    {
        // Digits stay upright in an italic math font.
        if (base->GetType() == ES_FONT_KIND_MATH && base->Is(ES_FONT_ITALIC | ES_FONT_TYPE_ITALIC))
        {
            esFont* upright = base->Clone();
            upright->m_dwFlags &= ~(DWORD)(ES_FONT_ITALIC | ES_FONT_TYPE_ITALIC);
            const int index = sheet->GetIndex(upright);
            if (index >= 0) digitFont = (WORD)index;
        }
        esFont* prime = base->Clone();
        prime->m_dwFlags &= ~(DWORD)(ES_FONT_ITALIC | ES_FONT_TYPE_ITALIC);
        prime->m_wFontID = 0;
        const int index = sheet->GetIndex(prime);
        if (index >= 0) primeFont = (WORD)index;
    }
    // Any parent counts as a formula, so a line must be in its box before text is appended, or its
    // apostrophes become templates.
    const bool inFormula = GetParent() != nullptr;
    for (int i = 0; i < count;)
    {
        const WCHAR c = text[i];
        if (c == '\'')
        {
            int run = 0;
            const int most = inFormula ? kMaxPrimeChar : kMaxPrimeObj;
            while (i + run < count && text[i + run] == '\'' && run < most) run++;
            // The run is consumed before anything is created, so a refused object cannot make the
            // loop repeat it. Runs above the limit are split: five apostrophes give 0xF00D and
            // 0xF00A in a formula, and styles 0x303 and 0x302 outside one.
            i += run;
            if (inFormula)
                AppendChar((WCHAR)(kPrimeChar + run - 1), primeFont);
            else
            {
                // The superscript prime template carries the count in its style word.
                esObject* created = CreateObject(ES_TYPE_SUPER);
                if (!created->isKindOf(esTextItem::ID()))
                {
                    delete created;
                    continue;
                }
                esTextItem* prime = static_cast<esTextItem*>(created);
                prime->SetStyle((WORD)(0x300 + run));
                prime->ResetFont(primeFont, nullptr);
                // A full object list refuses it, and it stays ours.
                if (!AppendChrObj(prime)) delete prime;
            }
            continue;
        }
        if (c >= '0' && c <= '9')
            AppendChar(c, digitFont);
        else
            AppendChar(c, sheet ? sheet->MakeFont(c, base) : font);
        i++;
    }
}

int esEQLine::SetBoxChar(int index, esFontSheet*, int keepChar)
{
    if (index < 0 || index >= m_nLength) return 0;
    const WCHAR c = GetAt(index);
    if (c < 32) return 0;
    // The character and its font are fetched while they are still in the line, since Replace puts
    // the box in their place.
    const WORD font = GetFontAt(index);
    esObject* created = CreateObject(ES_TYPE_BOXTMPL);
    if (!created->isKindOf(esTextItem::ID()))
    {
        delete created;
        return 0;
    }
    esTextItem* box = static_cast<esTextItem*>(created);
    box->SetStyle(0xFA);
    // The box template frames one slot.
    if (!box->GetBoxCount()) box->AddChild(1, 0);
    if (keepChar && box->First() && box->First()->GetFirst()) box->First()->GetFirst()->AppendChar(c, font);
    // A refused replacement leaves the box with this method, which deletes it; after a successful
    // one it must not be deleted here.
    if (!Replace(index, box))
    {
        delete box;
        return 0;
    }
    return 1;
}

void esEQLine::ResetSampleText(const WCHAR* text, int count, WORD asciiFont, WORD wideFont)
{
    // The old content goes first, so a null text or a count of 0 leaves the line empty.
    ClearAllContent(1);
    if (!text || count <= 0) return;
    std::vector<WORD> fonts((size_t)count);
    for (int i = 0; i < count; i++) fonts[i] = text[i] > 127 ? wideFont : asciiFont;
    // Fonts are passed one per character, in step with the text. The relations are rebuilt after
    // the whole text is in, and the change is reported last.
    InsertChar_Sub(0, text, fonts.data(), count);
    MakeRelations();
    OnChrChange(0, -1);
}
