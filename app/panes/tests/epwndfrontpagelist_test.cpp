// The front page list pane: its layout of papers, the page commands, where a dragged page
// lands, the drag block, finding pages by name, and what the pane shows.
#include <gtest/gtest.h>

#include <afxole.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/page/epdlgfindsection.h"
#include "app/panes/epwndfrontpagelist.h"
#include "app/panes/tests/paperpane.h"
#include "base/znocopy.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/doc/esmstpage.h"
#include "platform/testing/uidriver.h"
#include "platform/user/include/user_backend.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"
#include "base/zsystem.h"

namespace
{
// A document (held once, released at the end) of text pages with these paper counts, named
// by the names given.
struct PagesDoc
{
    // counts holds one paper count per page and must not be empty, since counts[0] is read
    // unconditionally. names may be shorter: a page without a name gets "Page 1", "Page 2" and so
    // on. The number is a single character counted up from '1', so the default names are digits
    // for the first nine pages.
    PagesDoc(std::vector<int> counts, std::vector<std::u16string> names = {})
    {
        doc = new esDocument(nullptr);
        doc->AddRef();
        // The document makes its first page itself, so the loop below starts at 1 and adds just
        // the remaining pages.
        esDocPage* first = doc->InitFirstPage(ES_KIND_WRITING);
        static_cast<esTextPage*>(first)->SetTopTable(nullptr);
        static_cast<esTextPage*>(first)->SetPageCount(counts[0]);
        for (size_t i = 1; i < counts.size(); ++i)
        {
            auto* page = new esTextPage();
            page->SetPageCount(counts[i]);
            // Each added page takes the format index of the first, so pages differ in paper count
            // and name but not in format.
            page->SetFmtPage(first->GetFmtPageIndex(), 0);
            doc->get_ppl()->Add(page);
        }
        esDocPage* p = first;
        // The naming walks the finished page list, so it has to follow the Add calls. The fallback
        // string is a temporary that lives until the end of the full expression, so its pointer
        // holds for the duration of the call.
        for (size_t i = 0; p; p = p->GetNext(), ++i)
            p->SetSliceName(i < names.size() ? names[i].c_str() : (u"Page " + std::u16string(1, (char16_t)(u'1' + i))).c_str());
        doc->get_ppl()->RecalcLayoutPages();
    }
    // Gives back the reference taken in the constructor. FrontPane keeps a plain pointer to the
    // document, so a test declares its PagesDoc before the pane; locals are destroyed in reverse
    // order and the pane goes first.
    ~PagesDoc() { doc->Release(); }
    Z_NO_COPY(PagesDoc);
    // Zero-based walk along the list. An index past the end gives null, which the callers here do
    // not test for, so they must pass an index that exists.
    esDocPage* Page(int i)
    {
        esDocPage* p = doc->get_ppl()->GetFirstPage();
        while (p && i-- > 0)
            p = p->GetNext();
        return p;
    }
    // Sums up the page order as the last character of each name: "Page 1", "Page 3", "Page 2" give
    // "132". A copied page keeps its last character and shows as a repeated digit, as in "1233".
    // Names need at least one character, because the index is the length minus one.
    std::u16string Order()
    {
        std::u16string out;
        for (esDocPage* p = doc->get_ppl()->GetFirstPage(); p; p = p->GetNext())
            out += p->GetSliceNameRaw()[p->GetSliceNameRaw().GetLength() - 1];
        return out;
    }
    esDocument* doc;
};

// A pane that follows the document's own active paper instead of a frame's view, answers the
// rename dialog with a prepared text and counts the not-found messages.
class FrontPane : public epWndFrontPageList
{
public:
    // The members of this class are initialised before the body runs, and virtual calls made from
    // the body reach its overrides, so the first layout can already read doc through
    // ReadActiveView. w and h give the area to lay out in while the pane has no window.
    explicit FrontPane(esDocument* d, int w = 200, int h = 2000) : doc(d)
    {
        m_rcNoWindow = RECT{0, 0, w, h};
        Update(PENDING_RELAYOUT);
    }
    // Replaces the frame's view as the source of the active state. Without a document or page list
    // the active page is -1. A test that changes stage must call Update afterwards for the pane to
    // pick it up.
    ActiveViewState ReadActiveView() override
    {
        ActiveViewState s;
        s.doc = doc;
        s.activePage = doc && doc->get_ppl() ? doc->get_ppl()->GetActivePPage() : -1;
        s.stageMode = stage;
        return s;
    }
    BOOL AskPageName(zwstr& name) override
    {
        // With no prepared answer the call goes on to the real dialog, which is how the input
        // dialog test gets there. A prepared answer skips the dialog and whatever checks it makes
        // on the text.
        if (!answer) return epWndFrontPageList::AskPageName(name);
        name = answer;
        return 1;
    }
    void ReportPageNotFound() override { ++notFound; }
    // The index counts papers, not pages: with paper counts {2, 1}, index 2 is the second page.
    // The Update(0) afterwards lets the pane settle before a test reads m_nCurrent.
    void Select(int paper)
    {
        SelectItem(paper);
        Update(0);
    }

    esDocument* doc;
    int stage = 0;
    const WCHAR* answer = nullptr;
    int notFound = 0;
};

// The drag's data as the pane's own drag offers it.
struct DragData
{
    explicit DragData(int paper) { source.CacheGlobalData((CLIPFORMAT)epWndFrontPageList::GetDragFormat(), epWndFrontPageList::MakeDragBlock(paper)); object.PlatformAttachSource(&source); }
    // The object is attached to the source, so the source is declared first: it is then
    // constructed before the object and destroyed after it.
    COleDataSource source;
    COleDataObject object;
};

// A point on the vertical centre line, fractionOf4 quarters down from the top. For top 12 and
// bottom 112, 1 gives y = 37 in the upper half and 3 gives y = 87 in the lower half, both well
// away from the middle where the drop side changes.
POINT Mid(const RECT& r, int fractionOf4)
{
    return POINT{(r.left + r.right) / 2, r.top + (r.bottom - r.top) * fractionOf4 / 4};
}
} // namespace

TEST(FrontPageListLayout, APageOfThreePapersGivesThreeEqualItemsCaptionedOnlyAtTheFirst)
{
    ui::Session session;
    PagesDoc d({3});
    FrontPane pane(d.doc);
    const auto& items = pane.GetItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].firstOfPage, 1);
    EXPECT_EQ(items[1].firstOfPage, 0);
    EXPECT_EQ(items[2].firstOfPage, 0);
    for (const auto& item : items)
    {
        EXPECT_EQ(item.rect.right - item.rect.left, items[0].rect.right - items[0].rect.left);
        EXPECT_EQ(item.rect.bottom - item.rect.top, items[0].rect.bottom - items[0].rect.top);
        EXPECT_EQ(item.scale, items[0].scale);
    }
    const epPageListMetrics& m = epGetPageListMetrics();
    // Later slices follow at exactly one gap, while the first item starts lower than one gap
    // because its caption needs room. Together the two checks show that the caption's band appears
    // once per page.
    EXPECT_EQ(items[1].rect.top, items[0].rect.bottom + m.kThumbGap) << "no caption before a later slice";
    EXPECT_GT(items[0].rect.top, m.kThumbGap) << "the caption's band above the first";
}

TEST(FrontPageListLayout, TheHeightIsLimitedAndCentredAndANarrowPaneKeepsTheMinimumWidth)
{
    ui::Session session;
    PagesDoc d({1});
    const epPageListMetrics& m = epGetPageListMetrics();
    FrontPane wide(d.doc, 3000);
    const RECT r = wide.GetItems().at(0).rect;
    // The stored scale is rounded to 1/10000, so the height may pass the limit by a pixel.
    EXPECT_NEAR(r.bottom - r.top, m.kMaxThumbHeight, 1);
    EXPECT_LT(r.right - r.left, 3000 / 4) << "the height, not the width, decided";
    // left + right is twice the centre, so a centred item in a pane 3000 wide gives 3000, for
    // example 1400 + 1600. An odd remainder cannot be split evenly, hence the allowance of 1.
    EXPECT_LE(std::abs((r.left + r.right) - 3000), 1) << "centred";

    FrontPane narrow(d.doc, 20);
    const RECT n = narrow.GetItems().at(0).rect;
    // The longer side is what the minimum applies to, so the check takes the larger of width and
    // height, less one pixel for rounding.
    EXPECT_GE(std::max(n.right - n.left, n.bottom - n.top), m.kMinThumbWidth - 1);
}

TEST(FrontPageListCommands, MovesAtTheEndsAndDeletingTheOnlyPageAreDisabled)
{
    ui::Session session;
    PagesDoc d({1, 1, 1});
    FrontPane pane(d.doc);
    // The commands act on the selected paper, so each check of an enabled state follows a
    // selection.
    pane.Select(0);
    EXPECT_FALSE(pane.IsCommandEnabled(epWndFrontPageList::ID_PAGE_MOVE_UP, nullptr));
    EXPECT_TRUE(pane.IsCommandEnabled(epWndFrontPageList::ID_PAGE_MOVE_DOWN, nullptr));
    pane.Select(2);
    EXPECT_TRUE(pane.IsCommandEnabled(epWndFrontPageList::ID_PAGE_MOVE_UP, nullptr));
    EXPECT_FALSE(pane.IsCommandEnabled(epWndFrontPageList::ID_PAGE_MOVE_DOWN, nullptr));
    EXPECT_TRUE(pane.IsCommandEnabled(epWndFrontPageList::ID_PAGE_DELETE, nullptr));

    // Move up, then down again, each one undo step.
    ASSERT_TRUE(pane.RunCommand(epWndFrontPageList::ID_PAGE_MOVE_UP));
    // Page 3 was selected and changes places with page 2. Its new index is 1, which the pane shows
    // after the Update(0) below.
    EXPECT_EQ(d.Order(), u"132");
    pane.Update(0);
    EXPECT_EQ(pane.m_nCurrent, 1) << "the moved page stays selected";
    ASSERT_TRUE(pane.RunCommand(epWndFrontPageList::ID_PAGE_MOVE_DOWN));
    EXPECT_EQ(d.Order(), u"123");
    // Page 3 is still the current one, so its copy follows it and the order ends in "33"; a single
    // undo takes the copy away again.
    ASSERT_TRUE(pane.RunCommand(epWndFrontPageList::ID_PAGE_DUPLICATE));
    EXPECT_EQ(d.Order(), u"1233");
    EXPECT_EQ(d.doc->OnUnset(1), 1);
    EXPECT_EQ(d.Order(), u"123");
    pane.Update(0);
    pane.Select(1);
    ASSERT_TRUE(pane.RunCommand(epWndFrontPageList::ID_PAGE_DELETE));
    EXPECT_EQ(d.Order(), u"13");
    // The count is read without an Update in between, so the delete command has to refresh the
    // pane's items itself.
    EXPECT_EQ(pane.m_nCount, 2);
    EXPECT_EQ(d.doc->OnUnset(1), 1);
    EXPECT_EQ(d.Order(), u"123");

    PagesDoc only({1});
    FrontPane single(only.doc);
    single.Select(0);
    EXPECT_FALSE(single.IsCommandEnabled(epWndFrontPageList::ID_PAGE_DELETE, nullptr));
    EXPECT_FALSE(single.IsCommandEnabled(epWndFrontPageList::ID_PAGE_FIND, nullptr)) << "one item";
}

TEST(FrontPageListCommands, SectionTypesOnALaterSliceAreDisabledWithTheFirstTypeChecked)
{
    ui::Session session;
    PagesDoc d({2, 1});
    FrontPane pane(d.doc);
    // Papers 0 and 1 belong to the first page and paper 2 to the second, so index 1 is a later
    // slice and index 2 starts a page.
    pane.Select(1);
    // Starts at -1, a value neither check expects, so a call that leaves the output untouched
    // fails the test.
    int checked = -1;
    EXPECT_FALSE(pane.IsCommandEnabled(epWndFrontPageList::ID_SECTION_TYPE_0, &checked));
    EXPECT_EQ(checked, 1);
    EXPECT_FALSE(pane.IsCommandEnabled(epWndFrontPageList::ID_SECTION_TYPE_1, &checked));
    EXPECT_EQ(checked, 0);

    pane.Select(2);
    EXPECT_TRUE(pane.IsCommandEnabled(epWndFrontPageList::ID_SECTION_TYPE_1, &checked));
    EXPECT_EQ(checked, 0);
    ASSERT_TRUE(pane.RunCommand(epWndFrontPageList::ID_SECTION_TYPE_1));
    EXPECT_TRUE(pane.IsCommandEnabled(epWndFrontPageList::ID_SECTION_TYPE_1, &checked));
    EXPECT_EQ(checked, 1);
}

TEST(FrontPageListCommands, StageModeOffersOnlyPlayAndTheMoves)
{
    ui::Session session;
    PagesDoc d({1, 1});
    FrontPane pane(d.doc);
    EXPECT_GT(pane.GetContextCommands().size(), 10u);
    pane.stage = 1;
    // stage reaches the pane through ReadActiveView, so the pane has to be updated before its
    // commands are asked for.
    pane.Update(0);
    EXPECT_EQ(pane.GetContextCommands(), (std::vector<UINT>{34959, 0, 34960, 34961}));
}

TEST(FrontPageListCommands, ARenameThatDiffersOnlyInSurroundingBlanksChangesNothing)
{
    ui::Session session;
    PagesDoc d({1, 1}, {u"Alpha", u"Beta"});
    FrontPane pane(d.doc);
    pane.Select(1);
    // Taken before the command and compared after it: an equal id shows that the document
    // registered no change, which the unchanged name alone would not prove.
    const int status = d.doc->GetStatusID();
    pane.answer = u"  Beta \t";
    ASSERT_TRUE(pane.RunCommand(epWndFrontPageList::ID_PAGE_RENAME));
    EXPECT_EQ(d.Page(1)->GetSliceNameRaw(), zwstr(u"Beta"));
    EXPECT_EQ(d.doc->GetStatusID(), status);

    // The blanks are trimmed for a real change as well: " Gamma " is stored as "Gamma". The
    // prepared answer does not pass through the dialog, so the trimming tested here belongs to the
    // command.
    pane.answer = u" Gamma ";
    ASSERT_TRUE(pane.RunCommand(epWndFrontPageList::ID_PAGE_RENAME));
    EXPECT_EQ(d.Page(1)->GetSliceNameRaw(), zwstr(u"Gamma"));
}

// Page 3 of 5 dragged over the pane: each row is a point relative to an item and where the
// page would land.
TEST(FrontPageListDrop, ThePositionFollowsTheHalvesOfTheThumbnailsAndTheGaps)
{
    ui::Session session;
    PagesDoc d({1, 1, 1, 1, 1});
    FrontPane pane(d.doc);
    const auto& items = pane.GetItems();
    const RECT first = items[0].rect;
    struct Case
    {
        POINT p;
        // The sign gives the side and the value is the paper's one-based number: 1 is before paper
        // 0, -1 after paper 0, -5 after paper 4, and 0 means that nothing lands.
        int position;
        DROPEFFECT effect;
    } cases[] = {
        {Mid(first, 3), -1, DROPEFFECT_MOVE},                     // lower half of page 1: after it
        {Mid(first, 1), 1, DROPEFFECT_MOVE},                      // upper half: before it
        {POINT{first.left + 2, first.top / 2 - 1}, 0, DROPEFFECT_NONE}, // above the gap's middle
        {Mid(items[4].rect, 3), -5, DROPEFFECT_MOVE},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(pane.GetDropPosition(c.p), c.position) << c.p.y;
        // The first argument is the zero-based paper being dragged, so 2 is page 3. The last one
        // says whether Ctrl is held.
        EXPECT_EQ(pane.GetDropEffect(2, c.position, FALSE), c.effect) << c.p.y;
    }
    EXPECT_EQ(pane.GetDropEffect(2, -1, TRUE), DROPEFFECT_COPY) << "Ctrl copies";
}

TEST(FrontPageListDrop, InsideAPageOfSeveralPapersNothingLandsAndTheOnlyPageIsOnlyCopied)
{
    ui::Session session;
    PagesDoc d({1, 3});
    FrontPane pane(d.doc);
    // Paper 0 is page 1 and papers 1 to 3 are page 2. Position -2 is after paper 1 and position 3
    // before paper 2, both inside page 2. Position -4 is after paper 3, where page 2 ends, so a
    // page may land there.
    EXPECT_EQ(pane.GetDropEffect(0, -2, FALSE), DROPEFFECT_NONE) << "after the first of three slices";
    EXPECT_EQ(pane.GetDropEffect(0, 3, TRUE), DROPEFFECT_NONE) << "before the second slice";
    EXPECT_EQ(pane.GetDropEffect(0, -4, FALSE), DROPEFFECT_MOVE) << "after the last slice";

    PagesDoc only({1});
    FrontPane single(only.doc);
    // Moving the only page would leave the order as it is, so a plain drag has no effect, while a
    // copy gives the document a second page.
    EXPECT_EQ(single.GetDropEffect(0, -1, FALSE), DROPEFFECT_NONE);
    EXPECT_EQ(single.GetDropEffect(0, -1, TRUE), DROPEFFECT_COPY);
}

TEST(FrontPageListDrop, ADropMovesOrWithCtrlCopiesAndOnlyTheDraggingPaneAccepts)
{
    ui::Session session;
    PagesDoc d({1, 1, 1, 1, 1});
    FrontPane pane(d.doc);
    DragData data(2);
    const RECT first = pane.GetItems()[0].rect;
    epOleDropInfo info{&data.object, 0, DROPEFFECT_NONE, DROPEFFECT_NONE, CPoint(Mid(first, 3))};
    // The block is well formed and the point is a good one; the refusal comes from m_bDragging,
    // which is not set yet. Setting it below makes the same drag acceptable.
    EXPECT_EQ(pane.OnDragEvent(EP_WM_DRAGENTER, &info), 0) << "not this pane's drag";

    pane.m_bDragging = 1;
    EXPECT_EQ(pane.OnDragEvent(EP_WM_DRAGENTER, &info), (LRESULT)DROPEFFECT_MOVE);
    EXPECT_EQ(pane.OnDragEvent(EP_WM_DROPEX, &info), 1);
    // Paper 2 is page 3 and the point in the lower half of page 1 means position -1, so page 3
    // lands between pages 1 and 2.
    EXPECT_EQ(d.Order(), u"13245");
    pane.Update(0);

    // Ctrl: the copy lands before page 1 and the dragged page stays.
    DragData copyData(4);
    // The item rectangles are read again because the move has changed the list. In the order
    // "13245" paper 4 is page 5, and the upper half of the first item means position 1, so the
    // copy goes to the front.
    epOleDropInfo copy{&copyData.object, MK_CONTROL, DROPEFFECT_NONE, DROPEFFECT_NONE, CPoint(Mid(pane.GetItems()[0].rect, 1))};
    EXPECT_EQ(pane.OnDragEvent(EP_WM_DRAGOVER, &copy), (LRESULT)DROPEFFECT_COPY);
    EXPECT_EQ(pane.OnDragEvent(EP_WM_DROPEX, &copy), 1);
    EXPECT_EQ(d.Order(), u"513245");

    // Undo takes back one step each.
    EXPECT_EQ(d.doc->OnUnset(1), 1);
    // The first undo removes the copy and gives "13245"; this second one takes back the move.
    EXPECT_EQ(d.doc->OnUnset(1), 1);
    EXPECT_EQ(d.Order(), u"12345");
    EXPECT_EQ(epWndFrontPageList::GetDropLinePosition(), 0) << "the drop removes the line";
}

TEST(FrontPageListDrop, TheBlockHoldsTheLittleEndianIndexAndDamagedBlocksAreRefused)
{
    ui::Session session;
    HGLOBAL block = epWndFrontPageList::MakeDragBlock(3);
    ASSERT_NE(block, nullptr);
    // GlobalSize may report more than was asked for, so the size is a lower bound and just the
    // first four bytes are compared.
    ASSERT_GE(GlobalSize(block), 4u);
    const BYTE* bytes = (const BYTE*)GlobalLock(block);
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + 4), (std::vector<BYTE>{0x03, 0x00, 0x00, 0x00}));
    GlobalUnlock(block);
    // The block was not handed to a data source, so it is freed here. CacheGlobalData takes over
    // the handle it is given, and the blocks passed to it are not freed by the tests.
    GlobalFree(block);

    PagesDoc d({1, 1, 1});
    FrontPane pane(d.doc);
    pane.m_bDragging = 1;
    const POINT at = Mid(pane.GetItems()[0].rect, 3);
    struct Case
    {
        // With three papers the valid indices are 0 to 2, so 3 is the first one out of range. Four
        // 0xFF bytes read as a signed 32-bit index are -1, which a check of the upper bound alone
        // would let through.
        std::vector<BYTE> block;
        const char* why;
    } cases[] = {
        {{0x01, 0x00}, "shorter than an index"},
        {{0x03, 0x00, 0x00, 0x00}, "paper 3 of 3 papers"},
        {{0xFF, 0xFF, 0xFF, 0xFF}, "a negative index"},
    };
    for (const Case& c : cases)
    {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, c.block.size());
        memcpy(GlobalLock(h), c.block.data(), c.block.size());
        GlobalUnlock(h);
        COleDataSource source;
        source.CacheGlobalData((CLIPFORMAT)epWndFrontPageList::GetDragFormat(), h);
        COleDataObject object;
        object.PlatformAttachSource(&source);
        epOleDropInfo info{&object, 0, DROPEFFECT_NONE, DROPEFFECT_NONE, CPoint(at)};
        EXPECT_EQ(pane.OnDragEvent(EP_WM_DRAGOVER, &info), 0) << c.why;
        // The drop is tried even though the drag-over was refused, so it has to validate the block
        // on its own instead of relying on the earlier message.
        EXPECT_EQ(pane.OnDragEvent(EP_WM_DROPEX, &info), 0) << c.why;
    }
    EXPECT_EQ(d.Order(), u"123");
}

TEST(FrontPageListFind, SeveralTermsInAnyOrderWrapAroundAndTheCurrentPageComesLast)
{
    ui::Session session;
    // The third page has two papers, so the items are 0 Intro, 1 Linear Equations, 2 and 3
    // Equations of Lines, and 4 Summary.
    PagesDoc d({1, 1, 2, 1}, {u"Intro", u"Linear Equations", u"Equations of Lines", u"Summary"});
    FrontPane pane(d.doc);
    pane.Select(0);
    // Terms separated by a control character, folded for case.
    EXPECT_TRUE(pane.FindPageByName(u"lines\tequations", 0x10));
    EXPECT_EQ(pane.m_nCurrent, 2) << "only the third page holds both";
    // The current page holds "equations" too but is tried last, so the search goes on over Summary
    // and Intro to item 1.
    EXPECT_TRUE(pane.FindPageByName(u"equations", 0x10));
    EXPECT_EQ(pane.m_nCurrent, 1) << "wrapped past the end to the second page";
    pane.Select(4);
    // Flags of 0 compare the whole name, still without regard to case: "intro" finds "Intro".
    EXPECT_TRUE(pane.FindPageByName(u"intro", 0));
    EXPECT_EQ(pane.m_nCurrent, 0) << "from the last item the search wraps";
    EXPECT_TRUE(pane.FindPageByName(u"Intro", 0));
    EXPECT_EQ(pane.m_nCurrent, 0) << "the current page when nothing else matches";
    EXPECT_FALSE(pane.FindPageByName(u"Equations", 0)) << "without 0x10 the whole name must match";
    EXPECT_EQ(pane.notFound, 1);
    EXPECT_EQ(pane.m_nCurrent, 0) << "the selection stays";
    EXPECT_FALSE(pane.FindPageByName(u"", 0x10));
    EXPECT_FALSE(pane.FindPageByName(u"(.*", 0x10)) << "the text is never a pattern";
    // Two searches have failed since the count was 1, yet it rises by one, so one of them is
    // refused without a message.
    EXPECT_EQ(pane.notFound, 2);
}

namespace
{
// The pane in a top-level window of its own.
class Host : public CWnd
{
public:
    Host() { CreateEx(0, AfxRegisterWndClass(0), u"pages", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 236, 520), nullptr, 0); }
    // The window is destroyed here, while the object is still a complete Host.
    ~Host() override { DestroyWindow(); }
};

struct WindowedPane
{
    explicit WindowedPane(esDocument* doc) : pane(doc)
    {
        RECT client;
        host.GetClientRect(&client);
        // A constructor cannot use ASSERT_TRUE, so the outcome is kept in created and each test
        // asserts it before using the pane.
        created = pane.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, client, &host, 100) != 0;
        // The pane's constructor laid it out without a window, for an area of 200 by 2000. Now
        // that it has a client area, the layout is done again to fit.
        pane.Update(PENDING_RELAYOUT_ALL);
    }
    static constexpr WORD PENDING_RELAYOUT_ALL = epWndPageList::PENDING_RELAYOUT;
    // The host is declared before the pane, so the parent window exists when the child is created,
    // and the pane is destroyed before its parent.
    Host host;
    FrontPane pane;
    bool created;
};

// A COLORREF keeps red in its lowest byte, while the snapshot's pixels have red above green above
// blue under an opaque alpha. RGB(0x12, 0x34, 0x56) is stored as 0x00563412 and becomes
// 0xFF123456.
DWORD Argb(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}
} // namespace

TEST(FrontPageListPicture, CaptionsNameTheFirstPaperOfEachPageAndTheInsertionLineComesAndGoes)
{
    ui::Session session;
    PagesDoc d({1, 2, 1}, {u"Cover", u"Lesson", u"End"});
    WindowedPane w(d.doc);
    ASSERT_TRUE(w.created);
    FrontPane& pane = w.pane;
    session.PumpUntilIdle();
    // The thumbnails are painted in passes, so the loop below runs them until no page is waiting.
    // A PASS_STOP while pages still wait fails the test there, which also keeps the loop from
    // running on.
    esBaseDoc::Clock();
    session.Advance(501);
    while (pane.HasPagesWaiting()) ASSERT_NE(epWndPageList::PASS_STOP, pane.PaintPass());
    session.PumpUntilIdle();

    const ui::Image before = session.Snapshot(pane.m_hWnd);
    ASSERT_TRUE(before.valid());
    const DWORD back = Argb(xVisualManager::GetInstance()->GetColor(0));
    RECT first, second;
    ASSERT_TRUE(pane.GetItemRect(0, &first));
    ASSERT_TRUE(pane.GetItemRect(2, &second));
    const int gap = epGetPageListMetrics().kThumbGap;
    // The first paper starts one gap and one caption below the top, so taking off the gap leaves
    // the height of the caption's band.
    const int band = first.top - gap;
    // Text in the first page's caption band; none above the second slice of the second page.
    const int captionInk = (first.right - zPixel(4)) * band - before.Count(back, zPixel(4), gap, first.right, first.top);
    EXPECT_GT(captionInk, 0) << "the page's name above its first paper";
    RECT slice;
    ASSERT_TRUE(pane.GetItemRect(1, &slice));
    // The strip left of the papers must be background throughout, so the count has to equal its
    // area. The margins of 2 pixels keep the frames around the papers out of it.
    EXPECT_EQ(before.Count(back, 0, slice.bottom + 2, first.left - 2, second.top - 2),
              (first.left - 2) * (second.top - 2 - slice.bottom - 2))
        << "no caption between two papers of one page";

    // The line after the first page, drawn on the window and gone when drawn again.
    pane.m_bDragging = 1;
    pane.DrawDropLine(epWndFrontPageList::kDropLineReset);
    pane.DrawDropLine(-1);
    RECT line;
    ASSERT_TRUE(pane.GetDropLineRect(-1, &line));
    const ui::Image withLine = session.Snapshot(pane.m_hWnd);
    std::filesystem::create_directories(testsupport::OutputDir() + "/panes");
    EXPECT_TRUE(withLine.SavePng(testsupport::OutputDir() + "/panes/front-page-list.png"));
    // The three colour bytes are inverted and the alpha stays opaque: white, 0xFFFFFFFF, turns
    // into 0xFF000000. The expected value comes from the snapshot taken before the line, so it
    // holds for whatever background is in use.
    EXPECT_EQ(withLine.Pixel(line.left + 1, line.top), 0xFF000000u | (~before.Pixel(line.left + 1, line.top) & 0xFFFFFFu))
        << "a not-xor line inverts what lies under it";
    // Position 0 stands for no line. Inverting the same pixels a second time restores them, so the
    // window must look as before without a repaint.
    pane.DrawDropLine(0);
    const ui::Image after = session.Snapshot(pane.m_hWnd);
    for (int x = line.left; x < line.right; x += 7)
        EXPECT_EQ(after.Pixel(x, line.top), before.Pixel(x, line.top)) << x;
    pane.m_bDragging = 0;
}

// The current paper wears the visual manager's active frame, 2 pixels in its colour 12 (7 while
// a special page is edited); the others a 1-pixel line in colour 35 just outside.
TEST(FrontPageListPicture, TheCurrentPaperHasTheActiveFrameAndTheOthersAThinLine)
{
    ui::Session session;
    PagesDoc d({1, 1, 1});
    WindowedPane w(d.doc);
    ASSERT_TRUE(w.created);
    FrontPane& pane = w.pane;
    pane.Select(1);
    session.PumpUntilIdle();
    ASSERT_EQ(pane.m_nCurrent, 1);
    xVisualManager* vm = xVisualManager::GetInstance();
    ASSERT_NE(vm->GetColor(12), vm->GetColor(35)) << "the frames must be told apart";
    const ui::Image shot = session.Snapshot(pane.m_hWnd);
    RECT current, other;
    ASSERT_TRUE(pane.GetItemRect(1, &current));
    ASSERT_TRUE(pane.GetItemRect(2, &other));
    const DWORD accent = Argb(vm->GetColor(12)), thin = Argb(vm->GetColor(35));
    const int midX = (current.left + current.right) / 2, midY = (current.top + current.bottom) / 2;
    // The 2-pixel pen straddles the rectangle's edges.
    for (const POINT p : {POINT{midX, current.top}, POINT{current.left, midY}, POINT{midX, current.bottom - 1},
                          POINT{current.right - 1, midY}})
        EXPECT_EQ(shot.Pixel(p.x, p.y), accent) << p.x << "," << p.y;
    // The thin line is checked just where colour 35 is not 0; with 0 these two pixel checks are
    // left out.
    if (vm->GetColor(35) != 0)
    {
        // One pixel above the top and, below, one left of the left edge: the thin line lies
        // outside the rectangle, unlike the active frame, which covers the edge itself.
        EXPECT_EQ(shot.Pixel((other.left + other.right) / 2, other.top - 1), thin);
        EXPECT_EQ(shot.Pixel(other.left - 1, (other.top + other.bottom) / 2), thin);
    }
    EXPECT_NE(shot.Pixel((other.left + other.right) / 2, other.top), accent) << "only the current paper is marked";
}

TEST(FrontPageListDrop, NearAnEdgeTheDragScrollsToKeepTheCursorFiftyPixelsInsideUpToTheLimit)
{
    ui::Session session;
    // Eight pages are taller than the host's window, which gives the pane the visible scroll bar
    // this test depends on.
    PagesDoc d({1, 1, 1, 1, 1, 1, 1, 1});
    WindowedPane w(d.doc);
    ASSERT_TRUE(w.created);
    FrontPane& pane = w.pane;
    session.PumpUntilIdle();
    CScrollBar* bar = pane.GetScrollBarCtrl(1);
    ASSERT_TRUE(bar && bar->IsWindowVisible());
    RECT region;
    pane.GetClientRegion(&region, FALSE);
    const int height = region.bottom - region.top;
    EXPECT_FALSE(pane.AutoScroll(POINT{50, height / 2})) << "the middle does not scroll";
    EXPECT_TRUE(pane.AutoScroll(POINT{50, region.bottom - 10}));
    // The cursor is 10 pixels from the edge and should be 50, so the pane scrolls by 40. For a
    // region from 0 to 500 that is 490 - 500 + 50.
    EXPECT_EQ(bar->GetScrollPos(), (region.bottom - 10) - height + 50);
    // AutoScroll returns false once it can go no further. The bound of 100 ends the loop even if
    // that did not happen, and the check below would then show it.
    for (int i = 0; i < 100 && pane.AutoScroll(POINT{50, region.bottom - 10}); ++i)
    {
    }
    EXPECT_EQ(bar->GetScrollPos(), bar->GetScrollLimit()) << "never past the limit";
    EXPECT_TRUE(pane.AutoScroll(POINT{50, region.top + 5}));
    // The cursor is 5 pixels below the top edge and should be 50, so the position goes back by 45
    // from the limit.
    EXPECT_EQ(bar->GetScrollPos(), bar->GetScrollLimit() + 5 - 50);
}

// The whole road of a drag: the mouse over the pane's window, its registered drop target, the
// messages and the move; Escape leaves the pages as they were.
TEST(FrontPageListDrop, AMouseDragOverThePaneReordersAndEscapeCancels)
{
    ui::Session session;
    PagesDoc d({1, 1, 1});
    WindowedPane w(d.doc);
    ASSERT_TRUE(w.created);
    FrontPane& pane = w.pane;
    session.PumpUntilIdle();
    auto screen = [&](POINT client) {
        pane.ClientToScreen(&client);
        return client;
    };
    auto drag = [&](bool escape) {
        // The item rectangles are in the coordinates of the whole scrolled content. Taking off the
        // scroll position gives client coordinates, which screen() then converts for the injected
        // mouse.
        const CPoint scroll = pane.GetDeviceScrollPos();
        RECT first = pane.GetItems()[0].rect;
        first = RECT{first.left - scroll.x, first.top - scroll.y, first.right - scroll.x, first.bottom - scroll.y};
        pane.m_bDragging = 1;
        pane.SetCapture();
        // The input is queued before DoDragDrop starts, because that call runs its own loop and
        // returns when the drag is over. Escape goes in ahead of the button's release; after it,
        // the drop would already have happened.
        PlatformInjectMouse(WM_MOUSEMOVE, screen(Mid(first, 1)), MK_LBUTTON);
        if (escape) PlatformInjectKey(WM_KEYDOWN, VK_ESCAPE, 0);
        PlatformInjectMouse(WM_LBUTTONUP, screen(Mid(first, 1)), 0);
        COleDataSource source;
        source.CacheGlobalData((CLIPFORMAT)epWndFrontPageList::GetDragFormat(), epWndFrontPageList::MakeDragBlock(2));
        const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        ::ReleaseCapture();
        // The flag is set and cleared by hand here because the drag starts from a bare data source
        // and not from the pane's own mouse handling.
        pane.m_bDragging = 0;
        session.PumpUntilIdle();
        return effect;
    };
    EXPECT_EQ(drag(true), DROPEFFECT_NONE);
    EXPECT_EQ(d.Order(), u"123");
    EXPECT_EQ(epWndFrontPageList::GetDropLinePosition(), 0) << "leaving removes the line";
    EXPECT_EQ(drag(false), DROPEFFECT_MOVE);
    // The block names paper 2, which is page 3, and the upper half of page 1 is position 1, so
    // page 3 goes to the front.
    EXPECT_EQ(d.Order(), u"312") << "page 3 above page 1";
    EXPECT_EQ(pane.m_nCount, 3);
    EXPECT_EQ(d.doc->OnUnset(1), 1);
    EXPECT_EQ(d.Order(), u"123");
}

// The rename command asks through the text input dialog, which refuses a name that cannot be a
// file name and stays open until a good one (or Cancel).
TEST(FrontPageListCommands, RenameAsksThroughTheInputDialogWhichRefusesBadNames)
{
    ui::Session session;
    PagesDoc d({1, 1}, {u"Alpha", u"Beta"});
    WindowedPane w(d.doc);
    ASSERT_TRUE(w.created);
    FrontPane& pane = w.pane;
    session.PumpUntilIdle();
    pane.Select(1);
    std::u16string shown;
    bool stayedOpen = false, blanksRefused = false;
    // The handler is registered before the command runs, since RunCommand does not return until
    // the dialog closes. The first function recognises the dialog by two of its controls; the
    // second fills it in and presses OK.
    session.OnModal([](HWND dialog) { return ::GetDlgItem(dialog, 5678) && ::GetDlgItem(dialog, 5000); },
                    [&](HWND dialog) {
                        WCHAR buffer[80] = {};
                        ::GetDlgItemTextW(dialog, 5000, buffer, 80);
                        shown = buffer;
                        ::SetDlgItemTextW(dialog, 5000, u"why?");
                        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
                        // SendMessage returns after OK has been handled, so a dialog that still
                        // exists and is visible has refused the name. The results go into outer
                        // variables and are checked once the dialog is gone.
                        stayedOpen = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
                        // Blanks at the ends cannot end a file name either: judged as typed.
                        ::SetDlgItemTextW(dialog, 5000, u"  Lesson two ");
                        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
                        blanksRefused = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
                        ::SetDlgItemTextW(dialog, 5000, u"Lesson two");
                        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
                    });
    // answer is left null, so AskPageName goes to the real dialog. The last name typed there is
    // accepted, which closes the dialog and lets this call return.
    ASSERT_TRUE(pane.RunCommand(epWndFrontPageList::ID_PAGE_RENAME));
    EXPECT_EQ(shown, u"Beta") << "the page's name to start from";
    EXPECT_TRUE(stayedOpen) << "a question mark is refused";
    EXPECT_TRUE(blanksRefused) << "a name with blanks at its ends is refused";
    EXPECT_EQ(d.Page(1)->GetSliceNameRaw(), zwstr(u"Lesson two"));
    EXPECT_EQ(d.doc->OnUnset(1), 1);
    EXPECT_EQ(d.Page(1)->GetSliceNameRaw(), zwstr(u"Beta")) << "one undo step";
}

// The find box: made once by its command, it searches with its options and clears the pane's
// pointer when its window goes.
TEST(FrontPageListFind, TheFindBoxSearchesWithItsOptionsAndLeavesWithItsWindow)
{
    ui::Session session;
    PagesDoc d({1, 1, 1}, {u"Intro", u"Fractions basics", u"Summary"});
    WindowedPane w(d.doc);
    ASSERT_TRUE(w.created);
    FrontPane& pane = w.pane;
    session.PumpUntilIdle();
    pane.Select(0);
    ASSERT_TRUE(pane.RunCommand(epWndFrontPageList::ID_PAGE_FIND));
    epDlgFindSection* box = pane.GetFindDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsWindowVisible());
    // 0x10 is the bit that lets FindPageByName match separate terms within a name; the other two
    // options make up 0x03.
    EXPECT_EQ(box->GetFlags(), 0x13) << "case, width and several terms, all ticked at first";
    ASSERT_TRUE(pane.RunCommand(epWndFrontPageList::ID_PAGE_FIND));
    EXPECT_EQ(pane.GetFindDialog(), box) << "made once";

    // "basics" is just a part of "Fractions basics", so the search succeeds because the
    // several-terms option is on.
    box->SetDlgItemText(IDC_FINDSECTION_NAME, u"basics");
    box->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(pane.m_nCurrent, 1);
    EXPECT_TRUE(::IsWindow(box->GetSafeHwnd())) << "the box stays open";

    // The box may be gone after this call, so the test goes on to ask the pane and does not touch
    // box again.
    pane.CloseFindDialog();
    EXPECT_EQ(pane.GetFindDialog(), nullptr);
}

// Keys on the pane: the arrows walk the papers, Shift with an arrow moves the page, Delete
// deletes it (one undo step each).
TEST(FrontPageListKeys, ArrowsSelectShiftArrowsMoveAndDeleteDeletes)
{
    ui::Session session;
    PagesDoc d({1, 1, 1});
    WindowedPane w(d.doc);
    ASSERT_TRUE(w.created);
    FrontPane& pane = w.pane;
    session.PumpUntilIdle();
    pane.Select(0);
    // The simulated keys go to the window with the focus, so the pane needs it before the first
    // one.
    pane.SetFocus();
    session.Key(VK_DOWN);
    pane.Update(0);
    EXPECT_EQ(pane.m_nCurrent, 1);
    session.Key(VK_UP, ui::kShift);
    // Page 2 was current at index 1 and changes places with page 1, taking the selection with it
    // to index 0.
    EXPECT_EQ(d.Order(), u"213");
    pane.Update(0);
    EXPECT_EQ(pane.m_nCurrent, 0) << "the moved page stays selected";
    session.Key(VK_UP);
    pane.Update(0);
    EXPECT_EQ(pane.m_nCurrent, 0) << "nothing above the first";
    session.Key(VK_DELETE);
    // The current item is page 2, now at the front, so deleting it leaves "13".
    EXPECT_EQ(d.Order(), u"13");
    EXPECT_EQ(d.doc->OnUnset(1), 1);
    // One undo brings back the deleted page but not the earlier order, so the move by Shift and
    // the deletion are separate steps.
    EXPECT_EQ(d.Order(), u"213");
}
