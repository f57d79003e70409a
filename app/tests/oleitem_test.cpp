// The objects placed in a program document: the client item the document owns.
#include "app/tests/docfixture.h"

#include "app/shell/epoledocument.h"
#include "app/shell/epoleimple.h"
#include "app/shell/services/epoleitem.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/esoleobject.h"
#include "document/core/zoledoc.h"

#include <gdiplus.h>
#include <objbase.h>
#include <ole2.h>
#include <oleembed.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <string>
#include <vector>

namespace
{
// An object that records the names its container gives it.
class NamedObject : public IOleObject
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        if (object) *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR app, LPCOLESTR doc) override
    {
        names.push_back(std::u16string(app ? app : u"") + u"|" + (doc ? doc : u""));
        return S_OK;
    }
    ULONG refs = 1;
    std::vector<std::u16string> names;
};

class OleItems : public doctest::DocFixture
{
};
} // namespace

// A new path gives the document its title, and every object in it the program's name and that
// title; an item without an object is passed over.
TEST_F(OleItems, ANewPathTellsEveryObjectTheContainersNames)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    NamedObject object;
    auto* item = new epOleItem(doc);
    item->m_lpObject = &object;
    object.AddRef();
    new epOleItem(doc); // no object
    doc->SetDocPath(Path("lesson.qrd").c_str());
    ASSERT_EQ(object.names.size(), 1u);
    const WCHAR* app = AfxGetAppName();
    EXPECT_EQ(object.names[0], std::u16string(app ? app : u"") + u"|" + (LPCWSTR)doc->GetTitle());
    EXPECT_NE(object.names[0].find(u"lesson"), std::u16string::npos) << "the title of the new path";

    // The item goes with the document's close; the library object forgets it and the object
    // loses the item's reference.
    esOleObject owner(item);
    item->m_pOwner = &owner;
    delete item;
    EXPECT_EQ(owner.GetOleItem(), nullptr);
    EXPECT_EQ(object.refs, 1u);
}

namespace
{
// An item of the document holding a stored object of that extent (HIMETRIC).
epOleItem* StoredItem(COleDocument* doc, SIZE extent)
{
    PlatformEmbeddedObject object;
    object.extent = extent;
    object.data = {4, 5, 6};
    HGLOBAL block = PlatformWriteEmbeddedObject(object);
    auto* item = new epOleItem(doc);
    const BOOL made = item->PlatformSetObject(::GlobalLock(block), ::GlobalSize(block));
    ::GlobalUnlock(block);
    ::GlobalFree(block);
    EXPECT_TRUE(made);
    return item;
}
} // namespace

// The service answers for items that are not there, and an item's extent follows its object.
TEST_F(OleItems, TheServiceAnswersForMissingItemsAndTheExtentFollowsTheObject)
{
    epOleImple service;
    EXPECT_EQ(esOleObject::GetOleImple(), &service);
    SIZE size{0, 0};
    service.GetExtent(&size, nullptr);
    EXPECT_EQ(size.cx, 8000);
    EXPECT_EQ(size.cy, 8000);
    EXPECT_EQ(service.GetBaseLine(nullptr), -1);
    EXPECT_EQ(service.GetType(nullptr), 0);
    EXPECT_EQ(service.GetData(nullptr, nullptr), nullptr);
    // An object whose item is gone has nothing to clone.
    esOleObject empty(nullptr);
    EXPECT_EQ(service.CloneItem(&empty, nullptr), nullptr);

    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    epOleItem* item = StoredItem(doc, SIZE{250, 100});
    EXPECT_EQ(service.GetType(item), 2);
    ASSERT_TRUE(item->UpdateExtent());
    service.GetExtent(&size, item);
    EXPECT_EQ(size.cx, 1000) << "four document units to the HIMETRIC unit";
    EXPECT_EQ(size.cy, 400);
    EXPECT_EQ(item->m_sizeIcon.cx, 0) << "a content item keeps the icon's extent apart";
    // Deleted through the service: the library object forgets it.
    auto* object = new esOleObject(item);
    item->SetOwner(object);
    object->Delete(1);
    EXPECT_EQ(doc->m_docItemList.size(), 0u);
}

// The item's record read back gives an equal item; a damaged record is refused and leaves no item.
TEST_F(OleItems, TheItemsRecordReadsBackEqualAndDamagedRecordsAreRefused)
{
    epOleImple service;
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    epOleItem* item = StoredItem(doc, SIZE{300, 200});
    item->UpdateExtent();
    item->m_sizeIcon = SIZE{64, 32};
    esOleObject owner(item);
    item->SetOwner(&owner);
    int size = 0;
    BYTE* record = service.GetData(item, &size);
    ASSERT_NE(record, nullptr);
    ASSERT_GT(size, 30);
    const std::vector<BYTE> bytes(record, record + size);
    std::free(record);
    // Version 256 first, the content extent before the icon's at the end.
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x01);
    const auto tail = [&](int back) {
        int v;
        std::memcpy(&v, bytes.data() + bytes.size() - back, 4);
        return v;
    };
    EXPECT_EQ(tail(16), 1200);
    EXPECT_EQ(tail(12), 800);
    EXPECT_EQ(tail(8), 64);
    EXPECT_EQ(tail(4), 32);

    esOleObject other(nullptr);
    std::vector<BYTE> copy = bytes;
    auto* again = static_cast<epOleItem*>(service.CreateFromData(&other, item, copy.data(), (int)copy.size()));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_pOwner, &other);
    EXPECT_EQ(again->GetDocument(), doc) << "made in the old item's container";
    EXPECT_EQ(again->m_sizeContent.cx, 1200);
    EXPECT_EQ(again->m_sizeIcon.cy, 32);
    EXPECT_EQ(copy, bytes) << "the bytes are read, not changed";
    int againSize = 0;
    BYTE* againRecord = service.GetData(again, &againSize);
    EXPECT_EQ(std::vector<BYTE>(againRecord, againRecord + againSize), bytes);
    std::free(againRecord);
    again->SetOwner(nullptr);
    delete again;

    // What the table proves: each damage raises the memory exception and makes no item.
    std::vector<BYTE> version = bytes;
    version[0] = 0xFF; // 255
    std::vector<BYTE> longer = bytes;
    longer[20] = 0x10; // the storage's length a megabyte beyond the record
    std::vector<BYTE> badObject = bytes;
    badObject[22] ^= 0xFF; // the stored object's signature
    const struct
    {
        const char* what;
        std::vector<BYTE> record;
    } cases[] = {
        {"version 255", version},
        {"a storage longer than the record", longer},
        {"a damaged stored object", badObject},
        {"cut before the extents", std::vector<BYTE>(bytes.begin(), bytes.end() - 10)},
    };
    const size_t items = doc->m_docItemList.size();
    for (const auto& c : cases)
    {
        std::vector<BYTE> r = c.record;
        bool raised = false;
        try
        {
            service.CreateFromData(&other, item, r.data(), (int)r.size());
        }
        catch (int)
        {
            raised = true;
        }
        EXPECT_TRUE(raised) << c.what;
        EXPECT_EQ(doc->m_docItemList.size(), items) << c.what;
    }

    // A clone is a new object with its own item of the same record.
    esOleObject* clone = service.CloneItem(&owner, nullptr);
    ASSERT_NE(clone, nullptr);
    auto* cloned = static_cast<epOleItem*>(clone->GetOleItem());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->m_pOwner, clone);
    EXPECT_EQ(cloned->GetDocument(), nullptr) << "no host, no container";
    EXPECT_EQ(cloned->m_sizeContent.cy, 800);
    clone->Delete(1);
    // The owner on the stack goes before the document closes.
    item->SetOwner(nullptr);
}

// What a saved document keeps of a pasted object: the library object's record read back is an
// item of the same object, extents and picture.
TEST_F(OleItems, AnObjectsRecordInADocumentReadsBackWithItsPicture)
{
    epOleImple service;
    HDC dc = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    ::Rectangle(dc, 0, 0, 40, 20);
    HENHMETAFILE emf = ::CloseEnhMetaFile(dc);
    PlatformEmbeddedObject stored;
    stored.extent = SIZE{500, 250};
    stored.data = {9, 8, 7};
    stored.picture.resize(::GetEnhMetaFileBits(emf, 0, nullptr));
    ::GetEnhMetaFileBits(emf, (UINT)stored.picture.size(), stored.picture.data());
    ::DeleteEnhMetaFile(emf);
    HGLOBAL block = PlatformWriteEmbeddedObject(stored);
    ASSERT_NE(block, nullptr);
    auto* item = new epOleItem(nullptr);
    ASSERT_TRUE(item->PlatformSetObject(::GlobalLock(block), ::GlobalSize(block)));
    ::GlobalUnlock(block);
    ::GlobalFree(block);
    item->UpdateExtent();
    auto* object = new esOleObject(item);
    item->SetOwner(object);

    zMemory bytes;
    {
        zArchive ar(&bytes, 0);
        object->Serialize(ar, nullptr);
    }
    auto* back = new esOleObject(nullptr);
    {
        zArchive ar(&bytes, 1);
        back->Serialize(ar, nullptr);
    }
    auto* again = static_cast<epOleItem*>(back->GetOleItem());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_pOwner, back);
    EXPECT_EQ(again->GetStoredExtent().cx, 2000);
    EXPECT_EQ(again->GetStoredExtent().cy, 1000);
    EXPECT_EQ(back->IsEqual(object), 1) << "the same record";
    std::unique_ptr<Gdiplus::Metafile> picture(service.GetMetafile(again, nullptr));
    EXPECT_NE(picture, nullptr) << "the picture it was stored with";
    object->Delete(1);
    back->Delete(1);
}

namespace
{
// A host over a temporary container, as code outside any open document builds one.
class TemporaryHost : public zOleDoc
{
public:
    explicit TemporaryHost(CDocument* doc) : m_doc(doc) {}
    CDocument* GetDocument() override { return m_doc; }
    int SetModified(int) override { return 0; }
    void NotifyChanged() override {}

private:
    CDocument* m_doc;
};

const CLSID kPictureServer = {0x5EB1A001, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};
const CLSID kDrawnServer = {0x5EB1A002, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};
int g_serverCalls = 0;

// An in-process server whose objects carry a picture (or none).
HRESULT MakeServed(bool picture, REFIID iid, void** out)
{
    g_serverCalls++;
    PlatformEmbeddedObject made;
    made.extent = SIZE{100, 50};
    if (picture)
    {
        HENHMETAFILE emf = testsupport::RedAndBlueMetafile();
        made.picture.resize(::GetEnhMetaFileBits(emf, 0, nullptr));
        ::GetEnhMetaFileBits(emf, (UINT)made.picture.size(), made.picture.data());
        ::DeleteEnhMetaFile(emf);
    }
    PlatformStoredObject* object = PlatformStoredObject::Create(made);
    const HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
}
HRESULT MakeWithPicture(REFIID iid, void** out)
{
    return MakeServed(true, iid, out);
}
HRESULT MakeDrawn(REFIID iid, void** out)
{
    return MakeServed(false, iid, out);
}
} // namespace

// The record keeps the item's number; read into a container it moves the container's next
// number past it, and read without one it is still the item's.
TEST_F(OleItems, ItemNumbersReadBackAndNewItemsGetFreshOnes)
{
    epOleImple service;
    epOleDocument temporary;
    epOleItem* item = StoredItem(&temporary, SIZE{40, 30});
    item->UpdateExtent();
    item->m_dwItemNumber = 7;
    item->m_nDrawAspect = 1;
    int size = 0;
    BYTE* record = service.GetData(item, &size);
    ASSERT_NE(record, nullptr);
    epOleDocument other;
    esOleObject owner(nullptr);
    {
        epOleItem old(&other);
        auto* again = static_cast<epOleItem*>(service.CreateFromData(&owner, &old, record, size));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->m_dwItemNumber, 7u);
        EXPECT_EQ(again->GetDrawAspect(), 1u);
        EXPECT_EQ(again->m_sizeContent.cx, 160);
        EXPECT_EQ(other.GetNewItemNumber(), 8u) << "the read number is used";
        EXPECT_EQ(other.GetNewItemNumber(), 9u);
        again->SetOwner(nullptr);
        delete again;
    }
    {
        zMemory bytes;
        bytes.Attach(record, (unsigned)size);
        zArchive ar(&bytes, 1); // no host: no container
        auto* loose = static_cast<epOleItem*>(service.LoadItem(&owner, ar));
        bytes.Detach();
        ASSERT_NE(loose, nullptr);
        EXPECT_EQ(loose->GetDocument(), nullptr);
        EXPECT_EQ(loose->m_dwItemNumber, 7u);
        loose->SetOwner(nullptr);
        delete loose;
    }
    std::free(record);
}

// A clone is made in the target host's container with the source's number and extents; an
// object whose item is gone, or an item without an object, clones to nothing and leaves no item.
TEST_F(OleItems, ClonesLandInTheTargetContainerAndGoneItemsCloneToNothing)
{
    epOleImple service;
    epOleDocument source, target;
    TemporaryHost host(&target);
    epOleItem* item = StoredItem(&source, SIZE{25, 10});
    item->UpdateExtent();
    item->m_dwItemNumber = 12;
    esOleObject owner(item);
    item->SetOwner(&owner);
    esOleObject* clone = service.CloneItem(&owner, &host);
    ASSERT_NE(clone, nullptr);
    auto* cloned = static_cast<epOleItem*>(clone->GetOleItem());
    EXPECT_EQ(cloned->GetDocument(), &target);
    EXPECT_EQ(cloned->m_dwItemNumber, 12u);
    EXPECT_EQ(cloned->m_sizeContent.cx, 100);
    EXPECT_EQ(target.GetNewItemNumber(), 13u);
    clone->Delete(1);

    esOleObject gone(nullptr);
    EXPECT_EQ(service.CloneItem(&gone, &host), nullptr);
    epOleItem* empty = new epOleItem(&source);
    esOleObject emptyOwner(empty);
    empty->SetOwner(&emptyOwner);
    const size_t before = target.m_docItemList.size();
    EXPECT_EQ(service.CloneItem(&emptyOwner, &host), nullptr);
    EXPECT_EQ(target.m_docItemList.size(), before) << "no half-made clone stays";
    empty->SetOwner(nullptr);
    item->SetOwner(nullptr);
}

// New objects come from the in-process server of their class: one with a picture is kept as
// made, one without is made again to be drawn, and a class nobody serves makes nothing.
TEST_F(OleItems, NewObjectsComeFromInProcessServersOnly)
{
    ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
    PlatformCoRegisterInprocServer(kPictureServer, MakeWithPicture);
    PlatformCoRegisterInprocServer(kDrawnServer, MakeDrawn);
    epOleDocument container;
    const struct
    {
        const char* what;
        const CLSID* clsid;
        BOOL made;
        int calls;
    } cases[] = {
        {"a server whose objects give a picture", &kPictureServer, TRUE, 1},
        {"a server whose objects are drawn", &kDrawnServer, TRUE, 2},
        {"a class nobody serves", &kDrawnServer, FALSE, 0},
    };
    for (const auto& c : cases)
    {
        if (!c.made) PlatformCoRegisterInprocServer(kDrawnServer, nullptr);
        g_serverCalls = 0;
        epOleItem item(&container);
        EXPECT_EQ(item.CreateNewWithEmf(*c.clsid), c.made) << c.what;
        EXPECT_EQ(item.m_lpObject != nullptr, c.made != FALSE) << c.what;
        EXPECT_EQ(g_serverCalls, c.calls) << c.what;
    }
    PlatformCoRegisterInprocServer(kPictureServer, nullptr);
    ::CoUninitialize();
}
