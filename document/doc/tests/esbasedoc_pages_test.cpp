#include <gtest/gtest.h>
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/doc/tests/pages_fixture.h"
#include "document/style/escolorscheme.h"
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
        const DWORD colours[12] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006,
                                   0xFF000007, 0xFF000008, 0xFF000009, 0xFF00000A, 0xFF00000B, 0xFF00000C};
        scheme = sheet->m_colorSheet.GetIndex(new esColorScheme(colours));
        auto* m = new esMstPage();
        RECT margins{3000, 5000, 7000, 9000};
        m->InitAsPaperMaster(SIZE{60000, 80000}, &margins);
        m->AddColorScheme((WORD)scheme);
        esFmtPage* fmt = list()->GetSimpleFmtPage(m);
        second = fmt->GetParentMaster();
        page(1)->SetFmtPage(fmt->m_wIndex, 0);
        list()->SetModifiedFlags(1);
        list()->RecalcLayoutPages();
    }
    int scheme = -1;
    esMstPage* second = nullptr;
};
} // namespace

TEST(DocumentPageQueries, MarginsClientHeightAndSchemeFollowTheMasterOfEachGPage)
{
    TwoSections d;
    ASSERT_GT(d.scheme, 0);
    ASSERT_NE(d.second, d.master);
    ASSERT_EQ(d.list()->GetGPageCount(), 5);
    esStyleSheet* sheet = d.doc.GetStyleSheet();
    struct Case
    {
        int active;
        int g;
        esMstPage* master;
    } cases[] = {
        {0, 0, d.master}, {0, 1, d.master}, {0, 2, d.second}, {0, 4, d.second},
        {3, -1, d.second}, {1, -1, d.master},
    };
    for (const Case& c : cases)
    {
        d.list()->SetActiveGPage(c.active, 0);
        RECT margins{-1, -1, -1, -1};
        d.doc.GetPaperMargins(&margins, c.g);
        const RECT& want = c.master->GetMargins();
        EXPECT_EQ(margins.left, want.left) << "g " << c.g << " active " << c.active;
        EXPECT_EQ(margins.top, want.top) << "g " << c.g;
        EXPECT_EQ(margins.right, want.right) << "g " << c.g;
        EXPECT_EQ(margins.bottom, want.bottom) << "g " << c.g;
        EXPECT_EQ(d.doc.GetPageClientHeight(c.g), c.master->GetPageClientSize().cy) << "g " << c.g;
        EXPECT_EQ(d.doc.GetColorScheme(c.g), sheet->m_colorSheet.GetStyleObj(c.master->GetCurColorScheme()))
            << "g " << c.g;
    }
    EXPECT_EQ(d.doc.GetPageClientHeight(2), 80000 - 5000 - 9000);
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
        int local;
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
    RECT margins{1, 2, 3, 4};
    doc.GetPaperMargins(&margins, -1);
    EXPECT_EQ(margins.left, 1);
    EXPECT_EQ(margins.bottom, 4);
    doc.GetPaperMargins(nullptr, -1);
    EXPECT_EQ(doc.GetPageClientHeight(-1), 0);
    EXPECT_EQ(doc.GetColorScheme(-1), nullptr);
    EXPECT_EQ(doc.IsOnCurrentSection(0), 0);
    EXPECT_EQ(doc.LocalPageToGlobalPage(0), 0);
    EXPECT_EQ(doc.GlobalPageToLocalPage(3), 0);
}

TEST(DocumentPageQueries, AMasterNamingNoSchemeGivesNone)
{
    TwoSections d;
    const WORD count = (WORD)d.doc.GetStyleSheet()->m_colorSheet.GetCount();
    d.second->AddColorScheme(count);
    d.second->SetColorScheme(count, nullptr);
    ASSERT_EQ(d.second->GetCurColorScheme(), count);
    EXPECT_EQ(d.doc.GetColorScheme(3), nullptr);
    EXPECT_NE(d.doc.GetColorScheme(0), nullptr);
}
