// The text just typed before the caret: where a typed quantity starts and the paste data its
// measurement form becomes (read back field by field), the word input completion starts from,
// whether completion is on in the input mode, the runs of one face and of mathematical
// characters, and the refusals while something is selected.
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <filesystem>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/eseqline.h"
#include "document/testing/esfontlist_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_canvas.h"
#include "document/core/esrender.h"
#include "testsupport/testsupport.h"

namespace
{
// A body of one paragraph in a plain sans font, the controller on it; the caret goes where a
// test types.
struct Nearby
{
    Nearby() : ui(doc.GetStyleSheet())
    {
        esStyleSheet* sheet = doc.GetStyleSheet();
        sheet->CheckMakeFont0();
        sans = fonts.list.GetFontID(u"Liberation Sans", nullptr);
        esFont* plain = sheet->GetFont(0, 1.0f)->Clone();
        plain->m_wFontID = plain->m_wRefFont1 = plain->m_wRefFont2 = sans;
        plain->m_dwFlags = 0;
        base = (WORD)sheet->GetIndex(plain);
        sheet->SetSlot(3, u"Liberation Serif", 2);
        sheet->SetSlot(9, u"Liberation Serif", 0);
        sheet->SetSlot(0, u"Liberation Serif", 0);
        para = new esPara();
        body.GetFirstCell()->Append(para);
        body.SetParent(doc.get_ppl());
        ui.SetTextUI(&body);
    }
    ~Nearby() { ui.SetTextUI(nullptr); }
    // The paragraph holds text, with the caret after it.
    void Type(const std::u16string& text)
    {
        para->ClearAllContent(1);
        linetest::Fill(*para, text, base);
        At(para->length());
    }
    void At(int index) { ui.CancelSel(ePos(para, index, ES_TRIM_NORMAL)); }
    // A superscript digit appended (type 33, kind 0x100 + digit).
    void AppendSuper(int digit)
    {
        auto* super = new esTmplSuper();
        super->CreateItem(0x100 + digit, doc.GetStyleSheet());
        ASSERT_EQ(para->AddChrObj(super, para->length(), nullptr), 1);
        At(para->length());
    }
    esStyleSheet* sheet() { return doc.GetStyleSheet(); }

    fonttest::InstalledFonts fonts;
    edittest::WritingDoc doc;
    edittest::EmptyBody body;
    esPara* para; // owned by the cell
    WORD sans = 0, base = 0;
    esTextUI ui;
};

// The measurement form of the quantity before the caret, its bytes copied out of the block
// while it is locked; start is where the replaced text starts.
void CopyMeasurement(Nearby& n, int& start, zMemory& bytes)
{
    start = -1;
    esGlobalBlock block = n.ui.GetConvertedMeasurement(start);
    ASSERT_TRUE(block);
    bytes.CopyFrom(::GlobalLock(block.Get()), (unsigned)block.GetLength());
    ::GlobalUnlock(block.Get());
}
} // namespace

// Where the replaced text starts, for a quantity typed before the caret; -1: nothing found.
TEST(NearbyMeasure, TheQuantityBeforeTheCaretStartsAtItsFirstDigitOrUnitLetter)
{
    Nearby n;
    ASSERT_EQ(n.fonts.ok, 1);
    struct Case
    {
        const char16_t* typed;
        int start;
    } cases[] = {
        {u"12.5 km/h", 0},   {u"v = 12.5 km/h", 4}, {u"1.2.3m", 2}, {u"5%", 0},     {u"5%.", -1},
        {u"/s", 1},          {u"km/h", 0},          {u"at 5 kg.", 3}, {u"x5kg ", 1}, {u"N\u2219m", 0},
        {u"3 \u03BCm", 0},   {u"abc!", -1},         {u".", -1},     {u" ", -1},     {u"-", -1},
    };
    for (const Case& c : cases)
    {
        n.Type(c.typed);
        int start = -1;
        esGlobalBlock block = n.ui.GetConvertedMeasurement(start);
        const std::string what = "case " + std::to_string(&c - cases);
        if (c.start < 0)
        {
            EXPECT_FALSE(block) << what;
            EXPECT_EQ(start, -1) << what << ": the start is left alone";
        }
        else
        {
            ASSERT_TRUE(block) << what;
            EXPECT_EQ(start, c.start) << what;
            EXPECT_GT(block.GetLength(), 5) << what;
        }
        EXPECT_EQ(linetest::Text(*n.para), std::u16string(c.typed)) << what << ": the text is the host's to replace";
    }
}

// A real superscript 2 or 3 after a unit letter belongs to the unit; 4 ends the unit at once.
TEST(NearbyMeasure, ASuperscriptPowerUpToThreeBelongsToTheUnit)
{
    Nearby n;
    ASSERT_EQ(n.fonts.ok, 1);
    struct Case
    {
        const char16_t* typed;
        int digit;
        int start;
    } cases[] = {{u"7 m", 2, 0}, {u"7 m", 3, 0}, {u"7 m", 4, -1}, {u"x m", 2, 2}};
    for (const Case& c : cases)
    {
        n.Type(c.typed);
        n.AppendSuper(c.digit);
        int start = -1;
        esGlobalBlock block = n.ui.GetConvertedMeasurement(start);
        EXPECT_EQ(block ? start : -1, c.start) << "case " << (&c - cases);
    }
}

// The block: kind byte 5, the stored form's word, the style sheet, then 16-bit 5, 64000, one
// line of type 3 with its text and styles, and a 16-bit 0 that ends it. Read back into another
// document's sheet, the line holds the measurement.
TEST(NearbyMeasure, ThePasteDataIsOneEquationLineInMeasurementStyleReadBackWhole)
{
    Nearby n;
    ASSERT_EQ(n.fonts.ok, 1);
    n.Type(u"v 12.5 km/h");
    int start = -1;
    esGlobalBlock block = n.ui.GetConvertedMeasurement(start);
    ASSERT_TRUE(block);
    EXPECT_EQ(start, 2);
    zSharedMemory shared;
    ASSERT_TRUE(shared.Attach(block.Get()));
    zMemory bytes;
    bytes.CopyFrom(shared.Lock(), (unsigned)block.GetLength());
    shared.Unlock();
    shared.Detach();

    edittest::WritingDoc other;
    esStyleSheet* sheet = other.GetStyleSheet();
    ASSERT_GT(bytes.GetLength(), 5u);
    const std::vector<BYTE> head(bytes.GetData(), bytes.GetData() + 5);
    EXPECT_EQ(head, (std::vector<BYTE>{0x05, 0x37, 0x08, 0x00, 0x02})) << "kind, then the stored form little-endian";
    zArchive ar(&bytes, 1);
    EXPECT_EQ(ar.ReadByte(), 5);
    const DWORD version = ar.ReadDWord();
    EXPECT_EQ(version, 0x02000837u);
    ASSERT_TRUE(sheet->BeginSerilize(2, version));
    sheet->Serialize(ar, 0xF10FFFF);
    EXPECT_EQ(ar.ReadWord(), 5);
    EXPECT_EQ(ar.ReadInt32(), 64000);
    EXPECT_EQ(ar.ReadDWord(), 1u);
    EXPECT_EQ(ar.ReadWord(), ES_TYPE_EQLINE);
    esEQLine line;
    line.ReadText(ar, sheet);
    line.ReadStyle(ar, sheet);
    EXPECT_EQ(ar.ReadWord(), 0);
    sheet->EndSerilize();
    EXPECT_EQ(ar.GetPosition(), bytes.GetLength()) << "nothing after the end mark";
    EXPECT_EQ(linetest::Text(line), u"12.5 km/h") << "the digit was typed plain: no space goes in";
    for (int i = 0; i < line.length(); i++)
    {
        const esFont* font = sheet->GetStyleObj(line.GetFontAt(i));
        ASSERT_NE(font, nullptr) << i;
        EXPECT_EQ(font->GetType(), ES_FONT_KIND_MATH) << i;
        EXPECT_EQ(font->m_dwFlags & (ES_FONT_BOLD | ES_FONT_ITALIC), 0u) << i << ": upright";
    }
}

// A digit run far longer than a small fixed buffer holds goes through whole.
TEST(NearbyMeasure, ALongDigitRunIsCopiedWhole)
{
    Nearby n;
    ASSERT_EQ(n.fonts.ok, 1);
    const std::u16string digits(3000, u'7');
    n.Type(digits + u" m");
    int start = -1;
    zMemory bytes;
    ASSERT_NO_FATAL_FAILURE(CopyMeasurement(n, start, bytes));
    EXPECT_EQ(start, 0);
    EXPECT_GT(bytes.GetLength(), 6000) << "two bytes a character at least";
    edittest::WritingDoc other;
    esStyleSheet* sheet = other.GetStyleSheet();
    zArchive ar(&bytes, 1);
    ar.ReadByte();
    ASSERT_TRUE(sheet->BeginSerilize(2, ar.ReadDWord()));
    sheet->Serialize(ar, 0xF10FFFF);
    ar.ReadWord();
    ar.ReadInt32();
    ar.ReadDWord();
    ar.ReadWord();
    esEQLine line;
    line.ReadText(ar, sheet);
    line.ReadStyle(ar, sheet);
    EXPECT_EQ(ar.ReadWord(), 0);
    sheet->EndSerilize();
    EXPECT_EQ(linetest::Text(line), digits + u" m");
}

// The block is the caller's and goes with its owner; a moved owner hands it on.
TEST(NearbyMeasure, TheBlockIsOwnedByTheCallerAndHandedOnWhole)
{
    Nearby n;
    ASSERT_EQ(n.fonts.ok, 1);
    n.Type(u"3 kg");
    int start = -1;
    esGlobalBlock first = n.ui.GetConvertedMeasurement(start);
    ASSERT_TRUE(first);
    const LONG length = first.GetLength();
    esGlobalBlock second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.GetLength(), length);
    EXPECT_GE((LONG)::GlobalSize(second.Get()), length);
    HGLOBAL handle = second.Release();
    EXPECT_FALSE(second);
    ::GlobalFree(handle);
}

TEST(NearbyWord, TheWordBeforeTheCaretIsAtMostThirtyTwoAsciiCharactersOfOneFont)
{
    Nearby n;
    ASSERT_EQ(n.fonts.ok, 1);
    const std::u16string forty(40, u'q');
    struct Case
    {
        std::u16string typed;
        std::u16string word;
        int start;
    } cases[] = {
        {u"foo,bar", u"bar", 4},       {forty, std::u16string(32, u'q'), 8},
        {u"ab\u4E2D", u"", -1},        {u"one two", u"two", 4},
        {u"x;y?z", u"z", 4},           {u"wow!", u"", -1},
        {u"a!b", u"b", 2},             {u"tail ", u"", -1},
    };
    for (const Case& c : cases)
    {
        n.Type(c.typed);
        esTextLine* line = nullptr;
        int start = -1;
        zwstr word;
        const int found = n.ui.GetNearbyWord(line, start, word);
        const std::string what = "case " + std::to_string(&c - cases);
        EXPECT_EQ(found, c.start >= 0 ? 1 : 0) << what;
        EXPECT_EQ(std::u16string(word.GetString(), word.GetLength()), c.word) << what;
        EXPECT_EQ(start, c.start) << what;
        EXPECT_EQ(line, c.start >= 0 ? n.para : nullptr) << what;
    }
}

// A character in another font of another kind ends the word; of the same kind it does not.
TEST(NearbyWord, AnotherFontOfTheSameKindKeepsTheWordGoing)
{
    Nearby n;
    ASSERT_EQ(n.fonts.ok, 1);
    esFont* math = n.sheet()->GetStyleObj(n.base)->Clone();
    math->SetType(ES_FONT_KIND_MATH);
    const WORD mathFont = (WORD)n.sheet()->GetIndex(math);
    esFont* bigger = n.sheet()->GetStyleObj(n.base)->Clone();
    bigger->m_nHeight *= 2;
    const WORD biggerFont = (WORD)n.sheet()->GetIndex(bigger);
    n.Type(u"ab");
    linetest::Fill(*n.para, u"cd", biggerFont);
    n.At(n.para->length());
    esTextLine* line = nullptr;
    int start = -1;
    zwstr word;
    ASSERT_EQ(n.ui.GetNearbyWord(line, start, word), 1);
    EXPECT_EQ(start, 0) << "a larger plain font is the same kind";
    n.Type(u"ab");
    linetest::Fill(*n.para, u"cd", mathFont);
    n.At(n.para->length());
    ASSERT_EQ(n.ui.GetNearbyWord(line, start, word), 1);
    EXPECT_EQ(start, 2) << "plain letters before a math word end it";
}

TEST(NearbyWord, CompletionFollowsTheEditOptionsBitOfTheInputMode)
{
    Nearby n;
    ASSERT_EQ(n.fonts.ok, 1);
    const DWORD saved = esFontSheet::g_dwEditOption;
    n.Type(u"word");
    struct Case
    {
        int automatic;
        DWORD kind;
        DWORD options;
        int allowed;
    } cases[] = {
        {1, ES_FONT_KIND_PLAIN, 0x10, 1},     {1, ES_FONT_KIND_PLAIN, 0x0F, 0},
        {0, ES_FONT_KIND_PLAIN, 0x01, 1},     {0, ES_FONT_KIND_PLAIN, 0x1E, 0},
        {0, ES_FONT_KIND_MATH, 0x02, 1},      {0, ES_FONT_KIND_MATH, 0x1D, 0},
        {0, ES_FONT_KIND_CUSTOM1, 0x04, 1},   {0, ES_FONT_KIND_CUSTOM2, 0x04, 1},
        {0, ES_FONT_KIND_CUSTOM2, 0x1B, 0},   {0, ES_FONT_KIND_DIMENSION, 0x08, 1},
        {0, ES_FONT_KIND_DIMENSION, 0x17, 0}, {0, ES_FONT_KIND_PLAIN, 0x21, 1},
        {0, ES_FONT_KIND_PLAIN, 0x20, 0},
    };
    for (const Case& c : cases)
    {
        n.ui.SetAutoMdoe(c.automatic);
        n.sheet()->SetActiveFontType(c.kind);
        esFontSheet::g_dwEditOption = c.options;
        EXPECT_EQ(n.ui.IsAllowDictionary(), c.allowed) << "case " << (&c - cases);
    }
    n.ui.SetAutoMdoe(0);
    esFontSheet::g_dwEditOption = saved;
}

TEST(NearbyRuns, MathCharactersAndEmbeddedObjectsBeforeTheCaretMakeOneRun)
{
    Nearby n;
    ASSERT_EQ(n.fonts.ok, 1);
    struct Case
    {
        const char16_t* typed;
        int start, end;
    } cases[] = {{u"ab x+y", 3, 6}, {u"x+y.", 0, 3}, {u"x+y ", 0, 3}, {u"a \u4E2D", -1, -1}, {u"a  ", -1, -1}};
    for (const Case& c : cases)
    {
        n.Type(c.typed);
        eRange range;
        const int found = n.ui.GetNearbyMathTextRange(range);
        const std::string what = "case " + std::to_string(&c - cases);
        EXPECT_EQ(found, c.start >= 0 ? 1 : 0) << what;
        if (!found) continue;
        EXPECT_EQ(range.GetLine1(), n.para) << what;
        EXPECT_EQ(range.GetStart(), c.start) << what;
        EXPECT_EQ(range.GetEnd(), c.end) << what;
    }
    n.Type(u"a");
    n.AppendSuper(2);
    eRange range;
    ASSERT_EQ(n.ui.GetNearbyMathTextRange(range), 1);
    EXPECT_EQ(range.GetStart(), 0) << "the object and the letter";
}

TEST(NearbyRuns, TheRunOfTheCurst1FaceStopsAtACharacterItHasNoGlyphFor)
{
    Nearby n;
    ASSERT_EQ(n.fonts.ok, 1);
    n.Type(u"\u4E2D\u6587abc");
    esFontItem* face = n.fonts.list.GetFont(n.sheet()->GetSlot(9).m_wFontID);
    ASSERT_NE(face, nullptr);
    ASSERT_FALSE(face->IsHasChar(0x4E2D)) << "the test needs a face without ideographs";
    eRange range;
    ASSERT_EQ(n.ui.GetNearbyCurst1TextRange(range), 1);
    EXPECT_EQ(range.GetStart(), 2);
    EXPECT_EQ(range.GetEnd(), 5);
    ASSERT_EQ(n.ui.GetNearbyCurst2TextRange(range), 1);
    EXPECT_EQ(range.GetStart(), 2);
    n.Type(u"abc \u4E2D");
    EXPECT_EQ(n.ui.GetNearbyCurst1TextRange(range), 0);
}

TEST(NearbyRuns, TheRangeTakesTheMeasurementKindAsOneUndoStepAndOnlyForAKindType)
{
    Nearby n;
    ASSERT_EQ(n.fonts.ok, 1);
    n.Type(u"abcd");
    const eRange range(n.para, 1, 3);
    n.ui.SetTextStyleForRange(range, 0x200000);
    n.ui.SetTextStyleForRange(eRange(n.para, 2, 2), ES_FONT_KIND_MATH);
    for (int i = 0; i < 4; i++) EXPECT_EQ(n.para->GetFontAt(i), n.base) << i << ": refused";
    {
        linetest::OpenHistory open(n.sheet());
        n.ui.SetTextStyleForRange(range, ES_FONT_KIND_MATH);
        EXPECT_EQ(n.para->GetFontAt(0), n.base);
        EXPECT_EQ(n.sheet()->GetStyleObj(n.para->GetFontAt(1))->GetType(), ES_FONT_KIND_MATH);
        EXPECT_EQ(n.sheet()->GetStyleObj(n.para->GetFontAt(2))->GetType(), ES_FONT_KIND_MATH);
        EXPECT_EQ(n.para->GetFontAt(3), n.base);
        open.UndoLast();
        for (int i = 0; i < 4; i++) EXPECT_EQ(n.para->GetFontAt(i), n.base) << i << ": undone";
    }
}

// While anything is selected, and at a line's start, every operation refuses.
TEST(NearbyRefusals, ASelectionOrALineStartRefusesEveryOperation)
{
    Nearby n;
    ASSERT_EQ(n.fonts.ok, 1);
    const DWORD saved = esFontSheet::g_dwEditOption;
    esFontSheet::g_dwEditOption = 0x1F;
    for (int select = 0; select < 2; select++)
    {
        n.Type(u"x+y 12 km,ab");
        if (select)
            n.ui.GetSelector()->Select(n.para, 0, 3);
        else
            n.At(0);
        const std::string what = select ? "selected" : "at the start";
        ASSERT_EQ(n.ui.GetSelState() != 0, select != 0);
        eRange range;
        int start = -7;
        esTextLine* line = nullptr;
        zwstr word;
        EXPECT_EQ(n.ui.GetNearbyCurst1TextRange(range), 0) << what;
        EXPECT_EQ(n.ui.GetNearbyCurst2TextRange(range), 0) << what;
        EXPECT_EQ(n.ui.GetNearbyMathTextRange(range), 0) << what;
        EXPECT_FALSE(n.ui.GetConvertedMeasurement(start)) << what;
        EXPECT_EQ(start, -7) << what;
        EXPECT_EQ(n.ui.GetNearbyWord(line, start, word), 0) << what;
        EXPECT_EQ(line, nullptr) << what;
        if (select)
        {
            EXPECT_EQ(n.ui.IsAllowDictionary(), 0) << what;
        }
    }
    esFontSheet::g_dwEditOption = saved;
}

// The paste of a text clip whose line is an equation line into a paragraph reads the equation
// line's own style record, so that the text goes in and the clip is read up to its end mark.
TEST(NearbyMeasure, TheClipOfAnEquationLinePastesIntoAParagraph)
{
    Nearby n;
    ASSERT_EQ(n.fonts.ok, 1);
    n.Type(u"speed 3 m/s");
    int start = -1;
    zMemory bytes;
    ASSERT_NO_FATAL_FAILURE(CopyMeasurement(n, start, bytes));
    ASSERT_EQ(start, 6);
    n.Type(u"at ");
    esStyleSheet* sheet = n.sheet();
    zArchive ar(&bytes, 1);
    EXPECT_EQ(edittest::PasteClip(n.ui, sheet, ar, 1), 1u);
    EXPECT_EQ(ar.GetPosition(), bytes.GetLength() - 2) << "only the end mark is left";
    EXPECT_EQ(linetest::Text(*n.para), u"at 3 m/s");
    EXPECT_EQ(sheet->GetStyleObj(n.para->GetFontAt(3))->GetType(), ES_FONT_KIND_MATH);
    EXPECT_EQ(n.ui.caret().Pos(), 8);
}

namespace
{
// 900 x 240 pixels over 18000 x 4800 units (20 a pixel): two rows of cells 80 pixels wide, the
// baselines at 90 and 210 pixels.
const int kMeasurePicCell = 1600;
const int kMeasurePicBase[2] = {1800, 4200};

// The line's characters, each in its own font, one to a cell of a row.
void DrawCells(esRender& render, esStyleSheet* sheet, const esTextLine& line, int row)
{
    for (int i = 0; i < line.length(); i++)
    {
        const WORD c = line.GetAt(i);
        esFont* font = sheet->GetStyleObj(line.GetFontAt(i));
        if (c <= 32 || !font) continue;
        const Gdiplus::PointF at((float)(i * kMeasurePicCell + 200), (float)kMeasurePicBase[row]);
        font->DrawString(&render, &at, &c, 1, 0xFFFF);
    }
}

// How far the ink of the cell's top third stands right of its bottom third, in pixels: a
// slanted letter leans right. 0 when the cell has too little ink.
double Lean(const testsupport::DibSurface& s, int cell, int row)
{
    const int x0 = cell * kMeasurePicCell / 20, x1 = x0 + kMeasurePicCell / 20;
    const int y0 = row * 120, y1 = y0 + 120;
    auto ink = [&](int x, int y) { return !testsupport::NearColor(s.Pixel(x, y), 0xFFFFFFFF, 60); };
    int top = -1, bottom = -1;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            if (ink(x, y))
            {
                if (top < 0) top = y;
                bottom = y;
            }
    if (top < 0 || bottom - top < 6) return 0;
    const int third = (bottom - top + 1) / 3;
    auto centre = [&](int from, int to)
    {
        double sum = 0;
        int n = 0;
        for (int y = from; y < to; y++)
            for (int x = x0; x < x1; x++)
                if (ink(x, y))
                {
                    sum += x;
                    n++;
                }
        return n ? sum / n : 0.0;
    };
    return centre(top, top + third) - centre(bottom + 1 - third, bottom + 1);
}
} // namespace

// The picture: "12.5 km/h" as typed in a slanted face above the same text after the
// conversion has been pasted over it; the unit letters stand upright there.
TEST(NearbyMeasure, ThePictureShowsTheTypedQuantityAndItsUprightMeasurement)
{
    Nearby n;
    ASSERT_EQ(n.fonts.ok, 1);
    esFontItem* face = n.fonts.list.GetFont(n.sans);
    if (!face || std::u16string(face->GetFontName().GetString()) != u"Liberation Sans")
        GTEST_SKIP() << "Liberation Sans is not installed";
    esStyleSheet* sheet = n.sheet();
    // Typed slanted in the sans face; the measurement's letters and digits in that face too, so
    // that only the slant differs.
    esFont* typed = sheet->GetStyleObj(n.base)->Clone();
    typed->m_dwFlags = ES_FONT_ITALIC;
    typed->m_nHeight = 1200;
    const WORD slanted = (WORD)sheet->GetIndex(typed);
    for (int slot : {3, 7}) sheet->SetSlot(slot, u"Liberation Sans", 0);
    n.para->ClearAllContent(1);
    linetest::Fill(*n.para, u"12.5 km/h", slanted);
    n.At(n.para->length());
    esPara before;
    linetest::Fill(before, u"12.5 km/h", slanted);

    int start = -1;
    zMemory bytes;
    ASSERT_NO_FATAL_FAILURE(CopyMeasurement(n, start, bytes));
    ASSERT_EQ(start, 0);
    n.ui.GetSelector()->Select(n.para, start, n.para->length());
    zArchive ar(&bytes, 1);
    EXPECT_EQ(edittest::PasteClip(n.ui, sheet, ar, 1), 1u);
    ASSERT_EQ(linetest::Text(*n.para), u"12.5 km/h") << "the quantity replaced by its measurement";
    // Every pasted character has its font in the sheet.
    for (int i = 0; i < n.para->length(); i++)
        ASSERT_NE(sheet->GetStyleObj(n.para->GetFontAt(i)), nullptr) << i;

    layouttest::LogicalCanvas canvas(900, 240, 18000, 4800);
    {
        esRender render(&canvas.dc, nullptr);
        DrawCells(render, sheet, before, 0);
        // The converted line drawn at the typed height, whatever height its fonts carry.
        esPara after;
        for (int i = 0; i < n.para->length(); i++)
        {
            esFont* f = sheet->GetStyleObj(n.para->GetFontAt(i))->Clone();
            f->m_nHeight = 1200;
            const WCHAR c = n.para->GetAt(i);
            after.Append(&c, 1, (WORD)sheet->GetIndex(f));
        }
        DrawCells(render, sheet, after, 1);
        render.ReleaseGraphics();
    }
    const std::string dir = testsupport::OutputDir() + "/edit";
    std::filesystem::create_directories(dir);
    canvas.surface.SavePng(dir + "/measurement.png");
    for (int cell : {5, 6, 8})
    {
        const double typedLean = Lean(canvas.surface, cell, 0);
        const double uprightLean = Lean(canvas.surface, cell, 1);
        EXPECT_GT(typedLean - uprightLean, 3.0) << "cell " << cell << ": the unit letter stands upright";
    }
    EXPECT_GT(canvas.surface.CountNot(0xFFFFFFFF), 400) << "both rows have ink";
}
