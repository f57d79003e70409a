/*
 * Tests the copying of styles from one sheet to another by translating source indexes into
 * destination indexes. A nested style is copied before the one that names it, and an equal style
 * already in the destination is reused. Without a destination the source plays both parts and
 * indexes pass through unchanged. Roles and exam records follow other rules: each copy is a new
 * object.
 */
#include <gtest/gtest.h>
#include "document/animation/esrole.h"
#include "document/exam/esques.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"

namespace
{
// The counts of the lists a paragraph copy touches.
struct Counts
{
    int fonts, bullets, paras;
    bool operator==(const Counts&) const = default;
};

Counts CountsOf(const esStyleSheet& sheet)
{
    return {sheet.GetCount(), sheet.m_bulletSheet.GetCount(), sheet.m_paraSheet.GetCount()};
}

// A source paragraph style whose bullet uses a font of height 2345; its index.
WORD AddParagraphWithBulletFont(esStyleSheet& src)
{
    // The order matters: the bullet stores the font's index and the paragraph the bullet's, so
    // each must be in its list first.
    esFont* font = new esFont;
    font->m_nHeight = 2345;
    esBultStyle* bullet = new esBultStyle(u'•');
    bullet->m_wFont = (WORD)src.GetIndex(font);
    esParaStyle* para = new esParaStyle();
    para->m_wBullet = (WORD)src.m_bulletSheet.GetIndex(bullet);
    // A plain style goes in first, so the returned index is not 0, which could be mistaken for a
    // default answer.
    src.m_paraSheet.GetIndex(new esParaStyle());
    return (WORD)src.m_paraSheet.GetIndex(para);
}
} // namespace

TEST(StyleExchanger, WithoutADestinationEveryIndexStaysAndImagesComeFromTheSource)
{
    esStyleSheet src(nullptr);
    src.m_imageSheet.GetIndex(new esImageObj(nullptr));
    esStyleExchanger ex(&src, nullptr, nullptr);
    EXPECT_EQ(ex.GetSrcSheet(), &src);
    EXPECT_EQ(ex.GetDestSheet(), &src) << "the source stands in for a missing destination";
    EXPECT_EQ(ex.GetOleDoc(), nullptr);
    const Counts before = CountsOf(src);
    // Most of these indexes name no style in the source; they must pass through without being
    // looked up or replaced.
    for (WORD index : {0, 1, 7, 300, 0x7FFF, 0xFFFF})
    {
        EXPECT_EQ(ex.GetFontIdx(index), index);
        EXPECT_EQ(ex.GetParaIdx(index), index);
        EXPECT_EQ(ex.GetCellIdx(index), index);
        EXPECT_EQ(ex.GetBoxIdx(index), index);
        EXPECT_EQ(ex.GetStringIdx(index), index);
        EXPECT_EQ(ex.GetImageIdx(index), index);
        EXPECT_EQ(ex.GetDimeIdx(index), index);
    }
    EXPECT_TRUE(CountsOf(src) == before) << "nothing was added";
    EXPECT_EQ(ex.GetImage(0), src.m_imageSheet.GetObj(0));
    EXPECT_NE(ex.GetImage(0), nullptr);
    EXPECT_EQ(ex.GetImage(0xFFFF), nullptr);
}

TEST(StyleExchanger, NoStylePassesUnchangedBetweenSheets)
{
    esStyleSheet src(nullptr), dst(nullptr);
    AddParagraphWithBulletFont(src);
    esStyleExchanger ex(&src, &dst, nullptr);
    const Counts before = CountsOf(dst);
    EXPECT_EQ(ex.GetFontIdx(0xFFFF), 0xFFFF);
    EXPECT_EQ(ex.GetParaIdx(0xFFFF), 0xFFFF);
    EXPECT_EQ(ex.GetCellIdx(0xFFFF), 0xFFFF);
    EXPECT_EQ(ex.GetBoxIdx(0xFFFF), 0xFFFF);
    EXPECT_EQ(ex.GetStringIdx(0xFFFF), 0xFFFF);
    EXPECT_EQ(ex.GetImageIdx(0xFFFF), 0xFFFF);
    EXPECT_EQ(ex.GetDimeIdx(0xFFFF), 0xFFFF);
    EXPECT_EQ(ex.GetImage(0xFFFF), nullptr);
    EXPECT_TRUE(CountsOf(dst) == before);
}

// Nested styles arrive before the style that names them, once; a second copy finds them all.
TEST(StyleExchanger, ParagraphCopyAddsTheBulletsFontTheBulletAndTheStyleOnce)
{
    esStyleSheet src(nullptr), dst(nullptr);
    const WORD para = AddParagraphWithBulletFont(src);
    esStyleExchanger ex(&src, &dst, nullptr);
    // Counted after the exchanger is built, so the differences below come from the copy alone.
    const Counts before = CountsOf(dst);

    const WORD got = ex.GetParaIdx(para);
    const Counts after = CountsOf(dst);
    EXPECT_EQ(after.fonts, before.fonts + 1);
    EXPECT_EQ(after.bullets, before.bullets + 1);
    EXPECT_EQ(after.paras, before.paras + 1);
    // Follows the copied indexes through the destination's own lists, from paragraph to bullet to
    // font; a source index left in place would lead to the wrong style.
    const esBultStyle* bullet = dst.m_bulletSheet[dst.m_paraSheet[got]->m_wBullet];
    EXPECT_EQ(bullet->m_wCode, u'•');
    EXPECT_EQ(dst.GetStyleObj(bullet->m_wFont)->m_nHeight, 2345) << "the bullet names the copied font";

    EXPECT_EQ(ex.GetParaIdx(para), got);
    EXPECT_TRUE(CountsOf(dst) == after) << "copying again adds nothing";
}

TEST(StyleExchanger, BulletsTakeTheirFontAlongAndAreOwnedByTheList)
{
    esStyleSheet src(nullptr), dst(nullptr);
    esFont* font = new esFont;
    font->m_nHeight = 1777;
    const WORD srcFont = (WORD)src.GetIndex(font);
    esStyleExchanger ex(&src, &dst, nullptr);
    // Makes a new bullet for each call, because GetBltIdx takes over the object and may destroy
    // it.
    auto bulletOf = [&]
    {
        esBultStyle* b = new esBultStyle(u'◆');
        b->m_wFont = srcFont;
        return b;
    };
    const WORD first = ex.GetBltIdx(bulletOf());
    EXPECT_EQ(dst.GetStyleObj(dst.m_bulletSheet[first]->m_wFont)->m_nHeight, 1777);
    const int bullets = dst.m_bulletSheet.GetCount();
    EXPECT_EQ(ex.GetBltIdx(bulletOf()), first) << "an equal bullet is found, the offered one destroyed";
    EXPECT_EQ(dst.m_bulletSheet.GetCount(), bullets);

    esStyleExchanger same(&src, nullptr, nullptr);
    const WORD inSource = same.GetBltIdx(bulletOf());
    EXPECT_EQ(src.m_bulletSheet[inSource]->m_wFont, srcFont) << "without a destination the font index stays";
}

TEST(StyleExchanger, RolesAreCopiedUnlessFixedAndQuestionsAlwaysAppend)
{
    esStyleSheet src(nullptr), dst(nullptr);
    esStyleExchanger ex(&src, &dst, nullptr);
    esRole role;
    role.SetName(u"fly in");
    role.SetType(7);
    esRole* a = ex.CopyRole(&role);
    esRole* b = ex.CopyRole(&role);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b) << "a new role each time";
    EXPECT_TRUE(a->IsEqual(&role));
    // A copied role belongs to the caller, whereas a copied exam record is held by the
    // destination's list and must not be deleted here.
    delete a;
    delete b;
    EXPECT_EQ(ex.CopyRole(nullptr), nullptr);
    EXPECT_EQ(ex.IsFixed(), 0);
    // The switch affects later calls on the same exchanger; the same role was copied twice before
    // it was set.
    ex.SetAsFixed();
    EXPECT_EQ(ex.IsFixed(), 1);
    EXPECT_EQ(ex.CopyRole(&role), nullptr) << "a fixed copy carries no role";

    esQues record;
    record.SetModified();
    const int questions = dst.m_quesSheet.GetCount();
    esQues* one = ex.CopyExam(nullptr, &record);
    esQues* two = ex.CopyExam(nullptr, &record);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_NE(one, two);
    EXPECT_EQ(dst.m_quesSheet.GetCount(), questions + 2);
    // The old count is the index of the first record appended.
    EXPECT_EQ(dst.m_quesSheet[questions], one);
    EXPECT_EQ(one->GetState() & 0x8000, 0x8000);
    EXPECT_EQ(ex.CopyExam(nullptr, nullptr), nullptr);
}
