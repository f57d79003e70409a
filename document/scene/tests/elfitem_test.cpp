#include <gtest/gtest.h>

#include "document/scene/elfliguid.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"

#include <memory>
#include <string>

namespace
{
std::u16string Str(const WCHAR* s)
{
    return s ? std::u16string(s) : std::u16string();
}
} // namespace

// Each class answers its own ID, its base's name as its class name, and is of its own kind and
// every base's kind up to the root.
TEST(SceneIdentity, EveryClassNamesItselfAndItsBase)
{
    elfPage page(nullptr);
    const RECT r{0, 0, 10, 10};
    elfItemList list(&page, 0);
    elfMainItem main(&r, nullptr, nullptr);
    elfSubject subject;
    elfSolidBrush brush(0xFF000000);
    elfSimpleGeometry geometry(2);
    struct Case
    {
        const elfItem* item;
        const char16_t* id;
        const char16_t* base;
        std::vector<const char16_t*> kinds;
    };
    const Case cases[] = {
        {&main, u"elfMainItem", u"elfItem", {u"elfItem", u"zObject"}},
        {&list, u"elfItemList", u"elfBaseSubject", {u"elfBaseSubject", u"elfItem", u"zObject"}},
        {&subject, u"elfSubject", u"elfBaseSubject", {u"elfBaseSubject", u"elfItem"}},
        {&brush, u"elfSolidBrush", u"elfBrush", {u"elfBrush", u"elfAttribute", u"elfItem"}},
        {&geometry, u"elfSimpleGeometry", u"elfGeometry", {u"elfGeometry", u"elfBufferContent", u"elfContent", u"elfItem"}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(1, c.item->isOf(c.id)) << Str(c.id).size();
        EXPECT_EQ(Str(c.base), Str(c.item->className()));
        EXPECT_EQ(1, c.item->isKindOf(c.id));
        for (const char16_t* k : c.kinds) EXPECT_EQ(1, c.item->isKindOf(k));
        EXPECT_EQ(0, c.item->isOf(c.base)) << "isOf is exact";
    }
    EXPECT_EQ(0, subject.isKindOf(elfContent::ID()));
    EXPECT_EQ(0, elfIsKindOf(nullptr, elfItem::ID())) << "a missing item is of no kind";
    // The abstract branches and the root by their names alone.
    EXPECT_EQ(u"zObject", Str(subject.elfItem::className()));
    EXPECT_EQ(u"elfItem", Str(brush.elfAttribute::className()));
    EXPECT_EQ(u"elfItem", Str(geometry.elfContent::className()));
    EXPECT_EQ(u"elfItem", Str(subject.elfBaseSubject::className()));
    EXPECT_EQ(u"elfBaseSubject", Str(list.className()));
}

// The kind codes the page and its callers switch on; a new item is in no table.
TEST(SceneIdentity, KindCodesAndTheIndexOfANewItem)
{
    elfPage page(nullptr);
    const RECT r{0, 0, 10, 10};
    esRole* noRole = nullptr;
    struct Case
    {
        std::unique_ptr<elfItem> item;
        WORD kind;
    };
    Case cases[] = {
        {std::make_unique<elfMainItem>(&r, nullptr, nullptr), 160},
        {std::make_unique<elfSubject>(), 177},
        {std::make_unique<elfActor>(nullptr, &r, noRole), 178},
        {std::make_unique<elfItemList>(&page, 5), 186},
        {std::make_unique<elfItemList>(&page, 0), 187},
        {std::make_unique<elfPen>(0xFF000000, 1.0f, 0), 211},
        {std::make_unique<elfSolidBrush>(0xFF000000), 212},
        {std::make_unique<elfSimpleGeometry>(1), 226},
        {std::make_unique<elfPathGeometry>(1), 227},
        {std::make_unique<elfFont>(nullptr), 209},
        {std::make_unique<elfHatchBrush>(1, 0, 0), 213},
        {std::make_unique<elfLiguid>(0, 0, 0, 0, r), 218},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.kind, c.item->GetKind()) << Str(c.item->className()).size();
        EXPECT_EQ(0xFFFF, c.item->GetIndex());
    }
}

// The page's table gives indices in order and hands the items back by them; subjects list them.
TEST(SceneIdentity, ThePageTableIndexesItemsAndSubjectsListThem)
{
    elfPage page(nullptr);
    elfSubject* subject = page.AddPage(nullptr, 0);
    ASSERT_NE(nullptr, subject);
    const WORD own = subject->GetIndex();
    auto* pen = new elfPen(0xFF000000, 2, 0);
    subject->Add(&page, pen, 1);
    EXPECT_EQ(own + 1, pen->GetIndex());
    EXPECT_EQ(pen, page.GetItem(pen->GetIndex()));
    EXPECT_EQ(nullptr, page.GetItem(0xFFFE));
    ASSERT_EQ(1, subject->GetChildIndexCount());
    EXPECT_EQ(pen->GetIndex(), subject->GetChildIndex(0));
    EXPECT_EQ(page.GetForegroundList(), subject->GetParent());

    // Without a page nobody could own the item: nothing is listed.
    elfSubject loose;
    loose.Add(nullptr, new elfSolidBrush(0xFF00FF00), 1);
    EXPECT_EQ(0, loose.GetCount());
}

// The colour rule of every render call.
TEST(SceneColours, ScaleAlphaKeepsTheColourBytes)
{
    const struct
    {
        DWORD argb, opacity, expected;
    } cases[] = {
        {0x80123456, 255, 0x80123456}, {0x80123456, 0, 0x00123456}, {0xFF123456, 128, 0x80123456},
        {0xFF123456, 300, 0xFF123456}, {0x00123456, 128, 0x00123456},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, elfScaleAlpha(c.argb, c.opacity)) << std::hex << c.argb;
}

// A full table indexes nothing more: it refuses items, and the page still hands its loaders a
// subject to fill, so a page with too many items loads short instead of failing.
TEST(SceneIdentity, AFullTableRefusesItemsButLoadingGoesOn)
{
    elfPage page(nullptr);
    elfSubject* root = page.AddPage(nullptr, 0);
    while (page.GetItemCount() < 0xFFFF) page.AddItem(new elfSolidBrush(0xFF000000));
    EXPECT_EQ(0xFFFF, page.AddItem(new elfSolidBrush(0xFF000000)));
    EXPECT_EQ(0xFFFF, page.GetItemCount());
    RECT r{0, 0, 10, 10};
    elfSubject* late = page.NewSubj(nullptr, root, &r, 0);
    ASSERT_NE(nullptr, late);
    EXPECT_EQ(0xFFFF, late->GetIndex());
    late->Add(&page, new elfPen(0xFF000000, 1, 0), 1);
    EXPECT_EQ(0, late->GetCount());
    EXPECT_EQ(0, root->GetChildCount());
}
