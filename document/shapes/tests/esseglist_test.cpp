// Segment lists: identity, building from points, figure operations, the rotation with its undo
// record, and the stored form against damaged records.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/segments/essegarc.h"
#include "document/segments/essegon.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esstylesheet.h"
#include "document/shapes/tests/shapetest_fixture.h"
#include "document/testing/esobject_fixture.h"

inline bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

using shapetest::Stored;
using shapetest::Vertices;

namespace
{
// The bytes the list left unread.
long Load(esSegList& list, const std::vector<BYTE>& bytes, esStyleSheet* sheet)
{
    zMemory block;
    if (!bytes.empty()) block.Write(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    list.Serialize(ar, sheet, 0);
    return (long)bytes.size() - ar.GetPosition();
}

// A figure: a polyline (0,0)-(100,0)-(100,100), then a Bézier run to (0,100).
void FillFigure(esSegList& list)
{
    POINT a[2] = {{0, 0}, {100, 0}};
    POINT b[2] = {{100, 0}, {100, 100}};
    POINT z[4] = {{100, 100}, {80, 150}, {20, 150}, {0, 100}};
    list.AddPts(a, 2);
    list.AddPts(b, 2);
    list.AddPts(z, 4);
}

// A sheet in load mode for a file of that version.
struct LoadSheet
{
    explicit LoadSheet(DWORD version) : sheet(nullptr) { sheet.BeginSerilize(4, version); }
    ~LoadSheet() { sheet.EndSerilize(); }
    esStyleSheet sheet;
};
} // namespace

TEST(SegmentLists, NameTheirClassAndTypeCode)
{
    esSegList list;
    EXPECT_EQ(list.type(), 0x2030);
    EXPECT_EQ(std::u16string(esSegList::ID()), u"esSegList");
    EXPECT_EQ(std::u16string(list.className()), u"esGraphObject");
    EXPECT_TRUE(list.isOf(u"esSegList"));
    EXPECT_FALSE(list.isOf(u"esGraphObject"));
    EXPECT_TRUE(list.isKindOf(u"esGraphObject"));
}

// Lines extend a polyline, Béziers a Bézier run; each change of kind starts a segment.
TEST(SegmentLists, AddPtsExtendsTheLastSegmentOfTheSameKind)
{
    esSegList list;
    FillFigure(list);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetFirst()->type(), 0x4702);
    EXPECT_EQ(Vertices(list.GetFirst()), (std::vector<POINT>{{0, 0}, {100, 0}, {100, 100}}));
    EXPECT_EQ(list.GetLast()->type(), 0x4703);
    EXPECT_EQ(list.GetLast()->GetVertexCount(), 4);
    POINT z[4] = {{0, 100}, {-20, 50}, {-20, 20}, {0, 0}};
    list.AddPts(z, 4);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetLast()->GetVertexCount(), 7);
    POINT l[2] = {{0, 0}, {50, 50}};
    list.AddPts(l, 2);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetLast()->type(), 0x4702);
    EXPECT_EQ(list.GetLast()->GetVertexCount(), 2);
    for (esSeg* s = list.GetFirst(); s; s = s->GetNext()) EXPECT_EQ(s->GetParent(), &list);
}

// The degenerate test: nothing, or a box of at most 9 by 9.
TEST(SegmentLists, IsInvalidateTellsTinyAndEmptyFigures)
{
    struct Case
    {
        POINT to;
        int invalid;
    };
    for (const Case c : {Case{{9, 9}, 1}, Case{{10, 9}, 0}, Case{{9, 10}, 0}, Case{{0, 0}, 1}})
    {
        esSegList list;
        POINT pts[2] = {{0, 0}, c.to};
        list.AddPts(pts, 2);
        EXPECT_EQ(list.IsInvalidate(), c.invalid) << c.to.x << "x" << c.to.y;
    }
    esSegList empty;
    EXPECT_EQ(empty.IsInvalidate(), 1);
    EXPECT_TRUE(empty.GetSolidRect(1).IsRectEmpty());
    EXPECT_TRUE(empty.GetBounding(1).IsRectEmpty());
}

TEST(SegmentLists, CloseFigureAddsALineBackToTheStartOnlyWhenOpen)
{
    esSegList list;
    POINT a[2] = {{0, 0}, {100, 0}};
    POINT b[2] = {{100, 0}, {100, 100}};
    list.AddPts(a, 2);
    list.AddPts(b, 2);
    list.CloseFigure();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(Vertices(list.GetFirst()).back(), (POINT{0, 0}));
    const int n = list.GetFirst()->GetVertexCount();
    list.CloseFigure();
    EXPECT_EQ(list.GetFirst()->GetVertexCount(), n);
    esSegList empty;
    empty.CloseFigure();
    EXPECT_EQ(empty.GetFirst(), nullptr);
    // An open arc closes along its circle, never with a chord, though its code has the line bit.
    esSegList arcs;
    arcs.AddSegObject(new esSegArc(Gdiplus::PointF(0, 0), 1000, 0, 1.5f, nullptr, 1), 1);
    ASSERT_TRUE(arcs.GetFirst()->type() & 0x0100);
    arcs.CloseFigure();
    EXPECT_EQ(arcs.GetCount(), 1);
}

// Reversing twice restores the figure; the command of either sign reverses.
TEST(SegmentLists, MirrPtsTwiceRestoresTheOrder)
{
    esSegList list;
    FillFigure(list);
    const std::vector<BYTE> before = Stored(list, nullptr);
    esSeg* first = list.GetFirst();
    list.MirrPts();
    EXPECT_EQ(list.GetLast(), first);
    EXPECT_EQ(Vertices(list.GetFirst()).front(), (POINT{0, 100}));
    EXPECT_EQ(Vertices(list.GetLast()), (std::vector<POINT>{{100, 100}, {100, 0}, {0, 0}}));
    EXPECT_EQ(list.GetFirst()->GetNext(), list.GetLast());
    EXPECT_EQ(list.GetLast()->GetPrev(), list.GetFirst());
    list.ExecuteCommand(-1);
    EXPECT_EQ(Stored(list, nullptr), before);
    list.ExecuteCommand(1);
    EXPECT_NE(Stored(list, nullptr), before);
    list.ExecuteCommand(2);
    list.ExecuteCommand(1);
    EXPECT_EQ(Stored(list, nullptr), before);
}

// A rotation with a history records the old first segment, and undoing it brings that segment
// back to the front; redoing rotates again.
TEST(SegmentLists, SetFirstItemIsUndoneThroughItsRecord)
{
    estest::OpenUndo open;
    esSegList list;
    POINT pts[4][2] = {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}};
    for (auto& p : pts) list.AddSegObject(new esSegGon(zPoint(p[0]), zPoint(p[1])), 1);
    esSeg* a = list.GetFirst();
    esSeg* c = a->GetNext()->GetNext();
    list.SetFirstItem(a, &open.undo);
    EXPECT_EQ(open.undo.GetCurRec() ? open.undo.GetCurRec()->GetCount() : 0, 0);
    list.SetFirstItem(c, &open.undo);
    EXPECT_EQ(list.GetFirst(), c);
    EXPECT_EQ(list.GetLast(), a->GetNext());
    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetCount(), 1);
    ASSERT_EQ(set->GetFirst()->GetType(), ES_UN_DATA);
    esUnData* record = static_cast<esUnData*>(set->GetFirst());
    EXPECT_EQ(record->GetCode(), ES_UNDO_SEGLIST_FIRST);
    ASSERT_EQ(record->GetLength(), 4);
    int id = 0;
    std::memcpy(&id, record->GetData(), 4);
    EXPECT_EQ(id, a->GetID(1));

    esUnBase* redo = record->Undo(&open.undo);
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(list.GetFirst(), a);
    EXPECT_EQ(list.GetLast(), c->GetNext());
    esUnBase* again = redo->Undo(&open.undo);
    EXPECT_EQ(list.GetFirst(), c);
    delete redo;
    delete again;
}

TEST(SegmentListStore, WithoutASheetTheRecordStartsWithTheTypeCode)
{
    esSegList list;
    FillFigure(list);
    const std::vector<BYTE> plain = Stored(list, nullptr);
    ASSERT_GE(plain.size(), 8u);
    EXPECT_EQ(std::vector<BYTE>(plain.begin(), plain.begin() + 6), (std::vector<BYTE>{0x30, 0x20, 2, 0, 0, 0}));
    EXPECT_EQ(plain[6], 0x02);
    EXPECT_EQ(plain[7], 0x47);
    esStyleSheet sheet(nullptr);
    const std::vector<BYTE> withSheet = Stored(list, &sheet);
    EXPECT_EQ(std::vector<BYTE>(withSheet.begin(), withSheet.begin() + 4), (std::vector<BYTE>{2, 0, 0, 0}));

    // Read back (the type code being the creator's), the list stores the same bytes again.
    esSegList back;
    Load(back, std::vector<BYTE>(plain.begin() + 2, plain.end()), nullptr);
    EXPECT_EQ(Stored(back, nullptr), plain);
    EXPECT_TRUE(back.IsEqual(&list, nullptr));
    std::unique_ptr<esSegList> clone(list.Clone());
    EXPECT_EQ(Stored(*clone, nullptr), plain);
    esSegList copy;
    copy.CopyFrom(&list, nullptr);
    EXPECT_TRUE(copy.IsEqual(&list, nullptr));
}

// Sheets of the versions between the two marks keep a role word behind the segments.
TEST(SegmentListStore, OldSheetsCarryARoleWordThatIsDropped)
{
    esSegList list;
    FillFigure(list);
    esStyleSheet current(nullptr);
    const std::vector<BYTE> bytes = Stored(list, &current);
    // The segments end where the object part begins: the role word goes right before it.
    esSegList probe;
    const std::vector<BYTE> noSegments = Stored(probe, &current);
    const size_t roleAt = bytes.size() - (noSegments.size() - 4);
    std::vector<BYTE> old = bytes;
    old.insert(old.begin() + (long)roleAt, {0xFF, 0xFF});
    for (DWORD version : {0x01070611u, 0x0106070Bu})
    {
        LoadSheet sheet(version);
        esSegList back;
        EXPECT_EQ(Load(back, old, &sheet.sheet), 0) << std::hex << version;
        EXPECT_TRUE(back.IsEqual(&list, nullptr)) << std::hex << version;
    }
    LoadSheet oldest(0x0106070A);
    esSegList back;
    EXPECT_EQ(Load(back, bytes, &oldest.sheet), 0);
    EXPECT_TRUE(back.IsEqual(&list, nullptr));
}

// Every truncation, an unknown segment code and a count the record cannot hold raise the memory
// exception; nothing leaks (the sanitizer build) and the list stays usable.
TEST(SegmentListStore, DamagedRecordsRaiseTheMemoryException)
{
    esSegList list;
    FillFigure(list);
    const std::vector<BYTE> all = Stored(list, nullptr);
    const std::vector<BYTE> body(all.begin() + 2, all.end());
    for (size_t n = 0; n < body.size(); n++)
    {
        esSegList back;
        EXPECT_THROW(Load(back, std::vector<BYTE>(body.begin(), body.begin() + (long)n), nullptr), int) << n;
    }
    std::vector<BYTE> unknown = body;
    unknown[4] = 0x99;
    unknown[5] = 0x99;
    esSegList back;
    EXPECT_THROW(Load(back, unknown, nullptr), int);
    EXPECT_THROW(Load(back, {0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x47, 0, 0}, nullptr), int);
    EXPECT_EQ(back.GetFirst(), nullptr);
    Load(back, body, nullptr);
    EXPECT_TRUE(back.IsEqual(&list, nullptr));
}

// Where Insert, Append, Replace and DropItemsTo put segments, and what they merge.
TEST(SegmentLists, SegmentsGoWhereTheyAreInsertedAndMergeWhereTheyJoin)
{
    esSegList list;
    esSeg* a = new esSegGon(zPoint(0, 0), zPoint(10, 0));
    esSeg* b = new esSegBezier(zPoint(10, 0));
    esSeg* c = new esSegGon(zPoint(50, 50), zPoint(60, 60));
    list.Insert(a, nullptr, 0);  // at the end of an empty list
    list.Insert(c, nullptr, 0);  // at the end
    list.Insert(b, a, 1);        // after a
    EXPECT_EQ(list.GetFirst(), a);
    EXPECT_EQ(a->GetNext(), b);
    EXPECT_EQ(b->GetNext(), c);
    EXPECT_EQ(list.GetLast(), c);
    esSeg* d = new esSegGon(zPoint(-10, 0), zPoint(0, 0));
    list.Insert(d, nullptr, 1); // in front
    EXPECT_EQ(list.GetFirst(), d);
    EXPECT_EQ(d->GetParent(), &list);

    // A polyline that continues the last one is taken over by it; a horizontal-vertical line is
    // made a plain polyline first.
    POINT hv[2] = {{60, 60}, {60, 90}};
    list.Append(new esSegHVLine(hv, 2, nullptr));
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(Vertices(list.GetLast()), (std::vector<POINT>{{50, 50}, {60, 60}, {60, 90}}));

    POINT curve[4] = {{10, 0}, {20, 20}, {40, 20}, {50, 50}};
    list.Replace(b, curve, 4);
    ASSERT_EQ(list.GetCount(), 4);
    esSeg* z = a->GetNext();
    EXPECT_EQ(z->type(), 0x4703);
    EXPECT_EQ(z->GetVertexCount(), 4);
    EXPECT_EQ(z->GetNext(), list.GetLast());
    EXPECT_EQ(z->GetParent(), &list);

    esSegList other;
    POINT first[2] = {{-100, -100}, {-90, -90}};
    other.AddPts(first, 2);
    list.DropItemsTo(&other);
    EXPECT_EQ(list.GetFirst(), nullptr);
    EXPECT_EQ(list.GetLast(), nullptr);
    ASSERT_EQ(other.GetCount(), 5);
    EXPECT_EQ(other.GetFirst()->GetNext(), d);
    EXPECT_EQ(other.GetLast()->GetParent(), &other);
}

// Pen strokes: clicked corners give a polyline, a dragged run a Bézier run from the corner
// before it; the caller's arrays stay as they were given.
TEST(SegmentLists, APenStrokeBecomesLinesBetweenCornersAndCurvesAlongDraggedRuns)
{
    const POINT corners[3] = {{0, 0}, {100, 0}, {100, 100}};
    const BYTE clicked[3] = {1, 1, 1};
    esSegList lines(corners, clicked, 3, 3);
    ASSERT_EQ(lines.GetCount(), 1);
    EXPECT_EQ(lines.GetFirst()->type(), 0x4702);
    EXPECT_EQ(Vertices(lines.GetFirst()), (std::vector<POINT>{{0, 0}, {100, 0}, {100, 100}}));

    std::vector<POINT> stroke = {{0, 0}};
    std::vector<BYTE> kinds = {1};
    for (int i = 0; i <= 40; i++)
    {
        const double a = 3.14159265358979 / 2 * i / 40;
        stroke.push_back(POINT{(LONG)(1000 * std::sin(a)), (LONG)(1000 - 1000 * std::cos(a))});
        kinds.push_back(0);
    }
    stroke.push_back(POINT{1000, 2000});
    kinds.push_back(1);
    const std::vector<POINT> given = stroke;
    esSegList curve(stroke.data(), kinds.data(), (int)stroke.size(), 3);
    EXPECT_EQ(stroke, given);
    ASSERT_EQ(curve.GetCount(), 2);
    EXPECT_EQ(curve.GetFirst()->type(), 0x4703);
    EXPECT_EQ(Vertices(curve.GetFirst()).front(), (POINT{0, 0}));
    EXPECT_EQ(curve.GetLast()->type(), 0x4702);
    EXPECT_EQ(Vertices(curve.GetLast()).back(), (POINT{1000, 2000}));

    esSegList none(corners, clicked, 1, 3);
    EXPECT_EQ(none.GetCount(), 0);
    esSegList nothing(nullptr, nullptr, 0, 3);
    EXPECT_EQ(nothing.GetCount(), 0);
}

// A segment that leaves its list keeps the list's ends right, wherever it stood, and the path's
// first segment follows.
TEST(SegListDetach, ASegmentLeavingItsListKeepsTheListsEndsAndThePathsFirstSegment)
{
    for (int which = 0; which < 3; which++)
    {
        esShapePath path;
        auto* list = new esSegList();
        esSeg* segs[3] = {new esSegGon(zPoint(0, 0), zPoint(10, 0)), new esSegGon(zPoint(10, 0), zPoint(20, 0)),
                          new esSegGon(zPoint(20, 0), zPoint(30, 0))};
        for (esSeg* s : segs) list->AddSegObject(s, 1);
        path.AddSegList(list);
        std::unique_ptr<esSeg> gone(segs[which]);
        gone->Detach();
        EXPECT_EQ(gone->GetParent(), nullptr);
        EXPECT_EQ(list->GetCount(), 2) << which;
        EXPECT_EQ(list->GetFirst(), which == 0 ? segs[1] : segs[0]) << which;
        EXPECT_EQ(list->GetLast(), which == 2 ? segs[1] : segs[2]) << which;
        EXPECT_EQ(path.GetSeg(), list->GetFirst()) << which;
    }
}

TEST(SegListDetach, AListLeavingItsPathKeepsThePathsEndsAndDeletingItselfMarksThePath)
{
    esShapePath path;
    esSegList* lists[3];
    for (int i = 0; i < 3; i++)
    {
        lists[i] = new esSegList();
        lists[i]->AddSegObject(new esSegGon(zPoint(0, i), zPoint(10, i)), 1);
        path.AddSegList(lists[i]);
    }
    std::unique_ptr<esSegList> first(lists[0]);
    first->Detach();
    EXPECT_EQ(path.GetFirstList(), lists[1]);
    EXPECT_EQ(lists[1]->GetPrevList(), nullptr);
    EXPECT_EQ(path.GetSeg(), lists[1]->GetFirst());
    EXPECT_EQ(first->GetParent(), nullptr);

    EXPECT_EQ(lists[2]->DeleteSlef(0, 1), lists[2]); // kept when asked
    path.EraseModifyFlags(0);
    EXPECT_EQ(lists[2]->DeleteSlef(0, 0), nullptr);
    EXPECT_EQ(path.GetLastList(), lists[1]);
    EXPECT_EQ(lists[1]->GetNextList(), nullptr);
    EXPECT_TRUE(path.IsModified());
}

// Splitting a run off: the run before `stop` moves into a new selected path beside the old one,
// with the old one's presentation, as one undoable step; outside a container nothing changes.
TEST(SegListRelist, ARunMovesIntoANewSelectedPathBesideTheOldOne)
{
    esShapeBox box;
    auto* path = new esShapePath();
    path->GetPenInfo()->m_nWidth = 33;
    box.AddItem(path);
    auto* tail = new esShapePath();
    box.AddItem(tail);
    esSeg* s[4];
    for (int i = 0; i < 4; i++)
    {
        s[i] = new esSegGon(zPoint(i * 10, 0), zPoint(i * 10 + 10, 0));
        path->AddSegObject(s[i], 1);
    }
    esSegList* list = path->GetFirstList();
    esShapePath* split = list->Relist(s[0], s[2], 1);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->GetParent(), &box);
    EXPECT_EQ(path->GetNext(), split);
    EXPECT_EQ(split->GetNext(), tail);
    EXPECT_EQ(split->m_nObjKey, 1);
    EXPECT_EQ(split->GetPenInfo()->m_nWidth, 33);
    ASSERT_EQ(split->GetListCount(), 1);
    EXPECT_EQ(split->GetFirstList()->GetFirst(), s[0]);
    EXPECT_EQ(split->GetFirstList()->GetLast(), s[1]);
    EXPECT_EQ(list->GetFirst(), s[2]);
    EXPECT_EQ(list->GetLast(), s[3]);
    EXPECT_EQ(path->GetSeg(), s[2]);

    // Outside a container, or for a segment of another list, nothing moves.
    esShapePath loose;
    esSeg* a = new esSegGon(zPoint(0, 0), zPoint(1, 1));
    loose.AddSegObject(a, 1);
    EXPECT_EQ(loose.GetFirstList()->Relist(a, nullptr, 1), nullptr);
    EXPECT_EQ(loose.GetFirstList()->GetFirst(), a);
    EXPECT_EQ(list->Relist(a, nullptr, 1), nullptr);
    EXPECT_EQ(list->GetCount(), 2);
}
