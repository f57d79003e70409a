// The holder rectangle: identity, the eight handles and their codes, hit kinds, aspect-keeping
// corner drags, bounds, the position record with its undo, the stored box part and the frames
// it draws.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include "document/brushes/espeninfo.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegholder.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estextbox.h"
#include "document/testing/esobject_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
// A holder of any type code, as the subclasses make them.
class Holder : public esSegHolder
{
public:
    explicit Holder(WORD code, RECT r = {0, 0, 100, 50}) : esSegHolder(&r) { m_wType = code; }
    void AttachBox()
    {
        m_pHolderBox = new esTextBox;
        m_pHolderBox->SetParent(this);
        m_pHolderBox->AddLines(1);
    }
    using esSegHolder::Build;
    using esSegHolder::m_fLockScale;
};

std::vector<POINT> Corners(const esSeg& seg)
{
    return VerticesOf(seg);
}

int HitKind(Holder& h, POINT at)
{
    esHitTest test;
    test.Initialize(at, 0, 100, 0);
    if (!h.HitTest(&test, 0)) return 0;
    EXPECT_EQ(test.GetSelObj(), &h);
    return test.GetSelType();
}
} // namespace

TEST(SegmentHolder, IsARectangleByItsBaseName)
{
    Holder h(0xA010);
    EXPECT_EQ(std::u16string(esSegHolder::ID()), u"esSegHolder");
    EXPECT_EQ(std::u16string(h.className()), u"esSegRect");
    EXPECT_TRUE(h.isOf(u"esSegHolder"));
    EXPECT_FALSE(h.isOf(u"esSegRect"));
    EXPECT_TRUE(h.isKindOf(u"esSegRect"));
    EXPECT_TRUE(h.isKindOf(u"esSeg"));
    EXPECT_EQ(h.GetHolderBox(), nullptr);
    esSegHolder at(zPoint(7, 9), 0xA004);
    EXPECT_EQ(at.type(), 0xA004);
    EXPECT_EQ(Corners(at), (std::vector<POINT>{{7, 9}, {7, 9}}));
}

// Corners A, C, B, D, then the middles of the left, right, top and bottom edges; each coded with
// its index, the empty placeholder with its own high word. The outline is built on the way.
TEST(SegmentHolder, EightHandlesInTheRectanglesOrderWithTheirCodes)
{
    for (WORD code : {(WORD)0xA010, (WORD)0xAFFF})
    {
        Holder h(code, RECT{0, 0, 101, 51});
        esVertexList list(0);
        EXPECT_EQ(h.GetCtlPts(&list, 0), 1);
        esVertexInfo* info = list.GetHead();
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(info->GetCount(), 8);
        const std::vector<POINT> pts(info->GetPoints(), info->GetPoints() + 8);
        EXPECT_EQ(pts, (std::vector<POINT>{{0, 0}, {101, 51}, {101, 0}, {0, 51}, {0, 25}, {101, 25}, {50, 0}, {50, 51}}));
        const DWORD high = code == 0xAFFF ? 0xC4620000 : 0xD0620000;
        for (int i = 0; i < 8; i++) EXPECT_EQ(info->GetId(i), high | (DWORD)i) << i;
    }
}

// The outline is 7 for every holder; the inside is 10 for pictures, photos and videos and 8 for
// the others; nothing before the outline is built or outside it.
TEST(SegmentHolder, HitKindsTellTheBorderFromTheInside)
{
    const struct
    {
        WORD code;
        int inside;
    } cases[] = {{0xA010, 10}, {0xA100, 10}, {0xA030, 10}, {0xA001, 8}, {0xA004, 8}, {0xAFFF, 8}, {0xA008, 8}};
    for (const auto& c : cases)
    {
        Holder h(c.code, RECT{0, 0, 10000, 5000});
        EXPECT_EQ(HitKind(h, POINT{5000, 2500}), 0) << "no outline yet";
        h.Build(0);
        EXPECT_EQ(HitKind(h, POINT{5000, 0}), 7) << std::hex << c.code;
        EXPECT_EQ(HitKind(h, POINT{5000, 2500}), c.inside) << std::hex << c.code;
        EXPECT_EQ(HitKind(h, POINT{20000, 2500}), 0);
    }
}

// A corner drag keeps the aspect by default, Ctrl frees it; with no locked scale the drag is free
// and records the new scale; edges are always free.
TEST(SegmentHolder, CornerDragsKeepTheAspectUnlessCtrlOrNothingIsLocked)
{
    Holder h(0xA010, RECT{0, 0, 200, 100});
    ASSERT_FLOAT_EQ(h.GetLockScale(), 2.0f);
    h.MovePoint(zPoint(400, 110), 1, 0, nullptr);
    EXPECT_EQ(Corners(h), (std::vector<POINT>{{0, 0}, {400, 200}}));
    EXPECT_FLOAT_EQ(h.GetLockScale(), 2.0f);

    h.MovePoint(zPoint(100, 200), 1, 8, nullptr);
    EXPECT_EQ(Corners(h), (std::vector<POINT>{{300, 0}, {100, 200}})) << "Ctrl: free, about the centre";
    EXPECT_FLOAT_EQ(h.GetLockScale(), 1.0f);

    Holder flat(0xA004, RECT{0, 0, 300, 0});
    ASSERT_EQ(flat.GetLockScale(), 0.0f);
    flat.MovePoint(zPoint(300, 100), 1, 0, nullptr);
    EXPECT_EQ(Corners(flat), (std::vector<POINT>{{0, 0}, {300, 100}}));
    EXPECT_FLOAT_EQ(flat.GetLockScale(), 3.0f);

    flat.MovePoint(zPoint(600, 40), 5, 0, nullptr);
    EXPECT_EQ(Corners(flat), (std::vector<POINT>{{0, 0}, {600, 100}})) << "an edge moves only its x";
}

TEST(SegmentHolder, BoundsAreNormalisedAndDeflated)
{
    Holder h(0xA010, RECT{300, 200, 100, 50});
    const zRect r = h.GetBounds(0, 0);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{100, 50, 300, 200}));
    const zRect in = h.GetBounds(10, -5);
    EXPECT_EQ((std::vector<LONG>{in.left, in.top, in.right, in.bottom}), (std::vector<LONG>{110, 45, 290, 205}));
}

// A record equal to the present place changes and records nothing; corners that differ are
// recorded as the vertex range 0-1 (24 bytes), a matrix that differs as code 2, each only when
// it differs; undoing both puts the holder back.
TEST(SegmentHolder, ThePositionRecordMovesOnlyWhatDiffersWithUndo)
{
    Holder h(0xA010, RECT{0, 0, 200, 100});
    std::unique_ptr<tag_HOLDERPOSITION> same(h.GetHoldInfo());
    EXPECT_EQ(same->ptSecond, (POINT{200, 100}));
    EXPECT_EQ(same->fMatrix[0], 1.0f);
    {
        estest::OpenUndo open;
        h.EraseModifyFlags(0);
        h.ResetObjectPostion(same.get(), &open.undo);
        EXPECT_EQ(open.undo.GetCurRec()->GetCount(), 0);
        EXPECT_FALSE(h.IsModified());
    }
    Holder other(0xA004, RECT{10, 20, 30, 40});
    other.GetMatrix()->Translate(5, 6);
    std::unique_ptr<tag_HOLDERPOSITION> there(other.GetHoldInfo());
    {
        estest::OpenUndo open;
        h.ResetObjectPostion(there.get(), &open.undo);
        EXPECT_EQ(Corners(h), (std::vector<POINT>{{10, 20}, {30, 40}}));
        EXPECT_EQ(h.GetMatrix()->Elements()[4], 5.0f);
        EXPECT_TRUE(h.IsModified());
        esUnRecoder* set = open.undo.GetCurRec();
        ASSERT_EQ(set->GetCount(), 2);
        std::vector<std::pair<WORD, int>> records;
        for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext)
        {
            auto* data = dynamic_cast<esUnData*>(r);
            ASSERT_NE(data, nullptr);
            records.emplace_back(data->GetCode(), data->GetLength());
        }
        EXPECT_NE(std::find(records.begin(), records.end(), std::make_pair((WORD)0xF2DC, 24)), records.end());
        EXPECT_NE(std::find(records.begin(), records.end(), std::make_pair((WORD)2, 24)), records.end());
        for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) delete r->Undo(&open.undo);
        EXPECT_EQ(Corners(h), (std::vector<POINT>{{0, 0}, {200, 100}}));
        EXPECT_TRUE(h.GetMatrix()->IsIdentity());
    }
    // Without a history the holder still moves.
    h.ResetObjectPostion(there.get(), nullptr);
    EXPECT_EQ(Corners(h), (std::vector<POINT>{{10, 20}, {30, 40}}));
}

// Without a box a 16-bit 0 follows the rectangle, with or without a sheet; a box round trips
// with its code before it; a file older than 1.6.7.11 ends with the rectangle.
TEST(SegmentHolder, TheStoredBoxPartFollowsTheRectangle)
{
    Holder bare(0xA004);
    std::vector<BYTE> bytes = Stored(bare, 1);
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 7, bytes.end()), (std::vector<BYTE>{0x11, 0, 0, 0, 0x40, 0, 0}));
    {
        esStyleSheet sheet(nullptr);
        ASSERT_EQ(sheet.BeginSerilize(3, esStyleSheet::kCurrentVersion), 1);
        std::vector<BYTE> withSheet = Stored(bare, 1, &sheet);
        sheet.EndSerilize();
        EXPECT_EQ(std::vector<BYTE>(withSheet.end() - 2, withSheet.end()), (std::vector<BYTE>{0, 0}));
    }
    Holder boxed(0xA004);
    boxed.AttachBox();
    bytes = Stored(boxed, 0);
    Holder back(0xA004);
    Load(back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 0);
    ASSERT_NE(back.GetHolderBox(), nullptr);
    EXPECT_EQ(back.GetHolderBox()->GetParent(), &back);
    EXPECT_EQ(Stored(back, 0), bytes);

    esStyleSheet old(nullptr);
    ASSERT_EQ(old.BeginSerilize(4, 0x0106070A), 1);
    // The old rectangle part has no scale; the stream ends there.
    std::vector<BYTE> rect = Stored(bare, 1);
    rect.erase(rect.end() - 6, rect.end());
    Holder aged(0xA004);
    zMemory block;
    block.CopyFrom(rect.data() + 2, (unsigned)rect.size() - 2);
    zArchive ar(&block, 1);
    aged.Serialize(ar, &old, 1);
    old.EndSerilize();
    EXPECT_EQ(aged.GetHolderBox(), nullptr);
    EXPECT_EQ(Corners(aged), (std::vector<POINT>{{0, 0}, {100, 50}}));
}

// A box code other than 0 or 7 would leave the rest of the stream misread: it is damage.
TEST(SegmentHolder, AnUnknownBoxCodeRaisesTheMemoryException)
{
    Holder bare(0xA004);
    std::vector<BYTE> bytes = Stored(bare, 1);
    bytes[bytes.size() - 2] = 5;
    Holder back(0xA004);
    EXPECT_EQ(Raised([&] { Load(back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1); }), 0);
    EXPECT_EQ(back.GetHolderBox(), nullptr);
}

// Copies carry a box of their own, parented to the copy; a source without one copies none.
TEST(SegmentHolder, CopiesMakeTheirOwnBox)
{
    Holder boxed(0xA004, RECT{0, 0, 10, 10});
    boxed.AttachBox();
    Holder copy(0xA004);
    copy.CopyFrom(&boxed, nullptr);
    ASSERT_NE(copy.GetHolderBox(), nullptr);
    EXPECT_NE(copy.GetHolderBox(), boxed.GetHolderBox());
    EXPECT_EQ(copy.GetHolderBox()->GetParent(), &copy);
    EXPECT_EQ(Stored(copy, 0), Stored(boxed, 0));
}

namespace
{
struct Surface
{
    testsupport::DibSurface dib{200, 200};
    eg_gui::GDC dc{dib.dc()};
    Surface() { dib.Fill(kWhite); }
};

// The pixels one holder draws on a white surface.
int InkOf(WORD code, tag_DRAWPARAM* dp, DWORD mode)
{
    Holder h(code, RECT{20, 20, 180, 180});
    Surface s;
    esRender render(&s.dc, nullptr);
    render.SetModeFlags(mode);
    h.Draw(&render, dp, nullptr);
    render.ReleaseGraphics();
    return s.dib.CountNot(kWhite);
}
} // namespace

// No parameters: the dashed preview frame. A visible pen: the outline. An invisible pen: the
// focus frame in edit mode only, and never for a table.
TEST(SegmentHolder, FramesFollowTheParametersTheModeAndTheKind)
{
    EXPECT_GT(InkOf(0xA010, nullptr, 0), 100);
    esPenInfo pen;
    pen.m_crColor = 0xFF000000;
    pen.m_nWidth = 1;
    tag_DRAWPARAM visible{0, &pen, nullptr, 0, 0, nullptr, 0};
    EXPECT_GT(InkOf(0xA010, &visible, 0), 400);
    esPenInfo none;
    none.m_crColor = 0;
    tag_DRAWPARAM hidden{0, &none, nullptr, 0, 0, nullptr, 0};
    EXPECT_EQ(InkOf(0xA010, &hidden, 0), 0) << "outside edit mode";
    EXPECT_GT(InkOf(0xA010, &hidden, ES_MODE_EDIT), 100);
    EXPECT_EQ(InkOf(0xA001, &hidden, ES_MODE_EDIT), 0) << "a table draws no focus frame";
}

// In the scene the outline comes as one path under the parameters' pen; when the subject takes
// no pen (parameters without one) nothing more is added.
TEST(SegmentHolder, TheSceneGetsTheOutlineUnderThePen)
{
    auto paths = [](int withPen) {
        Holder h(0xA010, RECT{0, 0, 1000, 500});
        esPenInfo pen;
        pen.m_crColor = 0xFF000000;
        pen.m_nWidth = 10;
        tag_DRAWPARAM dp{0, withPen ? &pen : nullptr, nullptr, 0, 0, nullptr, 0};
        elfPage page(nullptr);
        elfSubject subject;
        h.Load(&page, &subject, &dp);
        int n = 0;
        for (int i = 0; i < subject.GetCount(); i++)
            if (dynamic_cast<elfPathGeometry*>(subject.GetAt(i))) n++;
        return n;
    };
    EXPECT_EQ(paths(1), 1);
    EXPECT_EQ(paths(0), 0);
}
