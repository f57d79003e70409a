// The master page pane: its records and their layout, the commands' enabling and the delete
// question, saving a master as a master file, and the worker's table held across a relayout.
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "app/panes/epwndmstpagelist.h"
#include "app/panes/tests/recordpane.h"
#include "base/znocopy.h"
#include "base/zsystem.h"
#include "document/canvas/esdrawingpage.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/doc/eshomework.h"
#include "document/core/eshelper.h"
#include "ui/frame/xpopuppanel.h"
#include "app/shell/ephelper.h"
#include "document/style/esstylesheet.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
// The delete question's text as the English string table gives it.
class DeleteText : public epHelper
{
public:
    const WCHAR* OnLoadString(WORD number) override
    {
        return number == epWndMstPageList::kIdsDeleteUsed ? u"%d pages use it. Delete it anyway?" : nullptr;
    }
};

// A document that can be marked as a homework.
class MarkableDoc : public esDocument
{
public:
    MarkableDoc() : esDocument(nullptr) {}
    void MakeHomework() { m_pHomework = new esHomework(0); }
};

// A one-page document whose master has extra format pages; the pane attached.
struct MasterDoc
{
    explicit MasterDoc(int extraFormats, SIZE paper = SIZE{84000, 118800})
    {
        doc = new MarkableDoc();
        doc->AddRef();
        esDocPage* page = doc->InitFirstPage(ES_KIND_WRITING);
        master = page->GetMstPage();
        const RECT margins{2000, 2000, 2000, 2000};
        master->InitAsPaperMaster(paper, &margins);
        for (int i = 0; i < extraFormats; i++)
            master->AppendFmtPage(new esFmtPage(), doc->GetStyleSheet(), nullptr);
        doc->AdjustLayoutPages(1);
        doc->get_ppl()->SetActiveGPage(0, 0);
    }
    ~MasterDoc() { doc->Release(); }
    Z_NO_COPY(MasterDoc);
    MarkableDoc* doc = nullptr;
    esMstPage* master = nullptr;
};

class TestMasterPane : public epWndMstPageList
{
public:
    int asked = 0;
    int answer = IDOK;
    int pages = 0;
    std::u16string text;

    int AskDelete(int count, const zwstr& question) override
    {
        asked++;
        pages = count;
        text = std::u16string(question);
        return answer;
    }
};
} // namespace

// Three format pages: four records, the first format page at 80 % of its master, right-aligned
// with it, the next two the same size, each below the one before.
TEST(MasterPane, AMasterWithThreeFormatPagesGivesFourRecords)
{
    ui::Session session;
    MasterDoc d(2);
    ASSERT_EQ(d.master->GetFmtPageCount(), 3);
    TestMasterPane pane;
    ASSERT_EQ(panetest::AttachAndLayOut(pane, d.doc), 1);
    auto records = pane.GetRecords();
    ASSERT_EQ(records->size(), 4u);
    const auto& m = (*records)[0];
    EXPECT_EQ(m.level, 0);
    EXPECT_EQ(m.index, d.master->m_wIndex);
    for (int k = 1; k <= 3; k++)
    {
        const auto& r = (*records)[(size_t)k];
        EXPECT_EQ(r.level, k);
        EXPECT_EQ(r.index, d.master->GetFmtPage((UINT)k - 1));
        EXPECT_EQ(r.scale, m.scale * 8 / 10) << k;
        EXPECT_EQ(r.rect.right, m.rect.right) << "right-aligned, " << k;
        EXPECT_GT(r.rect.top, (*records)[(size_t)k - 1].rect.bottom) << k;
    }
    EXPECT_EQ(m.rect.top, epGetPageListMetrics().kThumbGap + xVisualControl::GetButtonHeight(1));
    EXPECT_EQ(pane.m_nCount, 4);
    EXPECT_NE(d.doc->get_ppl()->GetUpFlags(512), 0u) << "the master layout is marked valid";
}

// The height is capped at zPixel(200) however wide the pane; the width never drops below
// zPixel(60) however narrow.
TEST(MasterPane, ThumbnailsAreCappedInHeightAndNeverNarrowerThanTheMinimum)
{
    ui::Session session;
    struct Case
    {
        int width;
        SIZE paper;
        int maxHeight; // the master's height is at most this
        int minSide;   // and its larger side at least this
    };
    const Case cases[] = {
        {2000, SIZE{84000, 118800}, 200, 200},
        {10, SIZE{84000, 118800}, 200, 59},
        {10, SIZE{118800, 84000}, 200, 59},
    };
    for (const Case& c : cases)
    {
        MasterDoc d(0, c.paper);
        TestMasterPane pane;
        ASSERT_EQ(panetest::AttachAndLayOut(pane, d.doc, c.width), 1);
        const RECT r = (*pane.GetRecords())[0].rect;
        EXPECT_LE(r.bottom - r.top, zPixel(c.maxHeight)) << c.width;
        EXPECT_GE(std::max(r.right - r.left, r.bottom - r.top), zPixel(c.minSide)) << c.width << " " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

// Delete: off for the current page's master and a master's only format page; a used format
// page asks with the page count, and declining changes nothing.
TEST(MasterPane, DeletingAUsedPageAsksAndDecliningKeepsIt)
{
    ui::Session session;
    MasterDoc d(1);
    TestMasterPane pane;
    ASSERT_EQ(panetest::AttachAndLayOut(pane, d.doc), 1);
    ASSERT_EQ(pane.GetRecords()->size(), 3u);
    pane.m_nHot = 0;
    EXPECT_FALSE(pane.IsCommandEnabled(epWndMstPageList::ID_DELETE)) << "the current page's master";
    EXPECT_TRUE(pane.IsCommandEnabled(epWndMstPageList::ID_SAVE_MASTER));
    pane.m_nHot = 1;
    ASSERT_TRUE(pane.IsCommandEnabled(epWndMstPageList::ID_DELETE)) << "two format pages";
    const WORD used = (*pane.GetRecords())[1].index;
    ASSERT_EQ(d.doc->get_ppl()->GetPage(-1)->GetFmtPageIndex(), used);
    pane.answer = IDCANCEL;
    EXPECT_TRUE(pane.RunCommand(epWndMstPageList::ID_DELETE));
    EXPECT_EQ(pane.asked, 1);
    EXPECT_EQ(pane.pages, 1) << "the one page that uses it";
    EXPECT_EQ(d.master->GetFmtPageCount(), 2) << "declined";

    pane.answer = IDOK;
    EXPECT_TRUE(pane.RunCommand(epWndMstPageList::ID_DELETE));
    EXPECT_EQ(d.master->GetFmtPageCount(), 1);
    ASSERT_EQ(pane.LayoutItems(d.doc), 1);
    pane.m_nHot = 1;
    EXPECT_FALSE(pane.IsCommandEnabled(epWndMstPageList::ID_DELETE)) << "a master's only format page";
}

// Homework, embedded documents and the slideshow: nothing is hit or edited.
TEST(MasterPane, NothingIsHitInAHomeworkAnEmbeddedDocumentOrDuringTheShow)
{
    ui::Session session;
    enum Kind
    {
        kPlain,
        kShow,
        kHomework,
        kEmbedded
    };
    for (Kind kind : {kPlain, kShow, kHomework, kEmbedded})
    {
        MasterDoc d(0);
        if (kind == kHomework) d.doc->MakeHomework();
        if (kind == kEmbedded)
        {
            esPageList* list = d.doc->get_ppl();
            list->Insert(new esOlePage(), list->GetFirstPage(), 0);
            d.doc->AdjustLayoutPages(1);
            ASSERT_EQ(d.doc->IsEmbedded(), 1);
        }
        TestMasterPane pane;
        ASSERT_EQ(panetest::AttachAndLayOut(pane, d.doc), 1) << kind;
        ASSERT_NE(pane.GetRecords(), nullptr) << kind;
        const RECT r = (*pane.GetRecords())[0].rect;
        const POINT inside{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        if (kind == kShow) pane.m_bStageMode = 1;
        pane.m_nHot = 0;
        if (kind == kPlain)
        {
            EXPECT_EQ(pane.HitTest(inside), 0);
            EXPECT_EQ(pane.HitTest(POINT{inside.x, r.top - 2}), -1) << "the caption line";
            EXPECT_TRUE(pane.CanEditHotItem());
            xPopupMenuPanel* menu = pane.CreateContextPanel();
            EXPECT_NE(menu, nullptr);
            delete menu;
            continue;
        }
        EXPECT_EQ(pane.HitTest(inside), -1) << kind;
        EXPECT_FALSE(pane.CanEditHotItem()) << kind;
        EXPECT_EQ(pane.CreateContextPanel(), nullptr) << kind;
        EXPECT_FALSE(pane.IsCommandEnabled(epWndMstPageList::ID_INSERT_MASTER)) << kind;
    }
}

// A master that pages use, not the current page's: deleting it asks with their count in the
// text of string 4500; declining keeps it, agreeing removes it.
TEST(MasterPane, DeletingAUsedMasterAsksWithThePageCount)
{
    ui::Session session;
    DeleteText strings;
    MasterDoc d(0);
    esPageList* list = d.doc->get_ppl();
    ASSERT_EQ(list->InsertNewMstPage(d.master), 1);
    esStyleSheet* sheet = d.doc->GetStyleSheet();
    esMstPage* second = nullptr;
    for (UINT i = 0; i < (UINT)sheet->m_mstPageSheet.GetCount(); i++)
        if (sheet->m_mstPageSheet[i] && sheet->m_mstPageSheet[i] != d.master) second = sheet->m_mstPageSheet[i];
    ASSERT_NE(second, nullptr);
    for (int i = 0; i < 2; i++)
    {
        auto* page = new esGrapPage();
        list->Add(page);
        d.doc->AdjustLayoutPages(1);
        ASSERT_TRUE(page->SetFmtPage(second->GetFmtPage(0), 1));
    }
    d.doc->AdjustLayoutPages(1);
    list->SetActiveGPage(0, 0);
    ASSERT_EQ(list->GetPage(-1)->GetMstPage(), d.master);
    TestMasterPane pane;
    ASSERT_EQ(panetest::AttachAndLayOut(pane, d.doc), 1);
    int at = -1;
    auto records = pane.GetRecords();
    for (size_t i = 0; i < records->size(); i++)
        if ((*records)[i].level == 0 && (*records)[i].index == second->m_wIndex) at = (int)i;
    ASSERT_GE(at, 0);
    pane.m_nHot = at;
    ASSERT_TRUE(pane.IsCommandEnabled(epWndMstPageList::ID_DELETE)) << "another page's master";
    const int masters = (int)list->GetMPageManager()->GetCount();
    pane.answer = IDCANCEL;
    EXPECT_TRUE(pane.RunCommand(epWndMstPageList::ID_DELETE));
    EXPECT_EQ(pane.asked, 1);
    EXPECT_EQ(pane.pages, 2);
    EXPECT_EQ(pane.text, u"2 pages use it. Delete it anyway?");
    EXPECT_EQ((int)list->GetMPageManager()->GetCount(), masters) << "declined";

    pane.answer = IDOK;
    EXPECT_TRUE(pane.RunCommand(epWndMstPageList::ID_DELETE));
    EXPECT_EQ((int)list->GetMPageManager()->GetCount(), masters - 1);
}

// Saving writes the master as a file the library reads; an unwritable path reports failure.
TEST(MasterPane, SavingAMasterWritesAFileTheLibraryReads)
{
    ui::Session session;
    testsupport::TempDir dir;
    MasterDoc d(1, SIZE{30000, 20000});
    TestMasterPane pane;
    ASSERT_EQ(panetest::AttachAndLayOut(pane, d.doc), 1);
    pane.m_nHot = 0;
    ASSERT_TRUE(pane.SaveMasterAs(dir.Path("wide.mst").c_str()));
    esStyleSheet sheet(nullptr);
    const WORD index = esMstPage::LoadMasterFile(&sheet, dir.Path("wide.mst").c_str());
    ASSERT_NE(index, 0xFFFF);
    EXPECT_EQ(sheet.m_mstPageSheet[index]->GetPaperSize().cx, 30000);
    EXPECT_EQ(sheet.m_mstPageSheet[index]->GetFmtPageCount(), 2);
    EXPECT_FALSE(pane.SaveMasterAs(dir.Path("missing/wide.mst").c_str()));
    pane.m_nHot = 1;
    EXPECT_FALSE(pane.IsCommandEnabled(epWndMstPageList::ID_SAVE_MASTER)) << "a format page record";
}

// A worker's table stays whole while relayouts replace the pane's.
TEST(MasterPane, ARelayoutLeavesTheWorkersTableWhole)
{
    ui::Session session;
    MasterDoc d(2);
    TestMasterPane pane;
    ASSERT_EQ(panetest::AttachAndLayOut(pane, d.doc), 1);
    auto held = pane.GetRecords();
    const std::vector<epWndMstPageList::Record> copy(held->begin(), held->end());
    pane.SetLayoutWidthForTest(zPixel(120));
    ASSERT_EQ(pane.LayoutItems(d.doc), 1);
    pane.ClearItems();
    EXPECT_EQ(pane.GetRecords(), nullptr);
    ASSERT_EQ(held->size(), copy.size());
    for (size_t i = 0; i < copy.size(); i++)
        EXPECT_EQ((*held)[i].rect.right, copy[i].rect.right) << "the held table is untouched";
}
