// The main toolbar: its tabs in order, the file button and the login button, the button values
// the pickers show, and the builder that fills the groups from the command-to-button model.
// A command without a description yields no button and no error; a pop-up menu button that is
// not made has no items either. Only a range with a missing id stops the build.
#include "app/shell/epmainframe.h"
#include "app/dialogs/shape/epfavoritestyles.h"

#include "app/shell/services/epbrushbuttonvalue.h"
#include "app/shell/epmainframebuilder.h"
#include "app/exam/epwndbankbar.h"
#include "app/panes/eppagebars.h"
#include "app/panes/epsidepanes.h"
#include "base/zsystem.h"
#include "document/brushes/espeninfo.h"
#include "document/core/epgeometry.h"
#include "document/core/essettings.h"
#include "ui/controls/xcustomepopupbutton.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xbuttonvalue.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xdockpanel.h"
#include "ui/frame/xdockunit.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xstartpanels.h"
#include "ui/frame/xtoolbarcheckbox.h"
#include "ui/frame/xtoolbarcolorbutton.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "ui/frame/xtoolbarpanel.h"
#include "ui/frame/xtunebutton.h"

namespace epbars
{
void Builder::Add(xToolbarPanel* panel, UINT id, DWORD style) const
{
    if (panel) panel->AddButton(id, style, 0, 0);
}

void Builder::Add(xToolbarPanel* panel, std::initializer_list<Item> ids) const
{
    if (!panel) return;
    for (const Item& item : ids)
        for (UINT id = item.first; id <= item.last; ++id) panel->AddButton(id, 0, 0, 0);
}

void Builder::Fill(xToolbarPanel* popup, std::initializer_list<Item> items)
{
    if (!popup) return;
    for (const Item& item : items)
    {
        if (item.first == kSeparator)
        {
            popup->InsertSeparator();
            continue;
        }
        for (UINT id = item.first; id <= item.last; ++id) popup->AddButton(id, 0, 0, 0);
    }
}

xPopupMenuPanel* Builder::Menu(xToolbarPanel* panel, UINT id, DWORD style, std::initializer_list<Item> items) const
{
    if (!panel) return nullptr;
    xPopupMenuPanel* popup = panel->AddPopupMenuButton(id, style);
    Fill(popup, items);
    return popup;
}

void Builder::CornerMenu(xToolbarPanel* panel, UINT id, std::initializer_list<Item> items) const
{
    if (panel) Fill(panel->SetConerMenuButton(id), items);
}

BOOL Builder::Range(xToolbarPanel* panel, UINT first, UINT count, UINT perRow)
{
    return panel && panel->AddButtonRange(first, count, perRow);
}

void Builder::Check(xToolbarPanel* panel, UINT id, DWORD style) const
{
    if (xBtnInfo* info = panel ? xBtnInfoList::Find(id) : nullptr) panel->AddTail(new xToolbarCheckBox(info, style));
}

void Builder::Radio(xToolbarPanel* panel, UINT id, DWORD style) const
{
    if (xBtnInfo* info = panel ? xBtnInfoList::Find(id) : nullptr) panel->AddTail(new xToolbarRidioBox(info, style));
}

void Builder::Tune(xToolbarPanel* panel, UINT id, DWORD style) const
{
    if (panel) panel->AddTuneButton(id, style);
}

xToolbarColorButton* Builder::Color(xToolbarPanel* panel, UINT id, DWORD style, const ColorOptions& options,
                                    UINT valueId) const
{
    xBtnInfo* info = panel ? xBtnInfoList::Find(id) : nullptr;
    if (!info) return nullptr;
    auto* button = new xToolbarColorButton(info, style);
    ApplyColorOptions(button, options);
    button->InitValue(frame->GetButtonValue(valueId, 0));
    panel->AddTail(button);
    return button;
}

void Builder::ApplyColorOptions(xToolbarColorButton* button, const ColorOptions& options)
{
    if (options.autoText) button->EnableAutoButton(TRUE, options.autoText);
    if (options.noneText) button->EnableNoneButton(TRUE, options.noneText);
    if (options.other) button->EnableOtherButton(2444, TRUE, TRUE);
    if (options.effectText) button->EnableOtherEffect(options.effectText, TRUE);
    if (options.transparent) button->EnableTransparent(TRUE);
    if (options.documentColors) button->EnableDocumentColors(TRUE);
    // Every colour pop-up offers the favourite colours; the fill picker takes the brushes.
    button->EnableFavoriteButton(&epFavoritePenStyles_);
}

void Builder::CustomPopup(xToolbarPanel* panel, UINT id, DWORD style, int count, UINT valueId) const
{
    xBtnInfo* info = panel ? xBtnInfoList::Find(id) : nullptr;
    if (!info) return;
    auto* button = new xCustomePopupButton(info, style);
    button->Initialize(count, frame->GetButtonValue(valueId, 0));
    panel->AddTail(button);
}

xToolbarPanel* Group(xDockPanel* page, UINT caption)
{
    return page->CreateToolbarPanel(xBtnInfoList::Find(caption));
}
} // namespace epbars

using namespace epbars;

namespace
{
// The plain values the pickers show, with their defaults; made only where missing.
struct PlainValue
{
    UINT id;
    DWORD value;
};
constexpr PlainValue kPlainValues[] = {{5, 0xFF01},     {6, 0xFFFFFF00}, {7, 0},      {8, 0},  {9, 0xFF01},
                                       {10, 0xFF02},    {11, 0xFF02},    {12, 0xFF01}, {13, 1}, {14, 1}};
} // namespace

void epMainFrame::AddToolbarValues()
{
    // The default pen's colour, width and style, and the fill, as values whose posting the line
    // and fill commands read.
    const esPenInfo& pen = esSetting::m_def_pen;
    if (!m_valueManager.Find(1)) m_valueManager.AddNew(new xBtnValueEx(1, pen.m_crColor));
    if (!m_valueManager.Find(2)) m_valueManager.AddNew(new xBtnValueEx(2, (DWORD)pen.m_nWidth));
    if (!m_valueManager.Find(3)) m_valueManager.AddNew(new xBtnValueEx(3, pen.m_dwStyle & 0xF));
    if (!m_valueManager.Find(4)) m_valueManager.AddNew(new epBrushButtonValue(4, 0xFF02));
    for (const PlainValue& v : kPlainValues) GetButtonValue(v.id, v.value);
}

int epMainFrame::BuildStatusBar()
{
    if (m_wndStatusBar.IsValid()) return 1;
    // Child, visible, at the bottom.
    if (!m_wndStatusBar.Create(this, 0x50008200, 20102)) return 0;
    // Three panes of the program's own, then caps, num, scroll and overwrite.
    static const UINT indicators[] = {0, 0, 0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL, ID_INDICATOR_OVR};
    if (!m_wndStatusBar.SetIndicators(indicators, 7)) return 0;
    m_wndStatusBar.SetScaleRange(10, epbars::ZoomSliderMax(epGetMaxViewScale(), zApiGetDIP()));
    // Widths in 96-dpi pixels (pane 1 holds the caret's row, column, character and paragraph);
    // style 1 centres the text.
    static const struct
    {
        UINT style;
        int width;
    } panes[] = {{SBPS_STRETCH, 150}, {0, 360}, {1, 50}, {1, 28}, {1, 28}, {1, 28}, {1, 28}};
    for (int i = 0; i < 7; ++i) m_wndStatusBar.SetPaneInfo(i, 0, panes[i].style, panes[i].width);
    m_pStatusBar = m_wndStatusBar.GetPanelWnd();
    ShowStatusBar();
    return 1;
}

namespace
{
// A caption bar with its logo and toolbar in a band, the band's window made first.
xTopToolbar* StartCaption(CFrameWnd* frame, xCaptionDockBar& band, xCaptionBar*& bar)
{
    if (!band.IsValid() && !band.Create(frame)) return nullptr;
    band.RemoveAllPanel();
    bar = new xCaptionBar;
    band.AddTail(bar);
    bar->AddTail(new xLogPanel);
    return new xTopToolbar;
}
} // namespace

int epMainFrame::BuildCaptionBars(BOOL full)
{
    xCaptionBar* bar = nullptr;
    xTopToolbar* quick = StartCaption(this, m_wndCaptionBar, bar);
    if (!quick) return -1;
    // The toolbar joins the bar before its buttons, so that they find their frame.
    bar->AddTail(quick);
    if (!full)
    {
        for (UINT id : {33029u, 33031u, 57635u, 57634u, 57637u, 32886u, 809u}) quick->AddButton(id, 0, 0, 0);
    }
    else
    {
        // Plain buttons keep the user's show and hide choices ("Button<id>").
        for (UINT id : {57600u, 57601u}) quick->AddButtonEx(id, 0);
        if (xPopupMenuPanel* save = quick->AddPopupMenuButton(57603, 64))
            Builder::Fill(save, {57604, 32977, kSeparator, 34897});
        for (UINT id : {34922u, 57609u, 57607u}) quick->AddButtonEx(id, 0);
        if (xPopupMenuPanel* more = quick->AddPopupMenuButton(34778, 64)) Builder::Fill(more, {34779});
        for (UINT id : {33029u, 33031u}) quick->AddButtonEx(id, 0);
        for (UINT id : {57635u, 57634u, 57637u, 32886u}) quick->AddButtonEx(id, 0x400000);
        quick->AddButtonEx(34830, 0);
        quick->AddButton(809, 0, 0, 0);
    }
    bar->AddTitleAndStystemButtons();
    m_pCaptionBar = m_wndCaptionBar.GetPanelWnd();

    xCaptionBar* previewBar = nullptr;
    xTopToolbar* preview = StartCaption(this, m_wndPreviewCaptionBar, previewBar);
    if (!preview) return -1;
    previewBar->AddTail(preview);
    for (UINT id : {58116u, 58113u, 58115u, 58114u, 58117u, 58118u, 58112u}) preview->AddButton(id, 0, 0, 0);
    previewBar->AddTitleAndStystemButtons();
    m_pPreviewCaptionBar = m_wndPreviewCaptionBar.GetPanelWnd();

    // The band draws the caption and its buttons: the window keeps only its sizing border (a
    // top-level window is given a caption at creation, so it goes now).
    if (m_wndCaptionBar.IsReplaceFrameCaption() && (GetStyle() & WS_CAPTION) == WS_CAPTION)
        ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    WCHAR title[512] = {};
    ::GetWindowTextW(m_hWnd, title, 512);
    m_wndCaptionBar.SetDocumentTitle(title);
    m_wndPreviewCaptionBar.SetDocumentTitle(title);
    ShowCaptionBar();
    return 1;
}

int epMainFrame::BuildMainToolbar(BOOL full)
{
    AddToolbarValues();
    const Builder b{this, full};
    auto* first = new xDockPanel(xBtnInfoList::Find(9820));
    xToolbarContainer* container = DockMainToolbar(first);
    if (!container)
    {
        delete first;
        return -1;
    }
    if (!full)
        container->SetMenuButton(0);
    else
    {
        // The file button opens the menu bar's file panel; the login button stands at the right
        // end of the unit.
        container->SetMenuButton(247);
        xBtnInfo* login = xBtnInfoList::Find(813);
        if (auto* unit = dynamic_cast<xDockUnit*>(container->GetParent()); unit && login)
            unit->SetRightButton(new xToolbarLoginButton(login));
    }
    if (!FillToolbarTab(b, first, 9820)) return 0;
    // The later tabs, in order; an embedded start leaves out the full start's tabs.
    static constexpr UINT kTabs[] = {9821, 9823, 9824, 9825, 9829, 9822, 9826, 9827, 9828};
    for (UINT caption : kTabs)
    {
        if (!full && (caption == 9821 || caption == 9829 || caption == 9822)) continue;
        auto* page = new xDockPanel(xBtnInfoList::Find(caption));
        if (!DockMainToolbar(page))
        {
            delete page;
            continue;
        }
        if (!FillToolbarTab(b, page, caption)) return 0;
    }
    return BuildSideBars(full);
    return 1;
}

int epMainFrame::BuildSideBars(BOOL full)
{
    // The left bar (full start only): the outline first, then the page, master and colour page
    // panes behind it in one strip.
    if (full && !m_pOutlineBar->GetParent())
    {
        m_pOutlineBar->SetInfo(xBtnInfoList::Find(9948));
        m_pFrontPageBar->SetInfo(xBtnInfoList::Find(9941));
        xPanelList* left = DockControlBar(m_pOutlineBar, 20002);
        if (!left) return 0;
        left->AddTail(m_pFrontPageBar);
        m_pMasterPageBar->SetInfo(xBtnInfoList::Find(9942));
        left->AddTail(m_pMasterPageBar);
        m_pColorPageBar->SetInfo(xBtnInfoList::Find(9943));
        left->AddTail(m_pColorPageBar);
    }
    // The right bar: the resource library with the tool box it hands its picks to; a full start
    // adds the question banks and the colour schemes.
    if (m_pResourcePanel->GetParent()) return 1;
    m_pResourcePanel->SetInfo(xBtnInfoList::Find(9944));
    m_pToolBoxPanel->SetInfo(xBtnInfoList::Find(9945));
    m_pResourcePanel->SetToolBox(m_pToolBoxPanel);
    xPanelList* right = DockControlBar(m_pResourcePanel, 20003);
    if (!right) return 0;
    right->AddTail(m_pToolBoxPanel);
    if (!full) return 1;
    m_pBankBar->SetInfo(xBtnInfoList::Find(9950));
    right->AddTail(m_pBankBar);
    m_pSchemeViewBar->SetInfo(xBtnInfoList::Find(9946));
    right->AddTail(m_pSchemeViewBar);
    return 1;
}
