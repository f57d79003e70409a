// Fill-in blanks: their size steps, the blanks made for the author and from typed runs, the
// stored form (exact bytes, round trips, and the older form without content that earlier files of
// ours hold), the width layout chooses, drawing with answers shown and hidden, the answer key,
// plain text, mark-up and copies.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/import/ndnode.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/testing/eml_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "document/text/esequbox.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
using Bytes = std::vector<BYTE>;

Bytes Take(zMemory& m)
{
    return Bytes(m.GetData(), m.GetData() + m.GetLength());
}

// The content box's first line.
esTextLine* ContentLine(const esBlankBox& blank)
{
    return blank.First() ? blank.First()->GetFirst() : nullptr;
}

// A blank with one content line holding text.
void FillContent(esBlankBox& blank, const std::u16string& text, WORD font = 0)
{
    ASSERT_NE(ContentLine(blank), nullptr);
    linetest::Fill(*ContentLine(blank), text, font);
}

// Logical units per pixel of the drawing tests.
const int kDrawScale = 40;

struct BlankSheet
{
    BlankSheet() { sheet.CheckMakeFont0(); }
    esQuesStyle& style() { return *sheet.GetExamStyle(); }
    int FontHeight(WORD font) { return sheet.GetFont(font, 1.0f)->GetFontHeight(); }
    esStyleSheet sheet{nullptr};
};

// The third layout word's decoration bits; its top bit is the sheet's hidden-answer switch.
void SetDecorations(BlankSheet& s, DWORD bits)
{
    DWORD& w = s.style().m_dwLayout[2];
    w = (w & 0x80000000u) | bits;
}

void Relayout(esBlankBox& blank, esStyleSheet& sheet, eg_gui::GDC* dc)
{
    blank.SetModifiedFlags(0);
    blank.RecalcLayout(dc, &sheet, 0, 1.0f);
}
} // namespace

// Size steps of five tenths, up to 1000 and down to 0; growing starts from the laid-out size.
TEST(BlankBoxes, SizeSteps)
{
    struct Case
    {
        WORD size;
        WORD laid;
        bool grow;
        BOOL changed;
        WORD after;
    } cases[] = {
        {997, 0, true, TRUE, 1000}, {1000, 0, true, FALSE, 1000}, {3, 0, false, TRUE, 0},
        {0, 0, false, FALSE, 0},    {10, 30, true, TRUE, 35},     {40, 0, true, TRUE, 45},
    };
    for (const Case& c : cases)
    {
        esBlankBox blank;
        blank.SetStyle((WORD)(0xFC00 | c.size));
        blank.m_wLaidSize = c.laid;
        EXPECT_EQ(c.grow ? blank.GrowSize() : blank.ShrinkSize(), c.changed) << c.size;
        EXPECT_EQ(blank.GetSize(), c.after) << c.size;
        EXPECT_EQ(blank.GetStyle() & 0xFC00, 0xFC00) << "bits 10-15 stay";
    }
}

// A new blank takes the exam style's default size, the score's low ten bits, one content box of
// flags 120 whose line types in the blank-answer font; a typed run of eight gives size 40 and
// score 30, and typed text becomes the content without its underline.
TEST(BlankBoxes, MadeForTheAuthorAndFromTypedRuns)
{
    BlankSheet s;
    s.style().m_dwLayout[2] = (s.style().m_dwLayout[2] & ~0xFFu) | 24;
    esBlankBox made;
    made.CreateItem(0x1405, &s.sheet);
    EXPECT_EQ(made.GetSize(), 24);
    EXPECT_EQ(made.GetScore(), 5);
    ASSERT_EQ(made.GetBoxCount(), 1);
    EXPECT_EQ(made.First()->GetFlags(), 120);
    ASSERT_NE(ContentLine(made), nullptr);
    const esFont* answer = s.sheet.GetStyleObj(ContentLine(made)->m_wFont);
    ASSERT_NE(answer, nullptr);
    esFont expected(&s.sheet, ES_GIVEN_BLANK_ANSWER, made.GetFont(), 1.0f);
    EXPECT_EQ(answer->m_nHeight, expected.m_nHeight);

    esFont* underlined = s.sheet.GetStyleObj(0)->Clone();
    underlined->m_dwFlags |= 0x1000;
    const WORD u = (WORD)s.sheet.GetIndex(underlined);
    esBlankBox typed;
    typed.InitFromText(&s.sheet, u, 8, nullptr);
    EXPECT_EQ(typed.GetSize(), 40);
    EXPECT_EQ(typed.GetScore(), 30);
    EXPECT_EQ(s.sheet.GetStyleObj(typed.GetFont())->m_dwFlags & 0x1F00, 0u) << "the blank's font is plain";
    EXPECT_EQ(linetest::Text(*ContentLine(typed)), u"");

    esBlankBox byDefault;
    byDefault.InitFromText(&s.sheet, 0, 0, nullptr);
    EXPECT_EQ(byDefault.GetSize(), 24);

    esPara source;
    linetest::Fill(source, u"cd", u);
    int size = 0;
    void* data = source.GetData(0, 2, size, 0);
    ASSERT_NE(data, nullptr);
    zMemory content(static_cast<unsigned char*>(data), (unsigned)size);
    esBlankBox filled;
    filled.InitFromText(&s.sheet, u, 4, &content);
    EXPECT_EQ(linetest::Text(*ContentLine(filled)), u"cd");
}

// Stored: the object's font and flags words, the box count, the box, then the score; read back
// equal, with or without a sheet, and copies keep the score.
TEST(BlankBoxes, StoredFormAndCopies)
{
    BlankSheet s;
    esBlankBox blank;
    blank.InitFromText(&s.sheet, 0, 6, nullptr);
    blank.SetScore(0x2ABC);
    FillContent(blank, u"42", ContentLine(blank)->m_wFont);
    const Bytes bytes = estest::StoreBytes(blank, nullptr);
    ASSERT_GE(bytes.size(), 9u);
    const WORD font = blank.GetFont(), style = blank.GetStyle();
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 7),
              (Bytes{16, 0, (BYTE)font, (BYTE)(font >> 8), (BYTE)style, (BYTE)(style >> 8), 1}));
    EXPECT_EQ(Bytes(bytes.end() - 2, bytes.end()), (Bytes{0xBC, 0x02})) << "the score's ten bits";
    // The box's own bytes stand between the count and the score.
    esEquBox box;
    box.CopyFrom(blank.First(), nullptr);
    const Bytes boxBytes = estest::StoreBytes(box, nullptr);
    EXPECT_EQ(Bytes(bytes.begin() + 7, bytes.end() - 2), boxBytes);

    for (esStyleSheet* sheet : {static_cast<esStyleSheet*>(nullptr), &s.sheet})
    {
        zMemory m;
        {
            zArchive out(&m, 0);
            blank.Serialize(out, sheet, 0);
        }
        zArchive in(&m, 1);
        // The type code is the text's to read.
        EXPECT_EQ(in.ReadWord(), 16);
        esBlankBox back;
        back.Serialize(in, sheet, 0);
        EXPECT_EQ(in.GetPosition(), (LONG)m.GetLength()) << "every byte read";
        EXPECT_EQ(back.GetScore(), 0x2BC);
        EXPECT_EQ(back.GetSize(), 30);
        EXPECT_EQ(linetest::Text(*ContentLine(back)), u"42");
        EXPECT_EQ(back.IsEqual(&blank, sheet), 1);
    }

    esBlankBox copy;
    copy.CopyFrom(&blank, nullptr);
    EXPECT_EQ(copy.GetScore(), 0x2BC);
    EXPECT_EQ(linetest::Text(*ContentLine(copy)), u"42");
    EXPECT_EQ(copy.IsEqual(&blank, nullptr), 1);
    copy.SetScore(1);
    EXPECT_EQ(copy.IsEqual(&blank, nullptr), 0) << "the score counts";
}

// Earlier files of ours stored a blank as the object's font and flags words only: a text holding
// two such blanks reads back with both (size kept, an empty content box each) and the characters
// around them, and leaves what follows the text unread, even when it starts like a box count.
TEST(BlankBoxes, TheOlderFormWithoutContentStillReads)
{
    BlankSheet s;
    // A plain object of the same stored form stands in for the older blank; its type code is
    // then written as the blank's.
    esPara old;
    linetest::Fill(old, u"ab", 0);
    for (int at : {1, 2})
    {
        auto* plain = new esWordObj();
        plain->SetStyle(40);
        ASSERT_EQ(old.AddChrObj(plain, at, nullptr), 1);
    }
    zMemory m;
    {
        zArchive out(&m, 0);
        old.esText::Serialize(out, &s.sheet, 0);
        // What follows the text: a byte 1 as a box count would be, then no valid box.
        out.WriteByte(1);
        out.WriteWord(0x7777);
        out.WriteDWord(0x7FFFFFFF);
    }
    Bytes bytes = Take(m);
    const size_t textEnd = bytes.size() - 7;
    esWordObj probe;
    probe.SetStyle(40);
    const Bytes objectBytes = estest::StoreBytes(probe, &s.sheet);
    int patched = 0;
    for (size_t i = 0; i + objectBytes.size() <= textEnd; i++)
        if (std::equal(objectBytes.begin(), objectBytes.end(), bytes.begin() + (long)i))
        {
            bytes[i] = 16;
            patched++;
        }
    ASSERT_EQ(patched, 2);

    zMemory patchedBytes(bytes.size() ? (unsigned)bytes.size() : 1);
    {
        zArchive out(&patchedBytes, 0);
        out.Write(bytes.data(), (DWORD)bytes.size());
    }
    zArchive in(&patchedBytes, 1);
    esPara back;
    back.esText::Serialize(in, &s.sheet, 0);
    EXPECT_EQ(in.GetPosition(), (LONG)textEnd) << "the text's bytes and nothing after them";
    ASSERT_EQ(back.length(), 4);
    EXPECT_EQ(back.GetAt(0), u'a');
    EXPECT_EQ(back.GetAt(3), u'b');
    for (int i : {1, 2})
    {
        auto* blank = dynamic_cast<esBlankBox*>(back.GetChrObj(i));
        ASSERT_NE(blank, nullptr) << i;
        EXPECT_EQ(blank->GetSize(), 40);
        EXPECT_EQ(blank->GetScore(), 0);
        ASSERT_EQ(blank->GetBoxCount(), 1);
        EXPECT_EQ(blank->First()->IsEmpty(), 1);
    }
    // Written again, they take the present form.
    auto* first = static_cast<esBlankBox*>(back.GetChrObj(1));
    const Bytes again = estest::StoreBytes(*first, &s.sheet);
    EXPECT_EQ(again.size(), objectBytes.size() + 1 + estest::StoreBytes(*first->First(), &s.sheet).size() + 2);
}

// A damaged present form in an undo snapshot (no sheet) raises and leaves the blank without
// boxes; cut at every length, reading never reads past the end.
TEST(BlankBoxes, DamagedBytesRaise)
{
    BlankSheet s;
    esBlankBox blank;
    blank.InitFromText(&s.sheet, 0, 6, nullptr);
    FillContent(blank, u"xyz", 0);
    const Bytes bytes = estest::StoreBytes(blank, nullptr);
    for (size_t cut = 3; cut < bytes.size(); cut++)
    {
        zMemory m;
        {
            zArchive out(&m, 0);
            out.Write(bytes.data() + 2, (DWORD)(cut - 2));
        }
        zArchive in(&m, 1);
        esBlankBox back;
        bool raised = false;
        try
        {
            back.Serialize(in, nullptr, 0);
        }
        catch (...)
        {
            raised = true;
        }
        EXPECT_TRUE(raised) << cut;
        EXPECT_EQ(back.GetBoxCount(), 0) << cut;
    }
}

// The width is the largest of the margin around the content, the style's minimum and the
// blank's own size, raised to the style's grid: with a grid of two font heights a blank of 2.1
// font heights becomes four font heights wide. The content stands in the middle.
TEST(BlankBoxes, LayoutChoosesTheWidth)
{
    BlankSheet s;
    testsupport::DibSurface surface(64, 64);
    eg_gui::GDC dc(surface.dc());
    esBlankBox blank;
    blank.CreateItem(0, &s.sheet);
    const int H = s.FontHeight(blank.GetFont());
    ASSERT_GE(H, 10);
    struct Case
    {
        DWORD w1, w2;
        WORD size;
        WORD laid;
    } cases[] = {
        {0, 20u << 8, 21, 40},  // 2.1 heights on a grid of 2
        {0, 0, 30, 30},         // its own size
        {10u << 8, 0, 0, 10},   // the style's minimum of one height
        {25u << 8, 10u << 8, 12, 30}, // the minimum of 2.5 heights on a grid of 1
    };
    for (const Case& c : cases)
    {
        s.style().m_dwLayout[1] = c.w1;
        s.style().m_dwLayout[2] = c.w2;
        blank.SetStyle(c.size);
        Relayout(blank, s.sheet, &dc);
        EXPECT_EQ(blank.m_wLaidSize, c.laid) << c.size;
        EXPECT_GE(blank.Width(), (int)c.laid * H / 10 - 1) << c.size;
        EXPECT_EQ(blank.IsModified(), 0);
    }
    // A margin of one height (5 fifths) around the content.
    s.style().m_dwLayout[1] = 5;
    s.style().m_dwLayout[2] = 0;
    blank.SetStyle(0);
    FillContent(blank, u"WWWW", ContentLine(blank)->m_wFont);
    Relayout(blank, s.sheet, &dc);
    const int c = blank.First()->m_nWidth;
    ASSERT_GT(c, 0);
    EXPECT_EQ(blank.m_wLaidSize, (H + c) * 10 / H);
    EXPECT_EQ(blank.First()->m_nX, (blank.Width() - c) / 2);
    EXPECT_GT(blank.Height(), 0);
    // Growing goes on from the laid-out size.
    const WORD laid = blank.m_wLaidSize;
    ASSERT_TRUE(blank.GrowSize());
    EXPECT_EQ(blank.GetSize(), laid + 5);
}

// Drawn with answers shown the content adds ink; hidden, the blank keeps its width, the content
// is not drawn, and the style's triangle marks its middle.
TEST(BlankBoxes, DrawingShownAndHidden)
{
    BlankSheet s;
    s.style().m_dwLayout[1] = 5;
    s.style().m_dwLayout[2] = 0;
    esBlankBox blank;
    blank.CreateItem(0, &s.sheet);
    FillContent(blank, u"WWW", ContentLine(blank)->m_wFont);
    auto draw = [&](testsupport::DibSurface& surface) {
        surface.Fill(0xFFFFFFFF);
        eg_gui::GDC dc{surface.dc()};
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(kDrawScale * 400, kDrawScale * 120);
        dc.SetViewportExt(400, 120);
        Relayout(blank, s.sheet, &dc);
        esRender render(&dc, &s.sheet);
        blank.Draw(&render, nullptr, kDrawScale * 4, kDrawScale * 4, 0, 1.0f);
        return blank.Width();
    };
    testsupport::DibSurface shown(400, 120), hidden(400, 120), marked(400, 120), plain(400, 120);
    const int shownWidth = draw(shown);
    ASSERT_EQ(s.sheet.HideEmbdedAnswer(1) >= 0, true);
    ASSERT_EQ(blank.IsAnswerVisiable(&s.sheet), 0);
    EXPECT_EQ(blank.IsClickable(&s.sheet), 0);
    EXPECT_EQ(blank.IsEditable(&s.sheet), 0);
    const int hiddenWidth = draw(hidden);
    SetDecorations(s, 1u << 22);
    draw(marked);
    SetDecorations(s, 0);
    draw(plain);
    EXPECT_EQ(hiddenWidth, shownWidth) << "the gap stays";
    EXPECT_GT(shown.CountNot(0xFFFFFFFF), 0);
    EXPECT_EQ(hidden.CountNot(0xFFFFFFFF), 0) << "nothing of the content";
    EXPECT_GT(marked.CountNot(0xFFFFFFFF), 0) << "the triangle";
    EXPECT_EQ(plain.CountNot(0xFFFFFFFF), 0);
    // The triangle stands in the middle of the blank.
    int left = 400, right = -1;
    for (int y = 0; y < 120; y++)
        for (int x = 0; x < 400; x++)
            if ((marked.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const int middle = 4 + hiddenWidth / 2 / kDrawScale;
    EXPECT_LE(left, middle + 1);
    EXPECT_GE(right, middle - 1);
    // With an underline asked for, an empty hidden blank shows it.
    SetDecorations(s, 1u << 21);
    testsupport::DibSurface lined(400, 120);
    draw(lined);
    EXPECT_GT(lined.CountNot(0xFFFFFFFF), 0);
}

// The answer key takes each content line, separated as asked; plain text frames the content in
// the style's blank texts; mark-up names the score; collecting styles raises an old version.
TEST(BlankBoxes, AnswerKeyTextMarkUpAndVersion)
{
    BlankSheet s;
    esPara p;
    linetest::Fill(p, u"x y", 0);
    for (int at : {2, 1})
    {
        auto* blank = new esBlankBox();
        blank->CreateItem(0, &s.sheet);
        ASSERT_EQ(p.AddChrObj(blank, at, nullptr), 1);
    }
    FillContent(*static_cast<esBlankBox*>(p.GetChrObj(1)), u"one", 0);
    FillContent(*static_cast<esBlankBox*>(p.GetChrObj(3)), u"two", 0);
    esPara key;
    p.GetBoxAnswer(&key, &s.sheet, 0, 0);
    EXPECT_EQ(linetest::Text(key), u"one, two");
    esPara semi;
    p.GetBoxAnswer(&semi, &s.sheet, u';', 0);
    EXPECT_EQ(linetest::Text(semi), u"one;two");

    s.style().m_strTexts[4] = u"[";
    s.style().m_strTexts[5] = u"]";
    auto* first = static_cast<esBlankBox*>(p.GetChrObj(1));
    // The frame's texts are those of the last layout.
    testsupport::DibSurface surface(64, 64);
    eg_gui::GDC dc(surface.dc());
    Relayout(*first, s.sheet, &dc);
    zMemory m;
    {
        zArchive out(&m, 0);
        first->GetText(out);
    }
    const std::u16string text((const char16_t*)m.GetData(), m.GetLength() / 2);
    EXPECT_NE(text.find(u"[one]"), std::u16string::npos) << std::string(text.begin(), text.end());

    for (DWORD version : {0x01000000u, 0x02000000u})
    {
        esStyleSheet old(nullptr);
        old.CheckMakeFont0();
        ASSERT_EQ(old.BeginSerilize(1, version), 1);
        first->CollectStyles(&old, 0);
        EXPECT_EQ(old.version(), version < 0x01090326u ? 0x01090326u : version);
        old.EndSerilize();
    }
}

// Mark-up: the group "\bbx" with the content's line, and "*sc" only for a score not 0.
TEST(BlankBoxes, MarkUpNamesTheScore)
{
    BlankSheet s;
    for (WORD score : {0, 30})
    {
        esBlankBox blank;
        blank.CreateItem(score, &s.sheet);
        FillContent(blank, u"7", 0);
        ndSheet sheet(0);
        ndNode* node = emltest::EmlNode(blank, sheet);
        ASSERT_NE(node, nullptr) << score;
        EXPECT_EQ(node->GetName(), u"\\bbx");
        std::u16string value;
        for (const ndPrm* p = node->GetFirstPrm(); p; p = p->m_pNext)
            if (p->GetName() == u"*sc") value = p->GetValue();
        EXPECT_EQ(value, score ? u"30" : u"") << score;
    }
}

// In the slideshow the blank is one subject holding its frame and, unless the exam style hides
// blank answers there, its content; hidden, only the style's triangle marks it.
TEST(BlankBoxes, TheSceneHidesTheContentWhenTheStyleAsks)
{
    BlankSheet s;
    s.style().m_dwLayout[1] = 5;
    esBlankBox blank;
    blank.CreateItem(0, &s.sheet);
    FillContent(blank, u"WWW", ContentLine(blank)->m_wFont);
    testsupport::DibSurface surface(64, 64);
    eg_gui::GDC dc(surface.dc());
    auto load = [&](DWORD hide, DWORD decorations) {
        DWORD& w0 = s.style().m_dwLayout[0];
        w0 = hide ? (w0 | (1u << 28)) : (w0 & ~(1u << 28));
        SetDecorations(s, decorations);
        Relayout(blank, s.sheet, &dc);
        elfPage page(nullptr);
        page.SetStyleSheet(&s.sheet);
        elfSubject* root = page.AddPage(nullptr, 0);
        blank.Load(&page, root, 100, 100, 0, 1.0f);
        EXPECT_EQ(root->GetChildCount(), 1);
        if (root->GetChildCount() != 1) return -1;
        const elfSubject& own = *root->GetChild(0);
        EXPECT_EQ(own.GetObject(), &blank);
        return own.GetCount() + own.GetChildCount();
    };
    const int shown = load(0, 0);
    const int hidden = load(1, 0);
    const int marked = load(1, 1u << 22);
    EXPECT_GT(shown, hidden) << "the content is loaded";
    EXPECT_GT(marked, hidden) << "the triangle";
}
