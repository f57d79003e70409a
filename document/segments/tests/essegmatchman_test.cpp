// The stick figure: made by the factory and its tool, the default pose at a stature, the built
// outline per limb style, posing by joints (turning, stretching, removing a foot, the head's
// limits), mirroring, copying a pose and moving it with undo, the gesture record and storage,
// properties, creation and the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "document/core/espagerender.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegmatchman.h"
#include "document/segments/tests/segdraw_fixture.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esshapeline.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/propitem_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
const DWORD kRed = 0xFFFF0000;

double Length(POINT a, POINT b)
{
    return std::hypot((double)a.x - b.x, (double)a.y - b.y);
}

void UndoAll(estest::OpenUndo& open)
{
    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_NE(set, nullptr);
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext)
        delete r->Undo(&open.undo);
}

std::vector<float> Angles(const esSegMatchMan& man)
{
    std::vector<float> out;
    for (int k = 0; k < esSegMatchMan::kBones; k++)
        out.push_back(man.GetBoneAngle(k));
    return out;
}

std::vector<int> Lengths(const esSegMatchMan& man)
{
    std::vector<int> out;
    for (int k = 0; k < esSegMatchMan::kBones; k++)
        out.push_back(man.GetBoneLength(k));
    return out;
}
} // namespace

TEST(StickFigure, TheFactoryAndTheToolMakeItWithItsDefaults)
{
    std::unique_ptr<esSeg> made(esSeg::Create(ES_SEG_MATCHMAN));
    ASSERT_NE(made, nullptr);
    auto* empty = static_cast<esSegMatchMan*>(made.get());
    EXPECT_TRUE(empty->isOf(esSegMatchMan::ID()));
    EXPECT_EQ(std::u16string(empty->className()), u"esSeg");
    EXPECT_EQ(empty->GetStyle(), 0x02000000u);
    EXPECT_EQ(empty->GetStature(), 2000);
    EXPECT_EQ(empty->GetVertexCount(), 0);
    empty->Instantiate();
    EXPECT_EQ(VerticesOf(*empty), (std::vector<POINT>{{0, 0}}));
    EXPECT_EQ(empty->GetBoneLength(3), 550);

    esShapeLine shape(POINT{700, 900}, ES_SEG_MATCHMAN, 0);
    ASSERT_NE(shape.GetSeg(), nullptr);
    ASSERT_TRUE(shape.GetSeg()->isOf(esSegMatchMan::ID()));
    EXPECT_EQ(shape.m_dwFlags, 7u);
    EXPECT_EQ(shape.GetPenInfo()->m_nWidth, 100);
    auto* man = static_cast<esSegMatchMan*>(shape.GetSeg());
    EXPECT_EQ(man->GetStature(), 4000);
    EXPECT_EQ(Lengths(*man),
              (std::vector<int>{300, 400, 500, 550, 600, 550, 600, 650, 650, 650, 650, 250, 250}));
    EXPECT_FLOAT_EQ(man->GetBoneAngle(12), 1.0471976f);
}

// At 1 cm the back is 461 + 615 units, the neck 153 and the head 769 across; at 2600 the page
// lengths are the model's. The first arm and leg are on the right.
TEST(StickFigure, TheDefaultPoseScalesWithTheStature)
{
    esSegMatchMan man(zPoint(10000, 10000));
    BuiltPoints(man);
    EXPECT_EQ(man.GetJoint(0), (POINT{10000, 10000}));
    EXPECT_EQ(man.GetJoint(1), (POINT{10000, 10000 - 461}));
    EXPECT_EQ(man.GetJoint(2), (POINT{10000, 10000 - 461 - 615}));
    EXPECT_EQ(man.GetJoint(3), (POINT{10000, 10000 - 461 - 615 - 153 - 769}));
    EXPECT_GT(man.GetJoint(4).x, 10000);
    EXPECT_GT(man.GetJoint(8).x, 10000);
    EXPECT_LT(man.GetJoint(6).x, 10000);
    EXPECT_GT(man.GetJoint(9).y, 10000);

    esSegMatchMan model(zPoint(0, 0));
    model.SetStature(2600);
    model.SetStyle(model.GetStyle());
    model.MovePoint(zPoint(0, 0), 0, 0, nullptr);
    BuiltPoints(model);
    EXPECT_EQ(model.GetJoint(2), (POINT{0, -700}));
    EXPECT_NEAR(Length(model.GetJoint(2), model.GetJoint(4)), 550, 1);
    EXPECT_NEAR(Length(model.GetJoint(9), model.GetJoint(12)), 250, 1);
}

// The back is one curve, each limb two bones, two curved joints or one curve by the style, the
// feet two lines and the head the last 13 points.
TEST(StickFigure, TheOutlineFollowsTheLimbStyle)
{
    const struct
    {
        DWORD limbs;
        size_t count;
        std::vector<BYTE> firstArm;
    } cases[] = {
        {0, 4 + 4 * 4 + 4 + 13, {0, 1, 0, 1}},
        {1, 4 + 4 * 6 + 4 + 13, {0, 1, 3, 3, 3, 1}},
        {2, 4 + 4 * 6 + 4 + 13, {0, 1, 3, 3, 3, 1}},
        {3, 4 + 4 * 4 + 4 + 13, {0, 3, 3, 3}},
    };
    for (const auto& c : cases)
    {
        esSegMatchMan man(zPoint(0, 0));
        man.SetStyle(c.limbs << 24);
        const std::vector<POINT> pts = BuiltPoints(man);
        ASSERT_EQ(pts.size(), c.count) << c.limbs;
        const BYTE* types = man.GetTypes();
        EXPECT_EQ(std::vector<BYTE>(types, types + 4), (std::vector<BYTE>{0, 3, 3, 3})) << "the back";
        EXPECT_EQ(std::vector<BYTE>(types + 4, types + 4 + c.firstArm.size()), c.firstArm) << c.limbs;
        EXPECT_EQ(pts[4], man.GetJoint(2)) << "the arm starts at the shoulders";
        EXPECT_EQ(types[pts.size() - 13], 0) << "the head starts a figure";
        if (c.limbs == 1)
        {
            const POINT a = man.GetJoint(2), b = man.GetJoint(4);
            EXPECT_EQ(pts[5], (POINT{(LONG)(a.x + (b.x - a.x) * 0.7), (LONG)(a.y + (b.y - a.y) * 0.7)}));
        }
    }
}

// Without keys a joint turns its bone (the hand follows the elbow); Shift stretches within the
// range; a toe pulled near its ankle with Shift is removed and comes back up to 250.
TEST(StickFigure, PosingTurnsStretchesAndRemovesFeet)
{
    esSegMatchMan man(zPoint(0, 0));
    man.SetStature(2600);
    BuiltPoints(man);
    const POINT shoulders = man.GetJoint(2);
    // The first elbow straight out to the right, twice as far as the bone is long.
    man.MovePoint(zPoint(shoulders.x + 1100, shoulders.y), 4, 0, nullptr);
    BuiltPoints(man);
    EXPECT_EQ(man.GetBoneLength(3), 550);
    EXPECT_EQ(man.GetJoint(4), (POINT{shoulders.x + 550, shoulders.y}));
    EXPECT_NEAR(Length(man.GetJoint(4), man.GetJoint(5)), 600, 1) << "the hand comes along";
    man.MovePoint(zPoint(shoulders.x + 1100, shoulders.y), 4, 4, nullptr);
    EXPECT_EQ(man.GetBoneLength(3), 600) << "stretched to its longest";
    man.MovePoint(zPoint(shoulders.x + 50, shoulders.y), 4, 4, nullptr);
    EXPECT_EQ(man.GetBoneLength(3), 100) << "and its shortest";

    BuiltPoints(man);
    const POINT ankle = man.GetJoint(9);
    man.MovePoint(zPoint(ankle.x + 150, ankle.y), 12, 4, nullptr);
    EXPECT_EQ(man.GetBoneLength(11), 0);
    EXPECT_EQ(man.GetBoneAngle(11), 0.0f);
    BuiltPoints(man);
    EXPECT_EQ(man.GetJoint(12), ankle) << "no foot";
    man.MovePoint(zPoint(ankle.x + 900, ankle.y), 12, 4, nullptr);
    EXPECT_EQ(man.GetBoneLength(11), 250);
    man.MovePoint(zPoint(ankle.x + 220, ankle.y), 12, 8, nullptr);
    EXPECT_EQ(man.GetBoneLength(11), 220) << "Control stretches a foot too";
}

// The head tilts at most 1 rad either way from the back; with Shift it is measured past the neck.
TEST(StickFigure, TheHeadTiltsAtMostOneRadian)
{
    esSegMatchMan man(zPoint(0, 0));
    man.SetStature(2600);
    BuiltPoints(man);
    const POINT shoulders = man.GetJoint(2);
    man.MovePoint(zPoint(shoulders.x + 1000, shoulders.y), 3, 0, nullptr);
    EXPECT_FLOAT_EQ(man.GetBoneAngle(2), 1.0f);
    man.MovePoint(zPoint(shoulders.x - 1000, shoulders.y), 3, 0, nullptr);
    EXPECT_FLOAT_EQ(man.GetBoneAngle(2), 5.3f);
    man.MovePoint(zPoint(shoulders.x + 300, shoulders.y - 1000), 3, 0, nullptr);
    EXPECT_NEAR(man.GetBoneAngle(2), std::atan2(300.0, 1000.0), 1e-4);
    // Straight up, 550 from the shoulders: a head of 450 above a neck of 100.
    man.MovePoint(zPoint(shoulders.x, shoulders.y - 550), 3, 4, nullptr);
    EXPECT_EQ(man.GetBoneLength(2), 450);
}

// Mirroring flips every angle and swaps the two sides' lengths; twice gives the pose back.
TEST(StickFigure, MirroringTwiceRestoresThePose)
{
    esSegMatchMan man(zPoint(0, 0));
    man.SetStature(2600);
    BuiltPoints(man);
    man.MovePoint(zPoint(man.GetJoint(2).x + 900, man.GetJoint(2).y), 4, 4, nullptr);
    const std::vector<float> angles = Angles(man);
    const std::vector<int> lengths = Lengths(man);
    man.HorizontalExchange();
    EXPECT_EQ(man.GetBoneLength(5), lengths[3]);
    EXPECT_EQ(man.GetBoneLength(3), lengths[5]);
    EXPECT_FLOAT_EQ(man.GetBoneAngle(7), -angles[7]);
    EXPECT_LT(man.GetJoint(4).x, 0) << "the first arm now on the left";
    man.HorizontalExchange();
    EXPECT_EQ(Angles(man), angles);
    EXPECT_EQ(Lengths(man), lengths);
}

// Copying a pose with a history open records the stature, the style and the changed bones as
// one pose record each; undo gives everything back.
TEST(StickFigure, CopyingAPoseIsUndone)
{
    esSegMatchMan man(zPoint(0, 0)), other(zPoint(0, 0));
    other.SetStature(3000);
    other.SetStyle(0x01000000);
    other.HorizontalExchange();
    const std::vector<float> before = Angles(man);
    estest::OpenUndo open;
    man.ResetAs(&other);
    EXPECT_EQ(man.GetStature(), 3000);
    EXPECT_EQ(man.GetStyle(), 0x01000000u);
    EXPECT_EQ(Angles(man), Angles(other));
    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetCount(), 3);
    UndoAll(open);
    EXPECT_EQ(man.GetStature(), 4000);
    EXPECT_EQ(man.GetStyle(), 0x02000000u);
    EXPECT_EQ(Angles(man), before);
}

// A drag's end records the changed bones as one pose record; without a history the pose goes
// back.
TEST(StickFigure, TheMoveStateRecordsOrRestoresThePose)
{
    esSegMatchMan man(zPoint(0, 0));
    man.SetStature(2600);
    BuiltPoints(man);
    const std::vector<float> before = Angles(man);
    for (int withHistory = 0; withHistory < 2; withHistory++)
    {
        zMemory block;
        {
            zArchive ar(&block, 0);
            man.unMPSave(ar);
        }
        man.MovePoint(zPoint(man.GetJoint(2).x + 900, man.GetJoint(2).y), 4, 0, nullptr);
        EXPECT_NE(Angles(man), before);
        if (!withHistory)
        {
            zArchive ar(&block, 1);
            man.unMPSave(ar);
            EXPECT_EQ(Angles(man), before) << "cancelled";
            continue;
        }
        estest::OpenUndo open;
        {
            zArchive ar(&block, 1);
            man.unMPSave(ar);
        }
        EXPECT_NE(Angles(man), before) << "kept";
        esUnRecoder* set = open.undo.GetCurRec();
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->GetCount(), 1);
        UndoAll(open);
        EXPECT_EQ(Angles(man), before);
    }
}

// The gesture record is 78 bytes, angles first; the segment stores style, stature and gesture
// after its record; a damaged angle fails the load.
TEST(StickFigure, StoresItsGestureAfterStyleAndStature)
{
    esSegMatchMan man(zPoint(100, 200));
    man.SetStyle(0x80FF0000 | 0x01000000);
    zMemory block;
    {
        zArchive ar(&block, 0);
        man.SerializeGesture(ar);
        ar.Close();
    }
    ASSERT_EQ(block.GetLength(), 78);
    float first = 0;
    std::memcpy(&first, block.GetData() + 12, 4);
    EXPECT_FLOAT_EQ(first, 2.5f) << "the fourth angle";
    WORD len = 0;
    std::memcpy(&len, block.GetData() + 52, 2);
    EXPECT_EQ(len, 300) << "the first length after the angles";

    const std::vector<BYTE> bytes = Stored(man, 1);
    const std::vector<BYTE> styleAndStature(bytes.end() - 86, bytes.end() - 78);
    EXPECT_EQ(styleAndStature, (std::vector<BYTE>{0x00, 0x00, 0xFF, 0x81, 0xA0, 0x0F, 0x00, 0x00}));
    std::unique_ptr<esSeg> back(esSeg::Create(ES_SEG_MATCHMAN));
    Load(*back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    auto* loaded = static_cast<esSegMatchMan*>(back.get());
    EXPECT_EQ(loaded->GetStyle(), man.GetStyle());
    EXPECT_EQ(loaded->GetStature(), 4000);
    EXPECT_EQ(Angles(*loaded), Angles(man));
    EXPECT_EQ(BuiltPoints(*loaded), BuiltPoints(man));

    std::vector<BYTE> damaged(bytes.begin() + 2, bytes.end());
    const float nan = std::nanf("");
    std::memcpy(&damaged[damaged.size() - 78], &nan, 4);
    std::unique_ptr<esSeg> broken(esSeg::Create(ES_SEG_MATCHMAN));
    EXPECT_THROW(Load(*broken, damaged, 1), int);
}

// Stature, head colour and limb style through the properties: one record for the style word,
// and a new limb style keeps the head colour.
TEST(StickFigure, PropertiesKeepTheHeadColourWhenTheLimbsChange)
{
    esSegMatchMan man(zPoint(0, 0));
    man.SetStyle(0x80FF0000 | 0x02000000);
    EXPECT_EQ(man.GetHeadColor(), kRed);
    estest::OpenUndo open;
    {
        esPropManager manager;
        man.LoadProp(&manager, 0);
        esPropGroup* group = manager.FindGroup(ES_PROP_MATCHMAN);
        EXPECT_EQ(group->Find(ES_PROP_MATCHMAN_STATURE)->GetIntValue(), 1000);
        EXPECT_EQ(group->Find(ES_PROP_MATCHMAN_LIMBS)->GetDWordValue(), 2u);
        group->UpdateItem(ES_PROP_MATCHMAN_LIMBS, 3, 1);
        group->UpdateItem(ES_PROP_MATCHMAN_STATURE, 500, 1);
        man.SaveProp(&manager, 0);
    }
    EXPECT_EQ(man.GetStyle(), 0x83FF0000u);
    EXPECT_EQ(man.GetHeadColor(), kRed);
    EXPECT_EQ(man.GetStature(), 2000);
    ASSERT_NE(open.undo.GetCurRec(), nullptr);
    EXPECT_EQ(open.undo.GetCurRec()->GetCount(), 2);
    {
        esPropManager manager;
        man.LoadProp(&manager, 0);
        manager.FindGroup(ES_PROP_MATCHMAN)->UpdateItem(ES_PROP_MATCHMAN_HEAD, 0x00FF00, 1);
        man.SaveProp(&manager, 0);
    }
    EXPECT_EQ(man.GetStyle(), 0x4300FF00u) << "a colour without a top byte";
    EXPECT_EQ(man.GetHeadColor(), 0x00FF00u);
    UndoAll(open);
    EXPECT_EQ(man.GetStyle(), 0x82FF0000u);
    EXPECT_EQ(man.GetStature(), 4000);
}

// The head colour is offered with a colour button and the limbs as a list, each labelled.
TEST(StickFigure, TheHeadColourAndTheLimbsAreOfferedAsColourAndChoice)
{
    esSegMatchMan man(zPoint(0, 0));
    man.SetStyle(0x80FF0000 | 0x02000000);
    esPropManager manager;
    man.LoadProp(&manager, 0);
    ASSERT_NO_FATAL_FAILURE(proptest::ExpectDWordItems(
        manager.FindGroup(ES_PROP_MATCHMAN),
        {{ES_PROP_MATCHMAN_HEAD, 4, 34, (DWORD)man.GetHeadColor()}, {ES_PROP_MATCHMAN_LIMBS, 2, 33, 2}}));
}

// One click places the figure; it offers its root, shoulders, head and hands as snap points.
TEST(StickFigure, OneClickPlacesIt)
{
    esSegMatchMan man(zPoint(0, 0));
    esSnapManager manager;
    manager.PlatformBeginSnap(POINT{5000, 6000}, 200, 0);
    manager.ResetSnapPointPos(POINT{5000, 6000});
    EXPECT_EQ(man.SetPointPos(&manager, 1, 0, nullptr), 2);
    EXPECT_EQ(VerticesOf(man), (std::vector<POINT>{{5000, 6000}}));
    POINT org{0, 0};
    EXPECT_EQ(man.GetDefaultPtOrg(&org), 1);
    EXPECT_EQ(org, (POINT{5000, 6000}));
}

// The head is filled with its own colour and outlined in the pen's; the limbs in the pen's; a
// pen without colour draws nothing.
TEST(StickFigure, DrawsItsHeadFilledAndItsLimbs)
{
    esSegMatchMan man(zPoint(6000, 8000));
    man.SetStature(8000);
    man.SetStyle(0x80FF0000);
    testsupport::DibSurface dib(1200, 1000);
    const auto draw = [&](DWORD colour)
    {
        dib.Fill(kWhite);
        segtest::DrawWithPen(dib, {&man}, segtest::Pen(colour, 60), kScale);
    };
    draw(kBlack);
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/segments-stickfigure.png"));
    BuiltPoints(man);
    const auto px = [](LONG u) { return (int)(u * kScale); };
    const POINT top = man.GetJoint(3);
    const POINT shoulders = man.GetJoint(2);
    const int neck = 8000 * 100 / 2600;
    const POINT centre{top.x, (top.y + shoulders.y - neck) / 2};
    EXPECT_EQ(dib.Pixel(px(centre.x), px(centre.y)), kRed) << "the head's fill";
    EXPECT_GT(dib.Count(kBlack, px(top.x) - 3, px(top.y) - 3, px(top.x) + 4, px(top.y) + 4), 0)
        << "its outline";
    const POINT back = man.GetJoint(1);
    EXPECT_GT(dib.Count(kBlack, px(back.x) - 3, px(back.y) - 3, px(back.x) + 4, px(back.y) + 4), 0)
        << "the back";
    const POINT hand = man.GetJoint(5);
    EXPECT_GT(dib.Count(kBlack, px(hand.x) - 3, px(hand.y) - 3, px(hand.x) + 4, px(hand.y) + 4), 0)
        << "a hand";
    draw(0);
    EXPECT_EQ(dib.CountNot(kWhite), 0);
}
