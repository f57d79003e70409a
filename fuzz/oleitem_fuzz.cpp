// Random bytes as the things of other programs' objects that come from outside: an item record
// inside a document (read by the object service, with and without a container), the insertable
// class list file, and the image of an object's storage. The first byte picks which. A damaged record raises the memory
// exception and leaves no item in the container, never a crash or an allocation from a stored
// length; a record that reads writes one that reads to the same record. A damaged list keeps
// the entries read before the damage; a list that reads writes bytes that read to the same list.
// A damaged storage image makes no storage; one that reads writes an image that reads back to
// the same image.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <afxole.h>
#include <ole2.h>
#include <oleembed.h>

#include "app/shell/epoledocument.h"
#include "app/shell/epoleimple.h"
#include "app/shell/services/epoleobjlist.h"
#include "app/shell/services/epoleitem.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/esoleobject.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
std::string Seed(char kind, const zMemory& m)
{
    std::string bytes(1, kind);
    bytes.append((const char*)m.GetData(), (size_t)m.GetLength());
    return bytes;
}

void SeedRecord(const std::string& corpus, epOleImple& service)
{
    PlatformEmbeddedObject object;
    object.extent = SIZE{300, 200};
    object.data = {1, 2, 3, 4};
    HGLOBAL block = PlatformWriteEmbeddedObject(object);
    epOleItem item(nullptr);
    item.PlatformSetObject(::GlobalLock(block), ::GlobalSize(block));
    ::GlobalUnlock(block);
    ::GlobalFree(block);
    item.m_dwItemNumber = 3;
    item.UpdateExtent();
    int size = 0;
    BYTE* record = service.GetData(&item, &size);
    std::string bytes(1, '\0');
    bytes.append((const char*)record, (size_t)size);
    std::free(record);
    WriteWholeFile(corpus + "/record", bytes.data(), bytes.size());
}

void SeedStorage(const std::string& corpus)
{
    IStorage* root = nullptr;
    IStorage* sub = nullptr;
    IStream* stream = nullptr;
    if (FAILED(PlatformCreateMemoryStorage(&root))) return;
    WriteClassStg(root, CLSID{0x1234, 5, 6, {7, 8, 9, 10, 11, 12, 13, 14}});
    if (SUCCEEDED(root->CreateStream(u"Contents", STGM_READWRITE, 0, 0, &stream)))
    {
        stream->Write("bytes", 5, nullptr);
        stream->Release();
    }
    if (SUCCEEDED(root->CreateStorage(u"Pool", STGM_READWRITE, 0, 0, &sub))) sub->Release();
    HGLOBAL image = nullptr;
    if (SUCCEEDED(PlatformWriteStorageImage(root, &image)))
    {
        std::string bytes(1, '\2');
        bytes.append(static_cast<const char*>(::GlobalLock(image)), ::GlobalSize(image));
        ::GlobalUnlock(image);
        ::GlobalFree(image);
        WriteWholeFile(corpus + "/storage", bytes.data(), bytes.size());
    }
    root->Release();
}

void SeedList(const std::string& corpus)
{
    epOleObjList list;
    auto* e = new epOleObjEntry;
    e->name = u"Drawing";
    e->clsid = u"{11111111-2222-3333-4444-555555555555}";
    list.Append(e);
    zMemory m;
    {
        zArchive ar(&m, 0);
        list.WriteTo(ar);
    }
    const std::string bytes = Seed('\1', m);
    WriteWholeFile(corpus + "/list", bytes.data(), bytes.size());
}

// Equal code units, embedded zeros included.
bool SameText(const zwstr& a, const zwstr& b)
{
    return a.GetLength() == b.GetLength() &&
           std::memcmp(a.GetString(), b.GetString(), (size_t)a.GetLength() * sizeof(WCHAR)) == 0;
}

std::vector<BYTE> RecordOf(epOleImple& service, epOleItem* item)
{
    int size = 0;
    BYTE* record = service.GetData(item, &size);
    std::vector<BYTE> out(record, record + size);
    std::free(record);
    return out;
}

void FuzzRecord(const uint8_t* data, size_t size)
{
    static epOleImple service;
    epOleDocument container;
    epOleItem old(&container);
    esOleObject owner(nullptr);
    std::vector<BYTE> bytes(data, data + size);
    epOleItem* item = nullptr;
    try
    {
        item = static_cast<epOleItem*>(service.CreateFromData(&owner, &old, bytes.data(), (int)bytes.size()));
    }
    catch (int)
    {
        if (container.m_docItemList.size() != 1) std::abort(); // only the old item stays
        return;
    }
    if (!item) return;
    const std::vector<BYTE> first = RecordOf(service, item);
    epOleItem* again = static_cast<epOleItem*>(
        service.CreateFromData(&owner, &old, const_cast<BYTE*>(first.data()), (int)first.size()));
    if (!again || RecordOf(service, again) != first) std::abort();
    item->SetOwner(nullptr);
    again->SetOwner(nullptr);
    delete again;
    delete item;
}

std::vector<BYTE> ImageOf(IStorage* storage)
{
    HGLOBAL image = nullptr;
    if (FAILED(PlatformWriteStorageImage(storage, &image))) std::abort(); // a read storage writes
    const auto* p = static_cast<const BYTE*>(::GlobalLock(image));
    std::vector<BYTE> out(p, p + ::GlobalSize(image));
    ::GlobalUnlock(image);
    ::GlobalFree(image);
    return out;
}

void FuzzStorage(const uint8_t* data, size_t size)
{
    IStorage* storage = nullptr;
    if (FAILED(PlatformReadStorageImage(data, size, &storage)))
    {
        if (storage) std::abort();
        return;
    }
    const std::vector<BYTE> first = ImageOf(storage);
    storage->Release();
    IStorage* again = nullptr;
    if (FAILED(PlatformReadStorageImage(first.data(), first.size(), &again))) std::abort();
    if (ImageOf(again) != first) std::abort();
    again->Release();
}

void FuzzList(const uint8_t* data, size_t size)
{
    epOleObjList list;
    zMemory block;
    block.Attach(const_cast<uint8_t*>(data), (unsigned)size);
    {
        zArchive in(&block, 1);
        list.ReadFrom(in);
    }
    block.Detach();
    if (list.GetCount() > (int)epOleObjList::kMaxEntries) std::abort();
    zMemory written;
    {
        zArchive out(&written, 0);
        list.WriteTo(out);
    }
    epOleObjList again;
    {
        zArchive in(&written, 1);
        if (!again.ReadFrom(in) && list.GetCount() > 0) std::abort();
    }
    if (again.GetCount() != list.GetCount()) std::abort();
    for (epOleObjEntry *a = list.GetHead(), *b = again.GetHead(); a && b; a = a->next, b = b->next)
        if (!SameText(a->name, b->name) || !SameText(a->clsid, b->clsid)) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty())
    {
        epOleImple service;
        SeedRecord(corpus, service);
        SeedList(corpus);
        SeedStorage(corpus);
    }
    return 0;
}

FUZZ_INPUT_OF(1, SIZE_MAX)
{
    if (data[0] & 1)
        FuzzList(data + 1, size - 1);
    else if (data[0] & 2)
        FuzzStorage(data + 1, size - 1);
    else
        FuzzRecord(data + 1, size - 1);
    return 0;
}
