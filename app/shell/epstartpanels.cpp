// The start page's recent-document and new-document columns, and the template button.
#include "app/shell/epstartpanels.h"

#include <gdiplus.h>

#include <algorithm>
#include <vector>

#include "app/shell/epapp.h"
#include "app/shell/epdoctemplmanager.h"
#include "app/shell/epmainframe.h"
#include "app/shell/epstartpage.h"
#include "app/shell/eprecentdategroups.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/core/eshelper.h"
#include "ui/controls/wqhelpers.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xprofile.h"
#include "ui/controls/xsimpletoolbar.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"

namespace
{
constexpr UINT kRecentScrollId = 1101;
constexpr UINT kNewScrollId = 1102;
constexpr DWORD kSingleLineCentred = 36; // DT_VCENTER | DT_SINGLELINE
constexpr DWORD kFlowLayout = 256;
const WCHAR kPlaceholder[] = u"文档模版";

int Pad()
{
    return zPixel(10);
}

// The display text of a command in the command-to-button model; empty without an entry.
zwstr CommandText(UINT id)
{
    xBtnInfo* info = xBtnInfoList::Find(id);
    return info ? info->m_tip : zwstr();
}

xxControlGroup* NewGroup(xPanelList* list)
{
    auto* group = new xxControlGroup(&xxButton::m_btninfo, TRUE);
    list->AddTail(group);
    return group;
}

xxCaptionButton* AddCaption(xxControlGroup* group, UINT id, const zwstr& text, int height)
{
    auto* caption = new xxCaptionButton(id, text, height, kSingleLineCentred);
    group->AddTail(caption);
    return caption;
}

// Its window, made once its groups are in: the groups then paint in it.
void CreateScrollWindow(xxScrollPanel* scroll)
{
    scroll->OnCreateControls(1);
    if (xxScrollWnd* wnd = scroll->GetScrollWnd())
        for (xBaseControlPanel* p = scroll->GetHead(); p; p = p->GetNext())
            p->SetDockSite(wnd);
}

xxScrollPanel* AddScrollPanel(xPanelList* list, UINT id, int backColor)
{
    auto* scroll = new xxScrollPanel(id);
    list->AddTail(scroll);
    scroll->SetBackColorIndex(backColor);
    return scroll;
}

// The recent-file list's documents with their file times, local (the application's records).
void FillRecentRecords(epRecentDateGroups& groups)
{
    if (epApp* app = epGetApp()) app->FillRecentRecords(&groups);
}

// The page size of the kind buttons, in 1/400 mm, from the profile's tenths of a millimetre.
void DefaultPageSize(int& width, int& height)
{
    xProfile profile;
    width = (int)profile.GetInt(u"Settings", u"DefaultPageWidth", 2100) * 40;
    height = (int)profile.GetInt(u"Settings", u"DefaultPageHeight", 2970) * 40;
}

zwstr WithSeparator(const zwstr& folder)
{
    if (folder.IsEmpty()) return folder;
    const WCHAR last = folder[folder.GetLength() - 1];
    return last == u'/' || last == u'\\' ? folder : folder + u"/";
}

struct Entry
{
    zwstr name;
    bool folder;
};

// The folder's entries but "." and "..", in the order of the listing.
std::vector<Entry> ListFolder(const zwstr& folder)
{
    std::vector<Entry> out;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(folder + u"*.*", &data);
    if (find == INVALID_HANDLE_VALUE) return out;
    do
    {
        const zwstr name(data.cFileName);
        if (name == zwstr(u".") || name == zwstr(u"..")) continue;
        out.push_back({name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return out;
}

void PostToMainFrame(UINT command)
{
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, command, 0);
}
} // namespace

// ---------------------------------------------------------------- the recent column

const WCHAR xxRecentFilePanel::classid_xxRecentFilePanel[] = u"xxRecentFilePanel";
ZOBJECT_IDENTITY(xxRecentFilePanel, xxForm)

void FillRecentFilePanel(xxRecentFilePanel* panel)
{
    if (!panel) return;
    panel->RemoveAllPanel();
    if (!dynamic_cast<xWinApp*>(AfxGetApp())) return;
    const int pad = Pad();
    const DWORD color = panel->IsStartPage() ? 18 : 11;

    xxControlGroup* heading = NewGroup(panel);
    if (panel->IsStartPage())
    {
        CString product;
        if (auto* app = dynamic_cast<epBaseApp*>(AfxGetApp())) app->GetProfileName(2, product);
        xxCaptionButton* name = AddCaption(heading, 0, zwstr((LPCWSTR)product), -xVisualManager::GetFontSize(4));
        name->SetFontInfo(18, 0, 0);
        name->SetBoders(pad, pad, pad, 4 * pad);
    }
    const zwstr recentText = CommandText(9801);
    if (xBtnInfoList::Find(9801))
    {
        xxCaptionButton* caption = AddCaption(heading, 0, recentText, -xVisualManager::GetFontSize(2));
        caption->SetFontInfo(color, 0, 0);
        caption->SetBoders(pad, pad, pad, pad);
    }

    epRecentDateGroups groups;
    FillRecentRecords(groups);

    xxControlGroup* commands = NewGroup(panel);
    commands->SetBarAlignment(0x8000);
    commands->SetLayoutType(kFlowLayout);

    xxScrollPanel* scroll = AddScrollPanel(panel, kRecentScrollId, panel->IsStartPage() ? 16 : 15);
    scroll->SetMargin(0, 0, 0, zPixel(20));
    const int built = groups.BuildGroups(scroll, color);
    if (!built)
    {
        xxControlGroup* empty = NewGroup(scroll);
        xxCaptionButton* none = AddCaption(empty, 0, CommandText(9802), -xVisualManager::GetFontSize(1));
        none->SetBoders(2 * pad, pad, pad, 0);
        none->SetFontInfo(color, 0, 0);
    }
    CreateScrollWindow(scroll);

    auto* line = new xxSprator((int)color);
    line->SetBoders(zPixel(5), 2 * zPixel(5), zPixel(5), 2 * zPixel(5));
    commands->AddTail(line);
    const zSize size(zPixel(140), zPixel(36));
    if (built)
    {
        auto* clear = new xxPushButton(EP_START_CLEAR_RECENT, CommandText(9808), (int)color, size, 1);
        clear->SetBoders(2 * pad, zPixel(5), 1, zPixel(5));
        commands->AddTail(clear);
    }
    auto* open = new xxPushButton(EP_START_OPEN_OTHER, CommandText(9809), (int)color, size, 2);
    open->SetBoders(2 * pad, zPixel(5), 1, zPixel(5));
    commands->AddTail(open);
}

void xxRecentFilePanel::OnCommand(xxButton*, UINT commandId)
{
    CWinApp* app = AfxGetApp();
    switch (commandId)
    {
    case EP_START_RECENT_FILE:
    {
        if (!app || !wqFileExist(m_strFile, TRUE)) return;
        CWaitCursor wait;
        if (app->OpenDocumentFile(m_strFile, TRUE)) PostToMainFrame(EP_ID_FILEPANEL_CLOSE);
        return;
    }
    case EP_START_CLEAR_RECENT:
    {
        if (!GetHead() || !dynamic_cast<xWinApp*>(app)) return;
        if (CRecentFileList* recent = app->m_pRecentFileList)
            for (int i = recent->GetSize(); i > 0; --i)
                recent->Remove(0);
        RemoveAllPanel();
        if (auto* frame = dynamic_cast<epMainFrame*>(GetMainFrame()))
        {
            FillRecentFilePanel(this);
            frame->RecalcLayout(TRUE);
            OnRelayout();
        }
        return;
    }
    case EP_START_OPEN_OTHER:
        if (CWnd* main = AfxGetMainWnd())
        {
            main->SendMessage(WM_COMMAND, EP_ID_FILEPANEL_CLOSE, 0);
            main->PostMessage(WM_COMMAND, EP_ID_APP_FILE_OPEN, 0);
        }
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------- the new-document column

const WCHAR xxNewFilePanel::classid_xxNewFilePanel[] = u"xxNewFilePanel";
ZOBJECT_IDENTITY(xxNewFilePanel, xxForm)

xxNewFilePanel::xxNewFilePanel(int startPage) : m_nStartPage(startPage)
{
    epDocTemplManager::Instance().SetPanelShown(true);
}

xxNewFilePanel::~xxNewFilePanel()
{
    epDocTemplManager::Instance().SetPanelShown(false);
}

int FillNewFilePanel(xxNewFilePanel* panel)
{
    if (!panel) return 1;
    panel->RemoveAllPanel();
    const int pad = Pad();
    panel->SetMargin(pad, pad, pad, pad);

    xxControlGroup* welcome = NewGroup(panel);
    welcome->SetMargin(pad, 0, 0, 0);
    xxCaptionButton* title = AddCaption(welcome, 0, CommandText(9810), -xVisualManager::GetFontSize(2));
    title->SetFontInfo(11, 0, 0);
    title->SetBoders(2 * pad, pad, pad, pad);

    xxControlGroup* fresh = NewGroup(panel);
    fresh->SetMargin(pad, 0, 0, 0);
    xxCaptionButton* caption = AddCaption(fresh, 0, CommandText(9811), xVisualManager::GetFontSize(1));
    caption->SetBoders(2 * pad, pad / 2, pad, pad / 2);
    caption->SetFontInfo(11, 0, 0);

    xxScrollPanel* scroll = AddScrollPanel(panel, kNewScrollId, 15);
    scroll->SetMargin(pad, 0, 0, pad);
    const int combo = wqGetComboBoxWidth();
    xxControlGroup* kinds = NewGroup(scroll);
    kinds->SetMargin(pad, 0, combo + pad, 0);
    kinds->SetLayoutType(kFlowLayout);
    int width = 0, height = 0;
    DefaultPageSize(width, height);
    const struct
    {
        UINT id;
        UINT text;
    } buttons[] = {{EP_START_NEW_FLOW, 9812}, {EP_START_NEW_DRAWING, 9814}, {EP_START_NEW_PAGED, 9813},
                   {EP_START_NEW_MORE, 9815}};
    for (const auto& b : buttons)
        kinds->AddTail(new xxDocumentButton(b.id, CommandText(b.text), width, height));

    if (epFeatureWord & 2)
    {
        const zwstr templates = epGetDataPath(u"Templates", 1);
        if (!templates.IsEmpty())
            for (const Entry& entry : ListFolder(WithSeparator(templates)))
                if (entry.folder && entry.name.Find(u'.') < 0)
                    AddTemplateFolder(panel, scroll, WithSeparator(templates), entry.name, FALSE, panel->IsStartPage());
    }
    CreateScrollWindow(scroll);
    return 1;
}

int AddTemplateFolder(xxNewFilePanel*, xPanelList* list, const zwstr& templates, const zwstr& name, BOOL expanded,
                      int)
{
    if (!list) return 1;
    const zwstr folder = WithSeparator(templates) + name + u"/";
    const int pad = Pad();
    const int combo = wqGetComboBoxWidth();
    xxControlGroup* buttons = nullptr;
    for (const Entry& entry : ListFolder(folder))
    {
        if (entry.folder) continue;
        if (!buttons)
        {
            xxControlGroup* head = NewGroup(list);
            head->SetMargin(pad, 0, pad + combo, 0);
            xxCaptionButton* caption = AddCaption(head, 1, name, -xVisualManager::GetFontSize(1));
            caption->SetFontInfo(11, 0, 0);
            caption->SetBoders(0, pad / 2, pad, pad / 2);
            buttons = NewGroup(list);
            buttons->SetMargin(pad, 0, pad + combo, 0);
            buttons->SetLayoutType(kFlowLayout);
            buttons->SetVisible(expanded);
            caption->SetExpandControl(buttons);
        }
        buttons->AddTail(new xxDoctemplateButton(EP_START_TEMPLATE, folder + entry.name));
    }
    return 1;
}

void xxNewFilePanel::OnCommand(xxButton*, UINT commandId)
{
    auto* app = dynamic_cast<epApp*>(AfxGetApp());
    BOOL done = FALSE;
    switch (commandId)
    {
    case EP_START_NEW_MORE:
        PostToMainFrame(EP_ID_APP_FILE_NEW);
        done = TRUE;
        break;
    case EP_START_TEMPLATE:
        // A template opens as a new, untitled document made from it.
        done = app && app->OpenFile(m_strFile) != nullptr;
        break;
    case EP_START_NEW_FLOW:
    case EP_START_NEW_DRAWING:
    case EP_START_NEW_PAGED:
    {
        if (!app) return;
        CWaitCursor wait;
        const int kind = commandId == EP_START_NEW_FLOW ? 0 : commandId == EP_START_NEW_DRAWING ? 2 : 1;
        done = app->NewDocumentOfKind(kind, m_cxPage, m_cyPage) != nullptr;
        break;
    }
    default:
        return;
    }
    if (done) PostToMainFrame(EP_ID_FILEPANEL_CLOSE);
}

// ---------------------------------------------------------------- the template button

const WCHAR xxDoctemplateButton::classid_xxDoctemplateButton[] = u"xxDoctemplateButton";
ZOBJECT_IDENTITY(xxDoctemplateButton, xxButton)

xxDoctemplateButton::xxDoctemplateButton(UINT id, const WCHAR* path)
    : xxDocumentButton(id, u"装载中...", zPixel(160), zPixel(90)), m_strPath(path ? path : u"")
{
}

void xxDoctemplateButton::Refresh()
{
    epDocTemplManager& list = epDocTemplManager::Instance();
    if (m_nIndex < 0) m_nIndex = list.FindOrAdd(m_strPath, m_nIndex);
    if (m_nIndex < 0) return;
    m_strTitle = list.GetTitle(m_nIndex);
    if (Gdiplus::Bitmap* preview = list.GetPreview(m_nIndex))
    {
        m_pPreview = preview;
        m_nPageWidth = (int)preview->GetWidth();
        m_nPageHeight = (int)preview->GetHeight();
    }
}

zSize xxDoctemplateButton::CalcButtonSize(panel_mode mode)
{
    if (!m_pPreview) Refresh();
    return xxDocumentButton::CalcButtonSize(mode);
}

void xxDoctemplateButton::OnBtnClick(xxForm* form)
{
    if (form) form->m_strFile = m_strPath;
    xxButton::OnBtnClick(form);
}

void xxDoctemplateButton::DrawButton(CDC* dc, const RECT* clip, int state)
{
    if (!dc || !IsVisible()) return;
    if (clip && (m_rect.right <= clip->left || clip->right <= m_rect.left || m_rect.bottom <= clip->top ||
                 clip->bottom <= m_rect.top))
        return;
    xVisualManager* vm = xVisualManager::GetInstance();
    vm->OnDrawToolbarButton(dc, nullptr, m_rect, (int)((DWORD)state | m_dwFlags));
    dc->FillSolidRect(&m_rectPage, RGB(255, 255, 255));
    const HDC hdc = dc->GetSafeHdc();
    LOGFONTW lf = {};
    globalData.uiFont.GetLogFont(&lf);
    HFONT font = ::CreateFontIndirectW(&lf);
    HGDIOBJ oldFont = ::SelectObject(hdc, font);
    const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColor = ::GetTextColor(hdc);

    if (m_pPreview)
    {
        Gdiplus::Graphics graphics(hdc);
        graphics.DrawImage(m_pPreview, (INT)m_rectPage.left, (INT)m_rectPage.top, (INT)m_rectPage.Width(),
                           (INT)m_rectPage.Height());
    }
    else
    {
        Refresh();
        ::SetTextColor(hdc, vm->GetColor(22));
        zRect band(m_rectPage.left, m_rectPage.top + m_rectPage.Height() / 4, m_rectPage.right,
                   m_rectPage.top + m_rectPage.Height() / 4 + get_text_area_height());
        band.DeflateRect(zPixel(8), 0);
        band.InflateRect(0, zPixel(4));
        ::DrawTextW(hdc, kPlaceholder, -1, &band, 0x8025);
    }
    ::SetTextColor(hdc, vm->GetColor(11));
    zRect text = GetInsideRect();
    text.top = text.bottom - get_text_area_height();
    ::DrawTextW(hdc, m_strTitle, -1, &text, 0x8025);
    dc->Draw3dRect(&m_rect, vm->GetColor(7), vm->GetColor(7));
    ::SetTextColor(hdc, oldColor);
    ::SetBkMode(hdc, oldMode);
    ::SelectObject(hdc, oldFont);
    ::DeleteObject(font);
}
