/*
 * Checks what the object family shares: names and type codes, the chain of parents, the modified
 * mark, layout rectangles, undo identifiers, snapshots and clones, version checks and messages.
 * Part of it hangs on state outside the objects: an OpenUndo makes a history current for esObject,
 * and a Host supplies strings and receives message boxes, so tests create one before the calls
 * that depend on it. The modified mark links several parts: changes pass it up the parent chain,
 * the rectangle setters clear it, recalculation waits for it, and messages answer with it.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "document/testing/esobject_fixture.h"
#include "document/doc/esbasedoc.h"
#include "testsupport/testsupport.h"

using namespace estest;

namespace
{
// Names are compared by their text, since equal literals need not share an address. A null name
// becomes an empty string.
std::u16string Str(const WCHAR* s)
{
    return s ? std::u16string(s) : std::u16string();
}

// A bare graph object and unit object of the family itself.
class Graph : public esGraphObject
{
public:
    void RecalcLayout() override {}
};
} // namespace

// Every class of the family answers its own name exactly, its bases' names by kind, and the
// direct base's ID() as its class name.
TEST(ObjectIdentity, EveryClassAnswersItsNameItsBasesAndItsDirectBase)
{
    esTypedObject typed;
    esObject object;
    Graph graph;
    esUnitObject unit;
    esBaseDoc doc(nullptr);
    struct Case
    {
        const zObject* obj;
        const WCHAR* id;
        const WCHAR* className;
        std::vector<const WCHAR*> kinds;
    };
    const Case cases[] = {
        {&typed, esTypedObject::ID(), u"zObject", {u"esTypedObject", u"zObject"}},
        {&object, esObject::ID(), u"esTypedObject", {u"esObject", u"esTypedObject", u"zObject"}},
        {&graph, esGraphObject::ID(), u"esObject", {u"esGraphObject", u"esObject", u"esTypedObject", u"zObject"}},
        {&unit, esUnitObject::ID(), u"esObject", {u"esUnitObject", u"esObject", u"esTypedObject", u"zObject"}},
        {&doc, esBaseDoc::ID(), u"esTypedObject", {u"esBaseDoc", u"esObject", u"esTypedObject", u"zObject"}},
    };
    const WCHAR* allNames[] = {u"zObject", u"esTypedObject", u"esObject", u"esGraphObject", u"esUnitObject", u"esBaseDoc"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testsupport::U8(c.id));
        EXPECT_EQ(Str(c.className), Str(c.obj->className()));
        for (const WCHAR* name : allNames)
        {
            bool kind = std::find_if(c.kinds.begin(), c.kinds.end(), [&](const WCHAR* k) { return Str(k) == Str(name); }) !=
                        c.kinds.end();
            EXPECT_EQ(c.obj->isOf(name), Str(name) == Str(c.id) ? 1 : 0) << testsupport::U8(name);
            EXPECT_EQ(c.obj->isKindOf(name), kind ? 1 : 0) << testsupport::U8(name);
        }
        // Names are matched with their case: a small o is enough to fail.
        EXPECT_EQ(c.obj->isOf(u"esobject"), 0);
    }
    EXPECT_EQ(Str(esTypedObject::classid_esTypedObject), u"esTypedObject");
    EXPECT_EQ(Str(esGraphObject::classid_esGraphObject), u"esGraphObject");
    EXPECT_EQ(Str(esUnitObject::classid_esUnitObject), u"esUnitObject");
}

TEST(ObjectIdentity, TypeCodeTestsAndTheDefaultFactory)
{
    Leaf leaf;
    EXPECT_EQ(leaf.type(), kLeafType);
    EXPECT_EQ(leaf.Is(kLeafType), 1);
    // Is answers 1 when one of the codes matches; IsNot answers 1 only when none does, so a single
    // match among its arguments gives 0.
    EXPECT_EQ(leaf.Is(1, kLeafType), 1);
    EXPECT_EQ(leaf.Is(1, 2, kLeafType), 1);
    EXPECT_EQ(leaf.Is(1, 2, 3), 0);
    EXPECT_EQ(leaf.IsNot(1), 1);
    EXPECT_EQ(leaf.IsNot(1, kLeafType), 0);
    EXPECT_EQ(leaf.IsNot(1, 2, 3), 1);
    esObject plain;
    EXPECT_EQ(plain.type(), 0);
    EXPECT_EQ(plain.CreateObject(kLeafType), nullptr);
    Box box;
    EXPECT_EQ(box.CreateObject(0x7777), nullptr);
    // The caller owns the object made here and deletes it. A plain esObject made nothing for the
    // same code, and Box answers null to a code it does not know.
    esObject* made = box.CreateObject(kLeafType);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isOf(u"tsLeaf"), 1);
    delete made;
    EXPECT_EQ(plain.IsEqual(&leaf, nullptr), 0);
    esObject other;
    EXPECT_EQ(plain.IsEqual(&other, nullptr), 1);
}

TEST(ObjectTree, WalksFindAncestorsAndTheChildOnThePath)
{
    Box root, middle;
    Leaf leaf;
    middle.SetParent(&root);
    leaf.SetParent(&middle);
    EXPECT_EQ(leaf.GetGrand(), &root);
    EXPECT_EQ(root.GetGrand(), nullptr);
    EXPECT_EQ(leaf.IsParent(&middle), 1);
    EXPECT_EQ(leaf.InAbove(&root), 1);
    // InAbove starts with the parent and does not count the object itself, while GetAboveObject
    // starts with the object, as the kLeafType line shows.
    EXPECT_EQ(leaf.InAbove(&leaf), 0);
    EXPECT_EQ(leaf.InAbove(nullptr), 0);
    EXPECT_EQ(leaf.GetAboveObject(kBoxType), &middle);
    EXPECT_EQ(leaf.GetAboveObject(kLeafType), &leaf);
    EXPECT_EQ(leaf.GetAboveObject((WORD)0x9999), nullptr);
    EXPECT_EQ(leaf.GetAboveObject(u"esGraphObject"), &leaf);
    EXPECT_EQ(middle.GetAboveObject(u"esGraphObject"), nullptr);
    EXPECT_EQ(leaf.GetChildAt(&leaf), nullptr);
    // GetChildAt answers the object directly below the given ancestor on the way up: for root that
    // is middle, not leaf. The object itself, or one that is not above it, gives null.
    EXPECT_EQ(leaf.GetChildAt(&middle), &leaf);
    EXPECT_EQ(leaf.GetChildAt(&root), &middle);
    Box stranger;
    EXPECT_EQ(leaf.GetChildAt(&stranger), nullptr);
    EXPECT_EQ(leaf.SearchUp(3), nullptr);
    esBaseDoc doc(nullptr);
    root.SetParent(&doc);
    EXPECT_EQ(leaf.SearchUp(0), &doc);
    EXPECT_EQ(doc.SearchUp(0), &doc);
    EXPECT_EQ(doc.SearchUp(5), nullptr);
}

// A change climbs until it meets a marked ancestor unless forced; erasing upward clears the
// chain to the root.
TEST(ObjectModifiedFlag, ClimbsUntilAMarkedAncestorUnlessForced)
{
    Box root, middle;
    Leaf leaf;
    middle.SetParent(&root);
    leaf.SetParent(&middle);
    EXPECT_EQ(leaf.IsModified(), 1);
    // A new leaf starts out marked, and the 1 clears the marks up to the root; with 0 only the
    // object itself is cleared.
    leaf.EraseModifyFlags(1);
    EXPECT_EQ(leaf.IsModified() + middle.IsModified() + root.IsModified(), 0);

    middle.SetModifiedFlags(0);
    // Marking middle has climbed to root, so root is cleared again on its own to leave an unmarked
    // object above a marked parent.
    root.EraseModifyFlags(0);
    leaf.SetModifiedFlags(0);
    EXPECT_EQ(leaf.IsModified(), 1);
    EXPECT_EQ(root.IsModified(), 0) << "a marked parent stops the climb";

    leaf.SetModifiedFlags(0);
    EXPECT_EQ(root.IsModified(), 0) << "an already-marked object does not pass it on";
    leaf.SetModifiedFlags(1);
    EXPECT_EQ(root.IsModified(), 1) << "forced, the change reaches the root";

    middle.EraseModifyFlags(0);
    EXPECT_EQ(middle.IsModified(), 0);
    EXPECT_EQ(root.IsModified(), 1);
    leaf.EraseModifyFlags(1);
    EXPECT_EQ(root.IsModified(), 0);
}

TEST(ObjectLayout, SolidRectSameRectangleReturnsZeroAndStillClearsTheFlag)
{
    Leaf leaf;
    RECT r{10, 20, 30, 40};
    EXPECT_EQ(leaf.SetSolidRect(&r), 1);
    leaf.SetModifiedFlags(0);
    EXPECT_EQ(leaf.SetSolidRect(&r), 0);
    EXPECT_EQ(leaf.IsModified(), 0);
    // Stored as given, compared after normalising.
    RECT flipped{30, 40, 10, 20};
    // The stored rectangle is the one normalised for the comparison. Stored r differs from flipped
    // as given, so this answers 1; after that the stored flipped one normalises to (10, 20, 30,
    // 40) and setting r answers 0.
    EXPECT_EQ(leaf.SetSolidRect(&flipped), 1);
    EXPECT_EQ(leaf.GetSolidRect(0).left, 30);
    EXPECT_EQ(leaf.SetSolidRect(&r), 0);

    // Normalised this is (0, 0, 50, 60), and a margin of 100 on each side gives (-100, -100, 150,
    // 160).
    RECT b{50, 60, 0, 0};
    leaf.SetModifiedFlags(0);
    leaf.SetBoundingRect(&b);
    const zRect& bound = leaf.GetBounding(0);
    EXPECT_EQ(bound.left, -100);
    EXPECT_EQ(bound.top, -100);
    EXPECT_EQ(bound.right, 150);
    EXPECT_EQ(bound.bottom, 160);
    EXPECT_EQ(leaf.IsModified(), 0);

    leaf.value = 5;
    leaf.GetSolidRect(1);
    EXPECT_EQ(leaf.recalcs, 0) << "an unmodified object keeps its layout";
    leaf.SetModifiedFlags(0);
    // The recalculation runs only for a marked object; it takes the right edge from value, so the
    // 5 set above appears only now.
    EXPECT_EQ(leaf.GetSolidRect(1).right, 5);
    EXPECT_EQ(leaf.recalcs, 1);
}

TEST(ObjectUnitFlags, TakeIsTestAndSetAndUnrecChangeClearsTheMiddleBits)
{
    esUnitObject unit;
    unit.SetUpFlags(0x11);
    // The answer holds the asked bits that were set before the call, 0x11, and afterwards the
    // whole mask 0x13 is set.
    EXPECT_EQ(unit.TakeUpFlags(0x13), 0x11u);
    EXPECT_EQ(unit.GetUpFlags(0xFF), 0x13u);
    // CheckUpdate answers 1 while none of the asked bits is set; 0x101 shares bit 0 with 0x13 and
    // gives 0.
    EXPECT_EQ(unit.CheckUpdate(0x100), 1);
    EXPECT_EQ(unit.CheckUpdate(0x101), 0);
    unit.SetUpFlags(0xF0);
    // 0x13 with 0xF0 added is 0xF3, and clearing bits 4 to 7 leaves 0x03.
    unit.OnUnrecChange();
    EXPECT_EQ(unit.GetUpFlags(0xFFFFFFFF), 0x03u);
    unit.RemoveUpFlags(0x01);
    EXPECT_EQ(unit.GetUpFlags(0xFFFFFFFF), 0x02u);
}

TEST(ObjectUndoIdentifier, GetIDHandsOutOneEntryLazilyUnderAnOpenUndo)
{
    Leaf leaf;
    EXPECT_EQ(leaf.GetID(0), 0) << "no history open";
    OpenUndo open;
    EXPECT_EQ(leaf.GetID(1), 0) << "peeking assigns nothing";
    EXPECT_EQ(leaf.GetID(0), 1);
    EXPECT_EQ(leaf.GetID(0), 1);
    // The table holds an entry 0 besides the one handed out, and identifier 0 stands for none.
    EXPECT_EQ(open.table.GetCount(), 2u);
    EXPECT_EQ(open.undo.GetAt(1), &leaf);
    leaf.Recycle();
    EXPECT_EQ(leaf.GetID(1), 0);
    EXPECT_EQ(open.undo.GetAt(1), nullptr);
    leaf.SetID(1);
    EXPECT_EQ(open.undo.GetAt(1), &leaf);
    // After the close the identifier stays in the leaf, but neither SetID nor Recycle reaches the
    // table any more.
    open.Close();
    leaf.SetID(5);
    EXPECT_EQ(leaf.GetID(1), 1) << "SetID does nothing without a history";
    leaf.Recycle();
    EXPECT_EQ(leaf.GetID(1), 0);
    EXPECT_EQ(open.table[1], &leaf) << "without a history only the field is cleared";
}

TEST(ObjectUndoIdentifier, DestructorClearsOnlyItsOwnEntry)
{
    OpenUndo open;
    Leaf* first = new Leaf();
    int id = first->GetID(0);
    Leaf* copy = new Leaf(*first);
    EXPECT_EQ(copy->GetID(1), id) << "a copy shares the identifier";
    Leaf other;
    // With the entry pointing elsewhere, deleting first must leave it alone: the destructor may
    // clear an entry only if it still points to the dying object. The copy is then put into the
    // entry and clears it when deleted.
    open.undo.SetAt(id, &other);
    delete first;
    EXPECT_EQ(open.undo.GetAt(id), &other) << "a foreign entry stays";
    open.undo.SetAt(id, copy);
    delete copy;
    EXPECT_EQ(open.undo.GetAt(id), nullptr);
}

TEST(ObjectUndoIdentifier, SnapshotsCarryTheIdentifierOnlyUnderAnOpenUndoWithoutASheet)
{
    Leaf leaf;
    leaf.value = 9;
    int size = 0;
    BYTE* plain = leaf.GetObjData(size);
    // Type code, value, identity matrix flag: no identifier.
    EXPECT_EQ(Bytes(plain, size), (std::vector<BYTE>{0x01, 0x30, 9, 0, 0, 0, 0}));
    free(plain);

    OpenUndo open;
    leaf.GetID(0);
    BYTE* snap = leaf.GetObjData(size);
    // The identifier, four bytes with the low one first, goes between the type code and the value,
    // so reader and writer must agree on whether a history is open.
    EXPECT_EQ(Bytes(snap, size), (std::vector<BYTE>{0x01, 0x30, 1, 0, 0, 0, 9, 0, 0, 0, 0}));

    // A fresh object takes the identifier back only when its entry is free.
    Leaf back;
    back.SetObjData(snap, size, 1);
    EXPECT_EQ(back.GetID(1), 0) << "entry 1 is taken by the original";
    EXPECT_EQ(back.value, 9);
    leaf.Recycle();
    Leaf again;
    again.SetObjData(snap, size, 1);
    EXPECT_EQ(again.GetID(1), 1);
    EXPECT_EQ(open.undo.GetAt(1), &again);

    // Zero, negative and out-of-table identifiers are ignored.
    const int ids[] = {0, -4, 1000};
    for (int id : ids)
    {
        // The identifier is laid out low byte first: 1000 becomes E8 03 00 00 and -4 becomes FC FF
        // FF FF. It is read even when ignored, so the value 3 after it comes out right.
        std::vector<BYTE> bytes = {0x01, 0x30, (BYTE)id, (BYTE)(id >> 8), (BYTE)(id >> 16), (BYTE)(id >> 24), 3, 0, 0, 0, 0};
        Leaf l;
        l.SetObjData(bytes.data(), (int)bytes.size(), 1);
        EXPECT_EQ(l.GetID(1), 0) << id;
        EXPECT_EQ(l.value, 3);
    }
    free(snap);
}

TEST(ObjectClone, CloneThroughTheArchiveGivesAnEqualObjectAndRestoresTheUndo)
{
    esBaseDoc doc(nullptr);
    Leaf source;
    source.value = 42;
    Gdiplus::Matrix m(2, 0, 0, 3, 5, 7);
    source.matrix.CopyFrom(m);
    Leaf target;
    EXPECT_EQ(source.IsEqual(&target, nullptr), 0);
    OpenUndo open;
    source.GetID(0);
    source.CloneObject(&target, doc.GetStyleSheet(), 1);
    EXPECT_EQ(source.IsEqual(&target, nullptr), 1);
    EXPECT_EQ(target.GetID(1), 0) << "the clone runs with the undo set aside";
    EXPECT_EQ(esObject::GetUndo(), &open.undo);
    EXPECT_EQ(doc.GetStyleSheet()->IsCloneMode(), 0);

    // Without a sheet the snapshot form (identifier included) is copied; without an undo too.
    open.Close();
    Leaf bare;
    source.CloneObject(&bare, nullptr, 1);
    EXPECT_EQ(source.IsEqual(&bare, nullptr), 1);
    EXPECT_EQ(esObject::GetUndo(), nullptr);
}

TEST(ObjectClone, ADamagedCopyRaisesAndStillRestoresTheUndoAndTheSheet)
{
    esBaseDoc doc(nullptr);
    OpenUndo open;
    Leaf target;
    // The type code is followed by one byte where a four-byte number is due.
    std::vector<BYTE> shortData = {0x01, 0x30, 1};
    EXPECT_THROW(target.SetObjData(shortData.data(), (int)shortData.size(), 1), int);

    // A source whose stored form its reader cannot take.
    class Liar : public Leaf
    {
    public:
        void Serialize(zArchive& ar, esStyleSheet*, WORD) override
        {
            // Two bytes are written, while the stored form of a Leaf takes at least seven: type
            // code, value and matrix flags.
            if (ar.IsStoring())
                ar << (WORD)1;
            else
                ar.ReadInt32();
        }
    } liar;
    EXPECT_THROW(liar.CloneObject(&target, doc.GetStyleSheet(), 0), int);
    EXPECT_EQ(esObject::GetUndo(), &open.undo);
    EXPECT_EQ(doc.GetStyleSheet()->IsCloneMode(), 0);
}

TEST(ObjectVersion, OnlyTheRevisionByteDecidesAndARefusalNamesTheVersion)
{
    Host host;
    host.strings.push_back({2597, u"Made by version %d.%d.%d"});
    // The lowest byte decides: 0x37 is accepted and 0x38 refused. The second argument asks for a
    // message on refusal.
    EXPECT_EQ(esObject::IsCanRead(0x02000837, 1), 1);
    EXPECT_EQ(esObject::IsCanRead(0x7FFF0000, 1), 1) << "major and minor play no part";
    EXPECT_EQ(esObject::IsCanRead(0x02000838, 0), 0);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(esObject::IsCanRead(0x03020938, 1), 0);
    ASSERT_EQ(host.shown.size(), 1u);
    // The three upper bytes of 0x03020938 give 3.2.9, and the refusing byte 0x38 is not shown.
    EXPECT_EQ(host.shown[0].first, u"Made by version 3.2.9");
    EXPECT_EQ(host.shown[0].second, (UINT)MB_ICONINFORMATION);

    host.strings.clear();
    EXPECT_EQ(esObject::IsCanRead(0x03020938, 1), 0);
    EXPECT_EQ(host.shown.size(), 1u) << "no message without string 2597";
}

TEST(ObjectVersion, WithoutAHostNothingIsShown)
{
    EXPECT_EQ(esObject::IsCanRead(0x020008FF, 1), 0);
    EXPECT_EQ(esMsgBox(u"text", 0), 0);
    EXPECT_EQ(esMsgBox((WORD)2597, 0), 0);
    EXPECT_EQ(esHelper::GetInstance(), nullptr);
}

TEST(ObjectMessages, BroadcastReachesEveryChildAndTheAnswerIsTheModifiedFlag)
{
    Box root;
    Leaf* a = root.AddLeaf(1);
    Leaf* b = root.AddLeaf(2);
    root.EraseModifyFlags(0);
    a->EraseModifyFlags(0);
    b->EraseModifyFlags(0);

    // No child reacts: the container keeps its flag, and every child got the message.
    EXPECT_EQ(root.SendEpMessage(nullptr, EPM_TEXTSTYLE_CHANGED, 0, 0), 0);
    EXPECT_EQ(a->messages + b->messages, 2);
    EXPECT_EQ(root.IsModified(), 0);

    // A leaf alone answers its flag unchanged.
    EXPECT_EQ(a->SendEpMessage(nullptr, EPM_STYLE_REPLACED, 3, 4), 0);
    // Marking a also marks root, which is then cleared again. The answer 1 is the mark a already
    // had, not a reaction to the message.
    a->SetModifiedFlags(0);
    root.EraseModifyFlags(0);
    EXPECT_EQ(a->SendEpMessage(nullptr, EPM_STYLE_REPLACED, 3, 4), 1);

    // One reacting child marks the container; there is no early stop.
    a->EraseModifyFlags(0);
    root.EraseModifyFlags(0);
    // b reacts and a does not, so the mark found on root comes from b, while the count of a still
    // rises by one.
    b->reactTo = EPM_PARASTYLE_CHANGED;
    int before = a->messages;
    EXPECT_EQ(root.SendEpMessage(nullptr, EPM_PARASTYLE_CHANGED, 4, 0), 1);
    EXPECT_EQ(a->messages, before + 1);
    EXPECT_EQ(root.IsModified(), 1);

    // The message may name its own address while it is being built, since only the address is
    // taken. Using addresses for both values shows that they are carried in full pointer width.
    esMessage msg(nullptr, 275, (UINT_PTR)&root, (LONG_PTR)&msg);
    esMessage copy(msg);
    EXPECT_EQ(copy.GetFirst(), (UINT_PTR)&root);
    EXPECT_EQ(copy.GetSecond(), (LONG_PTR)&msg);
    EXPECT_EQ(copy.m_nResult, 0);
}
