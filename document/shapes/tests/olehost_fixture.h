#pragma once
// A host of embedded objects for the tests: its items are byte vectors with an extent and a
// picture switch, and it counts what the library asked of it. It installs itself as the hook
// for its life. Item records are the bytes behind their count (one byte): what SaveItem writes,
// LoadItem reads and GetData hands out.
#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/znocopy.h"
#include "document/canvas/esoleobject.h"
#include "document/core/esoleimple.h"
#include "document/core/esundo.h"
#include "document/shapes/esshapeole.h"
#include "testsupport/testsupport.h"

namespace oletest
{
class ByteItems : public esOleImple
{
public:
    struct Item
    {
        std::vector<BYTE> bytes;
        esOleObject* owner = nullptr;
        SIZE extent{100, 50};
        // GetMetafile gives the red-and-blue picture while set.
        bool picture = false;
        int open = 0;
    };
    ByteItems() : previous(esOleObject::GetOleImple()) { esOleObject::SetOleImple(this); }
    ~ByteItems() override
    {
        esOleObject::SetOleImple(previous);
        for (Item* item : live)
            delete item;
    }
    Z_NO_COPY(ByteItems);

    Item* Make(std::vector<BYTE> bytes)
    {
        live.push_back(new Item{std::move(bytes)});
        return live.back();
    }
    // A new object over a new item of the bytes, bound to each other.
    esOleObject* MakeObject(std::vector<BYTE> bytes)
    {
        Item* item = Make(std::move(bytes));
        auto* ole = new esOleObject(item);
        item->owner = ole;
        return ole;
    }
    static Item* ItemOf(esOleObject* ole) { return ole ? static_cast<Item*>(ole->GetOleItem()) : nullptr; }

    int GetBaseLine(void* p) override { return p ? 7 : -1; }
    int GetType(void* p) override { return p ? 2 : 0; }
    void DeleteItem(void* p) override
    {
        auto* item = static_cast<Item*>(p);
        ++deleted;
        std::erase(live, item);
        if (item->owner) item->owner->OnOleDeleted();
        delete item;
    }
    int IsOpen(void* p) override { return static_cast<Item*>(p)->open; }
    void CloseItem(void* p) override
    {
        ++closed;
        static_cast<Item*>(p)->open = 0;
    }
    int QueryItem(void*) override { return 0; }
    void GetExtent(SIZE* out, void* p) override
    {
        // The program's host answers this for an object without item.
        *out = p ? static_cast<Item*>(p)->extent : SIZE{8000, 8000};
    }
    void* CreateFromStorage(esOleObject* object, IStorage*, esImageSheetrmation*, zOleDoc*) override
    {
        if (refuseStorage) return nullptr;
        Item* item = Make({5});
        item->owner = object;
        return item;
    }
    void SaveItem(void* p, zArchive& ar) override
    {
        const std::vector<BYTE> none;
        const auto& bytes = p ? static_cast<Item*>(p)->bytes : none;
        ar.WriteByte((BYTE)bytes.size());
        for (BYTE b : bytes)
            ar.WriteByte(b);
    }
    void* LoadItem(esOleObject* object, zArchive& ar) override
    {
        const int n = ar.ReadByte();
        std::vector<BYTE> bytes;
        for (int i = 0; i < n; i++)
            bytes.push_back(ar.ReadByte());
        Item* item = Make(std::move(bytes));
        item->owner = object;
        return item;
    }
    Gdiplus::Metafile* GetMetafile(void* p, DWORD* info) override
    {
        ++pictures;
        if (info) *info = 0x1234;
        if (!p || !static_cast<Item*>(p)->picture) return nullptr;
        return new Gdiplus::Metafile(testsupport::RedAndBlueMetafile(), TRUE);
    }
    BYTE* GetData(void* p, int* size) override
    {
        const auto& bytes = static_cast<Item*>(p)->bytes;
        *size = (int)bytes.size();
        auto* block = static_cast<BYTE*>(malloc(bytes.size() + 1));
        if (!bytes.empty()) memcpy(block, bytes.data(), bytes.size());
        return block;
    }
    esOleObject* CloneItem(esOleObject* object, zOleDoc* doc) override
    {
        cloneDoc = doc;
        if (refuseClone) return nullptr;
        Item* from = ItemOf(object);
        esOleObject* copy = MakeObject(from ? from->bytes : std::vector<BYTE>{});
        if (from) ItemOf(copy)->picture = from->picture;
        return copy;
    }
    void* CreateFromData(esOleObject* object, void*, void* data, int size) override
    {
        if (refuseRebuild) return nullptr;
        Item* item = Make(std::vector<BYTE>(static_cast<BYTE*>(data), static_cast<BYTE*>(data) + size));
        item->owner = object;
        return item;
    }

    std::vector<Item*> live;
    int deleted = 0;
    int closed = 0;
    int pictures = 0;
    zOleDoc* cloneDoc = nullptr;
    bool refuseRebuild = false;
    bool refuseClone = false;
    bool refuseStorage = false;
    esOleImple* previous;
};

// A shape at (0, 0) over a fresh object and item of {1, 2, 3}, the host and a history that a
// test opens when it needs one.
struct OleFixture
{
    OleFixture() : table(16)
    {
        table.Add(nullptr);
        undo.Initialize(nullptr, &table, nullptr);
        esOleObject* ole = host.MakeObject({1, 2, 3});
        item = ByteItems::ItemOf(ole);
        shape = std::make_unique<esShapeOle>(zPoint(0, 0), ole);
    }
    ~OleFixture()
    {
        shape.reset();
        if (open) undo.Close();
    }
    Z_NO_COPY(OleFixture);
    void Open()
    {
        undo.Open();
        open = true;
    }
    // The open set's data records, oldest first.
    std::vector<esUnData*> Records()
    {
        std::vector<esUnData*> out;
        esUnRecoder* set = undo.GetCurRec();
        for (esUnBase* r = set ? set->GetFirst() : nullptr; r; r = r->m_pNext)
            out.insert(out.begin(), dynamic_cast<esUnData*>(r));
        return out;
    }
    esUnData* FirstRecord()
    {
        std::vector<esUnData*> all = Records();
        return all.empty() ? nullptr : all.front();
    }
    ByteItems host;
    zArray<esObject*> table;
    esUndo undo;
    bool open = false;
    ByteItems::Item* item = nullptr;
    std::unique_ptr<esShapeOle> shape;
};
} // namespace oletest
