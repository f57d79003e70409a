// Objects another program left in a storage: kept whole, shown with the picture they came with,
// and pictures drawn of items that have none of their own.
#include "app/tests/docfixture.h"
#include <gdi_dib.h>

#include "app/shell/epoledocument.h"
#include "app/shell/epoleimple.h"
#include "app/shell/services/epoleitem.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/esoleobject.h"
#include "document/core/esoleimple.h"
#include "document/core/zoledoc.h"

#include <gdiplus.h>
#include <ole2.h>
#include <oleembed.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const CLSID kStgItemClass = {0x7A11E001, 0x0003, 0x0004, {8, 7, 6, 5, 4, 3, 2, 1}};
const DWORD kStgRed = 0xFFFF0000, kStgBlue = 0xFF0000FF, kStgWhite = 0xFFFFFFFF;

class StgItemHost : public zOleDoc
{
public:
    explicit StgItemHost(CDocument* doc) : m_doc(doc) {}
    CDocument* GetDocument() override { return m_doc; }
    int SetModified(int) override { return 0; }
    void NotifyChanged() override {}

private:
    CDocument* m_doc;
};

// A foreign object's storage: its class, a stream and a sub-storage with one more.
IStorage* StgItemStorage()
{
    IStorage* root = nullptr;
    EXPECT_EQ(PlatformCreateMemoryStorage(&root), S_OK);
    WriteClassStg(root, kStgItemClass);
    IStream* stream = nullptr;
    root->CreateStream(u"Equation Native", STGM_READWRITE, 0, 0, &stream);
    const char payload[] = "\x1C\0\0\0\x02\0foreign bytes";
    stream->Write(payload, sizeof payload, nullptr);
    stream->Release();
    IStorage* sub = nullptr;
    root->CreateStorage(u"ObjectPool", STGM_READWRITE, 0, 0, &sub);
    sub->CreateStream(u"Inner", STGM_READWRITE, 0, 0, &stream);
    stream->Write("x", 1, nullptr);
    stream->Release();
    sub->Release();
    return root;
}

std::vector<BYTE> StgItemImage(IStorage* storage)
{
    HGLOBAL image = nullptr;
    EXPECT_EQ(PlatformWriteStorageImage(storage, &image), S_OK);
    if (!image) return {};
    const auto* p = static_cast<const BYTE*>(::GlobalLock(image));
    std::vector<BYTE> bytes(p, p + ::GlobalSize(image));
    ::GlobalUnlock(image);
    ::GlobalFree(image);
    return bytes;
}

// The stored object of an item, as its block reads.
PlatformEmbeddedObject StgItemObject(const epOleItem& item)
{
    PlatformEmbeddedObject object;
    HGLOBAL block = item.PlatformGetObjectBlock();
    EXPECT_NE(block, nullptr);
    if (!block) return object;
    EXPECT_TRUE(PlatformReadEmbeddedObject(::GlobalLock(block), ::GlobalSize(block), object));
    ::GlobalUnlock(block);
    ::GlobalFree(block);
    return object;
}

// The picture played over a white surface of that size.
std::unique_ptr<testsupport::DibSurface> StgItemDrawn(Gdiplus::Metafile* picture, int width, int height)
{
    auto surface = std::make_unique<testsupport::DibSurface>(width, height);
    surface->Fill(kStgWhite);
    if (!picture) return surface;
    HENHMETAFILE emf = picture->GetHENHMETAFILE();
    const RECT all{0, 0, width, height};
    EXPECT_TRUE(::PlayEnhMetaFile(surface->dc(), emf, &all));
    ::DeleteEnhMetaFile(emf);
    return surface;
}

void StgItemExpectRedAndBlue(const testsupport::DibSurface& s)
{
    const int w = s.width(), h = s.height();
    EXPECT_TRUE(testsupport::NearColor(s.Pixel(w / 4, h / 2), kStgRed)) << std::hex << s.Pixel(w / 4, h / 2);
    EXPECT_TRUE(testsupport::NearColor(s.Pixel(3 * w / 4, h / 2), kStgBlue)) << std::hex << s.Pixel(3 * w / 4, h / 2);
}

class OleStorageItems : public doctest::DocFixture
{
};
} // namespace

// Made in a program document, the item keeps the storage whole and its picture; its record saved
// and read back holds the same storage bytes, and the picture draws as it came.
TEST_F(OleStorageItems, AStoragesObjectIsKeptWholeAndDrawsItsPictureAfterReopening)
{
    epOleImple service;
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    StgItemHost host(doc);
    IStorage* storage = StgItemStorage();
    const std::vector<BYTE> image = StgItemImage(storage);
    esImageSheetrmation picture;
    picture.cfFormat = CF_ENHMETAFILE;
    picture.hPicture = testsupport::RedAndBlueMetafile();
    auto* owner = new esOleObject(nullptr);
    ASSERT_EQ(owner->CreateFromStorage(storage, &picture, &host), 1);
    storage->Release();
    EXPECT_EQ(picture.hPicture, nullptr) << "the item took the picture over";
    auto* item = static_cast<epOleItem*>(owner->GetOleItem());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_pOwner, owner);
    EXPECT_EQ(item->GetDocument(), doc);
    EXPECT_GT(item->m_dwItemNumber, 0u);
    EXPECT_EQ(service.GetType(item), 2);
    // The picture's frame, 2540 x 1270 HIMETRIC, in document units.
    EXPECT_EQ(item->m_sizeContent.cx, 10160);
    EXPECT_EQ(item->m_sizeContent.cy, 5080);
    const PlatformEmbeddedObject kept = StgItemObject(*item);
    EXPECT_TRUE(IsEqualGUID(kept.clsid, kStgItemClass));
    EXPECT_EQ(kept.data, image);

    zMemory bytes;
    {
        zArchive ar(&bytes, 0);
        owner->Serialize(ar, nullptr);
    }
    auto* back = new esOleObject(nullptr);
    {
        zArchive ar(&bytes, 1);
        back->Serialize(ar, nullptr);
    }
    auto* again = static_cast<epOleItem*>(back->GetOleItem());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(StgItemObject(*again).data, image) << "the storage bytes are unchanged";
    IStorage* reopened = nullptr;
    const std::vector<BYTE> data = StgItemObject(*again).data;
    ASSERT_EQ(PlatformReadStorageImage(data.data(), data.size(), &reopened), S_OK);
    EXPECT_EQ(StgItemImage(reopened), image);
    reopened->Release();
    std::unique_ptr<Gdiplus::Metafile> shown(service.GetMetafile(again, nullptr));
    ASSERT_NE(shown, nullptr);
    StgItemExpectRedAndBlue(*StgItemDrawn(shown.get(), 96, 48));
    owner->Delete(1);
    back->Delete(1);
}

// Outside a program document, with a picture of another format or none, nothing is made and the
// caller keeps a handle the item did not take.
TEST_F(OleStorageItems, RefusedCreationsMakeNothingAndLeaveUntakenPicturesAlone)
{
    epOleImple service;
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    epOleDocument temporary;
    StgItemHost program(doc), plain(&temporary);
    IStorage* storage = StgItemStorage();
    const struct
    {
        const char* what;
        zOleDoc* host;
        WORD format;
        bool withPicture;
        bool taken;
    } cases[] = {
        {"no host", nullptr, CF_ENHMETAFILE, true, false},
        {"a temporary container", &plain, CF_ENHMETAFILE, true, false},
        {"a text picture", &program, CF_TEXT, true, false},
        {"no picture", &program, CF_ENHMETAFILE, false, false},
    };
    for (const auto& c : cases)
    {
        esImageSheetrmation picture;
        picture.cfFormat = c.format;
        HENHMETAFILE emf = c.withPicture ? testsupport::RedAndBlueMetafile() : nullptr;
        picture.hPicture = emf;
        const size_t items = doc->m_docItemList.size();
        esOleObject owner(nullptr);
        EXPECT_EQ(service.CreateFromStorage(&owner, storage, &picture, c.host), nullptr) << c.what;
        EXPECT_EQ(picture.hPicture, c.taken ? nullptr : emf) << c.what;
        EXPECT_EQ(doc->m_docItemList.size(), items) << c.what << ": no half-made item stays";
        EXPECT_TRUE(temporary.m_docItemList.empty()) << c.what;
        if (emf) ::DeleteEnhMetaFile(emf);
    }
    storage->Release();
}

// A bitmap picture is taken over and shown as drawn.
TEST_F(OleStorageItems, ABitmapPictureIsShownAsItCame)
{
    epOleImple service;
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    StgItemHost host(doc);
    IStorage* storage = StgItemStorage();
    // 96 x 48 pixels, red left half, blue right half, drawn from the test metafile.
    HDC screen = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = GdiCreateDib32(96, 48, nullptr, screen);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = ::SelectObject(screen, bitmap);
    HENHMETAFILE source = testsupport::RedAndBlueMetafile();
    const RECT all{0, 0, 96, 48};
    ::PlayEnhMetaFile(screen, source, &all);
    ::DeleteEnhMetaFile(source);
    ::SelectObject(screen, old);
    ::DeleteDC(screen);
    esImageSheetrmation picture;
    picture.cfFormat = CF_BITMAP;
    picture.hPicture = bitmap;
    esOleObject owner(nullptr);
    auto* item = static_cast<epOleItem*>(service.CreateFromStorage(&owner, storage, &picture, &host));
    storage->Release();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(picture.hPicture, nullptr);
    EXPECT_EQ(item->m_sizeContent.cx, 10160) << "96 pixels at 96 per inch";
    std::unique_ptr<Gdiplus::Metafile> shown(service.GetMetafile(item, nullptr));
    StgItemExpectRedAndBlue(*StgItemDrawn(shown.get(), 96, 48));
    service.DeleteItem(item);
    EXPECT_EQ(owner.GetOleItem(), nullptr);
}

// An item draws its picture into its content extent; one without a picture still gives a
// picture of that size, empty, which the service hands out in place of a missing one.
TEST_F(OleStorageItems, DrawnPicturesTakeTheContentExtent)
{
    epOleImple service;
    epOleDocument container;
    for (const bool withPicture : {true, false})
    {
        PlatformEmbeddedObject stored;
        stored.extent = SIZE{2540, 1270};
        if (withPicture)
        {
            HENHMETAFILE emf = testsupport::RedAndBlueMetafile();
            stored.picture.resize(::GetEnhMetaFileBits(emf, 0, nullptr));
            ::GetEnhMetaFileBits(emf, (UINT)stored.picture.size(), stored.picture.data());
            ::DeleteEnhMetaFile(emf);
        }
        HGLOBAL block = PlatformWriteEmbeddedObject(stored);
        auto* item = new epOleItem(&container);
        ASSERT_TRUE(item->PlatformSetObject(::GlobalLock(block), ::GlobalSize(block)));
        ::GlobalUnlock(block);
        ::GlobalFree(block);
        ASSERT_TRUE(item->UpdateExtent());
        std::unique_ptr<Gdiplus::Metafile> drawn(item->DrawToPicture());
        ASSERT_NE(drawn, nullptr);
        HENHMETAFILE emf = drawn->GetHENHMETAFILE();
        ENHMETAHEADER header{};
        ASSERT_TRUE(::GetEnhMetaFileHeader(emf, sizeof header, &header));
        EXPECT_EQ(header.rclFrame.right - header.rclFrame.left, 2540);
        EXPECT_EQ(header.rclFrame.bottom - header.rclFrame.top, 1270);
        ::DeleteEnhMetaFile(emf);
        std::unique_ptr<Gdiplus::Metafile> again(item->DrawToPicture());
        auto surface = StgItemDrawn(again.get(), 96, 48);
        if (withPicture)
            StgItemExpectRedAndBlue(*surface);
        else
            EXPECT_EQ(surface->CountNot(kStgWhite), 0) << "nothing to draw";
        std::unique_ptr<Gdiplus::Metafile> served(service.GetMetafile(item, nullptr));
        EXPECT_NE(served, nullptr) << "a drawn picture when the object has none";
        service.DeleteItem(item);
    }
}
