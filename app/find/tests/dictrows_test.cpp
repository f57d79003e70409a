// The keyword list's formula and text-block rows on an off-screen surface: a formula row shows its
// template's glyph from the group's strip in the text colour; a text-block row shows its one-row
// text in front of its description, which then turns grey.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/find/dict/epdictitemdata.h"
#include "app/find/dict/epdictmapfile.h"
#include "app/find/dict/epdlgtextpapedit.h"
#include "app/find/dict/eptemplateglyphs.h"
#include "base/zsystem.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "document/exam/esphrase.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/testing/clipbytes_fixture.h"
#include "document/testing/pages_fixture.h"
#include "platform/testing/uidriver.h"

namespace
{
const COLORREF kWhite = RGB(255, 255, 255);

// A white surface of w x h in a memory context, read back pixel by pixel.
struct Surface
{
    Surface(int w, int h) : width(w), height(h)
    {
        HDC screen = ::GetDC(nullptr);
        memory = ::CreateCompatibleDC(screen);
        bitmap = ::CreateCompatibleBitmap(screen, w, h);
        ::ReleaseDC(nullptr, screen);
        old = ::SelectObject(memory, bitmap);
        oldFont = ::SelectObject(memory, ::GetStockObject(DEFAULT_GUI_FONT));
        dc.Attach(memory);
        Clear();
    }
    ~Surface()
    {
        dc.Detach();
        ::SelectObject(memory, oldFont);
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
    }
    void Clear()
    {
        const CRect all(0, 0, width, height);
        dc.FillSolidRect(&all, kWhite);
    }
    COLORREF At(int x, int y) const { return ::GetPixel(memory, x, y); }
    // Pixels of a colour within columns [x0, x1).
    int Count(int x0, int x1, COLORREF colour) const
    {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = x0; x < x1; ++x)
                n += At(x, y) == colour;
        return n;
    }
    int width, height;
    HDC memory;
    HBITMAP bitmap;
    HGDIOBJ old, oldFont;
    CDC dc;
};

// One dictionary's rows in a model over its own buffer.
struct Rows
{
    Rows() : dict(u"rows", 2, 1), model(&fonts) {}
    void Take()
    {
        tag_DICTINFO info;
        dict.GetDictInfo(&info);
        model.SetDictInfo(&info);
    }
    esFontManager fonts;
    esDict dict;
    epDictItemData model;
};

// The clipboard data of a text page holding the paragraphs, all selected.
std::vector<BYTE> CopiedText(std::initializer_list<std::u16string> paras)
{
    esDocument doc(nullptr);
    esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
    static_cast<esTextPage*>(page)->SetTopTable(doctest::Frame({paras}));
    esTopTable* table = static_cast<esTextPage*>(page)->GetTopTable();
    doc.GetStyleSheet()->CheckMakeFont0();
    esTextUI* ui = doc.GetTextUI();
    ui->SetTextUI(table);
    esTextLine* first = table->GetFirstCell()->GetFirst();
    esTextLine* last = first;
    while (last->m_pNext)
        last = last->m_pNext;
    ui->GetSelector()->Select(first, 0, last, last->length());
    std::vector<BYTE> bytes = cliptest::BlockBytes(doc.GetClipData(5));
    ui->SetTextUI(nullptr);
    return bytes;
}
} // namespace

// The strips: the bitmap of each group, one inked cell of its own per template, and the
// registered bitmap holding exactly those cells.
TEST(TemplateGlyphs, EveryTemplateHasAPictureOfItsOwnInItsGroupsStrip)
{
    ui::Session session;
    const struct
    {
        int group;
        UINT id;
        int count;
    } groups[] = {{0, 1032, 48}, {1, 1033, 18}, {2, 1041, 27}, {3, 1043, 25}, {4, 1045, 27},
                  {5, 1046, 51}, {6, 1047, 28}, {7, 1048, 12}, {8, 1770, 24}, {9, 1049, 18}};
    EXPECT_EQ(epTemplateBitmapID(10), 1032u);
    EXPECT_EQ(epTemplateBitmapID(-1), 1032u);
    EXPECT_EQ(epTemplateCount(10), 0);
    EXPECT_EQ(epTemplateStrip(10), nullptr);
    for (const auto& g : groups)
    {
        EXPECT_EQ(epTemplateBitmapID(g.group), g.id) << "group " << g.group;
        ASSERT_EQ(epTemplateCount(g.group), g.count) << "group " << g.group;
        std::set<std::vector<bool>> pictures;
        for (int i = 0; i < g.count; ++i)
        {
            std::vector<bool> cell;
            int ink = 0;
            for (int y = 0; y < 17; ++y)
                for (int x = 0; x < 17; ++x)
                {
                    cell.push_back(epTemplateInked(g.group, i, x, y));
                    ink += cell.back();
                }
            EXPECT_GT(ink, 8) << "group " << g.group << " template " << i << " is drawn";
            EXPECT_TRUE(pictures.insert(cell).second)
                << "group " << g.group << " template " << i << " has its own";
        }
        EXPECT_FALSE(epTemplateInked(g.group, g.count, 8, 8)) << "past the group's last template";
        HBITMAP strip = epTemplateStrip(g.group);
        ASSERT_NE(strip, nullptr) << "group " << g.group;
        HBITMAP loaded =
            ::LoadBitmapW(reinterpret_cast<HINSTANCE>(::GetModuleHandleW(nullptr)), MAKEINTRESOURCEW(g.id));
        EXPECT_NE(loaded, nullptr) << "the strip is registered as bitmap " << g.id;
        if (loaded) ::DeleteObject(loaded);
        BITMAP info{};
        ASSERT_TRUE(::GetObjectW(strip, sizeof info, &info));
        EXPECT_EQ(info.bmWidth, 17 * g.count);
        EXPECT_EQ(info.bmHeight, 17);
        HDC source = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(source, strip);
        const int i = g.count - 1;
        int differ = 0;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 17; ++x)
                differ += (::GetPixel(source, i * 17 + x, y) != kWhite) != epTemplateInked(g.group, i, x, y);
        ::SelectObject(source, old);
        ::DeleteDC(source);
        EXPECT_EQ(differ, 0) << "the strip's last cell is its template's picture, group " << g.group;
    }
}

// A formula row: the cell of the stored group and template, in the text colour, at the right end
// of the row and vertically centred; selected, in the highlight text on the highlight.
TEST(TemplateGlyphs, AFormulaRowShowsItsTemplatesGlyph)
{
    ui::Session session;
    Rows rows;
    const BYTE fraction[] = {5, 1}; // group 1, template 5
    const BYTE brackets[] = {9, 0}; // group 0, template 9
    rows.dict.Add(2, u"frac", fraction, 2);
    rows.dict.Add(2, u"par", brackets, 2);
    const BYTE unknown[] = {0, 12}; // no such group
    const BYTE pastEnd[] = {18, 1}; // group 1 has 18 templates
    rows.dict.Add(2, u"zgroup", unknown, 2);
    rows.dict.Add(2, u"zindex", pastEnd, 2);
    rows.Take();
    ASSERT_EQ(rows.model.GetCount(), 4);
    Surface s(300, 19);
    const CRect row(0, 0, 300, 19);
    const int partRight = 300 - zPixel(2) - zPixel(2);
    const int x0 = partRight - zPixel(16) + (zPixel(16) - 16) / 2, y0 = (19 - 17) / 2;
    const struct
    {
        int index, group, templ;
        BOOL selected;
        int sysInk;
        COLORREF back;
    } cases[] = {
        {0, 1, 5, FALSE, COLOR_WINDOWTEXT, kWhite},
        {1, 0, 9, FALSE, COLOR_WINDOWTEXT, kWhite},
        {0, 1, 5, TRUE, COLOR_HIGHLIGHTTEXT, ::GetSysColor(COLOR_HIGHLIGHT)},
        // A template the strips do not hold draws nothing there.
        {2, 12, 0, FALSE, COLOR_WINDOWTEXT, kWhite},
        {3, 1, 18, FALSE, COLOR_WINDOWTEXT, kWhite},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ(rows.model.GetEntry(c.index)[0], 2);
        s.Clear();
        rows.model.DrawItem(&s.dc, row, c.index, c.selected);
        const COLORREF ink = ::GetSysColor(c.sysInk);
        int wrong = 0, inked = 0;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 17; ++x)
            {
                const bool on = epTemplateInked(c.group, c.templ, x, y);
                inked += on;
                wrong += s.At(x0 + x, y0 + y) != (on ? ink : c.back);
            }
        EXPECT_EQ(inked > 8, c.group < kTemplateGroups && c.templ < epTemplateCount(c.group));
        EXPECT_EQ(wrong, 0) << "row " << c.index << (c.selected ? " selected" : "")
                            << ": the glyph stands at (" << x0 << ", " << y0 << ") in the text colour";
    }
}

// A text block of one short row: its text drawn dark at the part's right end, the description
// grey in front of it. Two rows, or content that does not read, show only the description, in
// the text colour.
TEST(TemplateGlyphs, ATextBlockRowShowsItsOneRowPreviewBeforeItsDescription)
{
    ui::Session session;
    const std::vector<BYTE> one = CopiedText({u"MMM"});
    const std::vector<BYTE> two = CopiedText({u"MMM", u"MMM"});
    ASSERT_FALSE(one.empty());
    ASSERT_FALSE(two.empty());
    // Another kind of clipboard data is refused.
    std::vector<BYTE> damaged = one;
    damaged[0] = 6;
    Rows rows;
    for (const auto& [key, content] : {std::pair{u"aone", &one}, {u"btwo", &two}, {u"cbad", &damaged}})
    {
        const std::vector<BYTE> payload =
            epDlgTextPapEdit::BuildPayload(CString(u"WWWW"), 0, content->data(), content->size());
        rows.dict.Add(3, key, payload.data(), (int)payload.size());
    }
    rows.Take();
    ASSERT_EQ(rows.model.GetCount(), 3);
    Surface s(300, 19);
    const CRect row(0, 0, 300, 19);
    // Text is smoothed: the grey description leaves only light pixels with a touch of blue, the
    // preview and a description in the window text dark ones.
    auto dark = [&](int x, int y)
    {
        const COLORREF p = s.At(x, y);
        return GetRValue(p) < 100 && GetGValue(p) < 100 && GetBValue(p) < 100;
    };
    auto bluish = [&](int x, int y)
    {
        const COLORREF p = s.At(x, y);
        return GetBValue(p) > GetRValue(p) && GetRValue(p) >= 150 && GetRValue(p) == GetGValue(p);
    };
    const int keyEnd = 60;
    int previewLeft = 300, previewRight = -1;
    const struct
    {
        int index;
        bool preview;
    } cases[] = {{0, true}, {1, false}, {2, false}};
    for (const auto& c : cases)
    {
        s.Clear();
        rows.model.DrawItem(&s.dc, row, c.index, FALSE);
        int grey = 0, lastGrey = -1, darkInk = 0, firstDark = 300, lastDark = -1;
        for (int x = keyEnd; x < 300; ++x)
            for (int y = 0; y < 19; ++y)
            {
                if (bluish(x, y)) ++grey, lastGrey = x;
                if (dark(x, y)) ++darkInk, firstDark = std::min(firstDark, x), lastDark = x;
            }
        EXPECT_GT(darkInk, 10) << "row " << c.index;
        if (!c.preview)
        {
            EXPECT_EQ(grey, 0) << "row " << c.index << ": no preview, the description in the text colour";
            continue;
        }
        EXPECT_GT(grey, 10) << "row " << c.index << ": the description turns grey";
        EXPECT_LT(lastGrey, firstDark) << "the description ends before the text block begins";
        EXPECT_LE(lastDark, 300 - zPixel(2) - zPixel(2)) << "the text block stays inside the row's part";
        previewLeft = firstDark, previewRight = lastDark;
    }
    // Selected: the preview in white on the highlight where it stood, nothing grey.
    ASSERT_LT(previewLeft, previewRight);
    s.Clear();
    rows.model.DrawItem(&s.dc, row, 0, TRUE);
    int white = 0;
    for (int x = previewLeft; x <= previewRight; ++x)
        for (int y = 0; y < 19; ++y)
        {
            const COLORREF p = s.At(x, y);
            white += GetRValue(p) > 230 && GetGValue(p) > 230 && GetBValue(p) > 230;
        }
    EXPECT_GT(white, 10);
}

// A phrase that inserts a function-name template shows the template's marks at the right end:
// the name's slot and the mark of each flag set (0x80 two pixels further left without a raised
// or lowered box); its text stands before them. A plain phrase shows no marks there.
TEST(TemplateGlyphs, APhraseWithATemplateShowsItsMarks)
{
    ui::Session session;
    Rows rows;
    // Flags 0x02 (a template word follows), the text "sin" (count, units, WORD 0), the word.
    auto record = [](WORD flags)
    { return std::vector<BYTE>{0x02, 3, 's', 0, 'i', 0, 'n', 0, 0, 0, (BYTE)flags, (BYTE)(flags >> 8)}; };
    const WORD kinds[] = {0x0201, 0x0481, 0x0981, 0x0101, 0x0281};
    const char16_t* keys[] = {u"fa", u"fb", u"fc", u"fd", u"ff"};
    for (int i = 0; i < 5; ++i)
    {
        const std::vector<BYTE> r = record(kinds[i]);
        rows.dict.Add(1, keys[i], r.data(), (int)r.size());
    }
    const BYTE plain[] = {0x00, 3, 's', 0, 'i', 0, 'n', 0, 0, 0};
    rows.dict.Add(1, u"fe", plain, (int)sizeof plain);
    rows.Take();
    ASSERT_EQ(rows.model.GetCount(), 6);
    Surface s(300, 19);
    const CRect row(0, 0, 300, 19);
    const int boxLeft = 300 - zPixel(2) - zPixel(2) - 16;
    const int x0 = boxLeft + 2, y0 = (0 + 19 - 16) / 2 + 2;
    const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
    // Rows in key order: fa, fb, fc, fd, the plain fe, ff.
    const WORD shown[] = {kinds[0], kinds[1], kinds[2], kinds[3], 0, kinds[4]};
    for (int i = 0; i < 6; ++i)
    {
        const WORD flags = shown[i];
        // The composed marks: source cells by flag, 0x80's shifted left without 0x400 and 0x800.
        std::vector<std::vector<bool>> expected(19, std::vector<bool>(300, false));
        auto put = [&](int sourceX, int at)
        {
            for (int y = 0; y < 17; ++y)
                for (int x = 0; x < 15; ++x)
                    if (epTemplateFlagsInked(sourceX + x, y) && y0 + y < 19) expected[y0 + y][at + x] = true;
        };
        if (flags)
        {
            put(20, x0);
            if (flags & 0x200) put(50, x0);
            if (flags & 0x100) put(65, x0);
            if (flags & 0x400) put(80, x0);
            if (flags & 0x800) put(95, x0);
            if (flags & 0x80) put(35, (flags & 0xC00) ? x0 : x0 - 2);
        }
        s.Clear();
        rows.model.DrawItem(&s.dc, row, i, FALSE);
        int wrong = 0, marks = 0;
        for (int y = 0; y < 19; ++y)
            for (int x = boxLeft; x < 300; ++x)
            {
                marks += expected[y][x];
                wrong += (s.At(x, y) == ink) != expected[y][x];
            }
        int before = 0, inBox = 0;
        for (int y = 0; y < 19; ++y)
            for (int x = 60; x < 300; ++x)
                (x < boxLeft ? before : inBox) += s.At(x, y) != kWhite;
        if (!flags)
        {
            EXPECT_GT(inBox, 10) << "a plain phrase's text runs to the right end";
            continue;
        }
        EXPECT_EQ(wrong, 0) << "flags " << std::hex << flags;
        EXPECT_GT(marks, 0);
        EXPECT_GT(before, 10) << "flags " << std::hex << flags
                              << ": the phrase's text stands before the marks";
    }
}

// A phrase of font type 0 is drawn in the font of type 3 (the second slot) without template
// flags and of type 4 (the third) with them; the phrase's own style wins over the slot's.
TEST(PhraseRows, FontTypeZeroTakesTheSlotOfItsTemplateState)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    sheet.SetSlot(1, u"Upright Face", 0);
    sheet.SetSlot(2, u"Slanted Face", 2);
    auto font = [&](BYTE kind, WORD flags, BYTE style)
    {
        esPhrase phrase(u"abc");
        phrase.m_byFaceKind = kind;
        phrase.m_wFlags = flags;
        phrase.m_byStyle = style;
        LOGFONTW lf{};
        epDictItemData::PhraseLogFont(sheet, phrase, &lf);
        return std::make_pair(std::u16string(lf.lfFaceName), (int)lf.lfItalic);
    };
    EXPECT_EQ(font(0, 0, 0), font(3, 0, 0)) << "by input mode: the second slot";
    EXPECT_EQ(font(0, 0x0201, 0), font(4, 0x0201, 0)) << "with template flags: the third";
    EXPECT_EQ(font(4, 0, 0).second, 1) << "the third slot is italic";
    EXPECT_EQ(font(3, 0, 0).second, 0);
    EXPECT_EQ(font(0, 0x0201, 1).second, 0) << "a phrase's own style (plain) wins";
}

// A one-character phrase stands centred in a box 15 pixels wide at the row's right end (3 more
// each side), at 16 pixels, taller than the row's text; a longer one is right-aligned at the
// list's height.
TEST(PhraseRows, AOneCharacterPhraseIsCentredLargerAtTheRightEnd)
{
    ui::Session session;
    Rows rows;
    const BYTE one[] = {0x00, 1, 'H', 0, 0, 0};
    const BYTE three[] = {0x00, 3, 'H', 0, 'H', 0, 'H', 0, 0, 0};
    rows.dict.Add(1, u"aa", one, (int)sizeof one);
    rows.dict.Add(1, u"bb", three, (int)sizeof three);
    rows.Take();
    ASSERT_EQ(rows.model.GetCount(), 2);
    const int width = 300, height = 24;
    Surface s(width, height);
    const CRect row(0, 0, width, height);
    struct Box
    {
        int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    } boxes[2];
    for (int i = 0; i < 2; ++i)
    {
        s.Clear();
        rows.model.DrawItem(&s.dc, row, i, FALSE);
        for (int y = 0; y < height; ++y)
            for (int x = width / 2; x < width; ++x)
            {
                const COLORREF p = s.At(x, y);
                if (GetRValue(p) + GetGValue(p) + GetBValue(p) > 3 * 128) continue;
                Box& b = boxes[i];
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    }
    // The part ends 2 + 2 pixels before the row's right edge; the box 15 + 3 + 3 wide ends 3 past it.
    const int partRight = width - zPixel(2) - zPixel(2);
    const int boxLeft = partRight - zPixel(15) - 3, boxRight = partRight + 3;
    ASSERT_GE(boxes[0].right, 0) << "the character is drawn";
    EXPECT_GE(boxes[0].left, boxLeft);
    EXPECT_LE(boxes[0].right, boxRight);
    EXPECT_LE(std::abs((boxes[0].left + boxes[0].right) - (boxLeft + boxRight)), 3) << "centred in its box";
    ASSERT_GE(boxes[1].right, 0);
    EXPECT_GE(boxes[1].right, partRight - 3) << "a longer phrase ends at the part's right";
    EXPECT_LT(boxes[1].left, boxLeft) << "and reaches left of the one-character box";
    EXPECT_GT(boxes[0].bottom - boxes[0].top, boxes[1].bottom - boxes[1].top) << "16 pixels against the list's height";
}

// Rows of a mapped file another program may have damaged: every variant of a file holding each
// kind of entry with one byte changed is either refused whole or has every row drawn, selected
// and not, without reading outside its bytes (the sanitizer build sees each variant as a buffer
// of exactly its size).
TEST(PhraseRows, EveryRowOfADamagedFileTheCheckAcceptsDraws)
{
    ui::Session session;
    const std::vector<BYTE> block = CopiedText({u"MMM"});
    ASSERT_FALSE(block.empty());
    esDictManager set;
    set.AddNew(u"words", 0, 1);
    set.AddNew(u"mixed", 1, 1);
    set.GetAt(0)->Add(u"alpha");
    const WORD font = set.GetFonts()->GetFontIndex(u"Serif");
    const BYTE named[] = {0x18, 1, 'x', 0, 0, 0, 0x01, (BYTE)font, 0};
    const BYTE templated[] = {0x02, 3, 's', 0, 'i', 0, 'n', 0, 0, 0, 0x81, 0x04};
    const BYTE fraction[] = {2, 1};
    set.GetAt(1)->Add(1, u"named", named, (int)sizeof named);
    set.GetAt(1)->Add(1, u"sine", templated, (int)sizeof templated);
    set.GetAt(1)->Add(2, u"frac", fraction, (int)sizeof fraction);
    const std::vector<BYTE> payload = epDlgTextPapEdit::BuildPayload(CString(u"half"), 0, block.data(), block.size());
    set.GetAt(1)->Add(3, u"block", payload.data(), (int)payload.size());
    std::vector<BYTE> second;
    const std::vector<BYTE> good = set.BuildFiles(1, &second);
    Surface s(300, 19);
    const CRect row(0, 0, 300, 19);
    int accepted = 0, drawn = 0;
    const size_t step = std::max<size_t>(1, good.size() / 300);
    for (size_t at = 0; at < good.size(); at += step)
        for (const BYTE change : {0x01, 0x80, 0xFF})
        {
            std::vector<BYTE> exact(good);
            exact[at] = (BYTE)(exact[at] ^ change);
            exact.shrink_to_fit();
            esFontManager fonts;
            epDictItemData model(&fonts);
            if (!epDictMapFile::FeedModels(exact.data(), exact.size(), &model, &fonts))
            {
                ASSERT_EQ(model.GetCount(), 0);
                continue;
            }
            ++accepted;
            for (int i = 0; i < model.GetCount(); ++i)
            {
                model.DrawItem(&s.dc, row, i, (i & 1) != 0);
                ++drawn;
            }
        }
    EXPECT_GT(accepted, 10) << "changes inside keys and contents keep the file readable";
    EXPECT_GT(drawn, 50);
}
