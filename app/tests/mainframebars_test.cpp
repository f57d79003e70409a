// The main toolbar as the frame builds it: the tabs of a full and of an embedded start in their
// order, the file and login buttons, the input-mode group, the page tab's page setup button,
// the button values the pickers show, and a range with a missing command stopping the build.
#include "app/tests/appfixture.h"
#include "app/tests/startedframe.h"

#include <algorithm>
#include <map>
#include <filesystem>
#include <set>
#include <string>
#include <memory>
#include <vector>

#include "app/shell/epmainframe.h"
#include "app/shell/epmainframebuilder.h"
#include "app/shell/ephelper.h"
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "app/exam/epwndbankbar.h"
#include "app/panes/eppagebars.h"
#include "app/panes/epsidepanes.h"
#include "document/doc/esdocument.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xdockpanel.h"
#include "ui/frame/xdockunit.h"
#include "ui/frame/xinputmodepanel.h"
#include "ui/frame/xtoolbarcheckbox.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "ui/frame/xtoolbarpanel.h"
#include "ui/frame/xpopupbutton.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xstatusbar.h"
#include "ui/controls/xwndtooltip.h"
#include "testsupport/testsupport.h"

using apptest::TestApp;

namespace
{
class MainToolbar : public apptest::StartedFrame
{
protected:
    std::vector<UINT> Tabs() const
    {
        std::vector<UINT> ids;
        if (xToolbarContainer* c = Container())
            for (xBaseControlPanel* p = c->GetHead(); p; p = p->GetNext())
                ids.push_back(p->GetTabObj() && p->GetTabObj()->GetInfo() ? p->GetTabObj()->GetID() : 0);
        return ids;
    }
    // The groups of a tab, by their captions.
    std::vector<UINT> Groups(UINT tab) const
    {
        std::vector<UINT> ids;
        if (xToolbarContainer* c = Container())
            for (xBaseControlPanel* p = c->GetHead(); p; p = p->GetNext())
                if (p->GetTabObj() && p->GetTabObj()->GetID() == tab && p->isKindOf(xPanelList::ID()))
                    for (xBaseControlPanel* g = static_cast<xPanelList*>(p)->GetHead(); g; g = g->GetNext())
                        ids.push_back(g->GetTabObj() ? g->GetTabObj()->GetID() : 0);
        return ids;
    }
    xToolbarPanel* Group(UINT tab, UINT group) const
    {
        if (xToolbarContainer* c = Container())
            for (xBaseControlPanel* p = c->GetHead(); p; p = p->GetNext())
                if (p->GetTabObj() && p->GetTabObj()->GetID() == tab && p->isKindOf(xPanelList::ID()))
                    for (xBaseControlPanel* g = static_cast<xPanelList*>(p)->GetHead(); g; g = g->GetNext())
                        if (g->GetTabObj() && g->GetTabObj()->GetID() == group) return dynamic_cast<xToolbarPanel*>(g);
        return nullptr;
    }
    static std::vector<UINT> Buttons(xToolbarPanel* g)
    {
        std::vector<UINT> ids;
        for (xToolbarButton* b = g ? g->GetFirstButton() : nullptr; b; b = b->GetNext())
            ids.push_back(b->IsSeparator() || !b->GetButtonInfo() ? 0 : b->GetButtonInfo()->m_nID);
        return ids;
    }

};
} // namespace

TEST_F(MainToolbar, AFullStartShowsTheTenTabsInOrderWithTheFileAndLoginButtons)
{
    Start(u"");
    EXPECT_EQ(Tabs(), (std::vector<UINT>{9820, 9821, 9823, 9824, 9825, 9829, 9822, 9826, 9827, 9828}));
    EXPECT_EQ(Groups(9820), (std::vector<UINT>{9840, 9841, 9842, 9843, 9844, 9845, 9846}));
    EXPECT_EQ(Groups(9824), (std::vector<UINT>{9871, 9872, 9873, 9874, 9875, 9876}));
    EXPECT_EQ(Groups(9822), (std::vector<UINT>{9901, 9902, 9903, 9904, 9905, 9906, 9854}));
    EXPECT_EQ(Groups(9829), (std::vector<UINT>{9891, 9892, 9893, 9895, 9876}));

    xToolbarContainer* container = Container();
    ASSERT_NE(container, nullptr);
    ASSERT_NE(container->GetMenuButton(), nullptr) << "the file button";
    EXPECT_EQ(container->GetMenuButton()->GetButtonInfo()->m_nID, 247u);
    auto* unit = dynamic_cast<xDockUnit*>(container->GetParent());
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->GetRightButton(), nullptr) << "the login button";
    EXPECT_TRUE(unit->GetRightButton()->isKindOf(xToolbarLoginButton::ID()));
    EXPECT_EQ(unit->GetRightButton()->GetButtonInfo()->m_nID, 813u);

    // Page setup leads the page tab's second group.
    EXPECT_EQ(Buttons(Group(9822, 9902)), (std::vector<UINT>{553, 34865, 34862, 34774, 889}));
    // The page group of the drawing tab ends with the check box of the full start.
    const std::vector<UINT> page = Buttons(Group(9824, 9871));
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.back(), 33431u);
    xToolbarButton* last = Group(9824, 9871)->GetLastButton();
    EXPECT_TRUE(last->isKindOf(xToolbarCheckBox::ID()));
    EXPECT_EQ(last->GetFlags() & 0x300, 0x100u);

    // The input-mode group is the third of its tab and carries the dimension switch.
    auto* modes = dynamic_cast<xInputModePanel*>(Group(9820, 9842));
    ASSERT_NE(modes, nullptr);
    EXPECT_NE(frame->GetDimenSwitch(), nullptr);
    EXPECT_EQ(Buttons(modes).front(), 34720u);
}

namespace
{
// The captions of the panes in the side strip that holds the pane, in order; empty when the pane
// is not docked.
std::vector<UINT> Strip(xBaseControlPanel* pane)
{
    std::vector<UINT> ids;
    xBaseControlPanel* parent = pane ? pane->GetParent() : nullptr;
    if (!parent || !parent->isKindOf(xToolbarContainer::ID())) return ids;
    for (xBaseControlPanel* p = static_cast<xPanelList*>(parent)->GetHead(); p; p = p->GetNext())
        ids.push_back(p->GetTabObj() ? p->GetTabObj()->GetID() : 0);
    return ids;
}

// The dock bar a pane's strip stands in.
UINT BarOf(xBaseControlPanel* pane)
{
    for (xBaseControlPanel* p = pane; p; p = p->GetParent())
        if (p->isKindOf(xDockBar::ID())) return p->GetPanelID();
    return 0;
}
} // namespace

TEST_F(MainToolbar, AFullStartDocksEightSidePanesInTwoStrips)
{
    Start(u"");
    EXPECT_EQ(Strip(frame->GetOutlineBar()), (std::vector<UINT>{9948, 9941, 9942, 9943}));
    EXPECT_EQ(Strip(frame->GetResourcePanel()), (std::vector<UINT>{9944, 9945, 9950, 9946}));
    EXPECT_EQ(BarOf(frame->GetOutlineBar()), 20002u);
    EXPECT_EQ(BarOf(frame->GetResourcePanel()), 20003u);
    EXPECT_EQ(frame->GetResourcePanel()->GetToolBox(), frame->GetToolBoxPanel()) << "the resources know the tool box";
    EXPECT_EQ(frame->GetFrontPageBar()->GetParent(), frame->GetOutlineBar()->GetParent());
    EXPECT_EQ(frame->GetBankBar()->GetParent(), frame->GetResourcePanel()->GetParent());
    // The page panes share the frame's painter.
    EXPECT_EQ(frame->GetMasterPageBar()->GetPainter(), frame->GetPagePainter());
    EXPECT_EQ(frame->GetColorPageBar()->GetPainter(), frame->GetPagePainter());
}

// A side tab shows its caption: the names a user looks for, and the master library's tab says
// what it holds.
TEST_F(MainToolbar, TheSidePaneTabsNameTheirPanes)
{
    Start(u"");
    const std::vector<std::pair<xBaseControlPanel*, std::u16string>> tabs{
        {frame->GetOutlineBar(), u"Outline"},       {frame->GetMasterPageBar(), u"Master pages"},
        {frame->GetColorPageBar(), u"Colour pages"}, {frame->GetSchemeViewBar(), u"Masters"}};
    for (const auto& [pane, text] : tabs)
    {
        ASSERT_TRUE(pane->GetTabObj() && pane->GetTabObj()->GetInfo());
        EXPECT_EQ(std::u16string(pane->GetTabObj()->GetInfo()->m_tip.GetString()), text);
    }
}

// The outline bar hosts its view with the bar's page-number box, and the frame's notice of a
// closing document makes the outline let go of it.
TEST_F(MainToolbar, TheOutlineBarHostsItsViewAndLetsAClosingDocumentGo)
{
    Start(u"");
    epWndOutlineBar* bar = frame->GetOutlineBar();
    ASSERT_TRUE(bar->OnCreateControls(TRUE));
    epWndOutlineView& view = bar->GetView();
    ASSERT_NE(view.GetSafeHwnd(), nullptr);
    EXPECT_EQ(bar->GetClientWnd(), &view);
    EXPECT_EQ(view.GetBar(), bar);
    EXPECT_NE(bar->GetPageNumberButton(), nullptr) << "the bottom toolbar has the page-number box";
    EXPECT_EQ(bar->GetTypedPageIndex(0), -1) << "no document, no typed page";

    auto* doc = new esDocument(nullptr);
    doc->AddRef();
    doc->InitFirstPage(ES_KIND_WRITING);
    view.GetAgent().CheckOutlineChange(doc);
    ASSERT_EQ(view.GetDocument(), doc);
    frame->OnDocumentClosed(doc);
    EXPECT_EQ(view.GetDocument(), nullptr);
    doc->Release();
}

TEST_F(MainToolbar, AnEmbeddedStartDocksOnlyTheResourceAndToolBoxPanes)
{
    Start(u"/Embedding");
    EXPECT_EQ(Strip(frame->GetResourcePanel()), (std::vector<UINT>{9944, 9945}));
    EXPECT_EQ(BarOf(frame->GetResourcePanel()), 20003u);
    for (xBaseControlPanel* pane :
         {static_cast<xBaseControlPanel*>(frame->GetOutlineBar()), static_cast<xBaseControlPanel*>(frame->GetFrontPageBar()),
          static_cast<xBaseControlPanel*>(frame->GetMasterPageBar()),
          static_cast<xBaseControlPanel*>(frame->GetColorPageBar()), static_cast<xBaseControlPanel*>(frame->GetBankBar()),
          static_cast<xBaseControlPanel*>(frame->GetSchemeViewBar())})
        EXPECT_EQ(pane->GetParent(), nullptr) << "left out of an embedded start";
    EXPECT_EQ(frame->GetMainMenuBar(), nullptr) << "no menu bar";
    // The quick-access bar holds exactly the seven plain buttons, none hidden.
    auto* caption = dynamic_cast<xCaptionBar*>(frame->m_wndCaptionBar.GetHead());
    ASSERT_NE(caption, nullptr);
    xToolbarPanel* quick = nullptr;
    for (xBaseControlPanel* p = caption->GetHead(); p && !quick; p = p->GetNext())
        if (p->isOf(xTopToolbar::ID())) quick = dynamic_cast<xToolbarPanel*>(p);
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(Buttons(quick), (std::vector<UINT>{33029, 33031, 57635, 57634, 57637, 32886, 809}));
    for (xToolbarButton* b = quick->GetFirstButton(); b; b = b->GetNext())
        EXPECT_EQ(b->GetFlags() & 0x400000, 0u) << b->GetButtonInfo()->m_nID;
}

TEST_F(MainToolbar, TheZoomSlidersUpperBoundIsTheLargestScaleAt96DpiLoweredToAMultipleOfFive)
{
    struct Case
    {
        int dpi;
        int bound;
    };
    // The view's largest scale is dpi x 2500 / 96.
    for (const Case& c : {Case{96, 2500}, Case{192, 1250}, Case{144, 1665}, Case{120, 2000}, Case{0, 2500}})
    {
        const int dpi = c.dpi > 0 ? c.dpi : 96;
        const int bound = epbars::ZoomSliderMax(dpi * 2500 / 96, c.dpi);
        EXPECT_EQ(bound, c.bound) << c.dpi;
        EXPECT_EQ(bound % 5, 0) << c.dpi;
    }
    Start(u"");
    auto* bar = dynamic_cast<xStatusBar*>(frame->GetStatusBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetScaleMax(), epbars::ZoomSliderMax(epGetMaxViewScale(), zApiGetDIP()));
}

TEST_F(MainToolbar, TheSchemePaneKeepsItsItemsTexts)
{
    Start(u"");
    epSchemeViewBar* scheme = frame->GetSchemeViewBar();
    EXPECT_TRUE(scheme->GetItemText(7).IsEmpty());
    scheme->UpdateItem(7, zwstr(u"Ocean"));
    EXPECT_EQ(scheme->GetItemText(7), zwstr(u"Ocean"));
}

TEST_F(MainToolbar, APickersValuesStartAtTheirDefaults)
{
    Start(u"");
    struct Case
    {
        UINT id;
        DWORD value;
    };
    for (const Case& c : {Case{5, 0xFF01}, Case{6, 0xFFFFFF00}, Case{7, 0}, Case{8, 0}, Case{9, 0xFF01},
                          Case{10, 0xFF02}, Case{11, 0xFF02}, Case{12, 0xFF01}, Case{13, 1}, Case{14, 1}})
    {
        ASSERT_NE(frame->FindValue(c.id), nullptr) << c.id;
        EXPECT_EQ(frame->GetValue(c.id, 0x12345), c.value) << c.id;
    }
    for (UINT pen : {1u, 2u, 3u}) EXPECT_NE(frame->GetBtnValueEx(pen), nullptr) << pen;
    ASSERT_NE(frame->FindValue(4), nullptr);
    EXPECT_TRUE(frame->FindValue(4)->isKindOf(u"epBrushButtonValue"));
}

TEST_F(MainToolbar, AnEmbeddedStartShowsSevenTabsWithoutTheFileButtonOrTheFullStartsItems)
{
    Start(u"/Embedding");
    EXPECT_EQ(Tabs(), (std::vector<UINT>{9820, 9823, 9824, 9825, 9826, 9827, 9828}));
    EXPECT_EQ(Groups(9820), (std::vector<UINT>{9840, 9841, 9842, 9843, 9844, 9845}));
    EXPECT_EQ(Groups(9823), (std::vector<UINT>{9862, 9863, 9864, 9865, 9866}));
    EXPECT_EQ(Groups(9826), (std::vector<UINT>{9912, 9913, 9914, 9916, 9919, 9918}));
    xToolbarContainer* container = Container();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetMenuButton(), nullptr);
    const std::vector<UINT> page = Buttons(Group(9824, 9871));
    EXPECT_EQ(std::count(page.begin(), page.end(), 33431u), 0) << "no check box of the full start";
}

TEST_F(MainToolbar, ARangeWithAMissingCommandStopsTheBuildAfterTheGroupsBuiltSoFar)
{
    Start(u"");
    ASSERT_NE(frame, nullptr);
    // A second frame's build over a registry without command 33255: the table tab's range group
    // stops it.
    xBtnInfoList::m_command_map.RemoveKey((WORD)33255);
    auto* page = new xDockPanel(xBtnInfoList::Find(9823));
    const epbars::Builder b{frame, TRUE};
    EXPECT_FALSE(frame->FillToolbarTab(b, page, 9823));
    std::vector<UINT> groups;
    for (xBaseControlPanel* g = page->GetHead(); g; g = g->GetNext())
        groups.push_back(g->GetTabObj() ? g->GetTabObj()->GetID() : 0);
    EXPECT_EQ(groups, (std::vector<UINT>{9861, 9862, 9863, 9864})) << "nothing after the range's group";
    auto* range = dynamic_cast<xToolbarPanel*>(page->GetHead()->GetNext()->GetNext()->GetNext());
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(Buttons(range), (std::vector<UINT>{33254})) << "the buttons before the gap stay";
    delete page;
}

namespace
{
// The context ids a panel's own caption, its buttons, their menus and its corner button use,
// walked down every menu.
void CollectContexts(xBaseControlPanel* panel, std::set<UINT>& contexts);

void CollectButton(xToolbarButton* button, std::set<UINT>& contexts)
{
    if (!button || button->IsSeparator()) return;
    if (xBtnInfo* info = button->GetButtonInfo()) contexts.insert(info->m_context);
    xBasePopupPanel* menu = nullptr;
    if (button->isKindOf(xToolbarPopupMenuButton::ID()))
        menu = static_cast<xToolbarPopupMenuButton*>(button)->GetMenuPanel();
    else if (button->isKindOf(xConerMenuButton::ID()))
        menu = static_cast<xConerMenuButton*>(button)->GetMenuPanel();
    if (menu) CollectContexts(menu, contexts);
}

void CollectContexts(xBaseControlPanel* panel, std::set<UINT>& contexts)
{
    if (!panel) return;
    if (panel->GetTabObj() && panel->GetTabObj()->GetInfo()) contexts.insert(panel->GetTabObj()->GetInfo()->m_context);
    if (auto* bar = dynamic_cast<xToolbarPanel*>(panel))
    {
        for (xToolbarButton* b = bar->GetFirstButton(); b; b = b->GetNext()) CollectButton(b, contexts);
        CollectButton(bar->GetConerButton(), contexts);
    }
    if (panel->isKindOf(xPanelList::ID()))
        for (xBaseControlPanel* p = static_cast<xPanelList*>(panel)->GetHead(); p; p = p->GetNext())
            CollectContexts(p, contexts);
}

// The quick-access bar's and the menu bar's commands, and the caption buttons' context ids, as
// the frame lists them: those bars are not built from the lists yet, so the lists stand here.
constexpr UINT kQuickAccessCommands[] = {57600, 57601, 57603, 57604, 32977, 34897, 34922, 57609, 57607, 34778,
                                         34779, 33029, 33031, 57635, 57634, 57637, 32886, 34830, 809,   33028};
constexpr UINT kMenuBarCommands[] = {248,   1857,  1858,  57603, 57604, 34897, 34909,
                                     34922, 57607, 57609, 34490, 1454,  34786, 934};
constexpr WORD kCaptionButtonContexts[] = {101, 102, 103, 104};

struct TextCheck
{
    enmLG language;
    const char* name;
    int shortLimit; // the longest short caption a menu item or a tab still reads as a name
    bool spacesCount;
};

// A short caption's length as a reader sees it: a closing "..." only marks a dialog, and between
// Chinese or Korean words a space is no character.
int ShortLength(const zwstr& text, bool spacesCount)
{
    int length = text.GetLength();
    if (length >= 3 && text[length - 1] == u'.' && text[length - 2] == u'.' && text[length - 3] == u'.') length -= 3;
    int count = 0;
    for (int i = 0; i < length; ++i)
        if (spacesCount || text[i] != u' ') ++count;
    return count;
}
} // namespace

// Every context id the built main toolbar uses (tabs, groups, buttons, menu items, corner
// items, the file and login buttons), the quick-access bar's, the menu bar's and the caption
// buttons' has a caption and a tip in the shipped interface text table of every language.
TEST_F(MainToolbar, EveryContextIdOfTheBarsHasACaptionAndATipInEveryLanguage)
{
    Start(u"");
    xToolbarContainer* container = Container();
    ASSERT_NE(container, nullptr);
    std::set<UINT> contexts;
    CollectContexts(container, contexts);
    CollectButton(container->GetMenuButton(), contexts);
    if (auto* unit = dynamic_cast<xDockUnit*>(container->GetParent())) CollectButton(unit->GetRightButton(), contexts);
    EXPECT_GT(contexts.size(), 1000u) << "the walk reaches the buttons of every tab and their menus";
    for (UINT tab = 9820; tab <= 9829; ++tab) EXPECT_TRUE(contexts.count(tab)) << tab;
    for (UINT id : kQuickAccessCommands)
    {
        xBtnInfo* info = xBtnInfoList::Find(id);
        ASSERT_NE(info, nullptr) << id;
        contexts.insert(info->m_context);
    }
    for (UINT id : kMenuBarCommands)
    {
        xBtnInfo* info = xBtnInfoList::Find(id);
        ASSERT_NE(info, nullptr) << id;
        contexts.insert(info->m_context);
    }
    for (WORD context : kCaptionButtonContexts) contexts.insert(context);

    const enmLG language = zAppLange::GetLanguage();
    const BOOL editMode = xWndToolTip::m_bEditMode;
    xWndToolTip::m_bEditMode = FALSE;
    for (const TextCheck& check : {TextCheck{enmLG_Chinese, "varnica_cn.qrd", 8, false},
                                   TextCheck{enmLG_English, "varnica_en.qrd", 24, true},
                                   TextCheck{enmLG_Korean, "varnica_kr.qrd", 8, false}})
    {
        zAppLange::SetLanguage(check.language);
        ASSERT_TRUE(app->LoadUiTextTable()) << check.name;
        std::string missing, wordy;
        int count = 0, wordyCount = 0;
        for (UINT context : contexts)
        {
            xBtnInfo probe(0, (WORD)context);
            probe.ResetText(app->GetUiTextMap(), app->GetUiTextTable());
            const bool caption = probe.m_flags & XBTN_TEXT_CAPTION, tip = probe.m_flags & XBTN_TEXT_SHORT;
            // The short caption is what popup menus, tabs and text buttons show: a name, not a sentence.
            if (ShortLength(probe.m_short, check.spacesCount) > check.shortLimit && ++wordyCount <= 20)
                wordy += " " + std::to_string(context) + " \"" + PlatformToUtf8(probe.m_short.GetString(), (size_t)probe.m_short.GetLength()) + "\"";
            if (caption && tip) continue;
            if (++count <= 40) missing += " " + std::to_string(context) + (caption ? "(tip)" : tip ? "(caption)" : "");
        }
        EXPECT_EQ(count, 0) << check.name << " lacks texts of" << missing;
        EXPECT_EQ(wordyCount, 0) << check.name << " has short captions longer than " << check.shortLimit << " characters:" << wordy;
    }
    zAppLange::SetLanguage(language);
    ASSERT_TRUE(app->LoadUiTextTable());
    xWndToolTip::m_bEditMode = editMode;
}

// Each of the ten tabs, activated in a shown frame, draws its name in its tab and its groups
// below it; the pictures are kept as test-output/ribbon/tab-<caption>.png for a person to open.
TEST_F(MainToolbar, EveryTabShowsItsNameAndItsGroupsWhenActivated)
{
    Start(u"");
    xToolbarContainer* container = Container();
    ASSERT_NE(container, nullptr);
    frame->ShowWindow(SW_SHOW);
    session.PumpUntilIdle();
    const std::string dir = testsupport::OutputDir() + "/ribbon";
    std::filesystem::create_directories(dir);
    CWnd* face = container->GetFaceWindow();
    ASSERT_NE(face, nullptr);
    int tabs = 0;
    for (xBaseControlPanel* page = container->GetHead(); page; page = page->GetNext())
    {
        xTabObj* tab = page->GetTabObj();
        ASSERT_NE(tab, nullptr);
        const UINT caption = tab->GetID();
        ASSERT_EQ(container->SetActiveTabPanel(page), page) << caption;
        frame->RecalcLayout();
        face->Invalidate();
        session.PumpUntilIdle();
        ui::Image shot = session.Snapshot(face->GetSafeHwnd());
        ASSERT_TRUE(shot.valid());
        shot.SavePng(dir + "/tab-" + std::to_string(caption) + ".png");
        ++tabs;
        // The active tab's name is there as ink on its face.
        const POINT offset = container->GetPanelOffset(face);
        zRect r = tab->GetTabRect();
        r.OffsetRect(offset.x, offset.y);
        r.DeflateRect(3, 3);
        EXPECT_TRUE(tab->IsVisible()) << caption;
        EXPECT_GT(shot.InkApart(r, 120), 10) << "the name of tab " << caption;
        // Every group of the active page is laid out below the strip with its caption.
        if (page->isKindOf(xPanelList::ID()))
        {
            for (xBaseControlPanel* g = static_cast<xPanelList*>(page)->GetHead(); g; g = g->GetNext())
            {
                EXPECT_FALSE(g->GetRect().IsRectEmpty()) << "group " << (g->GetTabObj() ? g->GetTabObj()->GetID() : 0);
            }
        }
    }
    EXPECT_EQ(tabs, 10);
}

// The whole main window of a full and of an embedded start, kept as test-output/mainframe-full.png
// and mainframe-embedded.png: the caption band, the ribbon, both side strips (only the right one
// embedded) and the status bar are drawn.
TEST_F(MainToolbar, TheWholeWindowOfAFullAndAnEmbeddedStartIsDrawn)
{
    struct Case
    {
        const char16_t* line;
        const char* picture;
        bool leftStrip;
    };
    // The program's own texts (the status bar's indicators among them), not the numbered ones.
    epHelper programTexts;
    for (const Case& c : {Case{u"", "mainframe-full.png", true}, Case{u"/Embedding", "mainframe-embedded.png", false}})
    {
        Start(c.line);
        auto* status = dynamic_cast<xStatusBar*>(frame->GetStatusBar());
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(std::u16string(status->GetPaneText(3).GetString()), u"CAPS") << c.picture;
        frame->ShowWindow(SW_SHOW);
        frame->RecalcLayout();
        frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        session.PumpUntilIdle();
        ui::Image shot = session.Snapshot(hwnd);
        ASSERT_TRUE(shot.valid()) << c.picture;
        EXPECT_TRUE(shot.SavePng(testsupport::OutputDir() + "/" + c.picture));
        // Each docked side pane's icon shows a picture in its strip.
        std::vector<xBaseControlPanel*> panes{frame->GetResourcePanel(), frame->GetToolBoxPanel()};
        if (c.leftStrip)
            for (xBaseControlPanel* p : std::initializer_list<xBaseControlPanel*>{
                     frame->GetOutlineBar(), frame->GetFrontPageBar(), frame->GetMasterPageBar(), frame->GetColorPageBar(),
                     frame->GetBankBar(), frame->GetSchemeViewBar()})
                panes.push_back(p);
        for (xBaseControlPanel* p : panes)
        {
            ASSERT_NE(p->GetDockSite(), nullptr) << c.picture;
            zRect icon = p->GetTabObj()->GetTabRect();
            ::MapWindowPoints(p->GetDockSite()->GetSafeHwnd(), hwnd, reinterpret_cast<POINT*>(&icon), 2);
            RECT window{}, client{0, 0, 0, 0};
            ::GetWindowRect(hwnd, &window);
            ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 1);
            icon.OffsetRect(client.left - window.left, client.top - window.top);
            EXPECT_GT(shot.InkApart(icon, 90), 3) << c.picture << ": the icon of " << p->GetTabObj()->GetID();
        }
        EXPECT_EQ(frame->GetOutlineBar()->GetDockSite() != nullptr, c.leftStrip) << c.picture;
        app->ExitInstance();
        if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
        app.reset();
    }
}
