// The colour page pane: one thumbnail per colour scheme of the current page's master, the
// current one found, a click that changes the scheme as one undo step, and an idle check that
// does not lay out again without a change.
#include <gtest/gtest.h>
#include <memory>
#include "app/panes/epwndcolorpagelist.h"
#include "app/panes/tests/recordpane.h"
#include "base/znocopy.h"
#include "base/zsystem.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "platform/testing/uidriver.h"

namespace
{
// A one-page document whose master offers this many colour schemes.
struct SchemesDoc
{
    explicit SchemesDoc(int schemes)
    {
        doc = new esDocument(nullptr);
        doc->AddRef();
        esDocPage* page = doc->InitFirstPage(ES_KIND_WRITING);
        master = page->GetMstPage();
        esStyleSheet* sheet = doc->GetStyleSheet();
        while (master->GetColorSchemeCount() < schemes)
        {
            DWORD colours[12];
            for (DWORD i = 0; i < 12; i++)
                colours[i] = 0xFF000000u + (DWORD)master->GetColorSchemeCount() * 0x101010u + i;
            master->AddColorScheme((WORD)sheet->m_colorSheet.GetIndex(new esColorScheme(colours)));
        }
        doc->AdjustLayoutPages(1);
        doc->get_ppl()->SetActiveGPage(0, 0);
    }
    ~SchemesDoc() { doc->Release(); }
    Z_NO_COPY(SchemesDoc);
    esDocument* doc = nullptr;
    esMstPage* master = nullptr;
};
} // namespace

// Four schemes: four equal thumbnails stacked with zPixel(12) gaps, the master's current one
// current.
TEST(ColourPane, FourSchemesGiveFourThumbnailsWithTheCurrentOneFound)
{
    ui::Session session;
    SchemesDoc d(4);
    ASSERT_EQ(d.master->GetColorSchemeCount(), 4);
    epWndColorPageList pane;
    ASSERT_EQ(panetest::AttachAndLayOut(pane, d.doc), 1);
    auto records = pane.GetRecords();
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->size(), 4u);
    for (size_t i = 0; i < 4; i++)
    {
        const auto& r = (*records)[i];
        EXPECT_EQ(r.scheme, d.master->GetColorScheme((UINT)i));
        EXPECT_EQ(r.rect.bottom - r.rect.top, (*records)[0].rect.bottom - (*records)[0].rect.top);
        if (i)
        {
            EXPECT_EQ(r.rect.top - (*records)[i - 1].rect.bottom, zPixel(12)) << i;
        }
    }
    EXPECT_EQ((*records)[0].rect.top, zPixel(12));
    const int current = d.master->GetColorSchemeIndex(d.master->GetCurColorScheme());
    EXPECT_EQ(pane.GetActiveIndex(), current);
    EXPECT_EQ(pane.m_nCurrent, current);
}

// A click on another scheme makes it the master's current one; undo brings the old one back.
TEST(ColourPane, AClickChangesTheSchemeAsOneUndoStep)
{
    ui::Session session;
    SchemesDoc d(3);
    epWndColorPageList pane;
    ASSERT_EQ(panetest::AttachAndLayOut(pane, d.doc), 1);
    const WORD before = d.master->GetCurColorScheme();
    const int other = pane.m_nCurrent == 2 ? 1 : 2;
    pane.OnItemClick(other);
    EXPECT_EQ(d.master->GetCurColorScheme(), d.master->GetColorScheme((UINT)other));
    EXPECT_EQ(pane.m_nCurrent, other);
    EXPECT_EQ(d.doc->OnUnset(1), 1);
    EXPECT_EQ(d.master->GetCurColorScheme(), before);
}

// The pane's own layout marks itself valid: a second idle check without changes asks for no
// layout, while a change of the master's schemes asks for one.
TEST(ColourPane, ASecondCheckWithoutChangesDoesNotLayOutAgain)
{
    ui::Session session;
    SchemesDoc d(2);
    epWndColorPageList pane;
    ASSERT_EQ(panetest::AttachAndLayOut(pane, d.doc), 1);
    EXPECT_EQ(pane.CheckChanges() & epWndPageList::PENDING_RELAYOUT, 0);
    EXPECT_EQ(pane.CheckChanges() & epWndPageList::PENDING_RELAYOUT, 0);
    d.doc->get_ppl()->RemoveUpFlags(epWndColorPageList::kUpColourLayout);
    EXPECT_NE(pane.CheckChanges() & epWndPageList::PENDING_RELAYOUT, 0);
}

// A master without schemes gives no records and the narrow scroll width.
TEST(ColourPane, AMasterWithoutSchemesShowsNothing)
{
    ui::Session session;
    SchemesDoc d(0);
    d.master->ResetColorSchemes(nullptr, 0);
    ASSERT_EQ(d.master->GetColorSchemeCount(), 0);
    epWndColorPageList pane;
    ASSERT_EQ(panetest::AttachAndLayOut(pane, d.doc), 1);
    EXPECT_EQ(pane.GetRecords(), nullptr);
    EXPECT_EQ(pane.m_nCount, 0);
    EXPECT_EQ(pane.m_szTotal.cx, 2 * zPixel(10) - 1);
    EXPECT_EQ(pane.HitTest(POINT{10, 10}), -1);
}
