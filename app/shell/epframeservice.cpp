// The main frame's services to documents, views and panes, the dimension-mode switch and the
// status-bar progress.
#include "app/shell/epframeservice.h"

#include <cstdlib>
#include <initializer_list>

#include "app/dialogs/shape/epfavoritestyles.h"
#include "app/panes/eppagebars.h"
#include "app/panes/epsidepanes.h"
#include "app/find/dict/epdictmapfile.h"
#include "app/shell/epchildframe.h"
#include "app/shell/epmainframe.h"
#include "app/view/epview.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xinputmodepanel.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xstatusbar.h"
#include "ui/frame/xtoolbarcontainer.h"

// ---------------------------------------------------------------- the dimension switch

epDimenSwitch::epDimenSwitch(xInputModePanel* panel, UINT normalId, UINT dimensionId)
    : m_pPanel(panel), m_pNormal(xBtnInfoList::Find(normalId)), m_pDimension(xBtnInfoList::Find(dimensionId))
{
}

void epDimenSwitch::OnDimenModeChanged(int active)
{
    if (!m_pPanel || !m_pNormal || !m_pDimension) return;
    m_pPanel->CheckDimenMode(active ? m_pDimension : m_pNormal);
}

// ---------------------------------------------------------------- progress

epProgress::epProgress(const WCHAR* text)
    : m_strText(text ? text : u""), m_pFrame(dynamic_cast<epMainFrame*>(AfxGetMainWnd()))
{
}

epProgress::~epProgress()
{
    if (m_pFrame) m_pFrame->ShowProgress(m_strText, 0);
}

void epProgress::OnProgress(int position)
{
    if (m_pFrame) m_pFrame->ShowProgress(m_strText, CalcProgress(position));
}

// ---------------------------------------------------------------- the frame's services

void epMainFrame::ShowProgress(LPCWSTR text, int value)
{
    if (auto* bar = dynamic_cast<xStatusBar*>(GetStatusBar())) bar->ShowProgress(text, std::abs(value));
}

void epMainFrame::SetPaneText(int index, LPCWSTR text)
{
    if (auto* bar = dynamic_cast<xStatusBar*>(GetStatusBar())) bar->SetPaneText(index, text, TRUE);
}

void epMainFrame::SetStatusScale(int scale)
{
    auto* bar = dynamic_cast<xStatusBar*>(GetStatusBar());
    if (!bar) return;
    const int dpi = zApiGetDIP();
    int percent = scale * 96 / dpi;
    if (scale * 96 % dpi > dpi / 2) ++percent;
    bar->SetScale(percent);
}

xButtonValue* epMainFrame::GetButtonValue(eValID id, DWORD def)
{
    if (xButtonValue* value = m_valueManager.Find(id)) return value;
    return m_valueManager.SetValue(id, def, 0);
}

xBtnValueEx* epMainFrame::GetBtnValueEx(eValID id)
{
    if (id == 0) return nullptr;
    xButtonValue* value = m_valueManager.Find(id);
    return value && value->isKindOf(xBtnValueEx::ID()) ? static_cast<xBtnValueEx*>(value) : nullptr;
}

void epMainFrame::AddDocTab(CWnd* window)
{
    if (auto* child = dynamic_cast<xChildWnd*>(window)) m_wndDocTabs.AddTab(child);
    RecalcLayout(TRUE);
}

void epMainFrame::RemoveDocTab(CWnd* window)
{
    if (!m_wndDocTabs.RemoveTab(dynamic_cast<CMDIChildWnd*>(window))) return;
    // While the frame closes its documents go one by one: a layout from inside each child's
    // destruction would leave temporary window objects that no idle pass frees at exit.
    if (m_bCanClose) return;
    RecalcLayout(TRUE);
}

void epMainFrame::UpdateDocTabs()
{
    m_wndDocTabs.UpdateStrings(MDIGetActive());
    RecalcLayout(TRUE);
}

void epMainFrame::OnDocumentClosed(esBaseDoc* doc)
{
    // The page panes and the outline drop the document.
    if (m_pFrontPageBar) m_pFrontPageBar->GetPane().OnDocumentClosed(doc);
    for (epSidePane* pane : std::initializer_list<epSidePane*>{m_pOutlineBar, m_pMasterPageBar, m_pColorPageBar})
        if (pane) pane->OnDocumentClosed(doc);
}

void epMainFrame::EnumTabPanel(UINT dockId)
{
    GetDockManager()->EnumTabPanel(dockId, [](xBaseControlPanel* panel) {
        xBaseControlPanel* parent = panel->GetParent();
        if (parent && parent->isKindOf(xToolbarContainer::ID()))
            static_cast<xToolbarContainer*>(parent)->SetActiveTabPanel(panel);
    });
}

void epMainFrame::PauseDictWorker(int pause)
{
    epDictMapFile::Instance().Pause(pause);
}

void epMainFrame::SetDimenSwitch(epDimenSwitch* sw)
{
    if (sw == m_pDimenSwitch) return;
    delete m_pDimenSwitch;
    m_pDimenSwitch = sw;
}

void epMainFrame::OnUpdateFrameTitle(BOOL addToTitle)
{
    xMDIFrameWnd::OnUpdateFrameTitle(addToTitle);
    if (!m_hWnd) return;
    // The framework asks at every idle update; only a changed title is passed on, or the
    // command-state update posted here would bring the next idle update, and so on forever.
    zwstr document;
    if (auto* child = dynamic_cast<epChildFrame*>(MDIGetActive())) child->GetDocumentTitle(document);
    WCHAR caption[512] = {};
    ::GetWindowTextW(m_hWnd, caption, 512);
    if (m_strLastTitle == caption && m_strDocumentTitle == document) return;
    m_strLastTitle = caption;
    m_strDocumentTitle = document;
    m_wndCaptionBar.SetDocumentTitle(caption);
    m_wndPreviewCaptionBar.SetDocumentTitle(caption);
    m_wndMenuBar.SetDocumentTitle(caption);
    UpdateDocTabs();
    PostMessage(WM_IDLEUPDATECMDUI, 0, 0);
}

int epMainFrame::OnChangeViewScale(int scale)
{
    CMDIChildWnd* child = MDIGetActive();
    auto* view = child ? dynamic_cast<epView*>(child->GetActiveView()) : nullptr;
    if (!view) return scale;
    // The screen's dpi in percent of 96; every step rounds to the nearest whole.
    const int factor = zScale();
    int steps = scale * factor / 500;
    if (scale * factor % 500 >= 250) ++steps;
    epUIViewAgent* agent = view->GetAgent();
    agent->SetZoomCommand(5 * steps);
    const int zoom = agent->GetZoom();
    int result = zoom * 100 / factor;
    if (zoom * 100 % factor > factor / 2) ++result;
    return result;
}

namespace
{
// A run that never loaded the lists (a start that failed) must not write its empty lists over
// the user's files.
bool epFavouritesLoaded = false;
} // namespace

void SaveFavourites()
{
    if (!epFavouritesLoaded) return;
    const zwstr folder = epGetDataPath(u"prodata", 1);
    epFavoritePenStyles_.Save(folder);
    epFavoriteBrushStyles_.Save(folder);
}

void LoadFavourites()
{
    epFavouritesLoaded = true;
    const zwstr folder = epGetDataPath(u"prodata", 1);
    epFavoritePenStyles_.Load(folder);
    epFavoriteBrushStyles_.Load(folder);
}
