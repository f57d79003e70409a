// Pictures of the master panes, kept in test-output/panes: the master page pane, the colour page
// pane and the master library grid, each in a window of its own, judged by their pixels.
#include <gtest/gtest.h>
#include <afxwin.h>
#include <string>
#include "app/panes/epwndcolorpagelist.h"
#include "app/panes/epwndmstpagelist.h"
#include "app/panes/epwndscheme.h"
#include "base/znocopy.h"
#include "base/zsystem.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xvisualmanager.h"
#include "testsupport/testsupport.h"

namespace
{
// A top-level window the pane fills.
class Host : public CWnd
{
public:
    // The height limits how much of a pane a snapshot can show, so the tests that read a whole
    // column of thumbnails pass 900 or 1000 in place of the default.
    explicit Host(int height = 480)
    {
        CreateEx(0, AfxRegisterWndClass(0), u"masters", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 240, height), nullptr, 0);
    }
    ~Host() override { DestroyWindow(); }
};

// A pane that follows this document instead of a frame's active view.
template <class Pane> class Following : public Pane
{
public:
    // Keeps a plain pointer without a reference of its own, so the document must outlive the pane;
    // the tests declare their Doc first, which makes it the last to be destroyed.
    explicit Following(esDocument* d) : doc(d) {}
    typename Pane::ActiveViewState ReadActiveView() override
    {
        typename Pane::ActiveViewState s;
        s.doc = doc;
        s.activePage = doc->get_ppl()->GetActivePPage();
        return s;
    }
    esDocument* doc;
};

// A document of one page whose master has a second format page and three colour schemes.
struct Doc
{
    // A new master already has one format page, so extraFormats = 2 gives three of them, and the
    // master pane then counts four items with the master itself.
    explicit Doc(int extraFormats = 1)
    {
        doc = new esDocument(nullptr);
        // This reference is the one the destructor releases.
        doc->AddRef();
        esDocPage* page = doc->InitFirstPage(ES_KIND_WRITING);
        master = page->GetMstPage();
        esStyleSheet* sheet = doc->GetStyleSheet();
        for (int i = 0; i < extraFormats; i++)
            master->AppendFmtPage(new esFmtPage(), sheet, nullptr);
        // Tops up whatever schemes the master starts with to exactly three; the loop ends only
        // because each AddColorScheme raises the count.
        while (master->GetColorSchemeCount() < 3)
        {
            DWORD colours[12];
            // The current count shifts the red byte and i the blue one, so schemes and their
            // entries differ: with one scheme present, entry 2 is 0xFF204060 + 0x200000 + 2 =
            // 0xFF404062, with two it is 0xFF604062.
            for (DWORD i = 0; i < 12; i++)
                colours[i] = 0xFF204060u + (DWORD)master->GetColorSchemeCount() * 0x200000u + i;
            colours[0] = 0xFF000000u; // black text
            colours[1] = 0xFFFFFFFFu; // on white paper in every scheme
            // The master is given the scheme's index in the style sheet, not the colours
            // themselves.
            master->AddColorScheme((WORD)sheet->m_colorSheet.GetIndex(new esColorScheme(colours)));
        }
        doc->AdjustLayoutPages(1);
        doc->get_ppl()->SetActiveGPage(0, 0);
    }
    ~Doc() { doc->Release(); }
    // A copy would release the same document a second time.
    Z_NO_COPY(Doc);
    esDocument* doc = nullptr;
    esMstPage* master = nullptr;
};

// The pane made a child of host, laid out and its pictures rendered; its window's picture.
template <class Pane> ui::Image Rendered(ui::Session& session, Host& host, Pane& pane)
{
    RECT client;
    host.GetClientRect(&client);
    EXPECT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, client, &host, 100));
    // The layout has to come before the passes below, which render the cells it leaves waiting.
    pane.Update(epWndPageList::PENDING_RELAYOUT);
    session.PumpUntilIdle();
    esBaseDoc::Clock();
    session.Advance(501);
    // No painter thread is attached here, so the passes run on the test's own thread. The limit of
    // 100 keeps a pane that goes on reporting waiting pages from hanging the test.
    for (int guard = 0; pane.HasPagesWaiting() && guard < 100; guard++)
        if (pane.PaintPass() == epWndPageList::PASS_STOP) break;
    // The passes only fill the stored pictures; the window needs another paint before the snapshot
    // can show them.
    pane.Invalidate(FALSE);
    session.PumpUntilIdle();
    return session.Snapshot(pane.m_hWnd);
}

// Most of the inside of a thumbnail is white paper.
void ExpectPaper(const ui::Image& shot, const RECT& r, const char* what)
{
    // The 4 is the two-pixel inset on both sides, which keeps borders out of the count. A
    // thumbnail of 104 x 154 leaves 100 x 150 = 15000 pixels, of which more than 7500 must be
    // white.
    const int w = r.right - r.left - 4, h = r.bottom - r.top - 4;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_GT(w, 4) << what;
    ASSERT_GT(h, 4) << what;
    EXPECT_GT(shot.Count(0xFFFFFFFFu, r.left + 2, r.top + 2, r.right - 2, r.bottom - 2), w * h / 2) << what;
}
// A visual manager colour as the snapshot's 0xAARRGGBB.
DWORD Argb(COLORREF c)
{
    // A COLORREF keeps red in its lowest byte, so red and blue change places: RGB(200, 30, 40) is
    // 0x00281EC8 and becomes 0xFFC81E28.
    return 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

// Whether a pixel within one pixel of (x, y) has the colour.
bool Near(const ui::Image& shot, int x, int y, DWORD colour)
{
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if (shot.Pixel(x + dx, y + dy) == colour) return true;
    return false;
}

// Turns an item's rectangle in the scrolled content into snapshot coordinates: a top of 500 with
// the pane scrolled by 120 is found at 380.
RECT Shown(const RECT& r, CPoint scroll)
{
    return RECT{r.left - scroll.x, r.top - scroll.y, r.right - scroll.x, r.bottom - scroll.y};
}
} // namespace

TEST(MasterPictures, TheMasterPaneShowsTheMasterAndItsFormatPages)
{
    ui::Session session;
    Doc d;
    Host host;
    Following<epWndMstPageList> pane(d.doc);
    const ui::Image shot = Rendered(session, host, pane);
    ASSERT_TRUE(shot.valid());
    EXPECT_TRUE(shot.SavePng(testsupport::OutputDir() + "/panes/masters.png"));
    // The master, its first format page and the one Doc adds.
    ASSERT_EQ(pane.m_nCount, 3);
    const CPoint scroll = pane.GetDeviceScrollPos();
    for (int i = 0; i < 3; i++)
    {
        RECT r{};
        ASSERT_TRUE(pane.GetItemRect(i, &r));
        r = Shown(r, scroll);
        // A thumbnail cut off by the window's lower edge cannot be judged, and those after it lie
        // lower still.
        if (r.bottom > shot.height()) break;
        ExpectPaper(shot, r, i == 0 ? "the master" : "a format page");
    }
    // The window is destroyed while the pane is still a complete object; in its base class's
    // destructor the overrides of the derived classes would no longer be reached.
    pane.DestroyWindow();
}

TEST(MasterPictures, TheColourPaneShowsThePageOncePerScheme)
{
    ui::Session session;
    Doc d;
    Host host;
    Following<epWndColorPageList> pane(d.doc);
    const ui::Image shot = Rendered(session, host, pane);
    ASSERT_TRUE(shot.valid());
    EXPECT_TRUE(shot.SavePng(testsupport::OutputDir() + "/panes/colours.png"));
    ASSERT_EQ(pane.m_nCount, 3);
    RECT r{};
    ASSERT_TRUE(pane.GetItemRect(0, &r));
    ExpectPaper(shot, r, "the first scheme's page");
    pane.DestroyWindow();
}

TEST(MasterPictures, TheLibraryGridShowsEachFileWithItsName)
{
    ui::Session session;
    testsupport::TempDir dir;
    for (const char* name : {"one.mst", "two.mst"})
    {
        // Each file is saved from a document of its own, gone before the grid opens, so the
        // thumbnails can come only from the files.
        Doc d;
        ASSERT_EQ(d.master->Save(d.doc->GetStyleSheet(), dir.Path(name).c_str()), 1);
    }
    Host host;
    epWndScheme grid;
    grid.SetFolder(zwstr(dir.Path("").c_str()));
    RECT client{0, 0, 250, 200};
    ASSERT_TRUE(grid.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE, client, &host, 5114));
    grid.Refresh();
    grid.SetSelection(0);
    grid.Invalidate(FALSE);
    session.PumpUntilIdle();
    const ui::Image shot = session.Snapshot(grid.m_hWnd);
    ASSERT_TRUE(shot.valid());
    EXPECT_TRUE(shot.SavePng(testsupport::OutputDir() + "/panes/schemes.png"));
    ASSERT_EQ(grid.GetItemCount(), 2);
    EXPECT_EQ(grid.GetColumnCount(), 2);
    for (int i = 0; i < 2; i++)
        ExpectPaper(shot, grid.GetItem(i).thumb, "a master file's thumbnail");
    // The name line under the first thumbnail holds dark letters.
    const epWndScheme::Item& first = grid.GetItem(0);
    // Counts over the band from 22 to 6 scaled pixels above the cell's bottom, across its full
    // width. A pixel is dark when its three channels add up to less than 300: 0x606060 gives 288
    // and counts, 0x646464 gives 300 and does not.
    const int dark = shot.width() > 0 ? [&] {
        int n = 0;
        for (int y = first.cell.bottom - zPixel(22); y < first.cell.bottom - zPixel(6); y++)
            for (int x = first.cell.left; x < first.cell.right; x++)
            {
                const DWORD p = shot.Pixel(x, y);
                if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 300) n++;
            }
        return n;
    }()
                                      : 0;
    EXPECT_GT(dark, 5) << "the name is drawn";
    grid.DestroyWindow();
}

// Three format pages hang from their master on tree lines: a vertical line half-way between the
// master's left edge and theirs that ends at the middle of the last, and a branch to each.
TEST(MasterPictures, TreeLinesJoinTheFormatPagesAndEndAtTheMiddleOfTheLast)
{
    ui::Session session;
    Doc d(2);
    ASSERT_EQ(d.master->GetFmtPageCount(), 3);
    Host host(1000);
    Following<epWndMstPageList> pane(d.doc);
    const ui::Image shot = Rendered(session, host, pane);
    ASSERT_TRUE(shot.valid());
    ASSERT_EQ(pane.m_nCount, 4);
    const DWORD line = Argb(xVisualManager::GetInstance()->GetColor(7));
    // On a line colour equal to the paper, the checks below could not tell a line from the
    // background.
    ASSERT_NE(line, 0xFFFFFFFFu);
    const CPoint scroll = pane.GetDeviceScrollPos();
    RECT master{};
    ASSERT_TRUE(pane.GetItemRect(0, &master));
    master = Shown(master, scroll);
    RECT last{};
    ASSERT_TRUE(pane.GetItemRect(3, &last));
    // The loop reads two pixels below the last thumbnail, so that row must be inside the picture
    // too.
    ASSERT_LT(Shown(last, scroll).bottom + 2, shot.height()) << "the whole column is shown";
    for (int k = 1; k <= 3; k++)
    {
        RECT r{};
        ASSERT_TRUE(pane.GetItemRect(k, &r));
        r = Shown(r, scroll);
        // With the master's left edge at 10 and the page's at 30, the stem is at 20 and the branch
        // is probed at 25, half-way along it.
        const int x = (master.left + r.left) / 2;
        ASSERT_GT(r.left - x, 4) << "room for a branch";
        const int middle = (r.top + r.bottom) / 2;
        EXPECT_EQ(shot.Pixel((x + r.left) / 2, middle), line) << "the branch to page " << k;
        EXPECT_EQ(shot.Pixel(x, r.top + 2), line) << "the stem beside page " << k;
        EXPECT_EQ(shot.Pixel(x, middle - 2), line) << k;
        // Four pixels lower the same column must be clear, which tells a thin branch from a filled
        // area.
        EXPECT_NE(shot.Pixel((x + r.left) / 2, middle + 4), line) << "no branch below " << k;
        if (k < 3)
            EXPECT_EQ(shot.Pixel(x, r.bottom + 2), line) << "the stem runs on past page " << k;
        else
        {
            EXPECT_NE(shot.Pixel(x, middle + 3), line) << "the stem ends at the last page's middle";
            EXPECT_NE(shot.Pixel(x, r.bottom + 2), line);
        }
    }
    // A stem hung from the master's centre instead of the left side would show here.
    EXPECT_EQ(shot.Pixel((master.left + master.right) / 2 - 1, master.bottom + 3) == line, false)
        << "no line under the master's middle";
    pane.DestroyWindow();
}

// The current scheme's thumbnail is framed in the visual manager's colour 12, the others not.
TEST(MasterPictures, TheCurrentSchemeIsFramedInStyleTwelve)
{
    ui::Session session;
    Doc d;
    Host host(900);
    Following<epWndColorPageList> pane(d.doc);
    const ui::Image shot = Rendered(session, host, pane);
    ASSERT_TRUE(shot.valid());
    ASSERT_EQ(pane.m_nCount, 3);
    // With no current item no thumbnail would be expected to have a frame, and the loop would pass
    // without testing one.
    ASSERT_GE(pane.m_nCurrent, 0);
    const DWORD frame = Argb(xVisualManager::GetInstance()->GetColor(12));
    ASSERT_NE(frame, 0xFFFFFFFFu);
    // The frame colour must stand apart from white and from colour 35, or a match would not prove
    // a frame.
    ASSERT_NE(frame, Argb(xVisualManager::GetInstance()->GetColor(35)));
    const CPoint scroll = pane.GetDeviceScrollPos();
    for (int i = 0; i < 3; i++)
    {
        RECT r{};
        ASSERT_TRUE(pane.GetItemRect(i, &r));
        r = Shown(r, scroll);
        ASSERT_LT(r.bottom + 2, shot.height());
        const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
        // All four sides are probed at their middles. Right and bottom are exclusive, so a
        // thumbnail from 10 to 110 has its last column at 109, and Near accepts 108 to 110.
        const bool framed = Near(shot, r.left, midY, frame) && Near(shot, r.right - 1, midY, frame) &&
                            Near(shot, midX, r.top, frame) && Near(shot, midX, r.bottom - 1, frame);
        // For the other schemes a single match on the left or top side is already a failure, a
        // stricter test than not being framed all round.
        const bool touched = Near(shot, r.left, midY, frame) || Near(shot, midX, r.top, frame);
        if (i == pane.m_nCurrent)
            EXPECT_TRUE(framed) << "the current scheme " << i;
        else
            EXPECT_FALSE(touched) << "scheme " << i;
    }
    pane.DestroyWindow();
}
