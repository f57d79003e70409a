// OLE documents: the items a document owns, linking and server documents, as far as documents
// served inside this process need them.
#include "platform/mfc/src/mfc_internal.h"
#include "platform/mfc/src/mfc_doc_internal.h"

#include <afxole.h>
#include <ole2.h>
#include <oleembed.h>

#include <algorithm>

// Keeps OLE items tied to the document that owns them and gives client items their object, from
// the clipboard, a memory block or an in-process class. The tie has two sides, the document's list
// and the item's m_pDocument, and AddItem and RemoveItem change both together. Destroying an item
// takes it off the list, and destroying a document deletes the items still on it. Server documents
// pass notifications on to their server items, and the menu handlers enable pasting by the formats
// on the clipboard.
IMPLEMENT_DYNAMIC(CDocItem, CCmdTarget)
IMPLEMENT_DYNAMIC(COleServerItem, CDocItem)
IMPLEMENT_DYNAMIC(COleClientItem, CDocItem)
IMPLEMENT_DYNAMIC(COleDocument, CDocument)
IMPLEMENT_DYNAMIC(COleLinkingDoc, COleDocument)
IMPLEMENT_DYNAMIC(CDocObjectServer, CCmdTarget)
IMPLEMENT_DYNAMIC(COleServerDoc, COleLinkingDoc)
IMPLEMENT_DYNAMIC(COleIPFrameWnd, CFrameWnd)

CDocItem::~CDocItem()
{
    // Without this the document would keep a dangling pointer, and the loop in its destructor
    // would never see the list shrink.
    if (m_pDocument) m_pDocument->RemoveItem(this);
}

// A null container is allowed: the item then belongs to no document until AddItem is called, and
// its creator must delete it.
COleClientItem::COleClientItem(COleDocument* container)
{
    if (container) container->AddItem(this);
}

COleClientItem::~COleClientItem()
{
    if (m_lpObject) m_lpObject->Release();
    m_lpObject = nullptr;
}

namespace
{
UINT EmbedFormat(LPCWSTR name)
{
    // Registering a name again returns the same format number, so nothing needs to be cached.
    return ::RegisterClipboardFormatW(name);
}
} // namespace

// Accepts the two formats CreateFromClipboard can read, which is less than OnUpdatePasteMenu
// enables the menu for.
BOOL COleClientItem::CanPaste()
{
    return ::IsClipboardFormatAvailable(EmbedFormat(u"Embed Source")) ||
           ::IsClipboardFormatAvailable(EmbedFormat(u"Embedded Object"));
}

BOOL COleClientItem::CreateFromClipboard()
{
    if (!::OpenClipboard(nullptr)) return FALSE;
    HANDLE block = ::GetClipboardData(EmbedFormat(u"Embed Source"));
    if (!block) block = ::GetClipboardData(EmbedFormat(u"Embedded Object"));
    BOOL made = FALSE;
    if (const void* bytes = block ? ::GlobalLock(block) : nullptr)
    {
        // The clipboard owns the block, so the object has to be read from it before the unlock and
        // the close below.
        made = PlatformSetObject(bytes, ::GlobalSize(block));
        ::GlobalUnlock(block);
    }
    ::CloseClipboard();
    return made;
}

BOOL COleClientItem::PlatformSetObject(const void* block, SIZE_T size)
{
    PlatformEmbeddedObject object;
    // Reads into a local object first: a block that cannot be read returns FALSE and leaves the
    // present object in place.
    if (!PlatformReadEmbeddedObject(block, size, object)) return FALSE;
    if (m_lpObject) m_lpObject->Release();
    m_lpObject = PlatformStoredObject::Create(std::move(object));
    return TRUE;
}

// Works for stored objects only. With no object, or one of another type such as CreateNewItem may
// have obtained, the cast yields null and so does the method.
HGLOBAL COleClientItem::PlatformGetObjectBlock() const
{
    const auto* stored = dynamic_cast<const PlatformStoredObject*>(m_lpObject);
    return stored ? PlatformWriteEmbeddedObject(stored->Object()) : nullptr;
}

HENHMETAFILE COleClientItem::PlatformGetPicture() const
{
    const auto* stored = dynamic_cast<const PlatformStoredObject*>(m_lpObject);
    if (!stored || stored->Object().picture.empty()) return nullptr;
    const std::vector<BYTE>& bytes = stored->Object().picture;
    // Makes a new metafile from the bytes, which the caller must free with DeleteEnhMetaFile.
    return ::SetEnhMetaFileBits((UINT)bytes.size(), bytes.data());
}

// Uses the class and ignores the other arguments. The old object is released only once the new one
// exists, so a failure changes nothing.
BOOL COleClientItem::CreateNewItem(REFCLSID clsid, DWORD, CLIPFORMAT, void*)
{
    void* made = nullptr;
    if (FAILED(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, &made)) || !made)
        return FALSE;
    if (m_lpObject) m_lpObject->Release();
    // Takes over the reference CoCreateInstance returned, so there is no AddRef; Delete or the
    // destructor releases it.
    m_lpObject = static_cast<IOleObject*>(made);
    return TRUE;
}

void COleClientItem::Delete(BOOL autoDelete)
{
    if (m_lpObject) m_lpObject->Release();
    // Cleared so that the destructor, which the next line may run, does not release the object a
    // second time. With autoDelete FALSE the item stays in its document without an object.
    m_lpObject = nullptr;
    if (autoDelete) delete this;
}

BOOL COleClientItem::DoVerb(LONG, CView*, void*)
{
    return m_lpObject != nullptr;
}

// Only a stored object knows its extent here; on FALSE the caller's size is left untouched.
BOOL COleClientItem::GetCachedExtent(LPSIZE size) const
{
    const auto* stored = dynamic_cast<const PlatformStoredObject*>(m_lpObject);
    if (!stored || !size) return FALSE;
    *size = stored->Object().extent;
    return TRUE;
}

void COleServerItem::NotifyClient(OLE_NOTIFICATION, DWORD_PTR)
{
    ++m_nNotified;
}

COleDocument::~COleDocument()
{
    // Takes the last item afresh on each round, because every delete changes the list and would
    // invalidate an iterator held across it.
    while (!m_docItemList.empty())
        delete m_docItemList.back(); // leaves the list through RemoveItem
}

// Null and items already listed are ignored, so no item is listed, and later deleted, twice.
void COleDocument::AddItem(CDocItem* item)
{
    if (!item || std::find(m_docItemList.begin(), m_docItemList.end(), item) != m_docItemList.end()) return;
    // Moves an item over from another document. This must happen before m_pDocument is set below,
    // since RemoveItem clears that pointer.
    if (item->m_pDocument) item->m_pDocument->RemoveItem(item);
    m_docItemList.push_back(item);
    item->m_pDocument = this;
}

// Only unties the item and does not delete it; from here on the caller owns it. An item that is
// not listed is left as it is.
void COleDocument::RemoveItem(CDocItem* item)
{
    auto it = std::find(m_docItemList.begin(), m_docItemList.end(), item);
    if (it == m_docItemList.end()) return;
    m_docItemList.erase(it);
    item->m_pDocument = nullptr;
}

// Steps past numbers already held by client items. With the counter at 3 and items numbered 2 and
// 7, it returns 8 and leaves the counter at 9.
DWORD COleDocument::GetNewItemNumber()
{
    DWORD next = m_dwNextItemNumber;
    for (CDocItem* item : m_docItemList)
        if (auto* client = dynamic_cast<COleClientItem*>(item))
            if (client->m_dwItemNumber >= next) next = client->m_dwItemNumber + 1;
    m_dwNextItemNumber = next + 1;
    return next;
}

POSITION COleDocument::GetStartPosition() const
{
    return mfc_internal::FirstPosition(m_docItemList);
}

CDocItem* COleDocument::GetNextItem(POSITION& pos) const
{
    return mfc_internal::NextAt(m_docItemList, pos);
}

// With several items selected, the first in list order wins.
CDocItem* COleDocument::GetPrimarySelectedItem(CView* view)
{
    if (!view) return nullptr;
    for (CDocItem* item : m_docItemList)
        if (view->IsSelected(item)) return item;
    return nullptr;
}

namespace
{
bool ClipboardHas(LPCWSTR registeredName)
{
    return ::IsClipboardFormatAvailable(::RegisterClipboardFormatW(registeredName)) != FALSE;
}

// A file dropped or copied by name can become an item (embedded, or linked to the file).
bool ClipboardHasFileName()
{
    return ClipboardHas(u"FileName") || ClipboardHas(u"FileNameW");
}
} // namespace

void COleDocument::OnUpdatePasteMenu(CCmdUI* ui)
{
    const bool object = ClipboardHas(u"Embed Source") || ClipboardHas(u"Embedded Object");
    // A picture becomes a static item.
    const bool picture = ::IsClipboardFormatAvailable(CF_METAFILEPICT) || ::IsClipboardFormatAvailable(CF_DIB) ||
                         ::IsClipboardFormatAvailable(CF_BITMAP);
    // The older form of an object: its owner's name beside its native data.
    const bool native = ClipboardHas(u"OwnerLink") && ClipboardHas(u"Native");
    ui->Enable(object || picture || native || ClipboardHasFileName());
}

void COleDocument::OnUpdatePasteLinkMenu(CCmdUI* ui)
{
    // "ObjectLink" counts only together with "Native", whereas "Link Source" is enough alone.
    const bool link = ClipboardHas(u"Link Source") || (ClipboardHas(u"ObjectLink") && ClipboardHas(u"Native"));
    ui->Enable(link || ClipboardHasFileName());
}

void COleDocument::OnUpdateObjectVerbMenu(CCmdUI* ui)
{
    ui->Enable(FALSE);
}

void COleDocument::OnEditConvert() {}

void COleDocument::OnUpdateEditLinksMenu(CCmdUI* ui)
{
    ui->Enable(FALSE);
}

void COleDocument::OnEditLinks() {}

BOOL COleLinkingDoc::OnNewDocument()
{
    return COleDocument::OnNewDocument();
}

// Only COleServerItem entries are told; other kinds of item in the list are passed over.
void COleServerDoc::NotifyAllItems(OLE_NOTIFICATION notification, DWORD_PTR param)
{
    std::vector<CDocItem*> items = m_docItemList; // an item may leave while it is told
    for (CDocItem* item : items)
        if (auto* served = dynamic_cast<COleServerItem*>(item)) served->NotifyClient(notification, param);
}

CDocObjectServer* COleServerDoc::GetDocObjectServer(LPOLEDOCUMENTSITE)
{
    return nullptr;
}

// A null rectangle leaves the stored one as it was, so either can be changed alone.
void COleServerDoc::OnSetItemRects(LPCRECT position, LPCRECT clip)
{
    if (position) m_rectItemPosition = *position;
    if (clip) m_rectItemClip = *clip;
}

// For an embedded document the base class's handling is skipped and closing is always allowed; any
// other document takes the usual path at the end.
BOOL COleServerDoc::SaveModified()
{
    if (IsEmbedded())
    {
        // The container keeps the embedded document: it is current once the container is told.
        if (IsModified()) NotifyAllItems(OLE_SAVED, 0);
        return TRUE;
    }
    return COleLinkingDoc::SaveModified();
}
