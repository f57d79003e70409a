// Background pages keep their canvases: stored with the page, compared, counted when drawn, and
// in files before 1.7.0.13 the main canvas's guide lines ahead of the canvases.
#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/tests/canvasstore_fixture.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/style/esstylesheet.h"

TEST(BackgroundCanvases, ThePagesCanvasesAndGuideLinesTravelWithIt)
{
    esBkPage page;
    ASSERT_NE(page.GetCanvasList()->GetFirst(), nullptr) << "every background page has its main canvas";
    EXPECT_EQ(page.GetCanvasList()->type(), 0x2011);
    esRefLine* lines = page.GetCanvasList()->GetFirst()->GetRefLine();
    lines->SetRefLine(0x0104);
    lines->SetLines(1, {4000, 8000});
    page.SetFillStyle(3, 0);

    esStyleSheet sheet(nullptr);
    zMemory block;
    ASSERT_NO_FATAL_FAILURE(WriteThroughSheet(page, sheet, block));
    esBkPage back;
    {
        // Without a sheet the fill index is taken as stored.
        zArchive ar(&block, 1);
        back.Serialize(ar, nullptr, 0);
        EXPECT_EQ(ar.GetPosition(), block.GetLength());
    }
    EXPECT_EQ(back.GetFillStyle(), 3);
    EXPECT_EQ(back.GetCanvasList()->GetFirst()->GetRefLine()->GetLines(1), (std::vector<int>{4000, 8000}));
    EXPECT_TRUE(back.IsEqual(&page, nullptr));
    // Pages differing only in their guide lines are different pages.
    back.GetCanvasList()->GetFirst()->GetRefLine()->SetLines(0, {1});
    EXPECT_FALSE(back.IsEqual(&page, nullptr));
}

TEST(BackgroundCanvases, OldFilesKeepTheMainCanvasGuideLinesAheadOfTheCanvases)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        // Guide lines of the 1.7.0.12 form: flag byte, origin, one vertical line.
        ar.WriteByte(0x82);
        ar.WriteInt32(1000);
        ar.WriteInt32(2000);
        ar.WriteWord(0);
        ar.WriteWord(1);
        ar.WriteInt32(3000);
        // No canvases stored, then the fill.
        ar.WriteWord(0);
        ar.WriteWord(2);
        ar.Close();
    }
    esStyleSheet sheet(nullptr);
    ASSERT_EQ(sheet.BeginSerilize(4, 0x0107000C), 1);
    esBkPage page;
    {
        zArchive ar(&block, 1);
        page.Serialize(ar, &sheet, 0);
        EXPECT_EQ(ar.GetPosition(), block.GetLength());
    }
    sheet.EndSerilize();
    esRefLine* lines = page.GetCanvasList()->GetFirst()->GetRefLine();
    // The old flag byte sets the origin kind and the axis directions; the rest stays as new
    // lines start: the origin arrows and the default grid style.
    EXPECT_EQ(lines->GetRefLine(), 0x82u | ES_REFLINE_ARROWS | (DWORD)(esRefLine::m_def_grid_state & 3) << 4);
    tag_REFLINE_OPTION option;
    lines->GetRefLine(option);
    EXPECT_EQ(option.xOrigin, 1000.0f);
    EXPECT_EQ(option.yOrigin, 2000.0f);
    EXPECT_EQ(lines->GetLines(0), std::vector<int>{3000});
}

TEST(BackgroundCanvases, DrawingAndLoadingTellWhetherLooseCanvasesFollow)
{
    esBkPage page;
    page.GetCanvasList()->SetChangeFlag();
    EXPECT_EQ(page.IsChanged(), 1);
    page.RemoveChageFlag();
    EXPECT_EQ(page.IsChanged(), 0);

    page.SetModifiedFlags(0);
    EXPECT_EQ(page.DrawPage(nullptr), 0);
    EXPECT_EQ(page.IsModified(), 0) << "drawing clears the page's mark";
    EXPECT_EQ(page.LoadPage(nullptr, nullptr), 0);

    page.GetCanvasList()->Append(new esCanvas(100, 100));
    EXPECT_EQ(page.GetCanvasList()->IsModified(), 1);
    EXPECT_EQ(page.DrawPage(nullptr), 1);
    EXPECT_EQ(page.GetCanvasList()->IsModified(), 0);
    EXPECT_EQ(page.LoadPage(nullptr, nullptr), 1);
}

TEST(BackgroundCanvases, AnOldPagesCanvasesGoToTheBackgroundsTheyName)
{
    esDocument doc(nullptr);
    esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
    esMstPage* master = page->GetMstPage();
    ASSERT_NE(master, nullptr);
    esBkPage* even = master->GetBkPageEx(1);
    esBkPage* own = master->GetBkPage(0);
    for (esBkPage* b : {even, own}) b->GetCanvasList()->GetFirst()->EraseModifyFlags(0);

    // Files before 1.6.5.9: a count, then each canvas's code and its old record (page, guide
    // lines' origin, 16-bit flags, no shapes, border rectangle).
    zMemory block;
    {
        zArchive ar(&block, 0);
        ar.WriteWord(2);
        for (WORD named : {WORD(2), WORD(0)})
        {
            ar.WriteWord(0x2020);
            ar.WriteWord(named);
            ar.WriteInt32(0);
            ar.WriteInt32(0);
            ar.WriteWord(0x1000);
            ar.WriteDWord(0);
            ar << RECT{0, 0, 100, 100};
        }
        ar.Close();
    }
    esStyleSheet* sheet = doc.GetStyleSheet();
    ASSERT_EQ(sheet->BeginSerilize(4, 0x01060508), 1);
    {
        zArchive ar(&block, 1);
        page->ReadOldBkPage(ar, sheet);
        EXPECT_EQ(ar.GetPosition(), block.GetLength());
    }
    sheet->EndSerilize();
    // Page 2 names the even-page background; page 0 the first-page one, which this master does
    // not have, so its own background takes it. Each keeps its one main canvas.
    for (esBkPage* b : {even, own})
    {
        EXPECT_EQ(b->GetCanvasList()->GetCount(), 1);
        EXPECT_EQ(b->GetCanvasList()->GetFirst()->IsModified(), 1);
    }
}

// Each page mode works on its own canvases: the page's while writing or on its fixed canvas,
// the format page's while that is edited, the master's background page's in the background
// mode, none while a header is edited.
TEST(BackgroundCanvases, EachPageModeWorksOnItsOwnCanvasList)
{
    esDocument doc(nullptr);
    esDocPage* page = doc.InitFirstPage(ES_KIND_DRAWING);
    ASSERT_NE(page, nullptr);
    esPageList* pages = doc.get_ppl();
    pages->RecalcLayoutPages();
    pages->SetActiveGPage(page->GetStartGPage(), 0);
    esFmtPage* fmt = page->GetFmtPage();
    ASSERT_NE(fmt, nullptr) << "a new page has a format page";
    esBkPage* back = page->GetMstPage()->GetBkPage(pages->GetBkPageType(-1));
    ASSERT_NE(back, nullptr);
    struct Case
    {
        int mode;
        esCanvasList* list;
    } cases[] = {{8, back->GetCanvasList()}, {4, fmt->GetCanvasList()}, {0, page->GetCanvasList()}};
    for (const Case& c : cases)
    {
        ASSERT_EQ(doc.OnSetPageMode(c.mode), 1) << c.mode;
        EXPECT_EQ(pages->GetCanvasList(), c.list) << "mode " << c.mode;
        EXPECT_EQ(pages->GetActiveCanvas(1), c.list->GetFirst()) << "mode " << c.mode << ": its main canvas";
    }
}
