/*
 * Checks how a style sheet picks a paragraph template for a paragraph, copies templates and
 * automatic headings from another sheet, compares bullets and makes default ones. Each test fills
 * its own sheets with fonts, bullets and styles first, because templates and styles refer to those
 * by index into their sheet's tables. The bullet gallery is the exception: its tables and load
 * flags are static, so they outlive a test and are shared by the gallery tests. Where many cases
 * go through one call, a table of rows holds the inputs with the expected answers.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/style/esbulletsmanager.h"
#include "document/style/esbultstyle.h"
#include "document/style/escompos.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"
#include "document/testing/compos_fixture.h"

namespace
{
// The bullet defaults are the sheet's own business; a test reaches them through a sheet of its own.
struct BulletSheet : esStyleSheet
{
    BulletSheet() : esStyleSheet(nullptr) {}
    using esStyleSheet::MakeDefaultBullet;
};

using compostest::Compos;

// The tests hand the result to a sheet's m_paraTmpls and never delete it themselves. In the search
// tests the font number is just a tag that tells which template was found.
esParaTmpl* Tmpl(const ESCOMPOS& c, WORD style, WORD font)
{
    auto* t = new esParaTmpl();
    t->m_compos = c;
    t->m_wStyle = style;
    t->m_wFont = font;
    return t;
}

// Returns the style's index in m_paraSheet, the form in which a template or CompBullet refers to
// it. The bullet argument is itself an index, into m_bulletSheet, so that bullet has to be
// registered first.
WORD AddStyle(esStyleSheet& sheet, WORD bullet, WORD block = 0)
{
    auto* style = new esParaStyle();
    style->m_wBullet = bullet;
    style->m_wBlock = block;
    return (WORD)sheet.m_paraSheet.GetIndex(style);
}
} // namespace

TEST(ParaTmplList, FindTmplTakesTheBestGradeAndKeepsTheEarlierOnATie)
{
    esStyleSheet sheet(nullptr);
    const ESCOMPOS body = Compos(0, 0, 0);
    sheet.m_paraTmpls.Add(Tmpl(Compos(1, 1, 1, 1), 0, 1)); // a title: no match for body text
    sheet.m_paraTmpls.Add(Tmpl(body, 0, 2));
    sheet.m_paraTmpls.Add(Tmpl(body, 0, 3));
    ASSERT_EQ(sheet.m_paraTmpls.GetCount(), 3u);

    WORD best = 0;
    // The last argument works both ways: it goes in as the grade to beat and comes out as the
    // grade of the template found. The caller therefore has to set it before each search.
    const esParaTmpl* found = sheet.m_paraTmpls.FindTmpl(body, nullptr, best);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_wFont, 2) << "equal grades keep the earlier template";
    EXPECT_GT(best, 0);
    EXPECT_TRUE(best & 2) << "a selected template gains 2";

    // One above the best grade of this list, so no template can reach it. The call must then give
    // null and leave the bound untouched.
    WORD above = (WORD)(best + 1);
    const WORD start = above;
    EXPECT_EQ(sheet.m_paraTmpls.FindTmpl(body, nullptr, above), nullptr);
    EXPECT_EQ(above, start) << "nothing beat the caller's bound: it stays";

    // An unselected template loses its bonus, so the later selected one wins.
    sheet.m_paraTmpls.GetHead()->Next()->m_pTmpl->CandelSelect(1);
    // Without this reset the bound would still be the first winner's grade. The template with font
    // 3 only equals that grade, so the search would return null and the next line would
    // dereference it.
    best = 0;
    EXPECT_EQ(sheet.m_paraTmpls.FindTmpl(body, nullptr, best)->m_wFont, 3);

    sheet.m_paraTmpls.RemoveAllItems();
    best = 0;
    EXPECT_EQ(sheet.m_paraTmpls.FindTmpl(body, nullptr, best), nullptr);
    EXPECT_EQ(sheet.m_paraTmpls.GetCount(), 0u);
}

TEST(ParaTmplList, FindTmplPrefersTheStylesBorderAndBullet)
{
    esStyleSheet sheet(nullptr);
    const WORD dot = (WORD)sheet.m_bulletSheet.GetIndex(new esBultStyle(u'•'));
    // The three styles differ from one another only in border or bullet, so a change of winner can
    // be traced to that one property.
    const WORD plainStyle = AddStyle(sheet, 0, 0);
    const WORD borderStyle = AddStyle(sheet, 0, 3);
    const WORD bulletStyle = AddStyle(sheet, dot, 0);
    const ESCOMPOS body = Compos(0, 0, 0);
    sheet.m_paraTmpls.Add(Tmpl(body, plainStyle, 1));
    sheet.m_paraTmpls.Add(Tmpl(body, borderStyle, 2));

    // This style lives on the stack and is not in m_paraSheet, so here the border decides. The
    // matching template stands second in the list: on a tie the first would win, so getting font 2
    // proves that the border added to the grade.
    esParaStyle probe;
    probe.m_wBlock = 3;
    WORD best = 0;
    EXPECT_EQ(sheet.m_paraTmpls.FindTmpl(body, &probe, best)->m_wFont, 2) << "the same border gains 0x10";

    // A listed style compares its bullet with the template's: the same bullet wins over none.
    sheet.m_paraTmpls.Add(Tmpl(body, bulletStyle, 3));
    // Its border value 0 is shared by the templates with fonts 1 and 3, so the border cannot
    // separate them. Template 3 comes last and would lose a tie, which leaves the bullet as the
    // reason it wins.
    const esParaStyle* listed = sheet.m_paraSheet[bulletStyle];
    best = 0;
    EXPECT_EQ(sheet.m_paraTmpls.FindTmpl(body, listed, best)->m_wFont, 3);
}

TEST(ParaTmplList, CopyFromTakesTheTemplatesIntoThisSheetWithoutAutomaticHeadings)
{
    esStyleSheet src(nullptr);
    esStyleSheet dst(nullptr);
    // A clone is changed and then registered, so that font 0 of the source sheet keeps its own
    // height.
    auto* font = src.CheckMakeFont0()->Clone();
    font->m_nHeight = 2200;
    const WORD srcFont = (WORD)src.GetIndex(font);
    auto* style = new esParaStyle();
    style->m_wAutoHead = 1;
    style->SetHorzAlign(2);
    src.m_paraSheet.GetIndex(new esParaStyle());
    const WORD srcStyle = (WORD)src.m_paraSheet.GetIndex(style);
    esParaTmpl* t = Tmpl(Compos(2, 2, 1, 1), srcStyle, srcFont);
    t->m_nMargin = 30;
    src.m_paraTmpls.Add(t);

    // An entry that the copy has to drop: if CopyFrom appended, the count below would be 2.
    dst.m_paraTmpls.Add(Tmpl(Compos(0, 0, 0), 0, 0));
    dst.m_paraTmpls.CopyFrom(&src);
    ASSERT_EQ(dst.m_paraTmpls.GetCount(), 1u) << "the list was emptied first";
    const esParaTmpl* copy = dst.m_paraTmpls.GetHead()->m_pTmpl;
    EXPECT_EQ(copy->m_compos, t->m_compos);
    EXPECT_EQ(copy->m_nMargin, 30) << "a clone keeps its group leading";
    // The style and font are looked up in dst through the copy's own indexes. srcStyle and srcFont
    // are positions in src's tables and need not mean the same thing here, so CopyFrom has to
    // bring the objects over and renumber the template.
    const esParaStyle* copied = dst.m_paraSheet[copy->m_wStyle];
    EXPECT_EQ(copied->GetHorzAlign(), 2);
    EXPECT_EQ(copied->m_wAutoHead, 0);
    EXPECT_EQ(dst.GetStyleObj(copy->m_wFont)->m_nHeight, 2200);
    EXPECT_EQ(src.m_paraSheet[srcStyle]->m_wAutoHead, 1) << "the source is left alone";

    // The list is emptied before it is filled, so a copy from itself must be caught before that
    // step, or the templates would be gone before they could be read.
    dst.m_paraTmpls.CopyFrom(&dst);
    dst.m_paraTmpls.CopyFrom(nullptr);
    EXPECT_EQ(dst.m_paraTmpls.GetCount(), 1u) << "from itself or from nothing: no change";
}

TEST(AutoHeadList, CopyFromTakesEveryHeadingIntoTheOwnersBulletList)
{
    esStyleSheet src(nullptr);
    esStyleSheet dst(nullptr);
    auto* red = src.CheckMakeFont0()->Clone();
    red->SetColor(0xFFFF0000);
    const WORD redFont = (WORD)src.GetIndex(red);
    auto* head = new esBultStyle(u' ');
    head->m_wCode = 31;
    head->m_strPrefix = u"【答案】";
    head->m_wFont = redFont;
    const WORD bullet = (WORD)src.m_bulletSheet.GetIndex(head);
    src.SetAutoHead(0x2009, bullet, nullptr);
    // A heading under another key, there to be dropped. If it survived, the count after the copy
    // would be 2.
    dst.SetAutoHead(0x1001, 5, nullptr);

    dst.m_autoHeads.CopyFrom(&src);
    EXPECT_EQ(dst.m_autoHeads.GetCount(), 1) << "the table was emptied first";
    const esBultStyle* copy = dst.FindAutoHeader(0x2009);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_strPrefix, zwstr(u"【答案】"));
    // Follows the whole chain inside dst: heading key to bullet, bullet to font index, font index
    // to colour. A bullet copied with its old font index would not be sure to reach the red font.
    EXPECT_EQ(dst.GetStyleObj(copy->m_wFont)->m_crColor, 0xFFFF0000u) << "its font came along";

    dst.m_autoHeads.CopyFrom(&dst);
    EXPECT_EQ(dst.m_autoHeads.GetCount(), 1);
}

TEST(StyleSheetBullets, CompBulletAnswersHowAlikeTwoStylesBulletsAre)
{
    esStyleSheet sheet(nullptr);
    const WORD dot = (WORD)sheet.m_bulletSheet.GetIndex(new esBultStyle(u'•'));
    const WORD star = (WORD)sheet.m_bulletSheet.GetIndex(new esBultStyle(u'*'));
    auto* number = new esBultStyle(u' ');
    // Code 0 makes this a number rather than a symbol, so its comparison with the dot is expected
    // to give 0.
    number->m_wCode = 0;
    const WORD numbered = (WORD)sheet.m_bulletSheet.GetIndex(number);
    const WORD none = 0;
    const WORD a = AddStyle(sheet, dot);
    const WORD b = AddStyle(sheet, star);
    const WORD c = AddStyle(sheet, numbered);
    const WORD plain = AddStyle(sheet, none, 4);
    // The table proves the three answers: the same entry, two bullets compared, a missing side.
    const struct
    {
        // These are style indexes, and 999 is one that the test never adds. The pair 999 and 999
        // still gives 1024, so equal indexes count as a full match even without a style behind
        // them, while 999 against a real style gives 0.
        WORD x, y;
        int expected;
    } rows[] = {
        {a, a, 1024},   {999, 999, 1024}, {a, b, sheet.m_bulletSheet[dot]->CompStyle(sheet.m_bulletSheet[star])},
        {a, c, 0},      {a, plain, 0},    {a, 999, 0},
        {plain, 0, 1024}, // both without a bullet: the same bullet index
    };
    for (const auto& r : rows)
        EXPECT_EQ(sheet.CompBullet(r.x, r.y), r.expected) << r.x << " against " << r.y;
    // The row for a and b takes its expected value from CompStyle, so it only shows that
    // CompBullet passes that result on. This line pins the size: at least 512, against 1024 for
    // the same bullet.
    EXPECT_GE(sheet.CompBullet(a, b), 0x200) << "two symbols are of one kind";
}

TEST(StyleSheetBullets, DefaultBulletsFollowTheKindOfParagraph)
{
    BulletSheet sheet;
    auto* bold = sheet.CheckMakeFont0()->Clone();
    bold->m_dwFlags |= ES_FONT_BOLD;
    const WORD boldFont = (WORD)sheet.GetIndex(bold);
    const struct
    {
        // The request matters as much as the paragraph: Compos(5, 5, 0) gets no bullet with
        // request 0 but code 4 with request 8, and the paragraph with exam bit 1 gets its
        // parentheses with request 2 but nothing with 8.
        int request;
        ESCOMPOS c;
        WCHAR code; // 0xFFFF: no bullet
        const WCHAR* prefix;
        const WCHAR* suffix;
        BYTE flags;
    } rows[] = {
        {0, Compos(5, 5, 0), 0xFFFF, u"", u"", 0},
        {8, Compos(0, 0, 0), 0xFFFF, u"", u"", 0},   // body text at level 0
        {8, Compos(1, 1, 1), 0xFFFF, u"", u"", 0},   // a first-level title
        {3, Compos(2, 2, 1), 0, u"", u"", 0x44},     // multi-level numbering
        {8, Compos(5, 5, 0), 4, u"", u"、", 2},
        {2, Compos(7, 7, 0), 3, u"附录", u":", 2},
        {2, [] { ESCOMPOS c = Compos(15, 8, 0, 2); c.set_examhead(1); return c; }(), 0, u"", u".", 0x82},
        {2, [] { ESCOMPOS c = Compos(15, 8, 0, 3); c.set_examhead(2); return c; }(), 0, u"例", u".", 0x80},
        {8, Compos(15, 8, 0, 4), 4, u"", u"、", 0x80},
        {2, [] { ESCOMPOS c = Compos(9, 9, 0, 2); c.set_exambit(1); return c; }(), 0, u"(", u")", 0},
        {8, [] { ESCOMPOS c = Compos(9, 9, 0, 2); c.set_exambit(1); return c; }(), 0xFFFF, u"", u"", 0},
        {3, Compos(6, 6, 0), 0, u"", u"", 0x44},     // no kind's bullet: multi-level by request
    };
    for (const auto& r : rows)
    {
        // The bullet belongs to the caller, so each path through the loop deletes it.
        esBultStyle* b = sheet.MakeDefaultBullet(r.request, r.c, boldFont);
        const std::string what = "request " + std::to_string(r.request) + " genre " + std::to_string(r.c.genre());
        if (r.code == 0xFFFF)
        {
            EXPECT_EQ(b, nullptr) << what;
            // Has an effect only when the expectation above has failed and a bullet came back;
            // deleting null does nothing.
            delete b;
            continue;
        }
        // ASSERT leaves the whole test, so later rows are not run after a null. It has to, since
        // the lines below dereference the pointer.
        ASSERT_NE(b, nullptr) << what;
        EXPECT_EQ(b->m_wCode, r.code) << what;
        EXPECT_EQ(b->m_strPrefix, zwstr(r.prefix)) << what;
        EXPECT_EQ(b->m_strSuffix, zwstr(r.suffix)) << what;
        EXPECT_EQ(b->m_byFlags, r.flags) << what;
        EXPECT_EQ(b->m_wStart, 0) << what;
        // A bold font gives the bullet its typed-bold copy.
        const esFont* f = sheet.GetStyleObj(b->m_wFont);
        EXPECT_NE(b->m_wFont, boldFont) << what;
        // Masking with both flags checks two things at once: the typed-bold flag is set and the
        // plain bold flag is gone.
        EXPECT_EQ(f->m_dwFlags & (ES_FONT_BOLD | ES_FONT_TYPE_BOLD), (DWORD)ES_FONT_TYPE_BOLD) << what;
        delete b;
    }
}

TEST(StyleSheetBullets, AParagraphLabelNamesItsKindOrSaysHead)
{
    BulletSheet sheet;
    ESCOMPOS unnamed = Compos(9, 11, 0, 2); // a blank without the exam bit has no name
    esBultStyle* label = sheet.MakeDefaultBullet(4, unnamed, 0);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->m_wCode, 127);
    EXPECT_EQ(label->m_byFlags, 16);
    // The fallback text for a paragraph whose GetParaName is 0, as the last check of this test
    // shows for the same value.
    EXPECT_EQ(label->m_strPrefix, zwstr(u"[Head]"));
    delete label;
    EXPECT_EQ(esStyleSheet::GetParaName(Compos(2, 2, 0)), 2481u);
    ESCOMPOS head = Compos(15, 8, 0, 2);
    head.set_examhead(2);
    EXPECT_EQ(esStyleSheet::GetParaName(head), 5073u);
    EXPECT_EQ(esStyleSheet::GetParaName(unnamed), 0u);
}

// Body text below level 0 asks the symbol gallery for the bullet of its level; without a
// gallery file the built-in entries serve, and an entry number wraps at seven.
TEST(BulletGallery, DefaultSymbolBulletsComeFromTheGalleryByLevel)
{
    BulletSheet sheet;
    // Makes font 0 before the call below passes 0 as its font index.
    sheet.CheckMakeFont0();
    esBultStyle* bullet = sheet.MakeDefaultBullet(8, Compos(0, 0, 2), 0);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->GetBulletType(), ES_BULLET_SYMBOL);
    // The third Compos argument is the level, here 2, and it picks entry 2 of the symbol list.
    // List 1 holds the symbols and list 0 the numbers.
    EXPECT_EQ(bullet->m_wCode, esBulletsManager::GetSymbolList(1)[2].m_wCode);
    EXPECT_EQ(bullet->GetAttrib(3), 1) << "a symbol is aligned 1";
    delete bullet;

    esBulletsManager gallery(&sheet);
    esBultStyle* wrapped = gallery.MakeBulletStyle(&sheet, 9, 0);
    ASSERT_NE(wrapped, nullptr);
    // Entry 9 wraps to 9 - 7 = 2, and the last argument 0 of MakeBulletStyle chose the number
    // list.
    EXPECT_EQ(wrapped->m_wCode, esBulletsManager::GetSymbolList(0)[2].m_wCode);
    EXPECT_EQ(sheet.GetStyleObj(wrapped->m_wFont)->m_nHeight, 1050);
    delete wrapped;
    // The flags are static. By now this test has drawn on the symbols through MakeDefaultBullet
    // and on the numbers through MakeBulletStyle, so both bits have to be set.
    EXPECT_EQ(esBulletsManager::m_wFlags & 3, 3) << "both galleries are loaded once";
}

TEST(BulletGallery, TheBuiltInEntriesAreTheSevenOfEachKind)
{
    // Puts the built-in entries back first, as the static tables may still hold what an earlier
    // test loaded.
    esBulletsManager::ResetSymbols(1);
    esBulletsManager::ResetSymbols(0);
    const WCHAR symbols[] = {0xF06C, 0xF06E, 0xF075, 0xF06F, 0xF0FC, 0xF0AF, 0xF07B};
    const WCHAR numbers[] = {0, 0, 8, 3, 3, 2, 0};
    const char16_t* suffixes[] = {u".", u")", u".", u".", u")", u".", u" "};
    // The loop runs to kEntries, so the three arrays above must have that many elements; a change
    // of the constant needs a change there too.
    for (int i = 0; i < esBulletsManager::kEntries; i++)
    {
        EXPECT_EQ(esBulletsManager::m_bullets[i].m_wCode, symbols[i]) << i;
        EXPECT_TRUE(esBulletsManager::m_bullets[i].m_strPrefix.IsEmpty()) << i;
        EXPECT_EQ(esBulletsManager::m_numbers[i].m_wCode, numbers[i]) << i;
        EXPECT_EQ(esBulletsManager::m_numbers[i].m_strSuffix, zwstr((const WCHAR*)suffixes[i])) << i;
    }
    EXPECT_EQ(esBulletsManager::m_numbers[1].m_strPrefix, zwstr(u"("));
    // The same flag value that the multi-level rows of the default bullet test expect.
    EXPECT_EQ(esBulletsManager::m_numbers[6].m_dwFlags, 0x44u);
    EXPECT_EQ(esBulletsManager::GetFileName(1), zwstr(u"bullts.sav"));
    EXPECT_EQ(esBulletsManager::GetFileName(0), zwstr(u"nunbers.sav"));
}
