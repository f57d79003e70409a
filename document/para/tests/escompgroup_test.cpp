// The composition group: what it keeps between input-method messages, what it owns, where its
// composition lies against a row and where the candidate window goes.
#include <gtest/gtest.h>

#include "document/core/esrender.h"
#include "document/layout/esparow.h"
#include "document/para/escompgroup.h"
#include "document/testing/compgroup_arrays.h"
#include "document/para/espara.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
// "abcdefghij", 1000 units a character, one row at the column's origin, 1000 high.
struct LaidOut
{
    LaidOut()
    {
        const std::u16string text = u"abcdefghij";
        para.InsertString(text.data(), (int)text.size(), 0, -1);
        tag_ZABC* rec = para.MakeChrPositions();
        for (int i = 0; i <= para.length(); i++)
        {
            rec[i].x = i * 1000;
            rec[i].w = i < para.length() ? 1000 : 0;
        }
        esParaRow* row = new esParaRow(&para, 0, para.length() - 1, 10000, 800, 200, 800, 200);
        para.AppendRow(row);
        row->OnFinishLayout(0, 10000, 10000);
        row->SetPosition(0, 800, 1000);
        para.EraseModifyFlags(0);
    }
    esPara para;
};

} // namespace

TEST(CompositionGroup, StartsIdleAndAnEmptyRangeIsNoComposition)
{
    esCompGroup group;
    EXPECT_EQ(group.GetCaretKind(), 3u);
    EXPECT_EQ(group.IsCompositing(), 0);
    int start = -7, end = -7;
    EXPECT_EQ(group.GetCompInfo(start, end), nullptr);
    EXPECT_EQ(start, -7) << "nothing written without a line";

    LaidOut text;
    group.StartComosition(0x10);
    EXPECT_EQ(group.IsCompsitionMode(), 1);
    EXPECT_EQ(group.IsCompositing(), 0) << "no line yet";
    group.SetCompInfo(&text.para, 5, 5);
    EXPECT_EQ(group.IsCompositing(), 0) << "an empty range";

    testsupport::DibSurface surface(16, 16);
    eg_gui::GDC dc(surface.dc());
    esRender render(&dc, nullptr);
    group.SetDrawInfo(&render);
    EXPECT_EQ(render.GetCompLine(), nullptr);
    EXPECT_EQ(render.GetCompGroup(), nullptr);

    group.SetCompInfo(&text.para, 5, 6);
    EXPECT_EQ(group.IsCompositing(), 1);
    EXPECT_EQ(group.IsSolidCaret(), 0);
    group.SetDrawInfo(&render);
    EXPECT_EQ(render.GetCompLine(), &text.para);
    EXPECT_EQ(render.GetCompGroup(), &group);

    group.StartComosition(esCompGroup::SOLID_CARET);
    group.SetCompInfo(&text.para, 1, 3);
    EXPECT_EQ(group.IsSolidCaret(), 1);
    group.ClearBuffer(0x10);
    EXPECT_EQ(group.IsCompsitionMode(), 0);
    EXPECT_EQ(group.GetLine(), nullptr);
    EXPECT_EQ(group.GetCaretKind(), 0x10u);
}

// The group owns the arrays it keeps; arrays given while it has no line are freed at once (the
// sanitizer build sees any leak), and a new range drops the old arrays and the inversion.
TEST(CompositionGroup, AttributesNeedALineAndAreOwned)
{
    LaidOut text;
    esCompGroup group;
    group.StartComosition(0x10);
    group.SetAttrInfo(Bytes({1, 1}), Offsets({0, 2}), 2);
    EXPECT_EQ(group.GetAttributes(), nullptr);
    EXPECT_EQ(group.GetClauses(), nullptr);
    EXPECT_EQ(group.GetAttrCount(), 0);

    group.SetCompInfo(&text.para, 2, 4);
    group.SetAttrInfo(Bytes({0, 1}), Offsets({0, 1, 2}), 2, 3);
    group.SetInvertInfo(1, 1);
    ASSERT_NE(group.GetAttributes(), nullptr);
    EXPECT_EQ(group.GetAttributes()[1], 1);
    EXPECT_EQ(group.GetAttrCount(), 2);
    EXPECT_EQ(group.GetClauseCount(), 3);
    group.SetAttrInfo(Bytes({0, 0}), Offsets({0, 2}), 2);
    EXPECT_EQ(group.GetClauseCount(), 3) << "the three-argument form allows count + 1 offsets";
    group.SetCompInfo(&text.para, 2, 5);
    EXPECT_EQ(group.GetAttributes(), nullptr);
    EXPECT_EQ(group.GetInvertLength(), -1);
}

TEST(CompositionGroup, CompRangeAgainstARow)
{
    LaidOut text;
    esCompGroup group;
    group.StartComosition(0x10);
    group.SetCompInfo(&text.para, 4, 8);
    struct Case
    {
        int from, to, answer;
    };
    // (from, to): the row's first and last index; the answer is where the composition starts in it.
    const Case cases[] = {{5, 3, -1}, {6, 10, 6}, {0, 3, -1}, {0, 4, 4}, {0, 9, 4}, {9, 12, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(group.IsCompRange(c.from, c.to), c.answer) << c.from << ".." << c.to;
}

// The line may lose characters under the group (an undo, another edit): the range it hands out
// never reaches past the line.
TEST(CompositionGroup, RangeIsClampedToTheLine)
{
    LaidOut text;
    esCompGroup group;
    group.StartComosition(0x10);
    group.SetCompInfo(&text.para, 8, 12);
    int start = 0, end = 0;
    EXPECT_EQ(group.GetCompInfo(start, end), &text.para);
    EXPECT_EQ(start, 8);
    EXPECT_EQ(end, 10);
    group.SetCompInfo(&text.para, 14, 16);
    group.GetCompInfo(start, end);
    EXPECT_EQ(start, 10);
    EXPECT_EQ(end, 10);
}

// Below the target clause when there is one, else below the first target attribute, else below
// the start; nothing without a line.
TEST(CompositionGroup, CandidateWindowGoesBelowTheTarget)
{
    LaidOut text;
    esCompGroup group;
    POINT pt{-1, -1};
    EXPECT_EQ(group.GetCandiPos(pt), 0);
    group.StartComosition(0x10);
    group.SetCompInfo(&text.para, 2, 6);
    ASSERT_EQ(group.GetCandiPos(pt), 1);
    EXPECT_EQ(pt.x, 2000);
    EXPECT_EQ(pt.y, 1000) << "below the caret line";
    group.SetAttrInfo(Bytes({0, 0, 1, 1}), Offsets({0, 2, 4}), 4);
    group.GetCandiPos(pt);
    EXPECT_EQ(pt.x, 4000);
    group.SetInvertInfo(1, 2);
    group.GetCandiPos(pt);
    EXPECT_EQ(pt.x, 3000);
}
