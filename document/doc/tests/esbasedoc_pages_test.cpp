/*
 * Checks what a document answers about its pages: margins, colour scheme, section and local
 * numbers, fills, page-number settings, and the points that tell whether the view moved. Fixtures
 * built on Pages give a document with known masters, format pages and fills. A test makes a G page
 * active or sets a page mode, calls the document, and compares the answer with the master, format
 * page or style sheet behind it. The active G page and the mode are state of the document that
 * later calls depend on, so they are set first. Several tests end with a document that has no
 * pages, where queries answer 0 or null.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "document/brushes/esbrush.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esprop.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/testing/pages_fixture.h"
#include "document/style/escolorscheme.h"
#include "document/style/esfillstyle.h"
#include "document/style/esstylesheet.h"

using doctest::Pages;

namespace
{
// Two sections: G pages 0-1 on the first page's master, G pages 2-4 on a second master with
// other margins and its own colour scheme.
struct TwoSections : Pages
{
    TwoSections() : Pages({2, 3})
    {
        esStyleSheet* sheet = doc.GetStyleSheet();
        // Twelve different values, so that a colour read back also shows which slot it came from.
        const DWORD colours[12] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006,
                                   0xFF000007, 0xFF000008, 0xFF000009, 0xFF00000A, 0xFF00000B, 0xFF00000C};
        scheme = sheet->m_colorSheet.GetIndex(new esColorScheme(colours));
        auto* m = new esMstPage();
        // Left, top, right, bottom, all different so that swapped sides show up. On the 60000 x
        // 80000 paper they leave a client height of 80000 - 5000 - 9000 = 66000.
        RECT margins{3000, 5000, 7000, 9000};
        m->InitAsPaperMaster(SIZE{60000, 80000}, &margins);
        m->AddColorScheme((WORD)scheme);
        esFmtPage* fmt = list()->GetSimpleFmtPage(m);
        // Read back from the format page instead of reusing m, so the tests compare with the
        // master that the page really uses.
        second = fmt->GetParentMaster();
        page(1)->SetFmtPage(fmt->m_wIndex, 0);
        // The second page has just changed its format page, so the list is marked and laid out
        // again before a test reads G pages or margins.
        list()->SetModifiedFlags(1);
        list()->RecalcLayoutPages();
    }
    // Index of the added scheme in the style sheet's m_colorSheet.
    int scheme = -1;
    esMstPage* second = nullptr;
};
} // namespace

TEST(DocumentPageQueries, MarginsClientHeightAndSchemeFollowTheMasterOfEachGPage)
{
    TwoSections d;
    // Conditions of the fixture itself: a scheme of its own, a separate master and 2 + 3 = 5 G
    // pages. Without them the cases below would compare the wrong things.
    ASSERT_GT(d.scheme, 0);
    ASSERT_NE(d.second, d.master);
    ASSERT_EQ(d.list()->GetGPageCount(), 5);
    esStyleSheet* sheet = d.doc.GetStyleSheet();
    struct Case
    {
        int active;
        // A value of -1 asks about the active G page. Any other number wins over the active page:
        // with page 0 active, G page 2 still answers with the second master.
        int g;
        esMstPage* master;
    } cases[] = {
        {0, 0, d.master}, {0, 1, d.master}, {0, 2, d.second}, {0, 4, d.second},
        {3, -1, d.second}, {1, -1, d.master},
    };
    for (const Case& c : cases)
    {
        d.list()->SetActiveGPage(c.active, 0);
        // Starts at -1 on each side, so a side that is left unwritten fails the comparison.
        RECT margins{-1, -1, -1, -1};
        d.doc.GetPaperMargins(&margins, c.g);
        const RECT& want = c.master->GetMargins();
        EXPECT_EQ(margins.left, want.left) << "g " << c.g << " active " << c.active;
        EXPECT_EQ(margins.top, want.top) << "g " << c.g;
        EXPECT_EQ(margins.right, want.right) << "g " << c.g;
        EXPECT_EQ(margins.bottom, want.bottom) << "g " << c.g;
        EXPECT_EQ(d.doc.GetPageClientHeight(c.g), c.master->GetPageClientSize().cy) << "g " << c.g;
        // Compares pointers: the document must hand out the style sheet's own scheme object, not
        // an equal copy.
        EXPECT_EQ(d.doc.GetColorScheme(c.g), sheet->m_colorSheet.GetStyleObj(c.master->GetCurColorScheme()))
            << "g " << c.g;
    }
    // Worked out from the numbers given to the fixture, so this check does not lean on
    // GetPageClientSize as the loop does.
    EXPECT_EQ(d.doc.GetPageClientHeight(2), 80000 - 5000 - 9000);
    // Scheme colours count from 1 here: number 1 is the first array entry, 0xFF000001.
    EXPECT_EQ(d.doc.GetColorScheme(2)->GetSchemeColor(1), 0xFF000001u);
    EXPECT_NE(d.doc.GetColorScheme(0), d.doc.GetColorScheme(2));
}

TEST(DocumentPageQueries, SectionAndLocalNumbersAreRelativeToTheActivePage)
{
    TwoSections d;
    struct Case
    {
        int active;
        int g;
        int onSection;
        // Local 0 is the answer both for the section's first page and for a page outside it, so
        // only IsOnCurrentSection tells the two apart. With G page 3 active the section starts at
        // 2, so G page 4 is local 4 - 2 = 2.
        int local;
        // An input separate from g in the same row. With G page 3 active, local 2 gives 2 + 2 = 4;
        // a local number outside the section gives the section's first G page.
        int localIn;
        int globalOut;
    } cases[] = {
        // The first section: G pages 0 and 1.
        {1, 0, 1, 0, 1, 1},
        {1, 1, 1, 1, 0, 0},
        {1, 2, 0, 0, 2, 0},  // a G page of the next section is local 0; local 2 is outside
        {1, -1, 0, 0, -1, 0},
        // The second section: G pages 2 to 4.
        {3, 2, 1, 0, 2, 4},
        {3, 4, 1, 2, 0, 2},
        {3, 1, 0, 0, 3, 2},  // local 3 is outside the three G pages: the first one
        {3, 5, 0, 0, 1, 3},
    };
    for (const Case& c : cases)
    {
        d.list()->SetActiveGPage(c.active, 0);
        EXPECT_EQ(d.doc.IsOnCurrentSection(c.g), c.onSection) << "g " << c.g << " active " << c.active;
        EXPECT_EQ(d.doc.GlobalPageToLocalPage(c.g), c.local) << "g " << c.g << " active " << c.active;
        EXPECT_EQ(d.doc.LocalPageToGlobalPage(c.localIn), c.globalOut) << "local " << c.localIn;
    }
}

TEST(DocumentPageQueries, WithoutPagesNothingIsAnsweredAndNothingIsWritten)
{
    esDocument doc(nullptr);
    // Four recognisable values; they must survive the call, since there is no master to take
    // margins from.
    RECT margins{1, 2, 3, 4};
    doc.GetPaperMargins(&margins, -1);
    EXPECT_EQ(margins.left, 1);
    EXPECT_EQ(margins.bottom, 4);
    // A null rectangle must simply be tolerated; the check is that the call returns.
    doc.GetPaperMargins(nullptr, -1);
    EXPECT_EQ(doc.GetPageClientHeight(-1), 0);
    EXPECT_EQ(doc.GetColorScheme(-1), nullptr);
    EXPECT_EQ(doc.IsOnCurrentSection(0), 0);
    // The same 0 is a valid answer when there are pages, so it cannot be used to detect an empty
    // document.
    EXPECT_EQ(doc.LocalPageToGlobalPage(0), 0);
    EXPECT_EQ(doc.GlobalPageToLocalPage(3), 0);
}

TEST(DocumentPageQueries, AMasterNamingNoSchemeGivesNone)
{
    TwoSections d;
    // The count is one past the last index, so as a scheme number it names no entry of the sheet.
    const WORD count = (WORD)d.doc.GetStyleSheet()->m_colorSheet.GetCount();
    d.second->AddColorScheme(count);
    d.second->SetColorScheme(count, nullptr);
    // Makes sure the master really holds the missing number; otherwise the null below would prove
    // nothing.
    ASSERT_EQ(d.second->GetCurColorScheme(), count);
    // G page 3 lies in the second section and so uses the changed master; G page 0 still finds its
    // scheme.
    EXPECT_EQ(d.doc.GetColorScheme(3), nullptr);
    EXPECT_NE(d.doc.GetColorScheme(0), nullptr);
}

namespace
{
// One section whose page, format page and master background each have a solid fill.
struct Filled : Pages
{
    Filled() : Pages({2})
    {
        list()->RecalcLayoutPages();
        // The second argument comes back as the flag of GetPageBackround, which is why modes 0 and
        // 1 expect 1 below while the format page and the background, stored with 0, expect 0.
        page(0)->SetFillStyle(Fill(kOwn), 1);
        page(0)->GetFmtPage()->SetFillStyle(Fill(kFormat), 0);
        master->GetBkPage(0)->SetFillStyle(Fill(kBackground), 0);
    }
    // Pages refer to a fill by its index in the brush sheet, so a colour is first wrapped in a
    // style and entered there.
    WORD Fill(DWORD argb)
    {
        return (WORD)doc.GetStyleSheet()->m_brushSheet.GetIndex(new esFillStyle(new esSolidBrush(argb, 255)));
    }
    // The colour of a solid description, 0 for one of another type, 255 when not set.
    static DWORD Shown(const esBrushInfo& info)
    {
        // As a DWORD, 255 is 0x000000FF, which none of the three opaque fixture colours equals, so
        // "not set" cannot be mistaken for a fill.
        if (info.m_byType == 255) return 255;
        return info.m_byType == ES_BRUSH_SOLID ? info.m_crSolid : 0;
    }
    static constexpr DWORD kOwn = 0xFFFF0000, kFormat = 0xFF0000FF, kBackground = 0xFF00FF00;
};
} // namespace

TEST(DocumentPageFill, EachPageModeShowsItsFillAndTheOneBeneath)
{
    struct Case
    {
        // The mode picks a layer and the back fill is the layer under it: 0 and 1 show the page
        // over its format page, 4 the format page over the master's background, and 8 the
        // background with nothing beneath.
        int mode;
        DWORD fill;
        DWORD backFill;
        int flag;
    } cases[] = {
        {0, Filled::kOwn, Filled::kFormat, 1},
        {1, Filled::kOwn, Filled::kFormat, 1},
        {4, Filled::kFormat, Filled::kBackground, 0},
        {8, Filled::kBackground, 255, 0},
    };
    for (const Case& c : cases)
    {
        // A new document for each case, because the mode stays set on the document.
        Filled d;
        // Mode 0 is not requested: the case relies on a new document starting there.
        if (c.mode) { ASSERT_EQ(d.doc.OnSetPageMode(c.mode), 1) << "mode " << c.mode; }
        esBrushInfo fill, backFill;
        esColorScheme scheme;
        // A colour of its own, so that the comparison with the master's scheme can succeed only if
        // the call overwrote this object.
        scheme.SetSchemeColor(1, 0xFF123456);
        int flag = -1;
        d.doc.GetPageBackround(&fill, &backFill, &scheme, flag);
        EXPECT_EQ(Filled::Shown(fill), c.fill) << "mode " << c.mode;
        EXPECT_EQ(Filled::Shown(backFill), c.backFill) << "mode " << c.mode;
        EXPECT_EQ(flag, c.flag) << "mode " << c.mode;
        EXPECT_TRUE(scheme.IsEqual(d.doc.GetColorScheme(-1))) << "the master's scheme is copied";
    }
}

TEST(DocumentPageFill, WithoutAFormatFillThePageShowsTheBackgroundBeneathIt)
{
    Filled d;
    // The index 0xFFFF stands for no fill. With the format page's fill gone as well, the back fill
    // drops one layer further, to the green of the master's background.
    d.page(0)->GetFmtPage()->SetFillStyle(0xFFFF, 0);
    d.page(0)->SetFillStyle(0xFFFF, 0);
    esBrushInfo fill, backFill;
    int flag = -1;
    d.doc.GetPageBackround(&fill, &backFill, nullptr, flag);
    EXPECT_EQ(Filled::Shown(fill), 255u) << "no own fill: not set";
    EXPECT_EQ(Filled::Shown(backFill), Filled::kBackground);
    EXPECT_EQ(flag, 0);

    esDocument empty(nullptr);
    // Starts as a solid description, so Shown returns its colour as long as the call leaves it
    // alone.
    esBrushInfo untouched(0xFF010203);
    // Reset to -1 because the flag is still written as 0 without a page, unlike the description.
    flag = -1;
    empty.GetPageBackround(&untouched, &backFill, nullptr, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(Filled::Shown(untouched), 0xFF010203u) << "no page: nothing is described";
}

TEST(DocumentPageFill, ASetFillGoesToThePartOfTheCurrentModeAndReadsBack)
{
    struct Case
    {
        int mode;
        // In modes 0 and 4 the scope is stored with the fill and read back as the flag; in mode 8
        // the flag is not compared.
        int scope;
    } cases[] = {{0, 0}, {0, 1}, {4, 1}, {8, 0}};
    for (const Case& c : cases)
    {
        Filled d;
        if (c.mode) { ASSERT_EQ(d.doc.OnSetPageMode(c.mode), 1); }
        esBrushInfo yellow(0xFFFFFF00);
        d.doc.SetPageBackround(&yellow, c.scope);
        esBrushInfo fill, backFill;
        int flag = -1;
        d.doc.GetPageBackround(&fill, &backFill, nullptr, flag);
        EXPECT_EQ(Filled::Shown(fill), 0xFFFFFF00u) << "mode " << c.mode;
        if (c.mode != 8) { EXPECT_EQ(flag, c.scope) << "mode " << c.mode; }
        // The other parts keep their fills.
        esStyleSheet* sheet = d.doc.GetStyleSheet();
        esBrushInfo own, format, background;
        d.page(0)->GetFillInfo(sheet, &own);
        // Follows index, style and brush directly instead of asking GetPageBackround, so a fill
        // written to the wrong layer shows even if setter and getter agree with each other.
        sheet->m_brushSheet.GetStyleObj(d.page(0)->GetFmtPage()->GetFillStyle())->GetBrush()->GetBrushInfo(&format);
        sheet->m_brushSheet.GetStyleObj(d.master->GetBkPage(0)->GetFillStyle())->GetBrush()->GetBrushInfo(&background);
        EXPECT_EQ(own.m_crSolid, c.mode < 4 ? 0xFFFFFF00u : Filled::kOwn) << "mode " << c.mode;
        EXPECT_EQ(format.m_crSolid, c.mode == 4 ? 0xFFFFFF00u : Filled::kFormat) << "mode " << c.mode;
        EXPECT_EQ(background.m_crSolid, c.mode == 8 ? 0xFFFFFF00u : Filled::kBackground) << "mode " << c.mode;
    }
}

TEST(DocumentPageInfo, TheActiveMasterLoadsAndTheScopeChoosesWhichMastersTakeTheValues)
{
    for (int scope : {0, 1})
    {
        TwoSections d;
        // G page 3 belongs to the second section, so the active master is d.second and scope 0
        // must leave the first master alone.
        d.list()->SetActiveGPage(3, 0);
        esPropManager bag(d.doc.GetStyleSheet());
        ASSERT_EQ(d.doc.GetCurrentPageInfo(&bag), 1);
        esPropGroup* group = bag.FindGroup(ES_PROP_MASTER);
        ASSERT_NE(group, nullptr);
        ASSERT_NE(group->Find(ES_PROP_LEFT), nullptr);
        // The bag holds margins in units 40 times coarser than the master: 3000 / 40 = 75. On the
        // way back the 100 set below becomes 100 * 40 = 4000.
        EXPECT_EQ(group->Find(ES_PROP_LEFT)->GetIntValue(), 3000 / 40) << "the active page's master";
        group->UpdateItem(ES_PROP_LEFT, 100, 1);
        // Read before SetDocPageInfo, as the value that scope 0 has to preserve.
        const LONG firstLeft = d.master->GetMargins().left;
        d.doc.SetDocPageInfo(&bag, scope);
        EXPECT_EQ(d.second->GetMargins().left, 4000) << "scope " << scope;
        EXPECT_EQ(d.master->GetMargins().left, scope == 1 ? 4000 : firstLeft) << "scope " << scope;
    }
    esDocument empty(nullptr);
    esPropManager bag(empty.GetStyleSheet());
    EXPECT_EQ(empty.GetCurrentPageInfo(&bag), 0);
    EXPECT_TRUE(bag.IsEmpety());
    // With neither pages nor items the call has nothing to apply and only has to return.
    empty.SetDocPageInfo(&bag, 1);
}

namespace
{
// Finds an item in group 0x4000, where the page-number settings live; a null bag or a missing
// group gives null.
esPropItem* Item(esPropManager* bag, WORD id)
{
    esPropGroup* group = bag ? bag->FindGroup(0x4000) : nullptr;
    return group ? group->Find(id) : nullptr;
}
} // namespace

TEST(DocumentPageNumbers, TheBagHoldsThePrintOrThePageNumberingWithItsStartNumber)
{
    TwoSections d;
    d.list()->SetActiveGPage(3, 0);
    // The start number is kept on the page, the format text on its format page. Different values
    // for the document and the page show which source filled the bag.
    d.page(1)->SetStartNumber(9);
    d.doc.SetPrintStart(4);
    d.doc.GetPageNumber()->m_strFormat = u"p#n";
    d.page(1)->GetFmtPage()->GetPageNumber()->m_strFormat = u"#n/#c";
    struct Case
    {
        // 1 asks for the document's print numbering, 0 for that of the active page.
        int doc;
        int start;
        const char16_t* format;
    } cases[] = {{1, 4, u"p#n"}, {0, 9, u"#n/#c"}};
    for (const Case& c : cases)
    {
        // The caller owns the returned bag and frees it, here through the unique_ptr.
        std::unique_ptr<esPropManager> bag(d.doc.GetPageNumberProp(c.doc));
        ASSERT_NE(bag, nullptr);
        ASSERT_NE(Item(bag.get(), 0x4003), nullptr);
        EXPECT_EQ(Item(bag.get(), 0x4003)->GetIntValue(), c.start) << "doc " << c.doc;
        ASSERT_NE(Item(bag.get(), 0x4009), nullptr);
        EXPECT_EQ(std::u16string(Item(bag.get(), 0x4009)->GetStringValue()), c.format) << "doc " << c.doc;
    }
    esDocument empty(nullptr);
    // Null even for the print numbering, which does not itself belong to a page.
    EXPECT_EQ(empty.GetPageNumberProp(1), nullptr);
    EXPECT_EQ(empty.GetPageNumberProp(0), nullptr);
}

TEST(DocumentPageNumbers, ThePrintNumberingTakesTheBagOnlyWithItsGroup)
{
    Pages d({1});
    std::unique_ptr<esPropManager> bag(d.doc.GetPageNumberProp(1));
    Item(bag.get(), 0x4005)->SetValue(0);
    Item(bag.get(), 0x4002)->SetValue(2);
    Item(bag.get(), 0x400A)->SetValue(120);
    Item(bag.get(), 0x4003)->SetValue(11);
    d.doc.SetPrintPageNumberProp(bag.get());
    EXPECT_EQ(d.doc.GetPrintStart(), 11);
    // Item 0x4002 lands in bits 5 to 7 of the flags: 2 is stored as 2 << 5 = 0x40, and shifting
    // back gives 2. Item 0x4005 lands in bit 0.
    EXPECT_EQ((d.doc.GetPageNumber()->m_wFlags >> 5) & 7, 2);
    EXPECT_EQ(d.doc.GetPageNumber()->m_wFlags & 1, 0);
    EXPECT_EQ(d.doc.GetPageNumber()->m_nHorzDistance, 120);

    esPropManager other(d.doc.GetStyleSheet());
    // The same item id 0x4003, but in another group. If the group were not checked, the start
    // number would become 3.
    other.GetPropGroup(0x3000, nullptr)->AddItem(0x4003, 3);
    d.doc.SetPrintPageNumberProp(&other);
    EXPECT_EQ(d.doc.GetPrintStart(), 11) << "no group 0x4000: nothing";
}

TEST(DocumentPageNumbers, ThePageNumberingAndStartNumberChangeAsOneUndoableStep)
{
    TwoSections d;
    d.list()->SetActiveGPage(3, 0);
    // Points into the format page and is read again after the change and after the undo, so both
    // must alter this object in place; the copy below keeps the old values.
    esPageNumber* mark = d.page(1)->GetFmtPage()->GetPageNumber();
    const esPageNumber before = *mark;
    const WORD startBefore = d.page(1)->GetStartNumber();
    std::unique_ptr<esPropManager> bag(d.doc.GetPageNumberProp(0));
    Item(bag.get(), 0x4005)->SetValue(0);
    Item(bag.get(), 0x4001)->SetValue(3);
    Item(bag.get(), 0x400B)->SetValue(77);
    Item(bag.get(), 0x4009)->SetValue(u"[#n]");
    Item(bag.get(), 0x4003)->SetValue(startBefore + 5);
    d.doc.SetPageNumberProp(bag.get(), 0);
    // Item 0x4001 lands in bits 2 to 4: 3 is stored as 3 << 2 = 0x0C.
    EXPECT_EQ((mark->m_wFlags >> 2) & 7, 3);
    EXPECT_EQ(mark->m_nVertDistance, 77);
    EXPECT_EQ(std::u16string(mark->m_strFormat.GetString()), u"[#n]");
    EXPECT_EQ(d.page(1)->GetStartNumber(), startBefore + 5);

    // One undo must bring back both the numbering and the start number. Had they been recorded as
    // two steps, one of the checks below would fail.
    ASSERT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_TRUE(mark->IsEqual(&before, nullptr)) << "undo restores the words and the format";
    EXPECT_EQ(d.page(1)->GetStartNumber(), startBefore);
}

TEST(DocumentPageNumbers, HidingTheNumberKeepsItsPlacementAndDistances)
{
    TwoSections d;
    esPageNumber* mark = d.page(0)->GetFmtPage()->GetPageNumber();
    // Clears bits 0 and 1 so that setting them again through items 0x4005 and 0x4004 can be seen.
    mark->m_wFlags = (WORD)(mark->m_wFlags & ~3);
    const esPageNumber before = *mark;
    std::unique_ptr<esPropManager> bag(d.doc.GetPageNumberProp(0));
    Item(bag.get(), 0x4005)->SetValue(1);
    Item(bag.get(), 0x4004)->SetValue(1);
    // This distance and the placement below are in the bag but must be ignored while 0x4005 hides
    // the number; comparing the whole flag word shows that placement 4 was dropped.
    Item(bag.get(), 0x400A)->SetValue(999);
    Item(bag.get(), 0x4002)->SetValue(4);
    d.doc.SetPageNumberProp(bag.get(), 0);
    EXPECT_EQ(mark->m_wFlags, (WORD)(before.m_wFlags | 3));
    EXPECT_EQ(mark->m_nHorzDistance, before.m_nHorzDistance);
}

TEST(DocumentOleItem, WithNoEmbeddedObjectThereIsNothingToClose)
{
    Pages d({1});
    EXPECT_EQ(d.doc.GetActiveOleItem(), nullptr);
    EXPECT_EQ(d.doc.CheckOleClose(), 0);
    esDocument empty(nullptr);
    EXPECT_EQ(empty.GetActiveOleItem(), nullptr);
    EXPECT_EQ(empty.CheckOleClose(), 0);
}

TEST(DocumentPageUnPoints, APointChangesOnlyWhenTheViewOrTheHistoryMoved)
{
    TwoSections d;
    // The caller keeps this structure between calls. Each call compares the present state with it,
    // updates it, and answers 1 if a point differed, so -1 makes the first call report a change.
    PAGEPOINTS points{-1, -1, -1, -1};
    EXPECT_EQ(d.doc.GetPageUnPoints(&points), 1);
    EXPECT_EQ(points.nBackground, -1) << "the background point is not written";
    EXPECT_EQ(points.nView, 0);
    EXPECT_EQ(points.nFormat, 0) << "no history open";
    EXPECT_EQ(d.doc.GetPageUnPoints(&points), 0) << "nothing moved";
    d.list()->SetActiveGPage(3, 0);
    EXPECT_EQ(d.doc.GetPageUnPoints(&points), 1);
    EXPECT_EQ(points.nView, 3);
    ASSERT_EQ(d.doc.OnSetPageMode(4), 1);
    EXPECT_EQ(d.doc.GetPageUnPoints(&points), 1);
    // The page mode sits in the top byte above the active G page: mode 4 on page 3 gives
    // 0x04000003. Changing either one therefore counts as a move.
    EXPECT_EQ(points.nView, (4 << 24) | 3);

    esDocument empty(nullptr);
    PAGEPOINTS none{7, 7, 7, 7};
    EXPECT_EQ(empty.GetPageUnPoints(&none), 0);
    EXPECT_EQ(none.nView, 7);
}
