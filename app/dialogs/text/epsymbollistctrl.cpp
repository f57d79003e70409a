// The character grid of the symbol dialog.
#include "app/dialogs/text/epsymbollistctrl.h"

#include <algorithm>
#include <cmath>

#include "document/core/escolorset.h"
#include "document/core/essettings.h"
#include "document/core/eptext.h"
#include "document/style/esfontlist.h"
#include "platform/win32/include/winresource.h"
#include "ui/controls/xmemdc.h"

namespace
{
// One setting for all grids of the process. Columns, visible rows and the meaning of m_nTop depend
// on it.
BOOL g_largeCells = TRUE;

constexpr WCHAR kSlPrivateFirst = 0xE000;
constexpr WCHAR kSlPrivateLast = 0xF8FF;
// The primary language id of Chinese.
constexpr WORD kSlPrimaryChinese = 0x04;

// The blocks' names, in the order of the document library's block table.
const WCHAR* const kSlChineseNames[epSymbolListCtrl::kBlockCount] = {
    u"基本拉丁语", u"拉丁语补充-1", u"拉丁语扩充-A", u"拉丁语扩充-B", u"国际音标扩充", u"进格的修饰字符",
    u"组合用发音符", u"基本希腊字母", u"西里尔字母", u"西里尔字母补充", u"亚美尼亚文字", u"希伯来文字",
    u"阿拉伯文字", u"古叙利亚文字", u"塔纳文", u"梵文字母", u"孟加拉文字", u"果鲁穆奇字母", u"古吉拉特文",
    u"奥里亚文", u"泰米尔文", u"泰盧固文", u"卡纳达文", u"德拉威文字", u"僧伽罗文字", u"泰国文字", u"老挝文字",
    u"西藏文字", u"缅甸文字", u"乔治亚文字", u"朝鲜语字母", u"埃塞俄比亚文字", u"切罗基文字",
    u"加拿大土著统一音节文字", u"欧甘文字", u"北欧古文", u"他加禄文", u"哈努诺文", u"布什德文", u"塔格巴努亚文",
    u"高棉文字", u"蒙古文字", u"林布文", u"傣仂文", u"高棉符号", u"音标扩充", u"拉丁语扩充增补", u"希腊文字扩充",
    u"广义标点", u"上标和下标", u"货币符号", u"符号用组合附加符号", u"类似字母的符号", u"数字形式", u"箭头",
    u"数学运算符", u"各种技术用符号", u"控制图符", u"光学字元识别", u"带括号的文字和数字", u"制表符", u"方块元素",
    u"几何图形", u"各种符号", u"丁贝符(示意符等)", u"各种数学符号 -A", u"箭头补充-A", u"盲文点字", u"箭头补充-B",
    u"各种数学符号-B", u"补充的数学运算符", u"各种符号和箭头", u"中日韩部首补充", u"康熙词典部首", u"表意形容字符",
    u"中日韩统一标点符号", u"日文平假名", u"日文片假名", u"汉语拼音字母", u"朝鲜语兼容字母", u"汉文训读",
    u"汉语拼音字母补充", u"日文片假名扩充", u"带圈或带括号的数字及月份", u"中日韩兼容字符",
    u"中日韩统一表意文字扩充A区", u"易经六十四卦象", u"中日韩统一表意文字区", u"彝文音节", u"彝文字母",
    u"朝鲜语文字", u"高半代用区", u"高半专用代用区", u"低半代用区", u"专用区", u"中日韩兼容汉字",
    u"拼音文字变形显示形式", u"阿拉伯语变形显示形式-A", u"字型变换选择器", u"组合半形标示", u"中日韩兼容形式",
    u"小写变体", u"阿拉伯语变形显示形式-B", u"半形全形字符", u"特殊区域"};
// Both tables are indexed with the same block number, so an entry must be added or moved in both.
// A table with too few names would still compile and end in null pointers.
const WCHAR* const kSlUnicodeNames[epSymbolListCtrl::kBlockCount] = {
    u"Basic Latin", u"Latin-1 Supplement", u"Latin Extended-A", u"Latin Extended-B", u"IPA Extensions",
    u"Spacing Modifier Letters", u"Combining Diacritical Marks", u"Greek and Coptic", u"Cyrillic",
    u"Cyrillic Supplement", u"Armenian", u"Hebrew", u"Arabic", u"Syriac", u"Thaana", u"Devanagari", u"Bengali",
    u"Gurmukhi", u"Gujarati", u"Oriya", u"Tamil", u"Telugu", u"Kannada", u"Malayalam", u"Sinhala", u"Thai", u"Lao",
    u"Tibetan", u"Myanmar", u"Georgian", u"Hangul Jamo", u"Ethiopic", u"Cherokee",
    u"Unified Canadian Aboriginal Syllabics", u"Ogham", u"Runic", u"Tagalog", u"Hanunoo", u"Buhid", u"Tagbanwa",
    u"Khmer", u"Mongolian", u"Limbu", u"Tai Le", u"Khmer Symbols", u"Phonetic Extensions",
    u"Latin Extended Additional", u"Greek Extended", u"General Punctuation", u"Superscripts and Subscripts",
    u"Currency Symbols", u"Combining Diacritical Marks for Symbols", u"Letterlike Symbols", u"Number Forms",
    u"Arrows", u"Mathematical Operators", u"Miscellaneous Technical", u"Control Pictures",
    u"Optical Character Recognition", u"Enclosed Alphanumerics", u"Box Drawing", u"Block Elements",
    u"Geometric Shapes", u"Miscellaneous Symbols", u"Dingbats", u"Miscellaneous Mathematical Symbols-A",
    u"Supplemental Arrows-A", u"Braille Patterns", u"Supplemental Arrows-B", u"Miscellaneous Mathematical Symbols-B",
    u"Supplemental Mathematical Operators", u"Miscellaneous Symbols and Arrows", u"CJK Radicals Supplement",
    u"Kangxi Radicals", u"Ideographic Description Characters", u"CJK Symbols and Punctuation", u"Hiragana",
    u"Katakana", u"Bopomofo", u"Hangul Compatibility Jamo", u"Kanbun", u"Bopomofo Extended",
    u"Katakana Phonetic Extensions", u"Enclosed CJK Letters and Months", u"CJK Compatibility",
    u"CJK Unified Ideographs Extension A", u"Yijing Hexagram Symbols", u"CJK Unified Ideographs", u"Yi Syllables",
    u"Yi Radicals", u"Hangul Syllables", u"High Surrogates", u"High Private Use Surrogates", u"Low Surrogates",
    u"Private Use Area", u"CJK Compatibility Ideographs", u"Alphabetic Presentation Forms",
    u"Arabic Presentation Forms-A", u"Variation Selectors", u"Combining Half Marks", u"CJK Compatibility Forms",
    u"Small Form Variants", u"Arabic Presentation Forms-B", u"Halfwidth and Fullwidth Forms", u"Specials"};

// The window colour a little lighter (a dark one) or darker (a light one): the selected block.
COLORREF TintOf(COLORREF window)
{
    int h = 0, s = 0, l = 0;
    esColorSet::RGBtoHSV(GetRValue(window), GetGValue(window), GetBValue(window), &h, &s, &l);
    // The step goes towards the middle of the scale, so it does not run off either end: 0 becomes
    // 20, 120 becomes 140 and 121 becomes 101.
    l = l <= 120 ? l + 20 : l - 20;
    int r = 0, g = 0, b = 0;
    esColorSet::HSVtoRGB(h, s, l, &r, &g, &b);
    return RGB(r, g, b);
}

// The cells' character font: the face of the font id at the given pixel height.
HFONT MakeFaceFont(WORD fontId, int height)
{
    LOGFONTW lf = epSymbolFaceFont(fontId, height);
    lf.lfQuality = CLEARTYPE_QUALITY;
    // The caller owns the font and must delete it, as DrawGrid does after its cells.
    return ::CreateFontIndirectW(&lf);
}
} // namespace

LOGFONTW epSymbolFaceFont(WORD fontId, int height)
{
    esFontList* fonts = esSetting::m_pFontList;
    esFontItem* item = fonts ? fonts->GetFont(fontId) : nullptr;
    LOGFONTW lf{};
    if (item)
        item->GetFontFamily(&lf, 0);
    else
        lf.lfCharSet = DEFAULT_CHARSET;
    // A negative height asks GDI for the character height without the internal leading. At least 1
    // is used because a height of 0 would select a default size.
    lf.lfHeight = -std::max(1, height);
    return lf;
}

BEGIN_MESSAGE_MAP(epSymbolListCtrl, epSymbolCellsWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
END_MESSAGE_MAP()

const WCHAR* epSymbolListCtrl::BlockName(int block)
{
    if (block < 0 || block >= kBlockCount) return u"";
    // The primary language id leaves out the region, so all Chinese variants of the interface
    // language get the Chinese names. The language is read at each call.
    return PRIMARYLANGID(::GetThreadUILanguage()) == kSlPrimaryChinese ? kSlChineseNames[block] : kSlUnicodeNames[block];
}

void epSymbolListCtrl::SetLargeCells(BOOL large)
{
    // This changes the number alone; an open grid is neither laid out again nor repainted. Since
    // m_nTop counts rows, top row 10 starts at index 120 with 12 columns but at 240 with 24.
    g_largeCells = large ? TRUE : FALSE;
}

BOOL epSymbolListCtrl::IsLargeCells()
{
    return g_largeCells;
}

int epSymbolListCtrl::GetColumns() const
{
    // Together with GetVisibleRows this gives 12 by 5 = 60 large cells or 24 by 10 = 240 small
    // ones.
    return g_largeCells ? 12 : 24;
}

int epSymbolListCtrl::GetVisibleRows() const
{
    return g_largeCells ? 5 : 10;
}

int epSymbolListCtrl::GetRowCount() const
{
    // Rounds up, so a partly filled last row counts: 100 characters in 12 columns give 111 / 12 =
    // 9 rows, the last holding 4. No characters give 0 rows.
    return (m_nChars + GetColumns() - 1) / GetColumns();
}

BOOL epSymbolListCtrl::Create(const RECT& rect, CWnd* parent, BOOL noActivate)
{
    if (!CreateCells(rect, parent, kId, WS_CHILD | WS_VISIBLE | WS_TABSTOP, noActivate)) return FALSE;
    RECT client{};
    GetClientRect(&client);
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    // The bar keeps 2 pixels from the window's border, where OnPaint draws the sunken edge.
    // GridRect ends one pixel to the left of the bar, so the two must be changed together.
    const RECT place{client.right - 2 - bar, 2, client.right - 2, client.bottom - 2};
    m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, place, this, 1);
    // A font set before the window existed could not reach the bar, because ReloadScroll returns
    // early without one. This call catches up.
    ReloadScroll();
    return TRUE;
}

RECT epSymbolListCtrl::GridRect() const
{
    RECT r{};
    if (m_hWnd) ::GetClientRect(m_hWnd, &r);
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    // The lower bounds keep the rectangle from turning inside out in a narrow window. Without a
    // window it is empty, so HitTest finds nothing.
    return RECT{r.left + 1, r.top + 1, std::max(r.left + 1, r.right - 3 - bar), std::max(r.top + 1, r.bottom - 1)};
}

WCHAR epSymbolListCtrl::CharAt(int index) const
{
    if (index < 0) return 0;
    for (const WCRANGE& r : m_ranges)
    {
        // The index runs over the ranges as if they were joined. With ranges 32 to 126 (95 glyphs)
        // and one from 160, index 94 gives 126 and index 95 gives 160. SetFont keeps no character
        // below 32, so 0 can stand for "no character".
        if (index < r.cGlyphs) return (WCHAR)(r.wcLow + index);
        index -= r.cGlyphs;
    }
    return 0;
}

int epSymbolListCtrl::IndexOf(WCHAR c) const
{
    int before = 0;
    for (const WCRANGE& r : m_ranges)
    {
        // The reverse of CharAt: with the ranges 32 to 126 and one from 160, character 160 gives
        // 95 + 0. The end is compared as int, since a range that reaches 0xFFFF ends at 65536.
        if (c >= r.wcLow && (int)c < (int)r.wcLow + r.cGlyphs) return before + (c - r.wcLow);
        before += r.cGlyphs;
    }
    return -1;
}

void epSymbolListCtrl::SetFont(WORD fontId, BOOL skipUnchanged)
{
    if (skipUnchanged && fontId == m_wFont) return;
    m_wFont = fontId;
    m_ranges.clear();
    m_nChars = 0;
    esFontList* fonts = esSetting::m_pFontList;
    esFontItem* item = fonts ? fonts->GetFont(fontId) : nullptr;
    const GLYPHSET* set = item ? item->GetGlyphset() : nullptr;
    for (DWORD i = 0; set && i < set->cRanges; ++i)
    {
        WCRANGE r = set->ranges[i];
        // Ranges that start in the private use area do not enter the grid or its character count.
        if (r.wcLow >= kSlPrivateFirst && r.wcLow <= kSlPrivateLast) continue;
        if (r.wcLow < 32)
        {
            // A range from below the space keeps only its part from the space on.
            const int end = (int)r.wcLow + r.cGlyphs;
            if (end <= 32) continue;
            // A range from 0 with 127 glyphs ends at 127 and becomes 95 glyphs from 32.
            r.cGlyphs = (USHORT)(end - 32);
            r.wcLow = 32;
        }
        m_ranges.push_back(r);
        m_nChars += r.cGlyphs;
    }
    // The box is emptied for every font but refilled only for one that is not a symbol font, so
    // for a symbol font it stays empty.
    if (m_pSubset) m_pSubset->ResetContent();
    int before = -1;
    // The character last clicked stays selected in the new font if that font has it. If not,
    // m_lastClicked is kept, and a later font that has the character selects it again.
    if (m_lastClicked >= 32 && (before = IndexOf(m_lastClicked)) >= 0)
    {
        m_chosen = m_lastClicked;
        m_wChosenFont = fontId;
    }
    if (m_pSubset && !(item && item->IsSymbolFont()))
        for (int block : BlocksOf(m_ranges))
        {
            const int at = m_pSubset->AddString(BlockName(block));
            // The box lists only the blocks the font covers, so an entry's position is not its
            // block number. The number travels as item data, which SelectSubsetOf and DrawGrid
            // read back.
            if (at >= 0) m_pSubset->SetItemData(at, (DWORD_PTR)block);
        }
    SelectSubsetOf(m_lastClicked);
    ReloadScroll();
    // Puts the character's row near the middle. Index 130 in large cells is in row 10, and 10 - 2
    // + 1 = 9 becomes the top row, so the character shows in the second of five rows.
    if (before >= 0) ScrollTo(before / GetColumns() - GetVisibleRows() / 2 + 1);
    if (m_hWnd) Invalidate(FALSE);
}

std::vector<int> epSymbolListCtrl::BlocksOf(const std::vector<WCRANGE>& ranges)
{
    int count = 0;
    const WORD* first = GetCharSetRange(&count);
    const WORD* last = GetCharSubsetRange(nullptr);
    std::vector<int> blocks;
    // Both lists are sorted: one walk over the blocks and the ranges together.
    size_t r = 0;
    // Bounded by the names as well as by the library's table, since every number returned here is
    // passed to BlockName.
    for (int b = 0; b < count && b < kBlockCount; ++b)
    {
        while (r < ranges.size() && (int)ranges[r].wcLow + ranges[r].cGlyphs - 1 < first[b]) ++r;
        // The range is not used up by a match, as it may reach into further blocks: one from 0x20
        // to 0x17F yields the first three blocks.
        if (r < ranges.size() && ranges[r].wcLow <= last[b]) blocks.push_back(b);
    }
    return blocks;
}

void epSymbolListCtrl::ReloadScroll()
{
    if (!m_bar.m_hWnd) return;
    const int rows = GetRowCount();
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The bar's range is inclusive, so 9 rows give 0 to 8. With a page of 5 its last position is 8
    // - 5 + 1 = 4, the same limit the next clamp sets for m_nTop.
    info.nMax = std::max(0, rows - 1);
    info.nPage = (UINT)GetVisibleRows();
    m_nTop = std::clamp(m_nTop, 0, std::max(0, rows - GetVisibleRows()));
    info.nPos = m_nTop;
    m_bar.SetScrollInfo(&info, TRUE);
    m_bar.EnableWindow(rows > GetVisibleRows());
}

void epSymbolListCtrl::ScrollTo(int row)
{
    // Callers may pass a row before the start or past the end, such as -1 from the wheel at the
    // top. A grid whose rows all fit stays at 0.
    m_nTop = std::clamp(row, 0, std::max(0, GetRowCount() - GetVisibleRows()));
    if (m_bar.m_hWnd) m_bar.SetScrollPos(m_nTop, TRUE);
    if (m_hWnd) Invalidate(FALSE);
}

void epSymbolListCtrl::SelectSubsetOf(WCHAR c)
{
    if (!m_pSubset || !m_pSubset->m_hWnd) return;
    // A character below 32 gives -1, which matches no listed block, so the box ends up without a
    // selection.
    const int block = c >= 32 ? GetUnicodeSubsetIndex(c) : -1;
    int select = -1;
    for (int i = 0; i < m_pSubset->GetCount(); ++i)
        if ((int)m_pSubset->GetItemData(i) == block) select = i;
    // The flag is set just around SetCurSel, so code that runs during that call can tell this
    // change from a choice by the user.
    m_bOwnSubset = TRUE;
    m_pSubset->SetCurSel(select);
    m_bOwnSubset = FALSE;
}

void epSymbolListCtrl::ScrollToSubset(int block)
{
    for (int i = 0; i < m_nChars; ++i)
    {
        // The ranges are in ascending order, so the first match is the block's first character in
        // this font.
        if (GetUnicodeSubsetIndex(CharAt(i)) != block) continue;
        const int r = std::max(0, i / GetColumns() - 1);
        if (r < m_nTop + 1 || r > m_nTop + GetVisibleRows() - GetVisibleRows() / 3) ScrollTo(r);
        break;
    }
    // Repaints even when nothing scrolled, because the tinted block follows the box's selection.
    if (m_hWnd) Invalidate(FALSE);
}

void epSymbolListCtrl::SelectChar(WCHAR c, WORD font)
{
    m_chosen = c;
    m_wChosenFont = font;
    // Clearing the last clicked character stops the next SetFont from carrying a selection over.
    // The choice set here is then highlighted only while the grid shows the font it came with.
    m_lastClicked = 0;
    m_hovered = 0;
    if (m_hWnd) Invalidate(FALSE);
}

BOOL epSymbolListCtrl::HitTest(POINT p, int& cell, WCHAR& c) const
{
    const RECT g = GridRect();
    if (p.x < g.left || p.x >= g.right || p.y < g.top || p.y >= g.bottom) return FALSE;
    const int cw = std::max(1, (int)(g.right - g.left) / GetColumns());
    const int ch = std::max(1, (int)(g.bottom - g.top) / GetVisibleRows());
    // The division leaves spare pixels at the right and bottom, which the clamp gives to the last
    // column and row. In a grid 250 wide with 12 columns a cell is 20 wide, so x = 245 gives 12
    // and becomes column 11.
    const int col = std::clamp((int)(p.x - g.left) / cw, 0, GetColumns() - 1);
    const int row = std::clamp((int)(p.y - g.top) / ch, 0, GetVisibleRows() - 1);
    cell = row * GetColumns() + col;
    // An empty cell after the last character still answers TRUE, with c = 0, so callers must test
    // c too.
    c = CharAt(m_nTop * GetColumns() + cell);
    return TRUE;
}

RECT epSymbolListCtrl::CellRect(int cell) const
{
    const RECT g = GridRect();
    // The cell sizes must be computed as in HitTest and DrawGrid, or the rectangle would not match
    // the cell drawn and clicked.
    const int cw = std::max(1, (int)(g.right - g.left) / GetColumns());
    const int ch = std::max(1, (int)(g.bottom - g.top) / GetVisibleRows());
    const int col = cell % GetColumns(), row = cell / GetColumns();
    return RECT{g.left + col * cw, g.top + row * ch, g.left + (col + 1) * cw, g.top + (row + 1) * ch};
}

int epSymbolListCtrl::CellOf(WCHAR c) const
{
    const int index = IndexOf(c);
    // With m_nTop = 2 and 12 columns, index 30 is cell 6, while index 10 gives -14, a cell
    // scrolled out of view, and the answer is -1.
    const int cell = index - m_nTop * GetColumns();
    return index >= 0 && cell >= 0 && cell < GetColumns() * GetVisibleRows() ? cell : -1;
}

void epSymbolListCtrl::DrawGrid(HDC dc, const RECT& area)
{
    const int cols = GetColumns(), rows = GetVisibleRows();
    const int cw = std::max(1, (int)(area.right - area.left) / cols);
    const int ch = std::max(1, (int)(area.bottom - area.top) / rows);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    HBRUSH back = ::CreateSolidBrush(window);
    ::FillRect(dc, &area, back);
    ::DeleteObject(back);
    // A cell 30 pixels high gives 18 * 1.41111111 = 25.4, so a font height of 25.
    HFONT font = MakeFaceFont(m_wFont, (int)std::lround(ch * 3 / 5.0 * 1.41111111));
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    const int selectedBlock = m_pSubset && m_pSubset->GetCurSel() >= 0
                                  ? (int)m_pSubset->GetItemData(m_pSubset->GetCurSel())
                                  : -1;
    const COLORREF tint = TintOf(window);
    for (int cell = 0; cell < cols * rows; ++cell)
    {
        const WCHAR c = CharAt(m_nTop * cols + cell);
        // Characters fill the cells without gaps, so the first empty cell means the rest are empty
        // too.
        if (!c) break;
        RECT r{area.left + (cell % cols) * cw, area.top + (cell / cols) * ch, 0, 0};
        r.right = r.left + cw;
        r.bottom = r.top + ch;
        COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
        COLORREF fill = CLR_INVALID;
        // The font is compared as well, so a character chosen in another font is not highlighted
        // here. The highlight wins over the block's tint.
        if (c == m_chosen && m_wChosenFont == m_wFont)
        {
            fill = ::GetSysColor(COLOR_HIGHLIGHT);
            ink = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        else if (selectedBlock >= 0 && GetUnicodeSubsetIndex(c) == selectedBlock)
            fill = tint;
        if (fill != CLR_INVALID)
        {
            HBRUSH b = ::CreateSolidBrush(fill);
            ::FillRect(dc, &r, b);
            ::DeleteObject(b);
        }
        ::SetTextColor(dc, ink);
        // The text moves down by a twentieth of the cell height: 2 pixels at 40, none below 20.
        RECT text{r.left, r.top + ch / 20, r.right, r.bottom + ch / 20};
        ::DrawTextW(dc, &c, 1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
    HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    // Both loops include their upper bound, which adds the closing line at the bottom and at the
    // right.
    for (int row = 0; row <= rows; ++row)
    {
        ::MoveToEx(dc, area.left, area.top + row * ch, nullptr);
        ::LineTo(dc, area.left + cols * cw, area.top + row * ch);
    }
    for (int col = 0; col <= cols; ++col)
    {
        ::MoveToEx(dc, area.left + col * cw, area.top, nullptr);
        ::LineTo(dc, area.left + col * cw, area.top + rows * ch);
    }
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
}

void epSymbolListCtrl::OnPaint()
{
    // Built before any early return, because its construction and destruction validate the window;
    // otherwise Windows would keep sending WM_PAINT.
    CPaintDC paint(this);
    RECT client{};
    GetClientRect(&client);
    ::DrawEdge(paint.GetSafeHdc(), &client, EDGE_SUNKEN, BF_RECT);
    RECT area = GridRect();
    if (area.right <= area.left || area.bottom <= area.top) return;
    xMemDC buffer(&paint, &area);
    if (!buffer.GetSafeHdc()) return;
    // The grid is drawn from 0, 0 in the buffer, so DrawGrid gets the area's size without its
    // position in the window.
    const RECT local{0, 0, area.right - area.left, area.bottom - area.top};
    DrawGrid(buffer.GetSafeHdc(), local);
    buffer.EndPaint();
}

void epSymbolListCtrl::SetHover(WCHAR c)
{
    // The parent hears of a change of character, not of every pointer move within a cell.
    if (c == m_hovered) return;
    m_hovered = c;
    Notify(EP_SYMBOL_HOVER);
}

void epSymbolListCtrl::OnLButtonDown(UINT, CPoint point)
{
    // The wheel follows the focus: a click gives it to the grid, except in the insert window,
    // which leaves the focus where the text goes.
    if (!m_bNoActivate) SetFocus();
    int cell = 0;
    WCHAR c = 0;
    if (!HitTest(point, cell, c) || !c) return;
    // Clicking the character already chosen in this font sends no second BN_CLICKED.
    if (c == m_chosen && m_wChosenFont == m_wFont) return;
    // The selection is stored before Notify, since SendMessage runs the parent's handler at once
    // and it may ask for the chosen character.
    m_chosen = m_lastClicked = c;
    m_wChosenFont = m_wFont;
    SelectSubsetOf(c);
    Invalidate(FALSE);
    Notify(BN_CLICKED);
}

void epSymbolListCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    // Windows sends the double click in place of the second button press, so the press is handled
    // here first. If it lands on another cell, the parent gets BN_CLICKED for that cell before
    // BN_DOUBLECLICKED.
    OnLButtonDown(flags, point);
    if (m_chosen >= 32) Notify(BN_DOUBLECLICKED);
}

void epSymbolListCtrl::HoverAt(POINT client)
{
    int cell = 0;
    WCHAR c = 0;
    SetHover(HitTest(client, cell, c) ? c : 0);
}

void epSymbolListCtrl::HoverOff()
{
    SetHover(0);
}

BOOL epSymbolListCtrl::OnMouseWheel(UINT, short delta, CPoint point)
{
    // One row per message, whatever the size of delta; a negative delta moves down.
    ScrollTo(m_nTop + (delta < 0 ? 1 : -1));
    POINT client = point;
    ScreenToClient(&client);
    // The rows moved under a pointer that stood still, so the hover is looked up again. The
    // wheel's point is in screen coordinates and had to be converted.
    HoverAt(client);
    return TRUE;
}

LRESULT epSymbolListCtrl::OnVScrollMessage(WPARAM wParam, LPARAM)
{
    // The bar turns the scroll code into a position, and ScrollTo limits it, stores it and
    // repaints.
    ScrollTo(m_bar.OnScroll((int)LOWORD(wParam)));
    return 0;
}
