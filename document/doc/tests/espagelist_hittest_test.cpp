// A point in the header or footer band switches the page list into editing it, one in the client
// area switches back; the edit controller follows the mode so that typing goes into its text.
#include <gtest/gtest.h>

#include <string>
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/layout/esupdaterect.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esframetable.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

namespace
{
// One document with a single writing page, a header and, unless told otherwise, a footer. The
// pointers are all taken from doc, so they are good only while it lives.
struct BandDoc
{
    explicit BandDoc(bool withFooter = true)
    {
        page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        list = doc.get_ppl();
        list->RecalcLayoutPages();
        // The first argument picks the band: 1 makes the header, 0 the footer. When no footer is
        // wanted the pointer stays null, and Middle must not be called with it.
        header = page->CreateHF(1, doc.GetStyleSheet(), 0);
        if (withFooter) footer = page->CreateHF(0, doc.GetStyleSheet(), 0);
        ui = doc.GetTextUI();
        // Puts the text controller on the body to begin with; a test below relies on finding a top
        // table as its owner.
        list->CheckSetTextUI(1);
        client = page->GetMstPage()->GetPageClientSize();
    }
    // A destructor's body runs before the members are destroyed, so the controller lets go of its
    // text while the document is still whole.
    ~BandDoc() { ui->SetTextUI(nullptr); }
    // The band's middle, where the page draws it.
    zPoint Middle(esFrameTable* frame)
    {
        // Size first, then position, and only then the bounds: the rectangle read below depends on
        // both calls. The flag is true for the header and false for the footer.
        page->SetHeaderFotterSize(frame, frame == header);
        page->AdjustLayoutHF(frame, frame == header);
        const RECT r = frame->GetBounds();
        return zPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Reads just the first paragraph of the header's first cell; a missing cell or paragraph
    // counts as empty text.
    std::u16string HeaderText()
    {
        esCell* cell = header->GetFirstCell();
        auto* para = cell ? static_cast<esPara*>(cell->GetFirst()) : nullptr;
        return para ? linetest::Text(*para) : u"";
    }

    esDocument doc{nullptr};
    esTextPage* page = nullptr;
    esPageList* list = nullptr;
    esFrameTable* header = nullptr;
    esFrameTable* footer = nullptr;
    esTextUI* ui = nullptr;
    SIZE client{0, 0};
};
} // namespace

TEST(HeaderFooterHitTest, PointsSwitchThePageModeByWhereTheyLie)
{
    BandDoc d;
    ASSERT_NE(d.header, nullptr);
    ASSERT_NE(d.footer, nullptr);
    ASSERT_GT(d.client.cy, 0);
    // Page points are measured from the client area's top edge, so the header's middle has a
    // negative y and the footer's lies beyond the client height. The two assertions below confirm
    // this before the cases rely on it.
    const zPoint inHeader = d.Middle(d.header), inFooter = d.Middle(d.footer);
    ASSERT_LT(inHeader.y, 0) << "the header stands above the client area";
    ASSERT_GT(inFooter.y, d.client.cy) << "the footer below it";
    const zPoint body(d.client.cx / 2, d.client.cy / 2);
    const RECT hb = d.header->GetBounds();
    // Modes here are 0 for the body, 2 for the header, 3 for the footer and 4 for the format page.
    // A hit is reported only when the mode changes: the header's middle gives 1 from mode 0 but 0
    // from mode 2. Mode 4 ignores the header altogether.
    struct Case
    {
        const char* what;
        int from;
        zPoint pt;
        int hit, to;
    } cases[] = {
        {"header from the body", 0, inHeader, 1, 2},
        {"footer from the body", 0, inFooter, 1, 3},
        {"body from the body", 0, body, 0, 0},
        {"left of the header band", 0, zPoint(hb.left - 10, inHeader.y), 0, 0},
        {"body from the header", 2, body, 1, 0},
        {"top edge of the client area from the footer", 3, zPoint(body.x, 0), 1, 0},
        {"the header again", 2, inHeader, 0, 2},
        {"footer from the header", 2, inFooter, 1, 3},
        {"header from the footer", 3, inHeader, 1, 2},
        {"header from the format page", 4, inHeader, 0, 4},
    };
    for (const Case& c : cases)
    {
        // The starting mode is set afresh for each case, so a case doesn't depend on where the one
        // before it ended.
        d.doc.OnSetPageMode(c.from);
        ASSERT_EQ(d.list->GetPageMode(), c.from) << c.what;
        EXPECT_EQ(d.list->HitTestPageMode(c.pt) ? 1 : 0, c.hit) << c.what;
        EXPECT_EQ(d.list->GetPageMode(), c.to) << c.what;
    }
}

TEST(HeaderFooterHitTest, APageWithoutAFooterIgnoresItsBand)
{
    BandDoc d(false);
    const zPoint below(d.client.cx / 2, d.client.cy + 200);
    EXPECT_EQ(d.list->HitTestPageMode(below), 0);
    EXPECT_EQ(d.list->GetPageMode(), 0);
    // The same page still answers for the band it does have, so the refusal above comes from the
    // absent footer.
    EXPECT_EQ(d.list->HitTestPageMode(d.Middle(d.header)), 1);
    EXPECT_EQ(d.list->GetPageMode(), 2);
}

TEST(HeaderFooterHitTest, TheControllerFollowsTheModeAndTypingGoesIntoTheHeader)
{
    BandDoc d;
    ASSERT_EQ(d.ui->GetOwnerType(), ES_TYPE_TOPTABLE);
    ASSERT_EQ(d.list->HitTestPageMode(d.Middle(d.header)), 1);
    EXPECT_EQ(d.ui->GetOwnerType(), ES_TYPE_FRAMETABLE);
    EXPECT_EQ(d.ui->GetFT(), d.header);

    for (char16_t c : std::u16string(u"Chapter")) d.ui->OnChar(c, 1, 0);
    // Typed characters are flushed into the document before the header's text is read.
    esUpdateRect rect(0, 0);
    d.ui->FlushTyping(&d.doc, &rect);
    EXPECT_EQ(d.HeaderText(), u"Chapter");
    esCell* bodyCell = d.page->GetTopTable()->GetFirstCell();
    ASSERT_NE(bodyCell, nullptr);
    EXPECT_EQ(linetest::Text(*static_cast<esPara*>(bodyCell->GetFirst())), u"") << "nothing went into the body";

    // One undo step removes all seven letters, since they were flushed together.
    EXPECT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.HeaderText(), u"");

    // Back in the body the controller edits the body again.
    ASSERT_EQ(d.list->HitTestPageMode(zPoint(d.client.cx / 2, d.client.cy / 2)), 1);
    EXPECT_EQ(d.list->GetPageMode(), 0);
    EXPECT_EQ(d.ui->GetOwnerType(), ES_TYPE_TOPTABLE);
}

TEST(HeaderFooterHitTest, TheFormatPageModeLeavesTheControllerAsItWas)
{
    BandDoc d;
    // The owner is compared by identity, so a switch to another text of the same type would fail
    // too.
    esObject* before = d.ui->GetOwner();
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(d.doc.OnSetPageMode(4), 1);
    EXPECT_EQ(d.ui->GetOwner(), before);
}

TEST(HeaderFooterHitTest, LeavingTheHeaderForTheFormatPageLetsTheHeaderGo)
{
    BandDoc d;
    // Unlike the body in the test above, a header being edited is released when mode 4 begins: the
    // controller's frame table goes from the header to null.
    ASSERT_EQ(d.doc.OnSetPageMode(2), 1);
    ASSERT_EQ(d.ui->GetFT(), d.header);
    ASSERT_EQ(d.doc.OnSetPageMode(4), 1);
    EXPECT_EQ(d.ui->GetFT(), nullptr) << "typing on the format page goes nowhere near the header";
}
