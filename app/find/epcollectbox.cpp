// The find panel's favourites: the stored list, its delayed save and its option column.
#include "app/find/epcollectbox.h"

#include <windiag.h>
#include "app/find/epfindpanel.h"
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include <winsave.h>
#include "ui/controls/xvisualmanager.h"

IMPLEMENT_DYNAMIC(epCollectBox, xListBox)

BEGIN_MESSAGE_MAP(epCollectBox, xListBox)
ON_WM_LBUTTONDBLCLK()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

std::vector<xListItemData> epCollectBox::ReadItems(zBaseBuffer& store)
{
    std::vector<xListItemData> items;
    try
    {
        zArchive ar(&store, 1);
        const DWORD count = ar.ReadDWord();
        if (count >= 0x10000) return items;
        // Each row takes at least its marker, length, data and flag: a count the bytes cannot
        // hold is refused before anything is reserved for it.
        const LONG left = store.GetLength() - store.GetPosition();
        // With 100 bytes left, 8 rows (96 bytes) pass and 9 (108 bytes) are refused.
        if ((LONGLONG)count * 12 > (LONGLONG)left) return items;
        items.resize(count);
        for (xListItemData& item : items) item.Serialize(ar);
    }
    catch (int)
    {
        // One unreadable row drops them all, so the caller never gets a partly filled list.
        items.clear();
    }
    return items;
}

void epCollectBox::WriteItems(const std::vector<xListItemData>& items, zBaseBuffer& store)
{
    zArchive ar(&store, 0);
    ar << (DWORD)items.size();
    // Serialize both reads and writes a row and is therefore not const, hence the cast.
    for (const xListItemData& item : items) const_cast<xListItemData&>(item).Serialize(ar);
    ar.Close();
}

zwstr epCollectBox::OptionCode(DWORD options)
{
    static const WCHAR letters[4] = {u'C', u'W', u'E', u'R'};
    zwstr code;
    // Bit 0 is the first letter, and a clear bit gives a dash: options 5 read "C-E-". Higher bits
    // are ignored.
    for (int i = 0; i < 4; i++) code += (options & (1u << i)) ? letters[i] : u'-';
    return code;
}

zwstr epCollectBox::GetFilePath() const
{
    if (!m_strPath.IsEmpty()) return m_strPath;
    zwstr folder = epGetDataPath(u"prodata", 1);
    // An empty path makes Load show an empty list and Save report failure.
    if (folder.IsEmpty()) return folder;
    folder += u"myfinds.dat";
    return folder;
}

void epCollectBox::Load()
{
    const zwstr path = GetFilePath();
    std::vector<xListItemData> items;
    zFile file;
    if (!path.IsEmpty() && file.Open(path, zFile::modeRead, 1))
    {
        items = ReadItems(file);
        file.Close();
    }
    xItemArray loaded;
    for (const xListItemData& item : items) loaded.Add(new xListItemData(item));
    LoadItems(loaded);
    // Reset last, so that a change reported while the list is being filled does not cause a save
    // of what was just read.
    m_bModified = 0;
}

int epCollectBox::Save()
{
    const zwstr path = GetFilePath();
    zMemory block;
    int ok = 0;
    if (!path.IsEmpty())
    {
        try
        {
            std::vector<xListItemData> items;
            items.reserve(m_items.GetCount());
            for (unsigned i = 0; i < m_items.GetCount(); i++) items.push_back(*m_items.GetAt(i));
            WriteItems(items, block);
            // The rows are first written to memory, so an error while serializing them leaves the
            // file on disk untouched.
            ok = PlatformAtomicSaveFile(path, block.GetData(), (size_t)block.GetLength()) ? 1 : 0;
        }
        catch (int)
        {
            ok = 0;
        }
    }
    if (ok)
        m_bModified = 0;
    else
        PlatformDiagnostic("favourites", "myfinds.dat not saved (error %u); kept for the next try",
                           (unsigned)GetLastError());
    return ok;
}

void epCollectBox::OnContentChanged()
{
    m_bModified = 1;
    m_dwChanged = GetTickCount();
    // The timer is started once and ticks every second, while each change renews m_dwChanged; the
    // save thus waits for a quiet spell. Without a window only the flag is set.
    if (!m_bTimer && GetSafeHwnd()) m_bTimer = SetTimer(kSaveTimer, 1000, nullptr) ? 1 : 0;
}

void epCollectBox::OnSaveTick(DWORD now)
{
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 it
    // is 512 ms.
    if (!m_bModified || now - m_dwChanged <= kSaveDelay) return;
    // After a failed save the timer keeps running, and the next tick tries again.
    if (!Save()) return;
    if (m_bTimer && GetSafeHwnd()) KillTimer(kSaveTimer);
    m_bTimer = 0;
}

void epCollectBox::OnTimer(UINT_PTR id)
{
    if (id == kSaveTimer)
        OnSaveTick(GetTickCount());
    else
        xListBox::OnTimer(id);
}

void epCollectBox::OnDestroy()
{
    if (m_bTimer) KillTimer(kSaveTimer);
    m_bTimer = 0;
    // Saves a change still waiting out its delay, while the base class has not yet handled the
    // destruction.
    if (m_bModified) Save();
    xListBox::OnDestroy();
}

void epCollectBox::OnLButtonDblClk(UINT flags, CPoint point)
{
    xListBox::OnLButtonDblClk(flags, point);
    const xListItemData* item = GetItemData(Hittest(point));
    if (!item) return;
    CWnd* parent = GetParent();
    // The class check has to come before the static_cast below, which does not test the type
    // itself.
    if (!parent || !parent->IsKindOf(RUNTIME_CLASS(epWndFinder))) return;
    if (epFindPanel* panel = static_cast<epWndFinder*>(parent)->GetFindPanel())
        panel->ApplyFavourite(*item);
}

void epCollectBox::OnDrawItem(CDC* dc, int index, zRect rect) const
{
    const xListItemData* item = GetItemData(index);
    if (!item) return;
    // The option column at the right, the check box and text to its left.
    const int column = zPixel(40);
    zRect left = rect;
    // The base class draws in the narrowed rectangle, so long text cannot be laid out under the
    // option column.
    left.right = rect.right - column;
    xListBox::OnDrawItem(dc, index, left);

    LOGFONTW lf{};
    xVisualManager::GetInstance()->GetLogFont(&lf);
    lf.lfHeight = -zPixel(16);
    lf.lfWeight = FW_NORMAL;
    // A fixed-width face keeps the four option positions aligned from row to row. The loop below
    // also copies the terminating zero.
    const WCHAR face[] = u"Courier New";
    for (size_t i = 0; i < sizeof face / sizeof face[0]; i++) lf.lfFaceName[i] = face[i];
    CFont font;
    font.CreateFontIndirect(&lf);
    HGDIOBJ old = dc->SelectObject(&font);
    RECT code = {rect.right - column, rect.top, rect.right - zPixel(2), rect.bottom};
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(xVisualManager::GetInstance()->GetColor(11));
    const zwstr text = OptionCode(item->GetData());
    dc->DrawText(text, text.GetLength(), &code, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The old font goes back before the local CFont is destroyed, because a font must not be
    // deleted while selected into a device context.
    dc->SelectObject(old);
}
