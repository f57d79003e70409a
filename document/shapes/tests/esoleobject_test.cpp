// The library's embedded object: queries forwarded to the host with the item, equality by the
// item's record, the exchange of items for undo, clones sharing the cached picture, and what
// happens without item or without host.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "document/canvas/esimage.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/shapes/tests/olehost_fixture.h"

using oletest::ByteItems;

// Equal only when both objects give records of the same length and the same bytes: records
// that differ in length only (one a prefix of the other, or a trailing zero) are unequal, and
// an object without item equals nothing, itself included.
TEST(OleObjectEquality, ObjectsAreEqualOnlyByTheirWholeRecords)
{
    ByteItems host;
    struct Case
    {
        std::vector<BYTE> a, b;
        int equal;
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, 1},
        {{1, 2, 3}, {1, 2, 4}, 0},
        {{1, 2, 3}, {1, 2, 3, 0}, 0},
        {{1, 2, 3}, {1, 2}, 0},
        {{}, {}, 1},
        {{}, {0}, 0},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<esOleObject> a(host.MakeObject(c.a)), b(host.MakeObject(c.b));
        EXPECT_EQ(a->IsEqual(b.get()), c.equal) << c.a.size() << " and " << c.b.size() << " bytes";
        EXPECT_EQ(b->IsEqual(a.get()), c.equal);
    }
    std::unique_ptr<esOleObject> some(host.MakeObject({1})), none(new esOleObject(nullptr));
    esOleObject none2(nullptr);
    EXPECT_EQ(none->IsEqual(some.get()), 0);
    EXPECT_EQ(some->IsEqual(none.get()), 0);
    EXPECT_EQ(none->IsEqual(&none2), 0);
    EXPECT_EQ(none->IsEqual(none.get()), 0);
    EXPECT_EQ(some->IsEqual(nullptr), 0);
}

// The queries reach the host with the object's item; without a host they answer 0 (the
// baseline -1) and nothing is closed or deleted.
TEST(OleObjectQueries, QueriesGoToTheHostWithTheItem)
{
    std::unique_ptr<esOleObject> ole;
    {
        ByteItems host;
        ole.reset(host.MakeObject({1}));
        ByteItems::Item* item = ByteItems::ItemOf(ole.get());
        item->extent = SIZE{321, 123};
        item->open = 1;
        EXPECT_EQ(ole->GetBaseLine(), 7);
        EXPECT_EQ(ole->GetType(), 2);
        EXPECT_EQ(ole->GetSize().cx, 321);
        EXPECT_EQ(ole->GetSize().cy, 123);
        EXPECT_EQ(ole->IsOpen(), 1);
        ole->Close();
        EXPECT_EQ(host.closed, 1);
        EXPECT_EQ(ole->IsOpen(), 0);

        // The host's answers for an object whose item went.
        esOleObject bare(nullptr);
        EXPECT_EQ(bare.GetBaseLine(), -1);
        EXPECT_EQ(bare.GetSize().cx, 8000);
        EXPECT_EQ(bare.IsOpen(), 0);
        bare.Close();
        EXPECT_EQ(host.closed, 1);
        int size = 5;
        EXPECT_EQ(bare.GetData(size), nullptr);
        EXPECT_EQ(size, 0);
        ole->OnOleDeleted(); // the host's items go with it
    }
    EXPECT_EQ(esOleObject::GetOleImple(), nullptr);
    EXPECT_EQ(ole->GetBaseLine(), -1);
    EXPECT_EQ(ole->GetType(), 0);
    EXPECT_EQ(ole->GetSize().cx, 0);
    EXPECT_EQ(ole->IsOpen(), 0);
    ole->Delete(0); // nothing to delete through
}

// An item made from a storage becomes the object's; a host that makes none leaves it without.
TEST(OleObjectQueries, AStorageGivesTheObjectAnItemWhenTheHostMakesOne)
{
    ByteItems host;
    esOleObject ole(nullptr);
    EXPECT_EQ(ole.CreateFromStorage(nullptr, nullptr, nullptr), 1);
    ASSERT_NE(ByteItems::ItemOf(&ole), nullptr);
    EXPECT_EQ(ByteItems::ItemOf(&ole)->bytes, std::vector<BYTE>{5});
    ole.Delete(0);
    host.refuseStorage = true;
    EXPECT_EQ(ole.CreateFromStorage(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(ole.GetOleItem(), nullptr);
}

// Undoing an edit: the host builds an item from the recorded block; the old item's record comes
// back (its length in size) and the old item is deleted. Without an item, or when the host
// builds none, the caller's own block comes back untouched.
TEST(OleObjectReset, AnItemBuiltFromTheBlockReplacesTheOldOne)
{
    ByteItems host;
    std::unique_ptr<esOleObject> ole(host.MakeObject({9, 9, 9, 9}));
    ByteItems::Item* old = ByteItems::ItemOf(ole.get());
    old->picture = true;
    elfSubject subject;
    elfPage page(nullptr);
    RECT rect{0, 0, 10, 10};
    ASSERT_EQ(ole->Load(&page, &subject, &rect), 1);
    ASSERT_NE(ole->GetCachedImage(), nullptr);
    BYTE block[2] = {1, 2};
    int size = 2;
    void* back = ole->Reset(block, size);
    ASSERT_NE(back, static_cast<void*>(block));
    ASSERT_EQ(size, 4);
    EXPECT_EQ(memcmp(back, "\x09\x09\x09\x09", 4), 0);
    free(back);
    EXPECT_EQ(host.deleted, 1);
    ASSERT_NE(ole->GetOleItem(), nullptr);
    EXPECT_EQ(ByteItems::ItemOf(ole.get())->bytes, (std::vector<BYTE>{1, 2}));
    EXPECT_EQ(ole->GetCachedImage(), nullptr) << "the old item's picture went with it";

    host.refuseRebuild = true;
    size = 2;
    EXPECT_EQ(ole->Reset(block, size), static_cast<void*>(block));
    EXPECT_EQ(size, 2);
    EXPECT_EQ(host.deleted, 1);

    host.refuseRebuild = false;
    esOleObject bare(nullptr);
    EXPECT_EQ(bare.Reset(block, size), static_cast<void*>(block));
    EXPECT_EQ(bare.GetOleItem(), nullptr);
}

// The picture comes from the host once and is cached with one reference; a clone shares it
// (one more reference) and the item's copy lives in the document the clone was asked for.
// OnChange and Reset drop the cached picture, so the next use asks the host again.
TEST(OleObjectPicture, TheCachedPictureIsSharedByClonesAndDroppedOnChange)
{
    ByteItems host;
    std::unique_ptr<esOleObject> ole(host.MakeObject({1}));
    ByteItems::ItemOf(ole.get())->picture = true;
    RECT rect{0, 0, 10, 10};
    ole->Load(nullptr, nullptr, &rect); // no page: nothing asked
    EXPECT_EQ(host.pictures, 0);

    // Loading into a scene subject caches the picture.
    elfSubject subject;
    elfPage page(nullptr);
    EXPECT_EQ(ole->Load(&page, &subject, &rect), 1);
    esOleImg* picture = ole->GetCachedImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(host.pictures, 1);
    EXPECT_EQ(picture->GetRefCount(), 1);
    EXPECT_EQ(ole->Load(&page, &subject, &rect), 1);
    EXPECT_EQ(host.pictures, 1) << "cached";

    auto* doc = reinterpret_cast<zOleDoc*>(&host); // any address: the host only keeps it
    std::unique_ptr<esOleObject> copy(ole->Clone(doc));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(host.cloneDoc, doc);
    EXPECT_EQ(copy->GetCachedImage(), picture);
    EXPECT_EQ(picture->GetRefCount(), 2);
    EXPECT_EQ(copy->IsEqual(ole.get()), 1);

    ole->OnChange();
    EXPECT_EQ(ole->GetCachedImage(), nullptr);
    EXPECT_EQ(picture->GetRefCount(), 1) << "the clone's reference stays";
    copy.reset();

    host.refuseClone = true;
    EXPECT_EQ(ole->Clone(doc), nullptr);
}

// A host that gives no picture leaves nothing cached and nothing loaded.
TEST(OleObjectPicture, WithoutAPictureNothingIsLoaded)
{
    ByteItems host;
    std::unique_ptr<esOleObject> ole(host.MakeObject({1}));
    elfSubject subject;
    elfPage page(nullptr);
    RECT rect{0, 0, 10, 10};
    EXPECT_EQ(ole->Load(&page, &subject, &rect), 0);
    EXPECT_EQ(subject.GetCount(), 0);
    EXPECT_EQ(ole->GetCachedImage(), nullptr);
}

// The object's shape forgets it when the object goes first (the host deleting it whole).
TEST(OleObjectLife, AnObjectThatGoesFirstIsForgottenByItsShape)
{
    ByteItems host;
    esOleObject* ole = host.MakeObject({1});
    esShapeOle shape(zPoint(0, 0), ole);
    ASSERT_EQ(shape.GetOleObj(), ole);
    ole->Delete(1);
    EXPECT_EQ(shape.GetOleObj(), nullptr);
    EXPECT_EQ(host.deleted, 1);
}
