// Applying the font group to a font: which member each item writes, which change-mask bit it
// sets, and that only modified items reach the mask; the sample fonts and the modified result.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <functional>
#include <string>

#include "app/dialogs/text/epdlgfontbase.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "document/core/esprop.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "testsupport/testsupport.h"
#include "testsupport/windowsurface.h"

namespace
{
class FontBaseHarness : public epDlgFontBase
{
public:
    FontBaseHarness() : epDlgFontBase(821, nullptr) {}
};

struct Row
{
    const char* what;
    WORD item;
    bool asInt;
    int value;
    DWORD maskBit;
    std::function<bool(const esFont&)> holds;
};

// Every item the dialog edits, with the member it must change and its bit of the change mask;
// the style and text colour rows depend on the mode and are checked apart.
const Row kRows[] = {
    {"asian face", 0x5012, false, 7, 0x10000, [](const esFont& f) { return f.m_wRefFont1 == 7; }},
    {"latin face", 0x5013, false, 9, 0x20000, [](const esFont& f) { return f.m_wRefFont2 == 9; }},
    {"size", 0x5002, true, 2000, 0x10, [](const esFont& f) { return f.m_nHeight == 2000; }},
    {"highlight", 0x5004, false, 0x00FF00, 0x20, [](const esFont& f) { return f.m_crBack == 0x00FF00; }},
    {"emphasis", 0x500B, false, 1, 0x200, [](const esFont& f) { return f.Is(0x8000) != 0; }},
    {"underline wavy", 0x5010, false, 14, 0x4000,
     [](const esFont& f) { return (f.m_dwFlags & 0x1F00) == ((13u << 8) | 0x1000); }},
    {"underline single", 0x5010, false, 1, 0x4000, [](const esFont& f) { return (f.m_dwFlags & 0x1F00) == 0x1000; }},
    {"underline colour", 0x5011, false, 0x123456, 0x8000, [](const esFont& f) { return f.m_crUnderline == 0x123456; }},
    {"width", 0x500A, true, 150, 0x100, [](const esFont& f) { return f.m_wWidth == 150; }},
    {"spacing", 0x5022, true, -125, 0x200000, [](const esFont& f) { return f.m_nSpacing == -125; }},
    {"position", 0x5023, true, 330, 0x400000, [](const esFont& f) { return f.m_nShift == 330; }},
    {"margins", 0x5024, true, 250, 0x800000, [](const esFont& f) { return f.m_wEdge == 250; }},
    {"strikethrough", 0x5009, false, 1, 0x40, [](const esFont& f) { return f.Is(0x10) != 0; }},
    {"double strikethrough", 0x5008, false, 1, 0x80, [](const esFont& f) { return f.Is(0x20) != 0; }},
    {"emboss", 0x500E, false, 1, 0x1000, [](const esFont& f) { return f.Is(0x40) != 0; }},
    {"engrave", 0x501F, false, 1, 0x2000, [](const esFont& f) { return f.Is(0x80) != 0; }},
    {"shadow", 0x500C, false, 1, 0x400, [](const esFont& f) { return f.Is(0x4000) != 0; }},
    {"outline", 0x500D, false, 1, 0x800, [](const esFont& f) { return f.Is(0x2000) != 0; }},
};

void AddItem(esPropGroup* group, WORD id, bool asInt, int value)
{
    if (asInt)
        group->AddItem(id, value);
    else
        group->AddItem(id, (DWORD)value);
}

// One modified item in an otherwise empty bag writes its member and its bit, in both modes.
TEST(FontItemsToFont, EveryItemWritesItsMemberAndItsMaskBitInBothModes)
{
    for (BOOL requested : {FALSE, TRUE})
        for (const Row& r : kRows)
        {
            esPropManager bag(nullptr);
            esPropGroup* group = bag.GetPropGroup(0x5000, nullptr);
            AddItem(group, r.item, r.asInt, r.value);
            group->Find(r.item)->SetModifyState(0);
            FontBaseHarness dlg;
            dlg.SetPropManager(&bag);
            esFont font;
            EXPECT_EQ(dlg.ApplyItemsToFont(&font, 0, requested), r.maskBit) << r.what << " requested " << requested;
            EXPECT_TRUE(r.holds(font)) << r.what << " requested " << requested;
        }
}

// The style item goes to the typed bits with mask 0xC0000 in requested mode and to the drawn
// bits with mask 6 in applied mode, clearing all four first; the text colour likewise.
TEST(FontItemsToFont, StyleAndTextColourFollowTheMode)
{
    struct Case
    {
        BOOL requested;
        DWORD styleFlags, styleMask, colourMask;
    } const cases[] = {{TRUE, 0x20000, 0xC0000, 0x100000}, {FALSE, 0x2, 0x6, 0x8}};
    for (const Case& c : cases)
    {
        esPropManager bag(nullptr);
        esPropGroup* group = bag.GetPropGroup(0x5000, nullptr);
        group->UpdateItem(0x5014, (DWORD)2, TRUE);
        group->UpdateItem(0x5016, (DWORD)0x0000FF, TRUE);
        FontBaseHarness dlg;
        dlg.SetPropManager(&bag);
        esFont font;
        font.m_dwFlags |= 0x30003;
        const DWORD mask = dlg.ApplyItemsToFont(&font, 0, c.requested);
        EXPECT_EQ(mask, c.styleMask | c.colourMask);
        EXPECT_EQ(font.m_dwFlags & 0x30003, c.styleFlags);
        EXPECT_EQ(c.requested ? font.m_crBase : font.m_crColor, 0x0000FFu);
    }
}

// Single-valued items reach the font up to state 1 but never the mask; differing items (2)
// reach it only with a larger limit; no underline clears the underline bits; the single-bit
// effects take only the value 1, emphasis and outline any value above 0.
TEST(FontItemsToFont, StatesLimitWhatIsAppliedAndOnlyModifiedItemsMarkTheMask)
{
    esPropManager bag(nullptr);
    esPropGroup* group = bag.GetPropGroup(0x5000, nullptr);
    group->AddItem(0x5002, 1200); // state 1
    group->AddItem(0x5010, (DWORD)0);
    group->AddItem(0x5009, (DWORD)2);
    group->AddItem(0x500D, (DWORD)2);
    group->AddItem(0x5024, 100);
    group->AddItem(0x5024, 200); // differs: state 2
    FontBaseHarness dlg;
    dlg.SetPropManager(&bag);
    esFont font;
    font.m_dwFlags |= 0x1300 | 0x10;
    EXPECT_EQ(dlg.ApplyItemsToFont(&font, 1, TRUE), 0u);
    EXPECT_EQ(font.m_nHeight, 1200);
    EXPECT_EQ(font.m_dwFlags & 0x1F00, 0u);
    EXPECT_EQ(font.Is(0x10), 0u) << "strikethrough takes exactly 1";
    EXPECT_NE(font.Is(0x2000), 0u) << "outline takes any value above 0";
    EXPECT_EQ(font.m_wEdge, 0) << "a differing item is not applied at state limit 1";
    esFont loose;
    dlg.ApplyItemsToFont(&loose, 0xFFFF, FALSE);
    EXPECT_NE(loose.m_wEdge, 0);
    esFont strict;
    EXPECT_EQ(dlg.ApplyItemsToFont(&strict, 0, TRUE), 0u);
    EXPECT_EQ(strict.m_nHeight, esFont().m_nHeight) << "state 0 only: nothing applied";
}

// An unchanged bag gives mask 0; a modified text colour also becomes the applied colour.
TEST(FontItemsToFont, ApplyToFontCarriesAModifiedTextColourToTheAppliedColour)
{
    esPropManager bag(nullptr);
    esPropGroup* group = bag.GetPropGroup(0x5000, nullptr);
    group->AddItem(0x5003, (DWORD)0xFF01);
    group->AddItem(0x5016, (DWORD)0xFF01);
    group->AddItem(0x5002, 1050);
    FontBaseHarness dlg;
    dlg.SetPropManager(&bag);
    DWORD mask = 1;
    dlg.GetModifiedFont(mask);
    EXPECT_EQ(mask, 0u);
    group->UpdateItem(0x5016, (DWORD)0x00FF0000, TRUE);
    esFont font;
    EXPECT_EQ(dlg.ApplyToFont(&font), 0x100000u);
    EXPECT_EQ(font.m_crColor, 0x00FF0000u);
    EXPECT_EQ(group->Find(0x5003)->GetModifyState(), 0);
    EXPECT_EQ(group->Find(0x5003)->GetDWordValue(), 0x00FF0000u);
}

// The sample line: ASCII characters take the Latin sample font, others the Asian clone, which
// the sheet keeps as a font of its own; an all-ASCII sample uses only the Latin font.
TEST(FontSample, AsciiTakesTheLatinFontAndOtherCharactersTheAsianClone)
{
    esPropManager bag(nullptr);
    esPropGroup* group = bag.GetPropGroup(0x5000, nullptr);
    group->AddItem(0x5012, (DWORD)3);
    group->AddItem(0x5013, (DWORD)5);
    {
        FontBaseHarness dlg;
        dlg.SetPropManager(&bag);
        ASSERT_NE(dlg.GetAsianSampleIndex(), 0xFFFF);
        EXPECT_NE(dlg.GetAsianSampleIndex(), dlg.GetLatinSampleIndex());
        esEQLine* line = dlg.GetSampleLine();
        EXPECT_EQ(line->GetFontAt(0), dlg.GetAsianSampleIndex());
        EXPECT_EQ(line->GetFontAt(3), dlg.GetLatinSampleIndex());
        esFont* latin = dlg.GetSampleSheet()->GetFont(dlg.GetLatinSampleIndex(), 1.0f);
        esFont* asian = dlg.GetSampleSheet()->GetFont(dlg.GetAsianSampleIndex(), 1.0f);
        EXPECT_EQ(latin->m_wFontID, 5);
        EXPECT_EQ(asian->m_wFontID, 3);
        // A modified size reaches both sample fonts on update.
        group->UpdateItem(0x5002, 2400, TRUE);
        dlg.UpdateSampleFont();
        EXPECT_EQ(latin->m_nHeight, 2400);
        EXPECT_EQ(asian->m_nHeight, 2400);
        EXPECT_EQ(asian->m_wFontID, 3);
    }
    FontBaseHarness ascii;
    ascii.SetSampleText(u"");
    ascii.SetSampleText(u"Abc 123");
    ascii.SetPropManager(&bag);
    esEQLine* line = ascii.GetSampleLine();
    ASSERT_EQ(line->length(), 7);
    for (int i = 0; i < line->length(); ++i) EXPECT_EQ(line->GetFontAt(i), ascii.GetLatinSampleIndex()) << i;
}
// The preview's tests: a bag of a default font's items on a document's colours, changed step by
// step.
class FontPreview : public ::testing::Test
{
protected:
    FontPreview()
    {
        font.LoadFontProp(&bag, 0);
        group = bag.GetPropGroup(0x5000, nullptr);
    }
    // A sample size and style, drawn in an area.
    struct Step
    {
        int size;
        DWORD style;
        RECT area;
    };
    void Apply(const Step& step)
    {
        group->UpdateItem(0x5002, step.size, TRUE);
        group->UpdateItem(0x5014, step.style, TRUE);
    }

    const paratest::DocumentColours colours;
    esPropManager bag{nullptr};
    esFont font;
    esPropGroup* group = nullptr;
};

// The preview keeps its buffer, and the frame in it, between drawings: after every change each
// drawing shows what a new dialog shows for the same items, also after a sample so large that it
// reached over the frame, and after the preview's rectangle changed size.
TEST_F(FontPreview, EveryDrawingShowsWhatANewDialogShowsForTheSameItems)
{
    testsupport::DibSurface kept(220, 90), fresh(220, 90);
    CDC keptDc, freshDc;
    keptDc.Attach(kept.dc());
    freshDc.Attach(fresh.dc());
    FontBaseHarness dialog;
    dialog.SetPropManager(&bag);
    const Step steps[] = {
        {1050, 0, {10, 5, 210, 75}}, {7200, 1, {10, 5, 210, 75}}, {900, 2, {10, 5, 210, 75}},
        {7200, 0, {10, 5, 210, 75}}, {1050, 3, {10, 5, 210, 75}}, {2000, 0, {0, 0, 150, 40}},
        {1050, 0, {0, 0, 150, 40}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.size);
        Apply(step);
        kept.Fill(0xFF000000);
        fresh.Fill(0xFF000000);
        RECT area = step.area;
        dialog.UpdateSampleFont();
        dialog.DrawPreview(&keptDc, &area);
        FontBaseHarness other;
        other.SetPropManager(&bag);
        other.UpdateSampleFont();
        other.DrawPreview(&freshDc, &area);
        int differing = 0;
        for (int y = 0; y < kept.height(); ++y)
            for (int x = 0; x < kept.width(); ++x)
                differing += kept.Pixel(x, y) != fresh.Pixel(x, y);
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(kept.Pixel(area.left, area.top + 3) | 0xFF000000, 0xFFD7D7D7u);
        EXPECT_EQ(kept.Pixel(area.right - 1, area.bottom - 3) | 0xFF000000, 0xFFD7D7D7u);
        EXPECT_EQ(kept.Pixel(area.left + 3, area.bottom - 1) | 0xFF000000, 0xFFD7D7D7u);
        // The sample is drawn.
        const DWORD back = kept.Pixel(area.left + 1, area.top + 1);
        EXPECT_LT(kept.Count(back, area.left + 1, area.top + 1, area.right - 1, area.bottom - 1),
                  (area.right - area.left - 2) * (area.bottom - area.top - 2));
    }
    keptDc.Detach();
    freshDc.Detach();
}
// A bitmap target is drawn in place, a target without a bitmap of its own (a window's surface)
// through the buffer: both show the same pixels at the preview's place, after changes of the
// sample, and leave the pixels round the preview alone.
TEST_F(FontPreview, ADrawingInPlaceShowsWhatTheBufferedDrawingShows)
{
    const int w = 240, h = 100;
    const DWORD marker = 0xFF12AB34u;
    testsupport::DibSurface inPlace(w, h);
    testsupport::WindowSurface window(w, h);
    ASSERT_NE(nullptr, window.dc());
    ASSERT_EQ(nullptr, ::GetCurrentObject(window.dc(), OBJ_BITMAP)) << "a window's surface has no bitmap: the buffer";
    CDC inPlaceDc, windowDc;
    inPlaceDc.Attach(inPlace.dc());
    windowDc.Attach(window.dc());
    FontBaseHarness a, b;
    a.SetPropManager(&bag);
    b.SetPropManager(&bag);
    const Step steps[] = {
        {1050, 0, {0, 0, 240, 100}}, {1050, 0, {10, 5, 210, 75}}, {7200, 1, {10, 5, 210, 75}},
        {900, 3, {33, 17, 190, 61}}, {2000, 0, {0, 0, 150, 40}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.area.left * 1000 + step.size);
        Apply(step);
        inPlace.Fill(marker);
        window.Fill(marker);
        RECT area = step.area;
        a.UpdateSampleFont();
        a.DrawPreview(&inPlaceDc, &area);
        b.UpdateSampleFont();
        b.DrawPreview(&windowDc, &area);
        window.Flush();
        const testsupport::PixelDifferences diff = testsupport::ComparePixels(inPlace, window, w, h, area, marker);
        // Ink: the inside, frame aside, not all of its first pixel's colour.
        const DWORD inside = inPlace.Pixel(area.left + 1, area.top + 1) & 0xFFFFFFu;
        int ink = 0;
        for (int y = area.top + 1; y < area.bottom - 1; ++y)
            for (int x = area.left + 1; x < area.right - 1; ++x) ink += (inPlace.Pixel(x, y) & 0xFFFFFFu) != inside ? 1 : 0;
        EXPECT_EQ(0, diff.differing);
        EXPECT_EQ(0, diff.touchedOutside);
        EXPECT_GT(ink, 20) << "the sample is drawn";
        EXPECT_EQ(inPlace.Pixel(area.left, area.top + 3) | 0xFF000000, 0xFFD7D7D7u);
        EXPECT_EQ(inPlace.Pixel(area.right - 1, area.bottom - 3) | 0xFF000000, 0xFFD7D7D7u);
    }
    inPlaceDc.Detach();
    windowDc.Detach();
}
} // namespace
