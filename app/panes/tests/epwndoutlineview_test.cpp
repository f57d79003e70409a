// The outline pane in a window of its own: the hint of an outline without headings, presses that
// bring the document view (or a playing show) to a heading (not for a fold box or a hidden
// heading), the page commands, a closing document, and a picture of the pane
// (test-output/panes/outline.png).
#include <gtest/gtest.h>
#include <afxwin.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/panes/eppageview.h"
#include "app/panes/epwndoutlineview.h"
#include "app/slideshow/epplayview.h"
#include "base/znocopy.h"
#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/player/esstage.h"
#include "document/scene/elfpage.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xwinapp.h"
#include "ui/tests/recordinghost.h"

namespace
{
class Host : public CWnd
{
public:
    explicit Host(int w = 260, int h = 320)
    {
        CreateEx(0, AfxRegisterWndClass(0), u"outline", WS_POPUP | WS_VISIBLE, CRect(0, 0, w, h), nullptr, 0);
    }
    ~Host() override { DestroyWindow(); }
};

// The document view as the pane sees it: it records where it was sent.
class RecordingView : public epPageView
{
public:
    CView* GetPageViewWindow() override { return nullptr; }
    esDocument* GetPageViewDocument() override { return doc; }
    esPageList* GetPageViewList() override { return doc ? doc->get_ppl() : nullptr; }
    void ScrollActivePageIntoView(int) override {}
    void ShowPaperPageFromPane(int physicalPage) override { papers.push_back(physicalPage); }
    void ShowParagraphFromPane(esPara* para) override { paragraphs.push_back(para); }
    void InsertSectionFromPane(WORD) override {}
    void ZoomToFitFromPane() override {}
    int StartShowFromPane(int, int) override { return 0; }

    esDocument* doc = nullptr;
    std::vector<int> papers;
    std::vector<esPara*> paragraphs;
};

// A pane whose active view is the recording view, or the show when one is given.
class TestOutline : public epWndOutlineView
{
public:
    ActiveView ReadActiveView() override
    {
        ActiveView a;
        a.doc = view.doc;
        if (show)
            a.playView = show;
        else
            a.docView = &view;
        return a;
    }
    RecordingView view;
    epPlayView* show = nullptr;
};

class ShowApp : public xWinApp
{
};

// A player that notes the paragraph the show is sent to (on the show's own thread).
class JumpRecordingStage : public epStage
{
public:
    using epStage::epStage;
    std::atomic<void*> jumpedTo{nullptr};

protected:
    void OnPlay_JumptoPara(void* para) override
    {
        jumpedTo.store(para);
        epStage::OnPlay_JumptoPara(para);
    }
};

class JumpRecordingShow : public epPlayView
{
public:
    JumpRecordingStage* Stage() { return static_cast<JumpRecordingStage*>(GetStage()); }

protected:
    epStage* CreateStage(epPlayWindow* window, esBaseDoc* doc, esPlayScene* scene) override
    {
        return new JumpRecordingStage(window, doc, scene);
    }
};

// Waits ten seconds at most for what the show's thread does.
bool Within10s(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A laid-out writing document whose paragraphs are headings of the given levels (-1 body text).
struct HeadingsDoc
{
    explicit HeadingsDoc(std::vector<int> levels)
    {
        doc = new esDocument(nullptr);
        doc->AddRef();
        auto* page = static_cast<esTextPage*>(doc->InitFirstPage(ES_KIND_WRITING));
        esCell* cell = page->GetTopTable()->GetFirstCell();
        cell->RemoveAllItems();
        doc->GetStyleSheet()->CheckMakeFont0();
        for (size_t i = 0; i < levels.size(); i++)
        {
            auto* para = new esPara();
            linetest::Fill(*para, u"Chapter " + std::u16string(1, (char16_t)(u'A' + i)), 0);
            if (levels[i] >= 0)
            {
                ESCOMPOS compos;
                compos.set_nature(1);
                compos.set_level(levels[i]);
                para->SetCompos(compos, doc->GetStyleSheet(), nullptr);
            }
            cell->Append(para);
            paras.push_back(para);
        }
        page->GetTopTable()->SetModifiedFlags(0);
        doc->AdjustLayoutPages(0);
    }
    ~HeadingsDoc() { doc->Release(); }
    Z_NO_COPY(HeadingsDoc);
    esDocument* doc = nullptr;
    std::vector<esPara*> paras;
};

// The pane in the host, following doc, after an idle check and a paint.
struct Shown
{
    Shown(ui::Session& s, esDocument* doc, int w = 260, int h = 320) : session(s), host(w, h)
    {
        pane.view.doc = doc;
        RECT client;
        host.GetClientRect(&client);
        EXPECT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE, client, &host, 1146));
        pane.SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        Paint();
    }
    ~Shown() { pane.DestroyWindow(); }
    ui::Image Paint()
    {
        pane.Invalidate(FALSE);
        session.PumpUntilIdle();
        return session.Snapshot(pane.m_hWnd);
    }
    esEntry* Top(int i) { return pane.GetAgent().GetView()->GetRoot().GetChild(i); }
    POINT OnTitle(esEntry* e)
    {
        esOutlineView* v = pane.GetAgent().GetView();
        const zRect r = e->GetItemRectInView(v);
        return POINT{r.left + v->toDpSize(esEntry::m_step + esEntry::m_boder) + 3, (r.top + r.bottom) / 2};
    }
    POINT OnButton(esEntry* e)
    {
        esOutlineView* v = pane.GetAgent().GetView();
        const zRect r = e->GetItemRectInView(v);
        return POINT{r.left + v->toDpSize(esEntry::m_step / 2), (r.top + r.bottom) / 2};
    }
    ui::Session& session;
    Host host;
    TestOutline pane;
};

// The host's string of the hint, as the string tables give it.
class HintString : public uitest::ScopedHelper
{
public:
    const WCHAR* OnLoadString(WORD number) override
    {
        return number == epWndOutlineView::kIdsNoHeadings ? u"There are no headings in this document yet." : nullptr;
    }
};

// The bounds of the pixels that differ from the pane's background (its top-left pixel).
RECT InkBounds(const ui::Image& shot)
{
    const DWORD back = shot.Pixel(0, 0);
    RECT b{shot.width(), shot.height(), -1, -1};
    for (int y = 0; y < shot.height(); y++)
        for (int x = 0; x < shot.width(); x++)
            if (shot.Pixel(x, y) != back)
            {
                b.left = std::min<LONG>(b.left, x);
                b.top = std::min<LONG>(b.top, y);
                b.right = std::max<LONG>(b.right, x + 1);
                b.bottom = std::max<LONG>(b.bottom, y + 1);
            }
    return b;
}
} // namespace

TEST(OutlinePane, WithoutHeadingsTheHintStandsInTheMiddleOfThePane)
{
    ui::Session session;
    HintString strings;
    HeadingsDoc d({-1, -1});
    Shown s(session, d.doc);
    EXPECT_EQ(s.pane.GetDocument(), d.doc);
    const ui::Image shot = s.Paint();
    ASSERT_TRUE(shot.valid());
    const RECT ink = InkBounds(shot);
    ASSERT_GT(ink.right, ink.left) << "the hint is drawn";
    const int cx = (ink.left + ink.right) / 2, cy = (ink.top + ink.bottom) / 2;
    EXPECT_NEAR(cx, shot.width() / 2, shot.width() / 8);
    EXPECT_NEAR(cy, shot.height() / 2, shot.height() / 8);
    EXPECT_GE(ink.top, zPixel(20));
}

TEST(OutlinePane, APaneOfFiftyPixelsOrLessShowsNoHint)
{
    ui::Session session;
    HintString strings;
    HeadingsDoc d({-1});
    Shown s(session, d.doc, 200, zPixel(50));
    const ui::Image shot = s.Paint();
    ASSERT_TRUE(shot.valid());
    const RECT ink = InkBounds(shot);
    EXPECT_LE(ink.right, ink.left) << "nothing but the background";
}

TEST(OutlinePane, PressingATitleBringsTheDocumentViewToItsHeading)
{
    ui::Session session;
    HeadingsDoc d({1, 2, 1});
    Shown s(session, d.doc);
    ASSERT_EQ(s.pane.GetAgent().GetView()->GetRoot().GetCount(), 2);
    session.Click(s.pane.m_hWnd, s.OnTitle(s.Top(1)));
    session.PumpUntilIdle();
    EXPECT_EQ(s.pane.view.paragraphs, (std::vector<esPara*>{d.paras[2]}));
    EXPECT_EQ(s.pane.GetAgent().GetView()->GetSelectedEntry(), s.Top(1));

    // The fold box only unfolds.
    s.pane.view.paragraphs.clear();
    session.Click(s.pane.m_hWnd, s.OnButton(s.Top(0)));
    session.PumpUntilIdle();
    EXPECT_TRUE(s.pane.view.paragraphs.empty());
    EXPECT_EQ(s.Top(0)->IsExpanded(), 1);
}

// While the document plays, a heading pressed in the pane goes to the player, which takes the
// show to that paragraph.
TEST(OutlinePane, PressingATitleDuringAShowHandsItsHeadingToThePlayer)
{
    ui::Session session;
    ShowApp app; // a show plays only inside the program
    HeadingsDoc d({1, 1});
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, u"show", WS_POPUP | WS_VISIBLE, CRect(400, 0, 1200, 600)));
    auto* show = new JumpRecordingShow;
    show->Attach(d.doc, 0);
    ASSERT_TRUE(show->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), frame, AFX_IDW_PANE_FIRST,
                             nullptr));
    show->OnInitialUpdate();
    ASSERT_NE(show->Stage(), nullptr);
    show->StartPlay(0);
    EXPECT_TRUE(Within10s([&] { return show->GetActivePage() != nullptr; })) << "the show plays";
    {
        Shown s(session, d.doc);
        s.pane.show = show;
        session.Click(s.pane.m_hWnd, s.OnTitle(s.Top(1)));
        session.PumpUntilIdle();
        EXPECT_TRUE(Within10s([&] { return show->Stage()->jumpedTo.load() == d.paras[1]; }));
        EXPECT_TRUE(s.pane.view.paragraphs.empty()) << "no document view is sent anywhere";
    }
    show->DestroyWindow();
    frame->DestroyWindow();
    esStage::m_pLastPPL = nullptr;
    esStage::m_nLastPPage = -1;
}

TEST(OutlinePane, AHiddenHeadingDoesNotMoveTheView)
{
    ui::Session session;
    HeadingsDoc d({1, 1});
    Shown s(session, d.doc);
    d.paras[1]->m_wState |= esPara::ES_PS_HIDDEN;
    session.Click(s.pane.m_hWnd, s.OnTitle(s.Top(1)));
    session.PumpUntilIdle();
    EXPECT_TRUE(s.pane.view.paragraphs.empty());
}

TEST(OutlinePane, ThePageCommandsGoToAPageOfTheShownDocumentOnly)
{
    ui::Session session;
    HeadingsDoc d({1});
    Shown s(session, d.doc);
    EXPECT_TRUE(s.pane.IsCommandEnabled(epWndOutlineView::ID_GOTO_FIRST_PAGE));
    EXPECT_TRUE(s.pane.IsCommandEnabled(epWndOutlineView::ID_GOTO_TYPED_PAGE));
    EXPECT_FALSE(s.pane.IsCommandEnabled(epWndOutlineView::ID_OUTLINE_PREV));
    EXPECT_FALSE(s.pane.IsCommandEnabled(epWndOutlineView::ID_GOTO_TYPED_PAGE_GO)) << "no bar, no typed page";
    s.pane.RunCommand(epWndOutlineView::ID_GOTO_FIRST_PAGE);
    EXPECT_EQ(s.pane.view.papers, (std::vector<int>{0}));

    // Another document in the view: the outline's document is not the one it shows.
    HeadingsDoc other({1});
    s.pane.view.doc = other.doc;
    s.pane.RunCommand(epWndOutlineView::ID_GOTO_FIRST_PAGE);
    EXPECT_EQ(s.pane.view.papers.size(), 1u);
}

TEST(OutlinePane, ClosingTheShownDocumentEmptiesThePane)
{
    ui::Session session;
    HeadingsDoc d({1, 2});
    Shown s(session, d.doc);
    ASSERT_EQ(s.pane.GetDocument(), d.doc);
    HeadingsDoc other({1});
    s.pane.DetachDocument(other.doc);
    EXPECT_EQ(s.pane.GetDocument(), d.doc) << "another document's close changes nothing";
    s.pane.DetachDocument(d.doc);
    EXPECT_EQ(s.pane.GetDocument(), nullptr);
    EXPECT_FALSE(s.pane.IsCommandEnabled(epWndOutlineView::ID_GOTO_FIRST_PAGE));
    EXPECT_EQ(s.pane.GetAgent().GetView()->OnDraw(std::function<void()>()), 0);
}

TEST(OutlinePane, PictureOfAnOutline)
{
    ui::Session session;
    HeadingsDoc d({0, 1, 2, -1, 2, 1});
    Shown s(session, d.doc);
    session.Click(s.pane.m_hWnd, s.OnButton(s.Top(1)));
    session.PumpUntilIdle();
    session.Click(s.pane.m_hWnd, s.OnTitle(s.Top(1)));
    session.PumpUntilIdle();
    const ui::Image shot = s.Paint();
    ASSERT_TRUE(shot.valid());
    std::filesystem::create_directories(testsupport::OutputDir() + "/panes");
    EXPECT_TRUE(shot.SavePng(testsupport::OutputDir() + "/panes/outline.png"));
    // Every shown row has ink: the title, the sub-heading rows under the unfolded one.
    esOutlineView* v = s.pane.GetAgent().GetView();
    int rows = 0;
    v->GetRoot().EnumEntries(1, [&](esEntry* e) {
        const zRect r = e->GetItemRectInView(v);
        if (r.bottom <= shot.height())
        {
            EXPECT_GT(shot.InkApart(RECT{r.left, r.top, shot.width(), r.bottom}, 2), 0) << "row " << rows;
            rows++;
        }
        return 0;
    });
    EXPECT_EQ(rows, 5); // A, B with its C and E, F
}
