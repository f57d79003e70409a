// The start page's columns: the recent documents (the empty text, the clear and open buttons,
// today's group), the new-document buttons with the profile's page size, the template folders
// (dotted and deeper folders left out, each closed), the backstage's Ctrl+N and Ctrl+O, and
// pictures of the start page and the backstage's recent panel.
#include "app/tests/docfixture.h"

#include "app/shell/epapp.h"
#include "app/shell/epdoctemplmanager.h"
#include "app/shell/epstartpage.h"
#include "app/shell/epstartpanels.h"
#include "document/core/ephost.h"
#include "ui/controls/xprofile.h"
#include "ui/controls/xsimpletoolbar.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xmenubar.h"
#include "ui/frame/xstartpanels.h"
#include "ui/frame/xtoolbarpanel.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using doctest::DocFixture;

namespace
{
// Every button of the panel tree, depth first, with whether its group is open.
struct Found
{
    xToolbarButton* button;
    // The panel whose own chain holds the button; its IsBarVisible tells whether the group is
    // open. Both pointers are borrowed and last only as long as the panel tree.
    xBaseControlPanel* group;
};

// The two casts are independent, not alternatives: a panel that is both a toolbar and a list gives
// its own buttons first and then those of its children. Visibility is not looked at, so buttons in
// closed groups are collected too.
void Collect(xBaseControlPanel* panel, std::vector<Found>& out)
{
    if (auto* bar = dynamic_cast<xToolbarPanel*>(panel))
        for (xToolbarButton* b = bar->GetFirstButton(); b; b = b->GetNext())
            out.push_back({b, panel});
    if (auto* list = dynamic_cast<xPanelList*>(panel))
        for (xBaseControlPanel* p = list->GetHead(); p; p = p->GetNext())
            Collect(p, out);
}

std::vector<Found> Buttons(xBaseControlPanel* panel)
{
    // The result keeps the order of the tree, which lets a test take the first caption as the
    // column's heading. A null panel gives an empty list, since both casts then fail.
    std::vector<Found> out;
    Collect(panel, out);
    return out;
}

template <class T> std::vector<T*> OfKind(xBaseControlPanel* panel)
{
    std::vector<T*> out;
    // Classes derived from T match as well, and the order of the tree is kept.
    for (const Found& f : Buttons(panel))
        if (auto* b = dynamic_cast<T*>(f.button)) out.push_back(b);
    return out;
}

bool HasId(xBaseControlPanel* panel, UINT id)
{
    // Tells that the button exists in the tree, not that it can be seen. Buttons that are not an
    // xxButton are passed over.
    for (const Found& f : Buttons(panel))
        if (auto* b = dynamic_cast<xxButton*>(f.button); b && b->GetID() == id) return true;
    return false;
}

// Reads protected members of a button without changing its class. Naming the member through the
// derived struct satisfies the access rule, while the resulting pointer to member still applies to
// a plain xxDocumentButton; no PageOf object is ever made.
struct PageOf : xxDocumentButton
{
    static int Width(const xxDocumentButton* b) { return b->*(&PageOf::m_nPageWidth); }
    static int Height(const xxDocumentButton* b) { return b->*(&PageOf::m_nPageHeight); }
};

struct CaptionText : xxCaptionButton
{
    // The same access through a derived struct as in PageOf. The reference is into the button, so
    // it must not outlive the panel.
    static const zwstr& Of(const xxCaptionButton* button) { return button->*(&CaptionText::m_strText); }
};

std::vector<std::u16string> Captions(xBaseControlPanel* panel)
{
    std::vector<std::u16string> out;
    // The texts are copied, so the list stays usable after the panel is gone.
    for (xxCaptionButton* c : OfKind<xxCaptionButton>(panel))
        out.push_back(CaptionText::Of(c).GetString());
    return out;
}

zwstr Text(UINT id)
{
    // The expected captions come from the program's own button table, so the tests hold in
    // whatever language the texts are loaded. An id the table does not know gives an empty text.
    xBtnInfo* info = xBtnInfoList::Find(id);
    return info ? info->m_tip : zwstr();
}

class StartPanels : public DocFixture
{
protected:
    // The old feature word is saved in the initialiser list, before the body overwrites this
    // global; the destructor puts it back for the tests that follow.
    StartPanels() : feature(epFeatureWord) { epFeatureWord = 15; }
    ~StartPanels() override
    {
        // Runs before the base fixture is torn down, so the template manager stops while the
        // application and the session still exist.
        epDocTemplManager::Instance().Stop();
        epFeatureWord = feature;
    }
    // The callers append folder names directly, so the path has to end with a separator. They also
    // assert that it is not empty, as the templates would otherwise be saved relative to the
    // current directory.
    std::u16string Templates() const { return std::u16string(epGetDataPath(u"Templates", 1).GetString()); }
    void SaveTemplate(const std::u16string& path)
    {
        // The parent folders are made first, so a test can name a folder of any depth in one call.
        std::filesystem::create_directories(std::filesystem::path(testsupport::U8(path)).parent_path());
        epDoc* doc = NewDocument();
        ASSERT_TRUE(doc && doc->SaveWithCode(path.c_str(), 2));
        // The document is marked unchanged so that closing it has no edits to ask about. It is
        // closed here so that later counts of open documents see only what a panel opened.
        doc->SetModifiedFlag(FALSE);
        doc->OnCloseDocument();
    }
    DWORD feature;
};
} // namespace

TEST_F(StartPanels, AnEmptyRecentListShowsItsTextAndOnlyTheOpenButton)
{
    // The size is read once and entry 0 removed that many times, because the entries behind it
    // move up: a list of three is emptied by three removals at index 0.
    if (app.m_pRecentFileList)
        for (int i = app.m_pRecentFileList->GetSize(); i > 0; --i)
            app.m_pRecentFileList->Remove(0);
    for (int startPage : {1, 0})
    {
        // A new panel for each pass, so the second is not filled on top of the first one's
        // buttons.
        xxRecentFilePanel panel(startPage);
        FillRecentFilePanel(&panel);
        const std::vector<std::u16string> captions = Captions(&panel);
        EXPECT_NE(std::find(captions.begin(), captions.end(), std::u16string(Text(9802).GetString())), captions.end());
        EXPECT_FALSE(HasId(&panel, EP_START_CLEAR_RECENT));
        EXPECT_TRUE(HasId(&panel, EP_START_OPEN_OTHER));
        // Only the start page heads the column with the product's name.
        CString product;
        app.GetProfileName(2, product);
        // Compares two truths: with 1 the first caption must be the product's name, with 0 it must
        // not be. The test for an empty list comes first so that captions[0] is never read from
        // one.
        EXPECT_EQ(!captions.empty() && captions[0] == std::u16string((LPCWSTR)product), startPage == 1) << startPage;
    }
}

TEST_F(StartPanels, ADocumentUsedNowIsListedUnderTodayAndOpensFromItsButton)
{
    ASSERT_NE(app.m_pRecentFileList, nullptr);
    epDoc* doc = NewDocument();
    ASSERT_TRUE(doc && doc->OnSaveDocument(Path("Today.qrd").c_str()));
    // Closed before the panel is used, so the single document counted at the end is the one the
    // button opened.
    doc->OnCloseDocument();
    app.AddToRecentFileList(Path("Today.qrd").c_str());
    xxRecentFilePanel panel(1);
    FillRecentFilePanel(&panel);
    const std::vector<xxFileButton*> files = OfKind<xxFileButton>(&panel);
    ASSERT_EQ(files.size(), 1u);
    const std::vector<std::u16string> captions = Captions(&panel);
    EXPECT_NE(std::find(captions.begin(), captions.end(), std::u16string(Text(9803).GetString())), captions.end())
        << "grouped under today";
    EXPECT_TRUE(HasId(&panel, EP_START_CLEAR_RECENT));

    // Stands in for a click: the path is put in the panel before OnCommand is called with the
    // button and its id.
    panel.m_strFile = Path("Today.qrd").c_str();
    panel.OnCommand(files[0], EP_START_RECENT_FILE);
    session.PumpUntilIdle();
    EXPECT_EQ(AllDocuments(), 1);
}

TEST_F(StartPanels, TheKindButtonsTakeTheProfilesPageSize)
{
    const struct
    {
        // In tenths of a millimetre: A4, then A5.
        int width, height;
    } cases[] = {{2100, 2970}, {1480, 2100}};
    for (const auto& c : cases)
    {
        // Written before the panel is filled, and each pass fills a new panel, so the buttons can
        // only carry this pass's size.
        xProfile().WriteInt(u"Settings", u"DefaultPageWidth", c.width);
        xProfile().WriteInt(u"Settings", u"DefaultPageHeight", c.height);
        xxNewFilePanel panel(1);
        FillNewFilePanel(&panel);
        int kinds = 0;
        for (xxDocumentButton* b : OfKind<xxDocumentButton>(&panel))
        {
            if (b->GetID() < EP_START_NEW_FLOW || b->GetID() > EP_START_NEW_MORE) continue;
            ++kinds;
            // The page size a click hands the panel, in 1/400 mm.
            EXPECT_EQ(PageOf::Width(b), c.width * 40) << b->GetID();
            EXPECT_EQ(PageOf::Height(b), c.height * 40) << b->GetID();
        }
        // Without this count the checks in the loop would also pass for a panel that has no such
        // buttons.
        EXPECT_EQ(kinds, 4);
    }
    // A5 from the profile: the paged kind makes an A5 document.
    xxNewFilePanel panel(1);
    FillNewFilePanel(&panel);
    // The page size is given to the panel by hand, as no button is clicked; the null button in the
    // command below is accepted for this kind.
    panel.m_cxPage = 1480 * 40;
    panel.m_cyPage = 2100 * 40;
    panel.OnCommand(nullptr, EP_START_NEW_PAGED);
    session.PumpUntilIdle();
    EXPECT_EQ(AllDocuments(), 1);
    // Puts A4 back in the profile. The checks above only record failures and do not return, so
    // this is reached even when one of them fails.
    xProfile().WriteInt(u"Settings", u"DefaultPageWidth", 2100);
    xProfile().WriteInt(u"Settings", u"DefaultPageHeight", 2970);
}

TEST_F(StartPanels, TemplateFoldersAreListedClosedWithoutDottedOrDeeperFolders)
{
    const std::u16string root = Templates();
    ASSERT_FALSE(root.empty());
    SaveTemplate(root + u"Maths/Fractions.tpl");
    // One folder deeper than the panel lists: neither the folder's caption nor this template may
    // appear.
    SaveTemplate(root + u"Maths/Deep/Hidden.tpl");
    SaveTemplate(root + u"v1.2/Dotted.tpl");
    // A folder without a template gets no caption, as checked below.
    std::filesystem::create_directories(testsupport::U8(root + u"Empty"));

    xxNewFilePanel panel(1);
    FillNewFilePanel(&panel);
    const std::vector<std::u16string> captions = Captions(&panel);
    EXPECT_NE(std::find(captions.begin(), captions.end(), u"Maths"), captions.end());
    EXPECT_EQ(std::find(captions.begin(), captions.end(), u"v1.2"), captions.end());
    EXPECT_EQ(std::find(captions.begin(), captions.end(), u"Empty"), captions.end());
    EXPECT_EQ(std::find(captions.begin(), captions.end(), u"Deep"), captions.end());
    std::vector<xxDoctemplateButton*> templates;
    // Goes through Buttons, not OfKind, because the group is needed to see whether the folder is
    // closed.
    for (const Found& f : Buttons(&panel))
        if (auto* b = dynamic_cast<xxDoctemplateButton*>(f.button))
        {
            templates.push_back(b);
            EXPECT_FALSE(f.group->IsBarVisible()) << "each folder starts closed";
        }
    // Leaves only Fractions: the templates in the deeper and the dotted folder are not just
    // without a caption, they have no button. It also guards the uses of templates[0] below.
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0]->GetPath(), zwstr((root + u"Maths/Fractions.tpl").c_str()));

    // Measured, the button registers its template; the worker makes its picture.
    templates[0]->CalcButtonSize((panel_mode)0);
    // Waits at most 400 times 5 ms, about two seconds, and goes on as soon as the picture is
    // there. Index 0 is the template just registered by the measuring above.
    for (int i = 0; i < 400 && !epDocTemplManager::Instance().GetPreview(0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Measured a second time, because the button takes over the finished picture while it is
    // measured, not when the worker completes it.
    templates[0]->CalcButtonSize((panel_mode)0);
    EXPECT_NE(templates[0]->GetPreview(), nullptr);
    EXPECT_EQ(templates[0]->GetText(), zwstr(u"Fractions"));

    // Chosen, the template opens as a new untitled document.
    panel.m_strFile = templates[0]->GetPath();
    // The path was set in the panel first, as for a recent file.
    panel.OnCommand(templates[0], EP_START_TEMPLATE);
    session.PumpUntilIdle();
    ASSERT_EQ(AllDocuments(), 1);
}

TEST_F(StartPanels, InTheBackstageCtrlNAndCtrlOShowTheirPanelsFirst)
{
    frame->SendMessage(WM_COMMAND, EP_ID_FILEPANEL_RECENT, 0);
    xMenuBar* bar = frame->GetMainMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(dynamic_cast<xxRecentFilePanel*>(bar->GetRightPanel()), nullptr);
    frame->SendMessage(WM_COMMAND, EP_ID_FILEPANEL_NEW, 0);
    // Kept to compare by identity: a panel replaced by another of the same class would pass a
    // check of its type but not this one.
    xxListPanel* fresh = bar->GetRightPanel();
    EXPECT_NE(dynamic_cast<xxNewFilePanel*>(fresh), nullptr);
    frame->SendMessage(WM_COMMAND, EP_ID_FILEPANEL_NEW, 0);
    EXPECT_EQ(bar->GetRightPanel(), fresh) << "a second Ctrl+N changes nothing";
    frame->SendMessage(WM_COMMAND, EP_ID_FILEPANEL_OPEN, 0);
    // The open command has no panel of its own; it shows the recent documents again.
    EXPECT_NE(dynamic_cast<xxRecentFilePanel*>(bar->GetRightPanel()), nullptr);
    frame->SendMessage(WM_COMMAND, EP_ID_FILEPANEL_CLOSE, 0);
    EXPECT_EQ(bar->GetRightPanel(), nullptr);
}

TEST_F(StartPanels, APictureOfTheBackstagesRecentPanel)
{
    // A fixed frame size keeps the part of the picture examined below in the same place on each
    // run.
    frame->SetWindowPos(nullptr, 0, 0, 1100, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    frame->ShowStartPage(0);
    frame->SendMessage(WM_COMMAND, EP_ID_FILEPANEL_RECENT, 0);
    session.PumpUntilIdle();
    xMenuBar* bar = frame->GetMainMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(dynamic_cast<xxRecentFilePanel*>(bar->GetRightPanel()), nullptr);
    auto backstage = session.Snapshot(frame->GetSafeHwnd());
    ASSERT_TRUE(backstage.valid());
    std::filesystem::create_directories(testsupport::OutputDir());
    EXPECT_TRUE(backstage.SavePng(testsupport::OutputDir() + "/backstage-recent.png"));
    // The right three quarters of the upper half, below the top 40 rows. For a picture 1100 wide
    // and 700 high that is x from 275 to 1100 and y from 40 to 350, which leaves out the command
    // column on the left.
    const RECT recent{backstage.width() / 4, 40, backstage.width(), backstage.height() / 2};
    EXPECT_GT(backstage.InkApart(recent, 60), 20);
    frame->SendMessage(WM_COMMAND, EP_ID_FILEPANEL_CLOSE, 0);
}

TEST_F(StartPanels, TheStartPageCarriesBothColumnsUntilItGoes)
{
    const std::u16string root = Templates();
    ASSERT_FALSE(root.empty());
    // Saved before the page is shown, since the folders are listed when the column is filled.
    SaveTemplate(root + u"Lessons/Plan.tpl");
    frame->SetWindowPos(nullptr, 0, 0, 1100, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    // Hidden first so that the next call builds a new page. A page already up would be kept, as
    // checked further down, and its columns would not know the template just saved.
    frame->ShowStartPage(0);
    ASSERT_TRUE(frame->ShowStartPage(SW_SHOW));
    EXPECT_EQ(frame->GetShowMode(), SHOWMODE_STARTPAGE);
    auto* page = dynamic_cast<xBeginingPanel*>(frame->GetBeginingPanel());
    ASSERT_NE(page, nullptr);
    auto* recent = dynamic_cast<xxRecentFilePanel*>(page->GetLeftPanel());
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->IsStartPage(), 1);
    auto* fresh = dynamic_cast<xxNewFilePanel*>(page->GetRightPanel());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->IsStartPage(), 1);
    EXPECT_TRUE(frame->ShowStartPage(SW_SHOW));
    EXPECT_EQ(frame->GetBeginingPanel(), page) << "shown again, the start page stays the one it was";

    // The template folder opened, and its picture drawn by the worker.
    for (xxCaptionButton* c : OfKind<xxCaptionButton>(fresh))
        if (CaptionText::Of(c) == zwstr(u"Lessons")) c->OnButtonClicked(nullptr);
    // Collected after the folder is opened and checked for exactly one entry before templates[0]
    // is used.
    std::vector<xxDoctemplateButton*> templates = OfKind<xxDoctemplateButton>(fresh);
    ASSERT_EQ(templates.size(), 1u);
    for (int i = 0; i < 400 && !templates[0]->GetPreview(); ++i)
    {
        // Each round measures again, since that is when the button picks up a finished picture;
        // waiting alone would never change what GetPreview returns here.
        templates[0]->CalcButtonSize((panel_mode)0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        session.PumpUntilIdle();
    }
    ASSERT_NE(templates[0]->GetPreview(), nullptr);
    // The layout is redone once the picture has arrived, so the snapshot is taken with the
    // template button at its final size.
    frame->RecalcLayout(TRUE);
    session.PumpUntilIdle();
    auto shot = session.Snapshot(frame->GetSafeHwnd());
    ASSERT_TRUE(shot.valid());
    std::filesystem::create_directories(testsupport::OutputDir());
    EXPECT_TRUE(shot.SavePng(testsupport::OutputDir() + "/start-page.png"));
    // Both columns carry drawing: the recent column's heading and the new-document buttons.
    const RECT left{0, 40, shot.width() * 2 / 7, shot.height() / 3};
    // The columns are split at two sevenths of the width: at 1100 pixels the left part ends at 314
    // and the right one runs from there to 1100.
    const RECT right{shot.width() * 2 / 7, 40, shot.width(), shot.height() - 20};
    EXPECT_GT(shot.InkApart(left, 60), 20);
    EXPECT_GT(shot.InkApart(right, 60), 20);

    // Leaving it takes the panel away and gives the documents back.
    EXPECT_TRUE(frame->ShowStartPage(0));
    EXPECT_EQ(frame->GetBeginingPanel(), nullptr);
    EXPECT_EQ(frame->GetShowMode(), SHOWMODE_NORMAL);
}

// A kind button's click leaves the start page from inside the page's own handler: the page stays
// alive (hidden) until it returns, so the handler's last steps touch no freed panel.
TEST_F(StartPanels, AKindButtonLeavesThePageAliveUntilItsHandlerReturns)
{
    // A page left from the start is taken away, so the one examined is made by the next call.
    frame->ShowStartPage(0);
    ASSERT_TRUE(frame->ShowStartPage(SW_SHOW));
    auto* page = dynamic_cast<xBeginingPanel*>(frame->GetBeginingPanel());
    ASSERT_NE(page, nullptr);
    auto* fresh = dynamic_cast<xxNewFilePanel*>(page->GetRightPanel());
    ASSERT_NE(fresh, nullptr);
    // The handle is taken before the command, while the page is still the frame's; it stays null
    // when the panel has no window.
    HWND pageWnd = page->GetPanelWnd() ? page->GetPanelWnd()->GetSafeHwnd() : nullptr;
    fresh->OnCommand(nullptr, EP_START_NEW_FLOW);
    session.PumpUntilIdle();
    EXPECT_EQ(AllDocuments(), 1);
    EXPECT_EQ(frame->GetShowMode(), SHOWMODE_NORMAL);
    EXPECT_EQ(frame->GetBeginingPanel(), nullptr);
    // Still the page's own panel (the sanitizer build reports a freed one), and out of sight.
    EXPECT_EQ(fresh->IsStartPage(), 1);
    // A window that is already destroyed is as good as a hidden one, so only a living window is
    // checked.
    if (pageWnd && ::IsWindow(pageWnd))
    {
        EXPECT_FALSE(::IsWindowVisible(pageWnd));
    }
    // Shown again, the page is a new one and the old one is freed.
    ASSERT_TRUE(frame->ShowStartPage(SW_SHOW));
    EXPECT_NE(frame->GetBeginingPanel(), nullptr);
    EXPECT_TRUE(frame->ShowStartPage(0));
}

// The first document made from the start page gets the frame's whole room: the frame's client
// as a frame that never showed the page has it, and the view as large as that of a document
// made while the page was gone.
TEST_F(StartPanels, TheFirstDocumentFromTheStartPageGetsTheFullClientArea)
{
    frame->SetWindowPos(nullptr, 0, 0, 1100, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    frame->ShowStartPage(0);
    session.PumpUntilIdle();
    RECT normalClient{};
    frame->GetClientRect(&normalClient);
    // Waiting messages are handled first, so a layout still pending is finished before the view is
    // measured. Without an active child or view the result is an empty rectangle.
    const auto viewSize = [this]() {
        session.PumpUntilIdle();
        CMDIChildWnd* child = frame->MDIGetActive();
        CView* view = child ? child->GetActiveView() : nullptr;
        RECT r{};
        if (view) view->GetClientRect(&r);
        return r;
    };
    // An A4 page in 1/400 mm: 84000 / 400 = 210 and 118800 / 400 = 297.
    CDocument* made = app.NewDocumentOfKind(0, 84000, 118800);
    ASSERT_NE(made, nullptr);
    const RECT without = viewSize();
    // Rules out the empty rectangle of a missing view, which could otherwise equal a second empty
    // one at the end.
    ASSERT_GT(without.bottom, 0);
    // Closed so that the next document is again the only one, made this time with the start page
    // up.
    made->OnCloseDocument();
    session.PumpUntilIdle();

    ASSERT_TRUE(frame->ShowStartPage(SW_SHOW));
    session.PumpUntilIdle();
    ASSERT_NE(app.NewDocumentOfKind(0, 84000, 118800), nullptr);
    const RECT first = viewSize();
    EXPECT_FALSE(frame->IsStartPageShown());
    RECT client{};
    frame->GetClientRect(&client);
    // The frame's client is compared apart from the view, so a failure tells whether the frame
    // itself changed or only the room given to the view.
    EXPECT_EQ(client.right, normalClient.right);
    EXPECT_EQ(client.bottom, normalClient.bottom);
    EXPECT_EQ(first.right, without.right);
    EXPECT_EQ(first.bottom, without.bottom);
}
