// The resource tree's hover preview and its replacing of an item by the clipboard's.
#include "app/panes/eprestreectrl.h"

#include <cstring>
#include <memory>

#include "app/panes/epdlgsymbolreset.h"
#include "app/panes/epstorage.h"
#include "app/panes/epsymbollist.h"
#include "app/panes/epwndrestip.h"
#include "base/zmemory.h"
#include "document/core/essettings.h"
#include "ui/controls/xzfile.h"
#include "ui/frame/xpopupmenu.h"

namespace
{
const int kTtDrawing = 4;
const int kTtText = 5;
const int kTtGroup = 6;

bool TtQualifies(int kind)
{
    return kind >= kTtDrawing && kind <= kTtGroup;
}
} // namespace

epResTreeCtrl::epResTreeCtrl() = default;

epResTreeCtrl::~epResTreeCtrl() = default;

void epResTreeCtrl::OnDestroy()
{
    // The tip is the tree's own popup: it goes before the tree's window does.
    if (tip && tip->GetSafeHwnd()) tip->DestroyWindow();
    dropTarget.Revoke();
    epTreeCtrl::OnDestroy();
}

// ---------------------------------------------------------------- stored bytes

namespace
{
// The item's stream in its parent's storage, opened in storage for the modes; null otherwise.
IStream* TtOpenItemStream(const epResTreeCtrl& tree, HTREEITEM item, epStorage& storage, DWORD storageMode,
                          DWORD streamMode)
{
    storage.SetAccessMode(storageMode);
    IStorage* parent = tree.OpenItemStorage(item, storage, TRUE);
    return parent ? storage.OpenStream(parent, (LPCWSTR)tree.GetItemText(item), streamMode) : nullptr;
}
} // namespace

zSharedMemory* epResTreeCtrl::ReadItemData(HTREEITEM item) const
{
    if (!item || !TtQualifies(GetItemKind(item))) return nullptr;
    epStorage storage;
    IStream* stream = TtOpenItemStream(*this, item, storage, STGM_READ, STGM_READ);
    if (!stream) return nullptr;
    zSharedMemory* data = storage.ReadStream(stream);
    stream->Release();
    return data;
}

BOOL epResTreeCtrl::ReplaceItemData(HTREEITEM item, zSharedMemory* data)
{
    epLibFile* library = item ? GetLibraryEntry(item) : nullptr;
    if (!library || !data || !xzFileExist(library->path, 1)) return FALSE;
    epStorage storage;
    IStream* stream = TtOpenItemStream(*this, item, storage, STGM_READWRITE, STGM_WRITE);
    if (!stream) return FALSE;
    data->Seek(0, 0);
    const BOOL written = storage.WriteStream(stream, data);
    stream->Release();
    return written;
}

zSharedMemory* epResTreeCtrl::ReadClipboard(UINT format)
{
    if (!::OpenClipboard(m_hWnd)) return nullptr;
    zSharedMemory* copy = nullptr;
    if (HANDLE data = ::GetClipboardData(format))
    {
        const SIZE_T size = ::GlobalSize(data);
        const void* bytes = ::GlobalLock(data);
        if (bytes && size > 0 && size <= 0x7FFFFFFF)
        {
            copy = new zSharedMemory(256u);
            if (!copy->Write(bytes, (unsigned)size))
            {
                delete copy;
                copy = nullptr;
            }
            else
                copy->Seek(0, 0);
        }
        if (bytes) ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return copy;
}

// ---------------------------------------------------------------- replace

BOOL epResTreeCtrl::IsReplaceOffered(HTREEITEM item) const
{
    if (!item || IsReadOnly(item)) return FALSE;
    const int kind = GetItemKind(item);
    const BOOL text = ::IsClipboardFormatAvailable(esSetting::YGK_Text);
    if (kind == kTtText) return text;
    return kind == kTtDrawing && !text && ::IsClipboardFormatAvailable(esSetting::YGK_Grap);
}

void epResTreeCtrl::OnReplace()
{
    HTREEITEM selection = GetSelectedItem();
    if (!selection || IsReadOnly(selection)) return;
    HideTip();
    // The item's kind decides the format: a text item never silently becomes a drawing.
    const bool textItem = GetItemKind(selection) == kTtText;
    const bool graphics = ::IsClipboardFormatAvailable(esSetting::YGK_Grap) &&
                          !(textItem && ::IsClipboardFormatAvailable(esSetting::YGK_Text));
    if (graphics)
    {
        std::unique_ptr<zSharedMemory> clip(ReadClipboard(esSetting::YGK_Grap));
        std::unique_ptr<epSymbolList> newList(clip ? epSymbolList::FromSymbolData(clip.get()) : nullptr);
        if (!newList) return;
        std::unique_ptr<zSharedMemory> current(ReadItemData(selection));
        if (!current) return;
        std::unique_ptr<epSymbolList> oldList(epSymbolList::FromSymbolData(current.get()));
        epDlgSymbolReset dialog(this);
        dialog.SetLists(oldList.get(), newList.get());
        if (dialog.DoModal() == IDOK) ReplaceItemData(selection, clip.get());
        return;
    }
    if (!::IsClipboardFormatAvailable(esSetting::YGK_Text)) return;
    std::unique_ptr<zSharedMemory> clip(ReadClipboard(esSetting::YGK_Text));
    if (!clip) return;
    std::unique_ptr<zSharedMemory> current(ReadItemData(selection));
    if (!current) return;
    epDlgSymbolReset dialog(this);
    dialog.SetDocuments(current.get(), clip.get());
    if (dialog.DoModal() == IDOK) ReplaceItemData(selection, clip.get());
}

// ---------------------------------------------------------------- hover preview

void epResTreeCtrl::OnMouseMove(UINT flags, CPoint point)
{
    keyState = flags;
    if (!xPopupMenu::GetActiveMenu() && tipsEnabled)
    {
        HTREEITEM hit = nullptr;
        if (flags == 0)
        {
            UINT where = 0;
            HTREEITEM item = HitTest(point, &where);
            const bool icon = (where & TVHT_ONITEMICON) != 0;
            const bool label = (where & TVHT_ONITEMLABEL) != 0;
            // The selected item's label is where a click renames it: only its icon previews.
            if (item && (item == GetSelectedItem() ? icon : icon || label)) hit = item;
        }
        if (hit && TtQualifies(GetItemKind(hit)))
        {
            if (!tip || !tip->IsTipItem(hit))
            {
                hoverItem = hit;
                if (!tipTimerItem)
                {
                    tipTimerItem = hoverItem;
                    const bool visible = tip && tip->GetSafeHwnd() && tip->IsWindowVisible();
                    SetTimer(kTipTimer, visible ? kTipNextMs : kTipFirstMs, nullptr);
                }
            }
        }
        else
        {
            HideTip();
            hoverItem = nullptr;
        }
    }
    epTreeCtrl::OnMouseMove(flags, point);
}

void epResTreeCtrl::OnTimer(UINT_PTR id)
{
    if (id == kDragTimer)
    {
        OnDwellTick();
        return;
    }
    if (id != kTipTimer)
    {
        epTreeCtrl::OnTimer(id);
        return;
    }
    if (hoverItem == tipTimerItem)
    {
        KillTimer(kTipTimer);
        tipTimerItem = nullptr;
        if (!xPopupMenu::GetActiveMenu()) ShowTip();
        return;
    }
    // The mouse moved on: it has to rest on the new item for a whole period.
    if (!hoverItem || !tipTimerItem)
    {
        KillTimer(kTipTimer);
        tipTimerItem = nullptr;
        return;
    }
    tipTimerItem = hoverItem;
}

void epResTreeCtrl::ShowTip()
{
    if (!hoverItem || !tipsEnabled) return;
    if (!tip) tip = std::make_unique<epWndResTip>(this);
    if (!tip->GetSafeHwnd() && !tip->Create(this)) return;
    HideTip();
    if (keyState != 0) return;
    zSharedMemory* data = ReadItemData(hoverItem);
    if (data)
    {
        tip->SetItem(hoverItem, data);
        SetCapture();
        tipCapture = 1;
    }
    else
        HideTip();
    hoverItem = nullptr;
}

void epResTreeCtrl::HideTip()
{
    if (!tip || !tip->GetSafeHwnd()) return;
    // Only the preview's own capture: the tree's press and drag keep theirs.
    if (tipCapture && ::GetCapture() == m_hWnd) ::ReleaseCapture();
    tipCapture = 0;
    if (!tip->IsWindowVisible()) return;
    if (tipTimerItem)
    {
        KillTimer(kTipTimer);
        tipTimerItem = nullptr;
    }
    tip->SetItem(nullptr, nullptr);
}
