// The master library grid: loading and ordering the library, the cells of each mode, painting,
// the transfer record that hands a master to a document, rename and delete.
#include "app/panes/epwndscheme.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "app/dialogs/page/epdlgrename.h"
#include "app/panes/eppageview.h"
#include "app/panes/epschemepanel.h"
#include "app/shell/services/epuifunc.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/epdraw.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"
#include "document/core/espagerender.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/style/escolorscheme.h"
#include "document/style/espagesheet.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/gdc.h"
#include "platform/win32/include/winfile.h"
#include "ui/controls/wqhelpers.h"
#include "ui/controls/xmousetracker.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xpopupmenu.h"

IMPLEMENT_DYNAMIC(epWndScheme, xScrollWnd)

namespace
{
const DWORD kMasterTransferVersion = 0x02000837;
const DWORD kMasterTransferSections = 0xF10FFFF;
const WCHAR kMasterExtension[] = u".mst";
const WCHAR kRenameNoSource[] = u"Exception: The source file does not exist.";
const WCHAR kRenameTargetExists[] = u"Exception: The target file already exists.";
const WCHAR kRenameNoPermission[] = u"Exception: No permissions to rename.";
const WORD kIdsDeleteMaster = 3322;
const WORD kIdsDeleteFormat = 3323;
const WORD kIdsDeleteScheme = 3324;

// Right and bottom edges excluded, as a cell's hit test takes them.
bool CellHolds(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

double MasterPageRatio(const esMstPage* master)
{
    const SIZE s = master->GetPaperSize();
    return (double)s.cy / (double)s.cx;
}

// The file name after the last separator of either kind.
zwstr MasterFileName(const zwstr& path)
{
    const WCHAR* p = path;
    const WCHAR* name = p;
    for (const WCHAR* c = p; *c; c++)
        if (*c == u'\\' || *c == u'/') name = c + 1;
    return zwstr(name);
}

// A new base name that stays a file in the folder: no separator, drive colon or NUL, not "."
// or "..", not empty.
bool IsPlainMasterName(const zwstr& name)
{
    const int n = name.GetLength();
    if (n == 0) return false;
    const WCHAR* p = name;
    for (int i = 0; i < n; i++)
        if (p[i] == u'/' || p[i] == u'\\' || p[i] == u':' || p[i] == 0) return false;
    return name.Compare(u".") != 0 && name.Compare(u"..") != 0;
}

esFmtPage* SheetFmtPageAt(esStyleSheet* sheet, WORD index)
{
    if (!sheet || index == 0xFFFF || index >= sheet->m_fmtPageSheet.GetCount()) return nullptr;
    return sheet->m_fmtPageSheet[index];
}

esColorScheme* SheetSchemeAt(esStyleSheet* sheet, WORD index)
{
    if (!sheet || index == 0xFFFF || index >= sheet->m_colorSheet.GetCount()) return nullptr;
    return sheet->m_colorSheet[index];
}

// The chosen master once for each of its count format pages or colour schemes, the item's part
// from partAt(i); the first item that shows the chosen one's part is the selection.
template <class Part, class PartAt>
void AddChosenParts(std::vector<epWndScheme::Item>& items, int& selected, const epWndScheme::Item& chosen,
                    int count, Part* epWndScheme::Item::*part, PartAt partAt)
{
    for (int i = 0; i < count; i++)
    {
        epWndScheme::Item item = chosen;
        item.*part = partAt((UINT)i);
        item.name = zwstr();
        if (item.*part == chosen.*part && selected < 0) selected = i;
        items.push_back(item);
    }
}
} // namespace

BEGIN_MESSAGE_MAP(epWndScheme, xScrollWnd)
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_CONTEXTMENU()
ON_WM_RBUTTONUP()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_COMMAND(epWndScheme::kApplyCommand, OnApply)
ON_COMMAND(epWndScheme::kRenameCommand, OnRenameCommand)
ON_COMMAND(epWndScheme::kDeleteCommand, OnDeleteCommand)
ON_UPDATE_COMMAND_UI(epWndScheme::kApplyCommand, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(epWndScheme::kRenameCommand, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(epWndScheme::kDeleteCommand, OnUpdateCommand)
END_MESSAGE_MAP()

epWndScheme::epWndScheme() : xScrollWnd(WS_VSCROLL), m_nNameHeight(zPixel(22)) {}

epWndScheme::~epWndScheme()
{
    ClearMasterList();
}

// ------------------------------------------------------------------------------------ the library

zwstr epWndScheme::GetFolder() const
{
    return m_strFolder.IsEmpty() ? epGetDataPath(u"Masters", 0) : m_strFolder;
}

void epWndScheme::ClearMasterList()
{
    // Items and the selected record point into the entries and the sheet: they go first.
    FreeItems();
    m_pSelectedMaster.reset();
    for (esMasterItem* entry : m_entries)
        delete entry;
    m_entries.clear();
}

void epWndScheme::LoadMasterFiles()
{
    ClearMasterList();
    m_nSelected = m_nHover = m_nLastHoverDrawn = -1;
    m_pSheet.reset(new esStyleSheet(nullptr));
    const zwstr folder = GetFolder();
    if (folder.IsEmpty()) return;
    zwstr base = folder;
    const WCHAR last = base[base.GetLength() - 1];
    if (last != u'\\' && last != u'/') base += u"\\";
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(zwstr(base + u"*.mst"), &found);
    if (find == INVALID_HANDLE_VALUE) return;
    do
    {
        // The search's attributes say what two more looks at each file would: read-only files
        // stay out of the library.
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) continue;
        LoadFoundMasterFile(zwstr(base + found.cFileName));
    } while (FindNextFileW(find, &found));
    FindClose(find);
}

const std::vector<esMasterItem*>& epWndScheme::GetMasterList()
{
    if (!m_pSheet) LoadMasterFiles();
    return m_entries;
}

int epWndScheme::LoadMasterFile(const WCHAR* path)
{
    if (!path || !m_pSheet) return 0;
    if (!epFileExist(path, 0) || epFileReadOnly(path, 0)) return 0;
    return LoadFoundMasterFile(path);
}

int epWndScheme::LoadFoundMasterFile(const WCHAR* path)
{
    if (!path || !m_pSheet) return 0;
    const WORD index = esMstPage::LoadMasterFile(m_pSheet.get(), path);
    if (index == 0xFFFF) return 0;
    esMstPage* master = m_pSheet->m_mstPageSheet[index];
    if (!master) return 0;
    const size_t before = m_entries.size();
    InsertMasterItem(new esMasterItem(master, path));
    return m_entries.size() > before ? 1 : 0;
}

void epWndScheme::InsertMasterItem(esMasterItem* entry)
{
    if (!entry) return;
    const esMstPage* master = entry->m_pMaster;
    const SIZE size = master ? master->GetPaperSize() : SIZE{0, 0};
    if (size.cx <= 0 || size.cy <= 0)
    {
        delete entry;
        return;
    }
    const double ratio = MasterPageRatio(master);
    const zwstr name = MasterFileName(entry->m_strPath);
    // The list is kept in order: the place is found by halving, after any equal entries.
    auto at = std::upper_bound(m_entries.begin(), m_entries.end(), entry, [&](const esMasterItem*, const esMasterItem* other) {
        const double r = MasterPageRatio(other->m_pMaster);
        if (r != ratio) return r < ratio;
        return MasterFileName(other->m_strPath).CompareNoCase(name) > 0;
    });
    m_entries.insert(at, entry);
}

// ------------------------------------------------------------------------------------ the grid

void epWndScheme::FreeItems()
{
    m_items.clear();
    m_nSelected = -1;
}

void epWndScheme::DropCachedBitmap()
{
    m_pCachedBitmap.reset();
    m_rcCached = zRect(0, 0, 0, 0);
}

void epWndScheme::Refresh()
{
    if (!m_hWnd || !IsWindowVisible()) return;
    DropCachedBitmap();
    RebuildItems();
    LayoutGrid();
    UpdateScrollSizes();
    m_nLastHoverDrawn = -1;
}

void epWndScheme::RebuildItems()
{
    FreeItems();
    const std::vector<esMasterItem*>& list = GetMasterList();
    esStyleSheet* sheet = m_pSheet.get();
    const Item* chosen = m_pSelectedMaster.get();
    if (m_wMode == MODE_FORMATS && chosen && chosen->master)
    {
        AddChosenParts(m_items, m_nSelected, *chosen, chosen->master->GetFmtPageCount(), &Item::fmtPage,
                       [&](UINT i) { return SheetFmtPageAt(sheet, chosen->master->GetFmtPage(i)); });
        return;
    }
    if (m_wMode == MODE_SCHEMES && chosen && chosen->master)
    {
        AddChosenParts(m_items, m_nSelected, *chosen, chosen->master->GetColorSchemeCount(), &Item::scheme,
                       [&](UINT i) { return SheetSchemeAt(sheet, chosen->master->GetColorScheme(i)); });
        return;
    }
    for (esMasterItem* entry : list)
    {
        Item item;
        item.master = entry->m_pMaster;
        item.file = entry;
        item.fmtPage = SheetFmtPageAt(sheet, item.master->GetFmtPage(0));
        WORD scheme = item.master->GetCurColorScheme();
        if (scheme == 0xFFFF) scheme = item.master->GetColorScheme(0);
        item.scheme = SheetSchemeAt(sheet, scheme);
        zwstr name = MasterFileName(entry->m_strPath);
        if (name.GetLength() > 4) name = name.Left(name.GetLength() - 4);
        item.name = name;
        // By the file: files holding equal masters share one master in the shared sheet.
        if (chosen && chosen->file == entry && m_nSelected < 0) m_nSelected = (int)m_items.size();
        m_items.push_back(item);
    }
}

int epWndScheme::ShowsNames() const
{
    return m_wMode == MODE_FILES || !m_pSelectedMaster;
}

void epWndScheme::LayoutGrid()
{
    RECT client{0, 0, 0, 0};
    if (m_hWnd) GetClientRegion(&client, 0);
    LayoutGridForWidth(client.right - client.left);
}

void epWndScheme::LayoutGridForWidth(int width)
{
    m_extent = zSize(0, 0);
    const int count = (int)m_items.size();
    if (count == 0) return;
    m_nColumns = std::clamp(width / zPixel(82), 1, count);
    m_nCellWidth = width / m_nColumns;
    m_nBoxWidth = zPixel(72);
    const int gap = zPixel(8);
    if (m_nCellWidth < zPixel(62))
    {
        m_nCellWidth = zPixel(62);
        m_nBoxWidth = zPixel(62) - zPixel(10);
    }
    const int names = ShowsNames() ? m_nNameHeight : 0;
    int y = 0, rowMax = 0, rowStart = 0;
    std::vector<int> heights((size_t)count);
    for (int i = 0; i < count; i++)
    {
        Item& item = m_items[(size_t)i];
        const SIZE page = item.master->GetPaperSize();
        int w = m_nBoxWidth, h = page.cx > 0 ? (int)((LONGLONG)m_nBoxWidth * page.cy / page.cx) : m_nBoxWidth;
        if (h > zPixel(60))
        {
            h = zPixel(60);
            w = page.cy > 0 ? (int)((LONGLONG)zPixel(60) * page.cx / page.cy) : m_nBoxWidth;
        }
        heights[(size_t)i] = h;
        rowMax = std::max(rowMax, h + gap);
        const int c = i % m_nColumns;
        item.cell.left = c * m_nCellWidth;
        item.cell.right = item.cell.left + m_nCellWidth;
        item.thumb.left = item.cell.left + (m_nCellWidth - w) / 2 + 1;
        item.thumb.right = item.thumb.left + w;
        if (c != m_nColumns - 1 && i != count - 1) continue;
        const int rowHeight = rowMax + names;
        for (int j = rowStart; j <= i; j++)
        {
            Item& in = m_items[(size_t)j];
            in.cell.top = y;
            in.cell.bottom = y + rowHeight;
            // One base line per row, the gap above the thumbnails.
            in.thumb.bottom = y + rowMax;
            in.thumb.top = in.thumb.bottom - heights[(size_t)j];
        }
        y += rowHeight;
        rowMax = 0;
        rowStart = i + 1;
    }
    m_extent = zSize(m_nCellWidth * m_nColumns, m_items.back().cell.bottom + gap);
}

void epWndScheme::UpdateScrollSizes()
{
    RECT client{0, 0, 0, 0};
    if (m_hWnd) GetClientRect(&client);
    SetScrollSizes(SIZE{m_extent.cx, m_extent.cy}, SIZE{client.right, client.bottom}, SIZE{20, 20});
}

void epWndScheme::SetMode(int mode)
{
    if (mode < MODE_FILES || mode > MODE_SCHEMES) return;
    m_wMode = (WORD)mode;
    if (m_hWnd && IsWindowVisible())
        Refresh();
    else
    {
        RebuildItems();
        LayoutGrid();
    }
    if (m_hWnd)
    {
        m_scroll.SetScrollPos(POINT{0, 0});
        Invalidate(FALSE);
    }
}

void epWndScheme::SetSelection(int index)
{
    if (index < 0 || index >= (int)m_items.size()) index = -1;
    if (index >= 0 && m_wMode == MODE_FILES)
    {
        if (!m_pSelectedMaster) m_pSelectedMaster.reset(new Item);
        *m_pSelectedMaster = m_items[(size_t)index];
    }
    m_nSelected = index;
    if (m_pTopPanel && m_pTopPanel->m_hWnd) m_pTopPanel->Invalidate(FALSE);
}

void epWndScheme::EnsureSelectedVisible()
{
    if (m_nSelected < 0 || m_items.empty() || !m_hWnd) return;
    const Item& item = m_items[std::min((size_t)m_nSelected, m_items.size() - 1)];
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    const int lo = std::max(0, (int)item.cell.bottom + 20 - (int)client.bottom);
    const int limit = std::max(0, m_extent.cy - (int)client.bottom);
    const int hi = std::max(lo, std::min(std::max(lo, (int)item.cell.top - 20), limit));
    const CPoint pos = GetDeviceScrollPos();
    if (pos.y < lo)
        m_scroll.SetScrollPos(POINT{pos.x, lo});
    else if (pos.y > hi)
        m_scroll.SetScrollPos(POINT{pos.x, hi});
}

int epWndScheme::HitTestItem(POINT client)
{
    const CPoint scroll = m_hWnd ? GetDeviceScrollPos() : CPoint(0, 0);
    const POINT at{client.x + scroll.x, client.y + scroll.y};
    for (size_t i = 0; i < m_items.size(); i++)
        if (CellHolds(m_items[i].cell, at)) return (int)i;
    return -1;
}

const epWndScheme::Item* epWndScheme::GetHoverItem() const
{
    if (m_items.empty() || m_nHover < 0 || m_nHover >= (int)m_items.size()) return nullptr;
    return &m_items[(size_t)m_nHover];
}

void epWndScheme::ShowMasterFile(const WCHAR* path)
{
    m_wMode = MODE_FILES;
    LoadMasterFiles();
    Refresh();
    if (!m_hWnd || !IsWindowVisible())
    {
        RebuildItems();
        LayoutGrid();
    }
    if (path)
        for (esMasterItem* entry : m_entries)
        {
            if (entry->m_strPath.CompareNoCase(path) != 0) continue;
            for (size_t i = 0; i < m_items.size(); i++)
                if (m_items[i].file == entry)
                {
                    SetSelection((int)i);
                    EnsureSelectedVisible();
                    break;
                }
            break;
        }
    if (m_hWnd) Invalidate(FALSE);
}

// ------------------------------------------------------------------------------------ operations

HGLOBAL epWndScheme::BuildTransferRecord(const Item& item)
{
    esStyleSheet* sheet = m_pSheet.get();
    esMstPage* master = item.master;
    if (!sheet || !master) return nullptr;
    if (!sheet->BeginSerilize(3, kMasterTransferVersion)) return nullptr;
    zSharedMemory block(256);
    try
    {
        master->CollectStyles(sheet);
        sheet->m_mstPageSheet.CollectStyles(master->m_wIndex, 1);
        zArchive ar(&block, 0);
        ar.WriteDWord(kMasterTransferVersion);
        sheet->Serialize(ar, kMasterTransferSections);
        ar.WriteWord(master->m_wIndex);
        const int fmt = item.fmtPage ? master->GetFmtPageIndex(item.fmtPage->m_wIndex) : -1;
        const int scheme = item.scheme ? master->GetColorSchemeIndex(item.scheme->m_wIndex) : -1;
        ar.WriteWord((WORD)fmt);
        ar.WriteWord((WORD)scheme);
        ar.Close();
    }
    catch (...)
    {
        sheet->EndSerilize();
        return nullptr;
    }
    sheet->EndSerilize();
    const LONG length = block.GetLength();
    block.Seek(0, 0);
    HGLOBAL handle = static_cast<HGLOBAL>(block.Detach());
    // The block grows in steps: cut it to the record, so that nothing unwritten follows it.
    if (HGLOBAL exact = handle && length > 0 ? GlobalReAlloc(handle, (SIZE_T)length, GMEM_MOVEABLE) : nullptr) handle = exact;
    return handle;
}

int epWndScheme::ApplyItem(const Item& item, esBaseDoc* doc)
{
    auto* document = dynamic_cast<esDocument*>(doc);
    if (!document || !item.master || document->IsEmbedded() || document->GetHomeWorkInfo()) return 0;
    HGLOBAL record = BuildTransferRecord(item);
    if (!record) return 0;
    const int applied = document->ApplyMsterPage(record, m_wMode);
    GlobalFree(record);
    return applied;
}

esBaseDoc* epWndScheme::ActiveDocument()
{
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    auto* view = dynamic_cast<epPageView*>(child ? child->GetActiveView() : nullptr);
    return view ? view->GetPageViewDocument() : nullptr;
}

int epWndScheme::ApplyHoverItem()
{
    const Item* item = GetHoverItem();
    if (!item) return 0;
    esBaseDoc* doc = ActiveDocument();
    const int applied = ApplyItem(*item, doc);
    if (applied)
    {
        auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
        CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
        if (auto* view = dynamic_cast<epPageView*>(child ? child->GetActiveView() : nullptr))
            if (CView* window = view->GetPageViewWindow()) window->Invalidate(FALSE);
        doc->NotifyDocumentChange(0);
    }
    return applied;
}

DWORD epWndScheme::RenameHoverItem(const zwstr& newName)
{
    if (m_wMode != MODE_FILES || m_nHover < 0 || m_nHover >= (int)m_items.size()) return 3;
    Item& item = m_items[(size_t)m_nHover];
    if (item.name.IsEmpty() || !item.file) return 3;
    zwstr folder, oldName;
    if (!wqGetPathAndFileName(item.file->m_strPath, folder, oldName)) return 3;
    // The new name is joined into a path: anything that would leave the folder is refused.
    if (!IsPlainMasterName(newName))
    {
        ShowError(kRenameNoSource);
        return 3;
    }
    for (size_t i = 0; i < m_items.size(); i++)
        if ((int)i != m_nHover && m_items[i].name.CompareNoCase(newName) == 0)
        {
            ShowError(kRenameTargetExists);
            return 2;
        }
    const zwstr target = newName + kMasterExtension;
    DWORD result = 4;
    try
    {
        result = wqFileRename(folder, oldName, target);
    }
    catch (CException* e)
    {
        e->Delete();
        result = 4;
    }
    if (result == 1)
        ShowError(kRenameNoSource);
    else if (result == 2)
        ShowError(kRenameTargetExists);
    else if (result != 0)
        ShowError(kRenameNoPermission);
    if (result != 0) return result;
    item.file->m_strPath = folder + target;
    item.name = newName;
    if (m_pSelectedMaster && m_pSelectedMaster->file == item.file) m_pSelectedMaster->name = newName;
    DropCachedBitmap();
    if (m_hWnd) Invalidate(FALSE);
    return 0;
}

int epWndScheme::AskNewName(const zwstr& current, const std::vector<zwstr>&, zwstr& result)
{
    epDlgRename dialog(current, this);
    if (RunModalDialog(&dialog) != IDOK) return 0;
    result = dialog.GetName();
    return 1;
}

void epWndScheme::ShowError(const WCHAR* text)
{
    esEnMsgBox(text, MB_ICONERROR);
}

int epWndScheme::AskQuestion(const zwstr& text)
{
    return esMsgBox(text, MB_OKCANCEL | MB_ICONQUESTION);
}

void epWndScheme::OnRename()
{
    const Item* item = GetHoverItem();
    if (m_wMode != MODE_FILES || !item || item->name.IsEmpty() || !item->file) return;
    if (!wqFileExist(item->file->m_strPath, FALSE)) return;
    std::vector<zwstr> others;
    for (size_t i = 0; i < m_items.size(); i++)
        if ((int)i != m_nHover) others.push_back(m_items[i].name);
    const zwstr current = item->name;
    zwstr name;
    if (!AskNewName(current, others, name) || name.Compare(current) == 0) return;
    RenameHoverItem(name);
}

int epWndScheme::OnDelete()
{
    const Item* item = GetHoverItem();
    if (!item || !item->file) return 0;
    if (m_wMode == MODE_FILES || !m_pSelectedMaster)
    {
        const zwstr path = item->file->m_strPath;
        if (!epFileExist(path, 1) || epFileReadOnly(path, 1)) return 0;
        zwstr question;
        question.Format(eString(kIdsDeleteMaster), (const WCHAR*)item->name);
        if (AskQuestion(question) != IDOK) return 0;
        if (!DeleteFileW(path)) return 0;
        if (m_pSelectedMaster && m_pSelectedMaster->file == item->file)
        {
            m_pSelectedMaster.reset();
            m_nSelected = -1;
            if (m_pTopPanel && m_pTopPanel->m_hWnd) m_pTopPanel->Invalidate(FALSE);
        }
        LoadMasterFiles();
    }
    else
    {
        Item& chosen = *m_pSelectedMaster;
        if (m_wMode == MODE_FORMATS)
        {
            if (chosen.master->GetFmtPageCount() < 2 || !chosen.fmtPage) return 0;
            if (AskQuestion(eString(kIdsDeleteFormat)) != IDOK) return 0;
            if (!chosen.master->RemoveFmtPage(chosen.fmtPage)) return 0;
            chosen.fmtPage = SheetFmtPageAt(m_pSheet.get(), chosen.master->GetFmtPage(0));
        }
        else
        {
            if (!chosen.scheme) return 0;
            const int at = chosen.master->GetColorSchemeIndex(chosen.scheme->m_wIndex);
            if (at < 0) return 0;
            if (AskQuestion(eString(kIdsDeleteScheme)) != IDOK) return 0;
            chosen.master->DeleteColorScheme(at, chosen.scheme->m_wIndex, nullptr);
            WORD scheme = chosen.master->GetCurColorScheme();
            if (scheme == 0xFFFF) scheme = chosen.master->GetColorScheme(0);
            chosen.scheme = SheetSchemeAt(m_pSheet.get(), scheme);
        }
        chosen.file->Save(m_pSheet.get());
    }
    Refresh();
    if (!m_hWnd || !IsWindowVisible()) RebuildItems();
    if (m_hWnd) Invalidate(FALSE);
    return 1;
}

// ------------------------------------------------------------------------------------ painting

void epWndScheme::DrawThumbnail(CDC* dc, const Item& item)
{
    if (!item.fmtPage || !item.master || !m_pSheet) return;
    const SIZE page = item.master->GetPaperSize();
    const int width = item.thumb.right - item.thumb.left;
    if (page.cx <= 0 || width <= 0) return;
    HDC h = dc->GetSafeHdc();
    POINT origin{item.thumb.left, item.thumb.top};
    ::LPtoDP(h, &origin, 1);
    POINT corner{item.thumb.right, item.thumb.bottom};
    ::LPtoDP(h, &corner, 1);
    HRGN clip = ::CreateRectRgn(origin.x, origin.y, corner.x, corner.y);
    ::ExtSelectClipRgn(h, clip, RGN_AND);
    ::DeleteObject(clip);
    const LONG scale = zFtoL((double)width / (double)page.cx * 100000.0);
    ::SetMapMode(h, MM_ANISOTROPIC);
    ::SetWindowExtEx(h, 100000, 100000, nullptr);
    ::SetViewportExtEx(h, scale, scale, nullptr);
    ::SetViewportOrgEx(h, origin.x, origin.y, nullptr);
    ::SetWindowOrgEx(h, 0, 0, nullptr);
    eg_gui::GDC gdc(h);
    esPageRender render(&gdc, m_pSheet.get());
    render.SetPageNumber(1, 1);
    render.SetActiveGPage(0);
    render.SetColorScheme(item.scheme);
    const DWORD flags = render.GetModeFlags();
    if (m_wMode == MODE_FORMATS) render.SetModeFlags(flags | 0x2000);
    item.fmtPage->DrawThumbnails(&render, nullptr);
    render.SetModeFlags(flags);
}

void epWndScheme::OnDraw(CDC* dc, zRect area)
{
    CRect box;
    dc->GetClipBox(&box);
    zRect paint(0, 0, 0, 0);
    paint.IntersectRect(&box, &area);
    if (m_pCachedBitmap)
    {
        if (area == m_rcCached)
        {
            CDC source;
            source.CreateCompatibleDC(dc);
            HGDIOBJ old = source.SelectObject(m_pCachedBitmap.get());
            dc->BitBlt(paint.left, paint.top, paint.Width(), paint.Height(), &source, paint.left - area.left,
                       paint.top - area.top, SRCCOPY);
            source.SelectObject(old);
            return;
        }
        m_pCachedBitmap.reset();
    }
    else
        paint = area;
    if (paint.Width() <= 0 || paint.Height() <= 0) return;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    auto bitmap = std::make_unique<CBitmap>();
    bitmap->CreateCompatibleBitmap(dc, paint.Width(), paint.Height());
    HGDIOBJ old = memory.SelectObject(bitmap.get());
    xVisualManager* visual = xVisualManager::GetInstance();
    RECT local{0, 0, paint.Width(), paint.Height()};
    if (visual) visual->OnFillBackground(&memory, &local, 19, 0);
    if (!m_entries.empty() && !m_items.empty())
    {
        const CPoint scroll = m_hWnd ? GetDeviceScrollPos() : CPoint(0, 0);
        // Grid coordinates: the painted area's top-left corner lies at the memory origin.
        const POINT shift{paint.left + scroll.x, paint.top + scroll.y};
        memory.SetMapMode(MM_TEXT);
        memory.SetViewportOrg(-shift.x, -shift.y);
        m_nLastHoverDrawn = -1;
        const COLORREF inner = visual ? visual->GetColor(13) : RGB(200, 200, 200);
        const COLORREF outer = visual ? visual->GetColor(6) : RGB(120, 120, 120);
        const COLORREF text = visual ? visual->GetColor(22) : RGB(0, 0, 0);
        const int top = shift.y, bottom = shift.y + paint.Height();
        for (size_t i = 0; i < m_items.size(); i++)
        {
            const Item& item = m_items[i];
            if (item.cell.bottom <= top) continue;
            if (bottom < item.cell.top) break;
            if (m_wMode == MODE_FILES)
            {
                if ((int)i == m_nSelected && visual)
                {
                    zRect boxRect(item.cell);
                    boxRect.DeflateRect(2, 1, 2, 1);
                    visual->OnDrawItemBox(&memory, boxRect, 3, 1);
                }
                RECT name{item.cell.left, item.cell.bottom - m_nNameHeight, item.cell.right, item.cell.bottom - zPixel(6)};
                if (visual) visual->DrawString(&memory, item.name, &name, DT_CENTER, text);
            }
            const int saved = memory.SaveDC();
            DrawThumbnail(&memory, item);
            memory.RestoreDC(saved);
            zRect frame(item.thumb);
            DrawRectangle(memory.GetSafeHdc(), &frame, outer, 1);
            frame.DeflateRect(1);
            DrawRectangle(memory.GetSafeHdc(), &frame, inner, 1);
        }
        memory.SetViewportOrg(0, 0);
    }
    dc->BitBlt(paint.left, paint.top, paint.Width(), paint.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
    if (paint == m_rcCached) m_pCachedBitmap = std::move(bitmap);
    m_rcCached = area;
}

void epWndScheme::DrawHover()
{
    if (m_nHover == m_nLastHoverDrawn || m_items.empty() || !m_hWnd) return;
    CClientDC client(this);
    RECT region;
    GetClientRegion(&region, 0);
    OnDraw(&client, zRect(region));
    if (m_nHover >= 0 && m_nHover < (int)m_items.size() && (m_wMode != MODE_FILES || m_nHover != m_nSelected))
        if (xVisualManager* visual = xVisualManager::GetInstance())
        {
            const CPoint scroll = GetDeviceScrollPos();
            zRect cell(m_items[(size_t)m_nHover].cell);
            cell.DeflateRect(1, 2);
            cell.OffsetRect(-scroll.x, -scroll.y);
            visual->OnDrawItemRect(&client, &cell, 2);
        }
    m_nLastHoverDrawn = m_nHover;
}

// ------------------------------------------------------------------------------------ messages

void epWndScheme::OnSize(UINT type, int cx, int cy)
{
    xScrollWnd::OnSize(type, cx, cy);
    Refresh();
}

void epWndScheme::OnMouseMove(UINT flags, CPoint p)
{
    // The pointer's leaving is tracked rather than captured: a capture held while hovering would
    // take the clicks meant for a dialog opened meanwhile.
    xMouseTracker::StartTrack(m_hWnd);
    if (!m_items.empty())
    {
        const int hover = HitTestItem(p);
        if (hover != m_nHover)
        {
            m_nHover = hover;
            DrawHover();
        }
    }
    xScrollWnd::OnMouseMove(flags, p);
}

void epWndScheme::OnMouseLeave()
{
    xMouseTracker::EndTrack(m_hWnd);
    // The context menu takes the pointer while it works on the hover item: that stays.
    if (xPopupMenu::GetActiveMenu()) return;
    if (m_nHover != -1)
    {
        m_nHover = -1;
        DrawHover();
    }
}

void epWndScheme::OnLButtonDown(UINT flags, CPoint p)
{
    SetFocus();
    if (!m_items.empty())
    {
        const int hit = HitTestItem(p);
        if (hit >= 0 && hit != m_nSelected)
        {
            SetSelection(hit);
            EnsureSelectedVisible();
            DropCachedBitmap();
            Invalidate(FALSE);
            UpdateWindow();
        }
    }
    xScrollWnd::OnLButtonDown(flags, p);
}

void epWndScheme::OnLButtonDblClk(UINT flags, CPoint p)
{
    if (m_pSelectedMaster)
    {
        if (m_nHover < 0) m_nHover = HitTestItem(p);
        ApplyHoverItem();
    }
    xScrollWnd::OnLButtonDblClk(flags, p);
}

LRESULT epWndScheme::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    return 0;
}

void epWndScheme::OnRButtonUp(UINT flags, CPoint p)
{
    xScrollWnd::OnRButtonUp(flags, p);
    // The window layer's default handling does not turn the release into the menu request.
    CPoint screen = p;
    ClientToScreen(&screen);
    SendMessage(WM_CONTEXTMENU, (WPARAM)m_hWnd, MAKELPARAM(screen.x, screen.y));
}

void epWndScheme::OnContextMenu(CWnd*, CPoint p)
{
    if (!GetHoverItem()) return;
    auto* panel = new xPopupMenuPanel(this, TRUE);
    panel->AddButton(kApplyCommand, 0);
    if (m_wMode == MODE_FILES) panel->AddButton(kRenameCommand, 0);
    panel->InsertSeparator();
    panel->AddButton(kDeleteCommand, 0);
    xPopupMenu::OpenAt(this, panel, zPoint(p.x, p.y));
}

void epWndScheme::OnApply()
{
    ApplyHoverItem();
}

void epWndScheme::OnRenameCommand()
{
    OnRename();
}

void epWndScheme::OnDeleteCommand()
{
    OnDelete();
}

void epWndScheme::OnUpdateCommand(CCmdUI* ui)
{
    BOOL enable = GetHoverItem() != nullptr;
    if (enable && ui->m_nID == kApplyCommand)
    {
        esBaseDoc* doc = ActiveDocument();
        enable = doc && !doc->IsEmbedded();
        if (enable && m_wMode != MODE_FILES)
            enable = m_pSelectedMaster && m_pSelectedMaster->master && m_pSelectedMaster->master->GetFmtPageCount() > 1;
    }
    ui->Enable(enable);
}
