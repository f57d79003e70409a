// OLE documents: the items a document owns, what a server document tells its items, the
// embedded document's save, the selected item and the key table a document offers its frame,
// and the file helpers documents use (full paths, file titles, files
// handed out and given back).
#include <gtest/gtest.h>

#include <afxole.h>
#include <oleembed.h>

#include <cstring>
#include <vector>

#include "testsupport/testsupport.h"

namespace
{
class ServerDoc : public COleServerDoc
{
public:
    COleServerItem* OnGetEmbeddedItem() override { return nullptr; }
};

// Counts its own destruction.
class CountedItem : public COleServerItem
{
public:
    explicit CountedItem(int* gone) : m_gone(gone) {}
    ~CountedItem() override { ++*m_gone; }

private:
    int* m_gone;
};

TEST(OleDocuments, TheDocumentOwnsItsItemsAndTellsOnlyServedOnes)
{
    int gone = 0;
    {
        ServerDoc doc;
        doc.m_bAutoDelete = FALSE;
        auto* first = new CountedItem(&gone);
        auto* second = new CountedItem(&gone);
        auto* plain = new CDocItem;
        doc.AddItem(first);
        doc.AddItem(second);
        doc.AddItem(plain);
        doc.AddItem(first); // once only
        EXPECT_EQ(doc.m_docItemList.size(), 3u);
        EXPECT_EQ(first->GetDocument(), &doc);

        doc.NotifyChanged();
        doc.NotifyAllItems(OLE_SAVED, 0);
        EXPECT_EQ(first->m_nNotified, 2u);
        EXPECT_EQ(second->m_nNotified, 2u);

        delete second; // leaves the list
        EXPECT_EQ(gone, 1);
        int n = 0;
        for (POSITION p = doc.GetStartPosition(); p; ++n)
            doc.GetNextItem(p);
        EXPECT_EQ(n, 2);
    }
    EXPECT_EQ(gone, 2) << "the document deletes the items left";
}

// A view that has one item selected; a document that offers a key table of its own.
class SelectingView : public CView
{
public:
    void OnDraw(CDC*) override {}
    BOOL IsSelected(const CObject* object) const override { return object == selected; }
    const CObject* selected = nullptr;
};
class KeyedDoc : public ServerDoc
{
public:
    HACCEL GetDefaultAccelerator() override { return table; }
    HACCEL table = nullptr;
};

TEST(OleDocuments, TheViewDecidesTheSelectedItemAndTheDocumentTheFramesKeys)
{
    KeyedDoc doc;
    doc.m_bAutoDelete = FALSE;
    auto* first = new CDocItem;
    auto* second = new CDocItem;
    doc.AddItem(first);
    doc.AddItem(second);
    SelectingView view;
    doc.AddView(&view);
    EXPECT_EQ(doc.GetPrimarySelectedItem(&view), nullptr);
    EXPECT_EQ(doc.GetPrimarySelectedItem(nullptr), nullptr);
    view.selected = second;
    EXPECT_EQ(doc.GetPrimarySelectedItem(&view), second);

    ACCEL key{FVIRTKEY, 'A', 1};
    HACCEL own = ::CreateAcceleratorTableW(&key, 1);
    HACCEL docs = ::CreateAcceleratorTableW(&key, 1);
    CFrameWnd frame;
    frame.m_hAccelTable = own;
    EXPECT_EQ(frame.GetDefaultAccelerator(), own) << "no active view: the frame's own keys";
    frame.SetActiveView(&view, FALSE);
    EXPECT_EQ(frame.GetDefaultAccelerator(), own) << "the document offers none";
    doc.table = docs;
    EXPECT_EQ(frame.GetDefaultAccelerator(), docs);
    frame.SetActiveView(nullptr, FALSE);
    frame.m_hAccelTable = nullptr;
    doc.RemoveView(&view);
    ::DestroyAcceleratorTable(own);
    ::DestroyAcceleratorTable(docs);
}

TEST(OleDocuments, AnEmbeddedDocumentIsSavedByItsContainerWithoutAsking)
{
    ServerDoc doc;
    doc.m_bAutoDelete = FALSE;
    int gone = 0;
    auto* item = new CountedItem(&gone);
    doc.AddItem(item);
    doc.m_bEmbedded = TRUE;
    doc.SetModifiedFlag(TRUE);
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(item->m_nNotified, 1u);
    EXPECT_FALSE(doc.IsInPlaceActive());
    CRect position(1, 2, 3, 4);
    doc.OnSetItemRects(&position, nullptr);
    EXPECT_EQ(doc.m_rectItemPosition, position);
    EXPECT_EQ(doc.GetDocObjectServer(nullptr), nullptr);
}

TEST(DocumentFiles, PathsTitlesAndHandedOutFiles)
{
    testsupport::TempDir dir;
    WCHAR full[AFX_MAX_FULLPATH];
    EXPECT_TRUE(AfxFullPath(full, dir.Path("a/../b.qrd").c_str()));
    EXPECT_EQ(std::u16string(full), dir.Path("b.qrd"));
    const std::u16string tooLong(AFX_MAX_FULLPATH + 10, u'x');
    EXPECT_FALSE(AfxFullPath(full, (u"/" + tooLong).c_str()));

    WCHAR title[16];
    EXPECT_EQ(AfxGetFileTitle(u"C:\\lessons\\unit.qrd", title, 16), 0u);
    EXPECT_EQ(std::u16string(title), u"unit.qrd");
    EXPECT_EQ(AfxGetFileTitle(u"/a/longer name.qrd", title, 8), 16u) << "the size it needs";
    EXPECT_EQ(AfxGetFileTitle(u"/a/", title, 8), (UINT)-1);

    CDocument doc;
    doc.m_bAutoDelete = FALSE;
    CFileException error;
    EXPECT_EQ(doc.GetFile(dir.Path("missing/x.txt").c_str(), CFile::modeRead, &error), nullptr);
    EXPECT_NE(error.m_cause, CFileException::none);
    CFile* file = doc.GetFile(dir.Path("made.txt").c_str(), CFile::modeCreate | CFile::modeReadWrite, &error);
    ASSERT_NE(file, nullptr);
    file->Write("abc", 3);
    doc.ReleaseFile(file, FALSE);
    EXPECT_EQ(dir.Read("made.txt"), "abc");
}
} // namespace

namespace
{
// The clipboard holds only this block under the registered format (null: emptied).
void OfferOnClipboard(LPCWSTR format, HGLOBAL block)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    if (block) ::SetClipboardData(::RegisterClipboardFormatW(format), block);
    ::CloseClipboard();
}

HGLOBAL ObjectBlock(SIZE extent)
{
    PlatformEmbeddedObject object;
    object.extent = extent;
    object.data = {1, 2, 3};
    return PlatformWriteEmbeddedObject(object);
}
} // namespace

// An item is made from a stored object on the clipboard under either name; a damaged block or
// none leaves the item without an object.
TEST(OleClientItems, AnItemIsMadeFromTheStoredObjectOnTheClipboard)
{
    OfferOnClipboard(u"Embed Source", nullptr);
    EXPECT_FALSE(COleClientItem::CanPaste());
    COleClientItem none;
    EXPECT_FALSE(none.CreateFromClipboard());
    SIZE size{0, 0};
    EXPECT_FALSE(none.GetCachedExtent(&size));

    for (LPCWSTR format : {u"Embed Source", u"Embedded Object"})
    {
        OfferOnClipboard(format, ObjectBlock(SIZE{1000, 500}));
        EXPECT_TRUE(COleClientItem::CanPaste());
        COleClientItem item;
        ASSERT_TRUE(item.CreateFromClipboard());
        ASSERT_NE(item.m_lpObject, nullptr);
        ASSERT_TRUE(item.GetCachedExtent(&size));
        EXPECT_EQ(size.cx, 1000);
        EXPECT_EQ(size.cy, 500);
        // The object's block comes back as it went.
        HGLOBAL again = item.PlatformGetObjectBlock();
        ASSERT_NE(again, nullptr);
        PlatformEmbeddedObject read;
        EXPECT_TRUE(PlatformReadEmbeddedObject(::GlobalLock(again), ::GlobalSize(again), read));
        ::GlobalUnlock(again);
        ::GlobalFree(again);
        EXPECT_EQ(read.data, (std::vector<BYTE>{1, 2, 3}));
        EXPECT_EQ(item.PlatformGetPicture(), nullptr) << "stored without a picture";
    }

    // Offered but damaged: the format is there, the item is not made.
    HGLOBAL damaged = ::GlobalAlloc(GMEM_MOVEABLE, 12);
    std::memset(::GlobalLock(damaged), 0x5A, 12);
    ::GlobalUnlock(damaged);
    OfferOnClipboard(u"Embed Source", damaged);
    EXPECT_TRUE(COleClientItem::CanPaste());
    COleClientItem item;
    EXPECT_FALSE(item.CreateFromClipboard());
    EXPECT_EQ(item.m_lpObject, nullptr);
    OfferOnClipboard(u"Embed Source", nullptr);
}
