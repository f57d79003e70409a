// Small members the library shares with the exam code: the painter's size conversion, the
// formula reader's command word, the visual holder's ownership and the question-head test.
#include <gtest/gtest.h>
#include "document/brushes/esvisualmanager.h"
#include "document/core/espainter.h"
#include "document/import/tex/txcmdinfo.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"

// Calls each member directly on small local objects and compares the result with worked values; no
// state passes from one test to the next. The holder test follows ownership through a counter
// raised in a destructor, and the head test sends its values through ESCOMPOS into a style before
// asking the question.
TEST(SharedMembers, SizesDivideByTheLargerScaleAndTruncateTowardZero)
{
    esPainter painter;
    painter.SetScale(0.01f, 0.01f);
    // 0.5 exceeds the painter's 0.01, so the divisor is 0.5 and 1000 / 0.5 = 2000.
    EXPECT_EQ(painter.GetLPM(1000, 0.5f), 2000);
    EXPECT_EQ(painter.GetLPM(1000, 0.005f), 100000) << "the painter's own scale is the larger";
    EXPECT_EQ(painter.GetLPM(1000, 0.01f), 100000) << "equal scales";
    EXPECT_EQ(painter.GetLPM(-7, 2.0f), -3) << "toward zero, not down";
}

TEST(SharedMembers, CommandWordsTakeTheLowHalfOfTheirLowPart)
{
    // 0x12345 is cut to 0x2345 and 3 goes into the high half, giving 0x00032345. Without the cut,
    // bit 16 would spill into the ID.
    EXPECT_EQ(TXCMD_INFO(3, 0x12345).dw, 0x00032345u);
    EXPECT_EQ(TXCMD_INFO(0xF101, 0x82).GetID(), 0xF101);
    EXPECT_EQ(TXCMD_INFO(0xF101, 0x82).HasParamFlag(), 1);
    EXPECT_EQ(TXCMD_INFO(1, -1).dw, 0x0001FFFFu) << "a negative low part keeps only its low bits";
}

namespace
{
struct CountedManager : esVisualManager
{
    explicit CountedManager(int& deleted) : deleted(deleted) {}
    ~CountedManager() override { ++deleted; }
    // A reference, so the counter must outlive the manager; the test declares it outside the
    // holder's scope.
    int& deleted;
};
} // namespace

TEST(SharedMembers, TheVisualHolderDeletesWhatItStillHolds)
{
    int deleted = 0;
    {
        esVisualObj holder;
        holder.Set(new CountedManager(deleted));
    }
    EXPECT_EQ(deleted, 1);
    {
        esVisualObj holder;
        holder.Set(new CountedManager(deleted));
        holder.Set(nullptr); // taken back on the program's exit path
        // Set(nullptr) deletes the held manager at once, while the holder is still alive.
        EXPECT_EQ(deleted, 2);
    }
    EXPECT_EQ(deleted, 2) << "nothing held, nothing deleted";
    { esVisualObj empty; }
}

TEST(SharedMembers, OnlyAStemWithAQuestionClassIsAHead)
{
    struct Case
    {
        int nature, questionClass, head;
    };
    // Both conditions are needed: nature 8 alone fails, and so does a class under nature 9 or 0.
    const Case cases[] = {{8, 0, 0}, {8, 1, 1}, {8, 3, 1}, {9, 1, 0}, {9, 2, 0}, {0, 1, 0}};
    for (const Case& c : cases)
    {
        ESCOMPOS compos;
        compos.set_nature(c.nature);
        compos.set_examhead(c.questionClass);
        esParaStyle style;
        style.ResetFromCompos(compos);
        EXPECT_EQ(style.IsExamHeadPara() ? 1 : 0, c.head) << "nature " << c.nature << " class " << c.questionClass;
    }
}
