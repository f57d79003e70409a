/*
 * Follows property values from the selected objects into the bag and back out to a document. Items
 * sit in groups keyed by id; the first value added stays, and later ones are only compared with
 * it. An update overwrites the value instead and can mark it as modified, and saving applies just
 * the marked items. Value counts its deletions to expose ownership, and Doc logs messages to show
 * what reaches the document and how often.
 */
#include <gtest/gtest.h>
#include <vector>
#include "document/brushes/esbrush.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esprop.h"
#include "document/doc/esdocument.h"

namespace
{
// A value object that counts its deletions.
class Value : public esProObj
{
public:
    Value(int v, int* deaths) : value(v), deaths(deaths) {}
    ~Value() override { ++*deaths; }
    // The cast needs the other object to be a Value too, which holds because the test files
    // nothing else under that id.
    int IsEqual(const esProObj* other) const override { return static_cast<const Value*>(other)->value == value; }
    int value;
    int* deaths;
};

// A document that records the messages it hears.
class Doc : public esDocument
{
public:
    Doc() : esDocument(nullptr) {}
    int OnMessage(esMessage* msg, DWORD flags) override
    {
        // Logged before the base class handles the message, so the list keeps the order of arrival
        // even if handling it sends another.
        codes.push_back({msg->GetCode(), (DWORD)msg->GetFirst()});
        return esDocument::OnMessage(msg, flags);
    }
    std::vector<std::pair<UINT, DWORD>> codes;
};
} // namespace

TEST(PropertyBag, DisagreeingObjectsRaiseTheModifyStateOfEachValueKind)
{
    esPropGroup group(0x2200);
    // Each kind: the first object's value, then values of further objects; the final state.
    group.AddItem(0x2201, 5);
    // The state starts at 1 and rises by one for each later value that differs from the first. An
    // equal value leaves it alone, so 1 means that all objects agree.
    group.AddItem(0x2201, 5);
    EXPECT_EQ(group.Find(0x2201)->GetModifyState(), 1) << "equal values";
    group.AddItem(0x2202, (DWORD)1);
    group.AddItem(0x2202, (DWORD)2);
    group.AddItem(0x2202, (DWORD)3);
    EXPECT_EQ(group.Find(0x2202)->GetModifyState(), 3) << "two of three differ from the first";
    group.AddItem(0x2203, zwstr(u"same"));
    group.AddItem(0x2203, zwstr(u"same"));
    EXPECT_EQ(group.Find(0x2203)->GetModifyState(), 1) << "equal strings";
    group.AddItem(0x2204, 1.5);
    group.AddItem(0x2204, 2.5);
    EXPECT_EQ(group.Find(0x2204)->GetModifyState(), 2);
    EXPECT_EQ(group.Find(0x2204)->GetDoubleValue(), 1.5) << "the first value stays";

    const BYTE abc[] = {1, 2, 3}, abd[] = {1, 2, 4};
    group.AddItem(0x2205, abc, 3);
    group.AddItem(0x2205, abc, 3);
    EXPECT_EQ(group.Find(0x2205)->GetModifyState(), 1);
    group.AddItem(0x2205, abd, 3);
    // The bytes match the start of the first block, but the length differs, so this counts as a
    // second disagreement: 1 + 1 + 1 = 3.
    group.AddItem(0x2205, abc, 2);
    EXPECT_EQ(group.Find(0x2205)->GetModifyState(), 3) << "other bytes, other length";
    group.AddItem(0x2206, nullptr, 0);
    group.AddItem(0x2206, nullptr, 0);
    EXPECT_EQ(group.Find(0x2206)->GetModifyState(), 1) << "two missing blocks of one length";
    int length = -1;
    EXPECT_EQ(group.Find(0x2206)->GetData(length), nullptr);
}

TEST(PropertyBag, ObjectValuesAreTakenOverComparedAndDeleted)
{
    int deaths = 0;
    {
        esPropGroup group(0x1500);
        Value* kept = new Value(1, &deaths);
        group.AddItem(0x1501, kept);
        // The group owns whatever it is given. An added object is compared with the kept one and
        // then deleted, whether equal or not, so callers must not touch it afterwards.
        group.AddItem(0x1501, new Value(1, &deaths));
        EXPECT_EQ(deaths, 1) << "a compared object is deleted";
        EXPECT_EQ(group.Find(0x1501)->GetModifyState(), 1);
        group.AddItem(0x1501, new Value(2, &deaths));
        EXPECT_EQ(group.Find(0x1501)->GetModifyState(), 2);
        EXPECT_EQ(group.Find(0x1501)->GetObj(), kept);
        // An update replaces where an add compares. Two added objects are gone already, and
        // deleting the kept one makes three; the new value goes with the group as the fourth.
        group.UpdateItem(0x1501, new Value(3, &deaths), 1);
        EXPECT_EQ(deaths, 3) << "the replaced object goes";
        EXPECT_EQ(static_cast<Value*>(group.Find(0x1501)->GetObj())->value, 3);
    }
    EXPECT_EQ(deaths, 4) << "the group's item deletes the object it holds";
}

TEST(PropertyBag, FindAnswersOnlyItemsOfItsOwnGroup)
{
    esPropGroup group(0x2200);
    // The item is stored, as the group is no longer empty, but the high byte 0x23 doesn't match
    // the group's 0x22, so Find won't return it.
    group.AddNew(new esPropIntItem(0x2305));
    EXPECT_EQ(group.Find(0x2305), nullptr);
    EXPECT_EQ(group.IsEmpety(), 0);
    esPropGroup odd(0x2201);
    odd.AddNew(new esPropIntItem(0x2201));
    EXPECT_EQ(odd.Find(0x2201), nullptr) << "a group id with a low byte finds nothing";
    group.AddItem(0x2201, 4);
    group.RemoveItem(0x2201);
    EXPECT_EQ(group.Find(0x2201), nullptr);
}

TEST(PropertyBag, OnlyItemsTheDialogSetAreApplied)
{
    esPropGroup group(0x2400);
    group.AddItem(0x2401, 100);
    group.AddItem(0x2401, 200);
    group.AddItem(0x2402, (DWORD)7);
    // The pointer stays good across the next update, which changes this same item in place; that
    // is why the mark can be read through it later.
    esPropItem* changed = group.UpdateItem(0x2401, 300, 0);
    EXPECT_EQ(changed->GetIntValue(), 300);
    EXPECT_EQ(changed->IsModified(), 0) << "set without the modified mark";
    // Item 0x2402 holds a value too, but values added from objects don't count as modified.
    EXPECT_EQ(group.HasModify(), 0);
    group.UpdateItem(0x2401, 400, 1);
    EXPECT_EQ(changed->IsModified(), 1);
    EXPECT_EQ(group.HasModify(), 1);
    esPropItem* fresh = group.UpdateItem(0x2403, (DWORD)9, 1);
    EXPECT_EQ(fresh->IsModified(), 1) << "a missing item is made, then marked";

    esPropManager bag;
    // Asking for a group creates it when it is missing, so both calls for 0x2400 reach the same
    // one and its item becomes mixed.
    bag.GetPropGroup(0x2400, nullptr)->AddItem(0x2401, 1);
    bag.GetPropGroup(0x2400, nullptr)->AddItem(0x2401, 2);
    bag.GetPropGroup(0x3000, nullptr)->AddItem(0x3001, zwstr(u"t"));
    bag.SetAllModifyFlags(0);
    std::vector<std::pair<WORD, int>> states;
    for (WORD id : {0x2400, 0x3000})
        bag.FindGroup(id)->EnumItemInfo([&](WORD item, int state) {
            states.push_back({item, state});
            return 0;
        });
    EXPECT_EQ(states, (std::vector<std::pair<WORD, int>>{{0x2401, 0}, {0x3001, 0}})) << "mixed ones too";
}

TEST(PropertyBag, ItemKindsTakeTheirDescriptorsFromTheId)
{
    // id -> descriptor, A, B, minimum, maximum.
    struct
    {
        WORD id;
        int label, a, b, min, max;
    } cases[] = {{0x1101, 1, -1, 0, 3, 100},       {0x1402, 5, 0, 2, 0, 1000000}, {0x1F04, 28, 7, 0, 1, 360},
                 {0x2101, 23, -1, 2, -1000000, 1000000}, {0x2401, 32, 0, 2, 200, 20000}, {0x3301, 0, 0, 0, 0, 3276700}};
    // The constructor gets nothing but the id, so label, parameters and range must all come from
    // it. The cases span several groups, including one with no label and one with a negative
    // minimum.
    for (auto& c : cases)
    {
        esPropIntItem item(c.id);
        EXPECT_EQ(item.GetValueKind(), 1);
        EXPECT_EQ(item.GetLabelKind(), c.label) << std::hex << c.id;
        EXPECT_EQ(item.GetParamA(), c.a) << std::hex << c.id;
        EXPECT_EQ(item.GetParamB(), c.b) << std::hex << c.id;
        EXPECT_EQ(item.GetMin(), c.min) << std::hex << c.id;
        EXPECT_EQ(item.GetMax(), c.max) << std::hex << c.id;
    }
    esPropDoubleItem d(0x1000);
    // A double item also accepts the integer and DWORD setters and converts the value, so callers
    // needn't know the item's kind.
    d.SetValue(3);
    EXPECT_EQ(d.GetDoubleValue(), 3.0);
    d.SetValue((DWORD)4);
    EXPECT_EQ(d.GetDoubleValue(), 4.0);
}

TEST(PropertyBag, TypesAreCountedInOrderAndTheActiveIndexStays)
{
    esPropManager bag;
    // With no types counted, the answer is all bits set, so callers must test for it before using
    // the type.
    EXPECT_EQ(bag.GetApplyType(), 0xFFFFFFFFu);
    bag.CountType(5, 1);
    // Type 3 sorts in front of 5 and takes over index 0. The active entry is held as a position,
    // so it now means 3, although 5 was the one counted as active.
    bag.CountType(3, 0);
    bag.CountType(5, 0);
    std::vector<std::pair<DWORD, int>> types;
    bag.EnumTypes([&](DWORD type, int count) { types.push_back({type, count}); });
    EXPECT_EQ(types, (std::vector<std::pair<DWORD, int>>{{3, 1}, {5, 2}}));
    EXPECT_EQ(bag.GetApplyType(), 3u) << "the active index is still 0";
    // Counted as active, this type sorts last, at index 2. A signed comparison would see it as
    // negative and put it first.
    bag.CountType(0x80000000u, 1);
    EXPECT_EQ(bag.GetApplyType(), 0x80000000u) << "types compare unsigned";
}

TEST(PropertyBag, GroupsCountTheirObjectsAndThePrivateGroupNeedsThemAll)
{
    esPropManager bag;
    esObject a, b;
    // Announces two selected objects. A group is private to the selection only when its own object
    // count reaches this total.
    bag.CountObject();
    bag.CountObject();
    bag.GetPropGroup(0x1000, &a);
    bag.GetPropGroup(0x1200, &a);
    bag.GetPropGroup(0x1200, &a);
    EXPECT_EQ(bag.FindGroup(0x1200)->GetObjCount(), 1) << "the same object counts once in a row";
    EXPECT_EQ(bag.FindPrivateProp(), nullptr) << "b did not report";
    // With b the group's count is 2 of 2. Group 0x1000 heard from a alone and stays out.
    bag.GetPropGroup(0x1200, &b);
    EXPECT_EQ(bag.FindPrivateProp(), bag.FindGroup(0x1200));
    // No items were added here; the groups alone keep the bag from being empty.
    EXPECT_EQ(bag.IsEmpety(), 0);
    bag.RemoveAllItems();
    EXPECT_EQ(bag.IsEmpety(), 1);

    int lock = 0;
    EXPECT_EQ(bag.SetMutex(&lock), 1);
    // Setting the pointer already held answers 0 and leaves it in place.
    EXPECT_EQ(bag.SetMutex(&lock), 0);
    EXPECT_EQ(bag.GetMutex(), &lock);
}

TEST(PropertyBag, TheChangeMessageReachesTheDocumentOnceAndIsCleared)
{
    Doc doc;
    esPropManager bag(doc.GetStyleSheet());
    // Of these two bits only 0x100000 arrives as the message's first value; 0x4 is not passed on
    // in it.
    bag.SetupMessage(0x100000 | 0x4);
    bag.CheckSendMessage();
    bag.CheckSendMessage();
    ASSERT_EQ(doc.codes.size(), 1u);
    EXPECT_EQ(doc.codes[0], (std::pair<UINT, DWORD>{274, 0x100000}));
    esPropManager sheetless;
    sheetless.SetupMessage(0x100000);
    // Without a style sheet there is no way to a document, so the pending message must simply go
    // nowhere. Returning normally is the whole check.
    sheetless.CheckSendMessage();
}

TEST(PropertyBag, ABrushItemMergesTheBrushesOfTheSelection)
{
    esSolidBrush red(0xFFFF0000), blue(0xFF0000FF);
    esHatchBrush hatch(1, 0xFF000000, 0, 255);
    esPropBrushItem item(&red);
    EXPECT_EQ(item.GetID(), 0x501);
    EXPECT_EQ(item.GetModifyState(), 1);
    esBrushInfo* info = item.GetBrushInfo();
    EXPECT_EQ(info->m_byType, 1);
    // A field is usable while its mixed bit is clear. Bits add up as brushes are merged: blue
    // spoils the solid colour only, then the hatch spoils the type as well.
    EXPECT_EQ(info->IsUsable(ES_BI_SOLID), 1);
    item.SetBrush(&red);
    EXPECT_EQ(info->m_dwMixed, 0u) << "an equal brush";
    item.SetBrush(&blue);
    EXPECT_EQ(info->IsUsable(ES_BI_SOLID), 0) << "another colour is mixed";
    EXPECT_EQ(info->IsUsable(ES_BI_TYPE), 1);
    item.SetBrush(&hatch);
    EXPECT_EQ(info->IsUsable(ES_BI_TYPE), 0) << "another kind";

    // The cast picks the brush constructor; a bare nullptr would fit the brush info one too.
    esPropBrushItem plain(static_cast<esBrush*>(nullptr));
    EXPECT_EQ(plain.GetBrushInfo()->m_byType, 0);
    plain.SetBrush(nullptr);
    EXPECT_EQ(plain.GetBrushInfo()->m_dwMixed, 0u) << "no type, nothing to mix";
    esPropBrushItem given(new esBrushInfo(0xFF00FF00));
    EXPECT_EQ(given.IsModified(), 1);
    // Here the info already has a type, so a missing brush disagrees with it. Above, with type 0,
    // the same call mixed nothing.
    given.SetBrush(nullptr);
    EXPECT_EQ(given.GetBrushInfo()->m_dwMixed & ES_BI_TYPE, (DWORD)ES_BI_TYPE);
}

TEST(PropertyBag, DocumentTextsAndFrameRateTravelThroughTheBag)
{
    Doc doc;
    doc.SetTitle(u"Old");
    esPropManager bag(doc.GetStyleSheet());
    doc.LoadProp(&bag, 0);
    esPropGroup* group = bag.FindGroup(0x3000);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(zwstr(group->Find(0x3001)->GetStringValue()), zwstr(u"Old"));
    EXPECT_EQ(group->Find(0x3009)->GetIntValue(), 25);
    group->UpdateItem(0x3005, zwstr(u"Author"), 1);
    group->UpdateItem(0x3002, zwstr(u"not applied"), 0);
    group->UpdateItem(0x3009, 30, 1);
    // Read after loading and just before saving, so the difference covers SaveProp alone. Author
    // and frame rate both change, yet the status moves by one.
    const int status = doc.GetStatusID();
    doc.SaveProp(&bag, 0);
    EXPECT_EQ(doc.GetDocText(ES_DOC_AUTHOR), zwstr(u"Author"));
    EXPECT_EQ(doc.GetDocText(ES_DOC_TOPIC), zwstr(u""));
    EXPECT_EQ(doc.GetFrameRate(), 30);
    EXPECT_EQ(doc.GetStatusID(), status + 1) << "the change is notified once";
    // The bag still holds the same values, but they now equal the document's, so saving again must
    // not notify.
    doc.SaveProp(&bag, 0);
    EXPECT_EQ(doc.GetStatusID(), status + 1) << "nothing differs the second time";
}
