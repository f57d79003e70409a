#pragma once
// The OLE server side of the framework, as the application's start-up uses it: OLE's start and
// end for the process, the class factories of the program's embeddable documents and their
// registration. Objects are served in-process only (no other program starts this one for an
// object), so a factory's "registration" makes it available inside the process, and
// UpdateRegistry writes the per-user file registry (HKEY_CLASSES_ROOT here), never anything that
// needs elevated rights.
#include <afxwin.h>
#include <oleidl.h>

#include <vector>

class CDocTemplate;

// What UpdateRegistry describes the server as.
enum OLE_APPTYPE
{
    OAT_UNKNOWN = -1,
    OAT_INPLACE_SERVER = 0,
    OAT_SERVER = 1,
    OAT_CONTAINER = 2,
    OAT_DISPATCH_OBJECT = 3,
    OAT_DOC_OBJECT_SERVER = 4,
    OAT_DOC_OBJECT_CONTAINER = 5,
};

// One class id the process serves. Every factory of the process is kept in one list (in the
// order made) until it is destroyed; factories are made and used on the user-interface thread.
class COleObjectFactory : public CCmdTarget
{
    DECLARE_DYNAMIC(COleObjectFactory)
public:
    COleObjectFactory(REFCLSID clsid, CRuntimeClass* runtimeClass, BOOL multiInstance, LPCWSTR progId);
    ~COleObjectFactory() override;
    COleObjectFactory(const COleObjectFactory&) = delete;
    COleObjectFactory& operator=(const COleObjectFactory&) = delete;

    // Makes every factory available to the process's clients; FALSE when there is none.
    static BOOL RegisterAll();
    static void RevokeAll();
    // Each factory's registry entries written (or removed); FALSE when any write failed.
    static BOOL UpdateRegistryAll(BOOL registerThem = TRUE);

    BOOL IsRegistered() const { return m_bRegistered; }
    virtual BOOL Register();
    void Revoke() { m_bRegistered = FALSE; }
    // "CLSID\{clsid}" named after the ProgID, and "<ProgID>\CLSID"; removed when not registering.
    virtual BOOL UpdateRegistry(BOOL registerIt = TRUE);
    REFCLSID GetClassID() const { return m_clsid; }
    BOOL IsMultiInstance() const { return m_bMultiInstance; }

protected:
    COleObjectFactory() = default;
    void Connect(REFCLSID clsid, BOOL multiInstance, LPCWSTR progId);

    CLSID m_clsid{};
    CRuntimeClass* m_pRuntimeClass = nullptr;
    BOOL m_bMultiInstance = FALSE;
    CString m_strProgID;
    BOOL m_bRegistered = FALSE;

private:
    static std::vector<COleObjectFactory*>& All();
};

// The factory of a document template: a new object is a new document of the template.
class COleTemplateServer : public COleObjectFactory
{
public:
    COleTemplateServer() = default;
    // The template is borrowed: it must outlive the server. The ProgID is the template's
    // registry file type id.
    void ConnectTemplate(REFCLSID clsid, CDocTemplate* docTemplate, BOOL multiInstance);
    // The server's registry entries as one of the kinds above; the two string lists are the
    // framework's replaceable templates, which this stand-in does not take (pass null).
    BOOL UpdateRegistry(OLE_APPTYPE appType = OAT_INPLACE_SERVER, LPCWSTR* registerList = nullptr,
                        LPCWSTR* overwriteList = nullptr, BOOL registerIt = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

private:
    using COleObjectFactory::UpdateRegistry;
    CDocTemplate* m_pDocTemplate = nullptr;
};

// OLE for the thread that calls it: TRUE when usable (the stand-in is always usable once
// initialised). AfxOleTerm ends it; justRevoke only revokes the factories.
BOOL AFXAPI AfxOleInit();
void AFXAPI AfxOleTerm(BOOL justRevoke = FALSE);
BOOL AFXAPI AfxOleIsInitialized();
// Hosting controls needs nothing more here: controls are the process's own.
void AFXAPI AfxEnableControlContainer();
// The type library of the module: "TypeLib\{id}\<major>.<minor>" naming the module's path, in the
// per-user file registry; Unregister removes that version, and the library's key when no other
// version is left.
BOOL AFXAPI AfxOleRegisterTypeLib(HINSTANCE instance, REFGUID libId, LPCWSTR fileName = nullptr,
                                  LPCWSTR helpDir = nullptr, WORD major = 1, WORD minor = 0);
BOOL AFXAPI AfxOleUnregisterTypeLib(REFGUID libId, WORD major = 0, WORD minor = 0, DWORD lcid = 0);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
CString AFXAPI PlatformGuidText(REFGUID id);

// ---------------------------------------------------------------- OLE documents

struct IStorage;
typedef IStorage* LPSTORAGE;
struct IOleDocumentSite;
typedef IOleDocumentSite* LPOLEDOCUMENTSITE;

// What a server tells the containers of its items.
enum OLE_NOTIFICATION
{
    OLE_CHANGED,
    OLE_SAVED,
    OLE_CLOSED,
    OLE_RENAMED,
    OLE_CHANGED_STATE,
    OLE_CHANGED_ASPECT
};

class COleDocument;

// One item of an OLE document (an embedded object, or a part the document serves). The
// document owns its items: removing the document deletes those left.
class CDocItem : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocItem)
public:
    CDocItem() = default;
    ~CDocItem() override;
    COleDocument* GetDocument() const { return m_pDocument; }

    COleDocument* m_pDocument = nullptr; // the owner, set by AddItem
};

// An item this process serves to a container; told of the document's changes.
class COleServerItem : public CDocItem
{
    DECLARE_DYNAMIC(COleServerItem)
public:
    virtual void NotifyClient(OLE_NOTIFICATION notification, DWORD_PTR param);
    UINT m_nNotified = 0; // notifications received
};

struct IOleObject;
typedef IOleObject* LPOLEOBJECT;

// An item this process holds in a container document: another program's object. Objects live
// in this process only; an item whose object was never created has none.
class COleClientItem : public CDocItem
{
    DECLARE_DYNAMIC(COleClientItem)
public:
    // Adds itself to the container document when one is given.
    explicit COleClientItem(COleDocument* container = nullptr);
    // Releases the object.
    ~COleClientItem() override;
    // Held by one reference (released by the destructor); null without an object.
    LPOLEOBJECT m_lpObject = nullptr;

    // Objects of other programs do not exist here: what an item can be made from is an object
    // this platform stored (oleembed.h), offered on the clipboard as "Embed Source" or
    // "Embedded Object".
    // TRUE while the clipboard offers either format (its bytes are read only by the creation).
    static BOOL CanPaste();
    // The item's object becomes the one on the clipboard ("Embed Source" first). FALSE, the
    // item left as it was, when the clipboard cannot be opened or offers no such block, or the
    // block is damaged.
    BOOL CreateFromClipboard();
    // The object's extent in HIMETRIC; FALSE (size untouched) without a stored object.
    BOOL GetCachedExtent(LPSIZE size) const;
    // Ours: the stored object as its block (oleembed.h; GlobalAlloc, the caller's), null without
    // one; and the object made from such a block, FALSE (the item as it was) for a damaged one.
    HGLOBAL PlatformGetObjectBlock() const;
    BOOL PlatformSetObject(const void* block, SIZE_T size);
    // Ours: the stored object's picture as an enhanced metafile (the caller's), null without one.
    HENHMETAFILE PlatformGetPicture() const;
    // How the object is shown; always its content here (no program draws it as an icon).
    DWORD GetDrawAspect() const { return m_nDrawAspect; }
    DWORD m_nDrawAspect = 1; // DVASPECT_CONTENT
    // The item's number in its container (its storage's name there); 0 until given.
    DWORD m_dwItemNumber = 0;

    // A new object of the class, made by the in-process server that serves it (objbase.h) and
    // asked for IOleObject; render and format say how its picture is cached (OLERENDER_*), which
    // servers here decide themselves. FALSE, the item left without an object, for a class no
    // server of this process serves: no other program is started for it.
    BOOL CreateNewItem(REFCLSID clsid, DWORD render = 1, CLIPFORMAT format = 0, void* formatEtc = nullptr);
    // Releases the object; with autoDelete the item is deleted too (it must be on the heap).
    void Delete(BOOL autoDelete = TRUE);
    // Objects here are never open in a window of their own: nothing to run or close.
    BOOL DoVerb(LONG verb, CView* view, void* msg = nullptr);
    void Close(DWORD saveOption = 0) { (void)saveOption; }
};

// A document that holds items; it may live in a compound file (its root storage).
class COleDocument : public CDocument
{
    DECLARE_DYNAMIC(COleDocument)
public:
    COleDocument() = default;
    // Deletes the items left.
    ~COleDocument() override;

    virtual void AddItem(CDocItem* item);
    virtual void RemoveItem(CDocItem* item);
    POSITION GetStartPosition() const;
    CDocItem* GetNextItem(POSITION& pos) const;
    void EnableCompoundFile(BOOL enable = TRUE) { m_bCompoundFile = enable; }
    BOOL HasBlankItems() const { return FALSE; }
    // A number no item of the document has (one past the highest, and at least the next one
    // noted); it becomes the document's next number.
    DWORD GetNewItemNumber();
    // The number the next new item starts from; items read from a file move it past their own.
    DWORD m_dwNextItemNumber = 1;
    // The first item of the document the view has selected (CView::IsSelected), or null.
    virtual CDocItem* GetPrimarySelectedItem(CView* view);

    // The OLE entries of an editing menu, for documents to put in their maps. Objects live in
    // this process only: a foreign object keeps its stored bytes and no program of its own is
    // started, so no item has verbs to run, a type to convert to or a link to edit.
    // Paste: enabled while the clipboard holds something an item can be made from (an embed
    // source or embedded object, a file name, a picture).
    afx_msg void OnUpdatePasteMenu(CCmdUI* ui);
    // Paste link: enabled while the clipboard holds a link source or a file name.
    afx_msg void OnUpdatePasteLinkMenu(CCmdUI* ui);
    // The selected item's verbs and Convert: disabled.
    afx_msg void OnUpdateObjectVerbMenu(CCmdUI* ui);
    afx_msg void OnEditConvert();
    // Links: disabled, the document holds no linked item.
    afx_msg void OnUpdateEditLinksMenu(CCmdUI* ui);
    afx_msg void OnEditLinks();

    std::vector<CDocItem*> m_docItemList; // owned
    // Held by one reference while the document lives in a compound file; its holder releases it.
    LPSTORAGE m_lpRootStg = nullptr;
    BOOL m_bCompoundFile = FALSE;
};

// A document other documents may link to.
class COleLinkingDoc : public COleDocument
{
    DECLARE_DYNAMIC(COleLinkingDoc)
public:
    BOOL OnNewDocument() override;
};

class COleServerDoc;

// The document-object side of a server document for one container site. Made by the document;
// the caller owns it.
class CDocObjectServer : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocObjectServer)
public:
    CDocObjectServer(COleServerDoc* owner, LPOLEDOCUMENTSITE site) : m_pOwner(owner), m_pDocSite(site) {}
    COleServerDoc* m_pOwner;
    LPOLEDOCUMENTSITE m_pDocSite;
};

// A document this process serves, embedded in a container or opened on its own.
class COleServerDoc : public COleLinkingDoc
{
    DECLARE_DYNAMIC(COleServerDoc)
public:
    BOOL IsEmbedded() const { return m_bEmbedded; }
    // While the container shows the document inside its own window.
    BOOL IsInPlaceActive() const { return m_pInPlaceFrame != nullptr; }
    // Every served item of the document is told.
    void NotifyAllItems(OLE_NOTIFICATION notification, DWORD_PTR param);
    void NotifyChanged() { NotifyAllItems(OLE_CHANGED, 0); }
    // The item that stands for the whole document when it is embedded; null for none.
    virtual COleServerItem* OnGetEmbeddedItem() = 0;
    // The document-object server for a container's site; none by default.
    virtual CDocObjectServer* GetDocObjectServer(LPOLEDOCUMENTSITE site);
    // The container moved the in-place window: the rectangles are kept.
    virtual void OnSetItemRects(LPCRECT position, LPCRECT clip);
    // An embedded document is saved into its container, which asks nobody; others ask.
    BOOL SaveModified() override;

    CWnd* m_pInPlaceFrame = nullptr; // the in-place frame while active (borrowed)
    CRect m_rectItemPosition;
    CRect m_rectItemClip;
};

// The frame a container lends to a document edited in place inside it. This process plays the
// container's part only within itself: the frame is the server document's in-place frame while
// it is active.
class COleIPFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(COleIPFrameWnd)
public:
    COleIPFrameWnd() = default;
};

#include <afxoledrag.h>
