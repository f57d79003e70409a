/*
 * Puts paragraphs through breaking, joining, clean-up, classification, moving, font changes, caret
 * steps and formatting, and checks text, style, links and undo afterwards. Paras supplies a box, a
 * style sheet and an open history; Add puts a filled paragraph at the end of the box and gives it
 * a style index. A style is read anew through StyleOf after an edit, because an edit may leave the
 * paragraph with another index. UndoLast takes back what the open history recorded, also for calls
 * that are given no history and find it through the fixture. The tests share no fixture objects,
 * since each builds its own.
 */
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "base/zarray.h"
#include "base/znocopy.h"
#include "base/ztypedmap.h"
#include "document/animation/esbatchinfo.h"
#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/exam/esques.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esblockstyle.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "document/style/eskinsoku.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/testing/esline_fixture.h"

using linetest::Fill;
using linetest::Text;

namespace
{
// Paragraphs in one box, with a sheet and an open history that has the sheet (so that edits
// find it there, as they do inside a command).
struct Paras : linetest::SheetParas
{
    // A symbol bullet of the sheet's list.
    WORD Bullet() { return (WORD)sheet.m_bulletSheet.GetIndex(new esBultStyle(0x25CF)); }
    // Style 0 gives plain body text. The index is set first and OnParaStyleChanged follows, so
    // that the paragraph's composition is drawn from the new style; tests that ask the paragraph
    // itself for its nature or level depend on that second call. The index is set without a
    // history, so an undo in a test goes back to the paragraph as Add left it.
    esPara* Add(const std::u16string& text, WORD style = 0)
    {
        esPara* para = new esPara();
        Fill(*para, text);
        box.Append(para);
        para->ResetParaSIdx(style, nullptr);
        para->OnParaStyleChanged(&sheet);
        return para;
    }
    // The line must be a paragraph, because the static cast checks nothing. The sheet's const is
    // cast away only because GetStyle takes a sheet it could change.
    const esParaStyle* StyleOf(const esTextLine* line) const
    {
        return static_cast<const esPara*>(line)->GetStyle(const_cast<esStyleSheet*>(&sheet));
    }
};
} // namespace

// The break looks for the sheet's model of the broken paragraph's nature. The model here has
// nature 1 and follower 3, so breaking "Heading" at 4 leaves "Head" with nature 1 and gives "ing"
// nature 3. Bullet and page break are not handed on to the new paragraph.
TEST(ParagraphBreak, EnterInATitleGivesTheModelsFollowerNatureWithoutBullet)
{
    Paras p;
    esParaModelBox models;
    ESCOMPOS title;
    title.set_nature(1);
    title.Perfect(nullptr);
    title.set_follower(3);
    esParaModel* model = new esParaModel();
    model->SetCompos(title);
    models.Append(model);
    // The sheet is given the address of a local that is declared after p and so destroyed before
    // it. Setting null further down ends that link as well as switching the follower rule off.
    p.sheet.SetParaModels(&models);

    const WORD bullet = p.Bullet();
    // Index 0 means no bullet in a style. Were the new bullet to get 0, the later check that the
    // follower has lost it would pass without showing anything.
    ASSERT_NE(bullet, 0);
    esPara* para = p.Add(u"Heading", p.Style([&](esParaStyle* s) {
        s->SetNature(1);
        s->m_wBullet = bullet;
        s->SetBreaks(0x1000);
    }));
    esTextLine* next = para->BreakAt(4, 0, &p.undo);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Text(*para), u"Head");
    EXPECT_EQ(Text(*next), u"ing");
    const esParaStyle* style = p.StyleOf(next);
    EXPECT_EQ(style->GetNature(), 3) << "the model's follower nature";
    EXPECT_EQ(style->m_wBullet, 0);
    EXPECT_EQ(style->GetBreaks(), 0) << "the break stays with the first paragraph";
    EXPECT_EQ(static_cast<esPara*>(next)->GetNature(), 3) << "the composition follows the style";
    EXPECT_EQ(p.StyleOf(para)->GetNature(), 1);

    // Without a model the new paragraph is body text.
    p.sheet.SetParaModels(nullptr);
    // The paragraph holds "Head" by now, so 100 is cut down to 4: the first paragraph keeps its
    // whole text and the new one starts empty. Its nature is 0 although the broken paragraph still
    // has nature 1, because no model names a follower.
    esTextLine* third = static_cast<esPara*>(para)->BreakAt(100, 0, &p.undo);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(p.StyleOf(third)->GetNature(), 0);
    EXPECT_EQ(Text(*third), u"") << "a position beyond the text breaks at its end";
}

// The paragraph stands in a bare box and no history is passed, so there is no sheet to take a
// style for the second half from. BreakAt answers null before it changes anything: the text is
// whole and no line has been added. Callers have to expect the null.
TEST(ParagraphBreak, EnterWithoutAnySheetBreaksNothing)
{
    linetest::TestBox box{ES_BOX_CELL};
    esPara* para = new esPara();
    Fill(*para, u"abc");
    box.Append(para);
    EXPECT_EQ(para->BreakAt(1, 0, nullptr), nullptr);
    EXPECT_EQ(Text(*para), u"abc");
    EXPECT_EQ(box.GetFirst()->m_pNext, nullptr);
}

// The new paragraph goes in front and the heading stays the same object with its style, so
// pointers to the heading still hold after the call. The return value is the new empty line, not
// the heading.
TEST(ParagraphBreak, EnterAtTheStartPutsAPlainParagraphBeforeAHeading)
{
    Paras p;
    esPara* para = p.Add(u"Title", p.Style([](esParaStyle* s) {
        s->SetNature(2);
        s->SetLevel(1);
    }));
    esTextLine* before = para->BreakAtFirst(0, &p.undo);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->m_pNext, para);
    EXPECT_EQ(Text(*before), u"");
    EXPECT_EQ(p.StyleOf(before)->GetNature(), 0) << "no model: the new paragraph is body text";
    EXPECT_EQ(p.StyleOf(para)->GetNature(), 2);
}

// The answer tells the two outcomes apart: null means that only the break mark was cleared and
// both paragraphs stand, a line means a join and names the paragraph that took the text. After the
// second call "second" is out of the box, so the test looks only at "first".
TEST(ParagraphJoin, BackspaceAtAPageBreakRemovesOnlyTheBreakThenJoins)
{
    Paras p;
    esPara* first = p.Add(u"ab");
    esPara* second = p.Add(u"cd", p.Style([](esParaStyle* s) { s->SetBreaks(0x1000); }));
    EXPECT_EQ(second->LinkToBackLine(&p.sheet, nullptr), nullptr);
    EXPECT_EQ(p.StyleOf(second)->GetBreaks(), 0);
    EXPECT_EQ(first->m_pNext, second) << "nothing joined yet";

    EXPECT_EQ(second->LinkToBackLine(&p.sheet, nullptr), first);
    EXPECT_EQ(Text(*first), u"abcd");
    EXPECT_EQ(first->m_pNext, nullptr);
}

// The answer is the paragraph that survives. Joining "Head" into the empty line before it would
// leave the text in a body paragraph and lose nature 1, so the empty line goes and the title
// itself is returned. With body text there is no nature to lose, and the earlier paragraph takes
// the text.
TEST(ParagraphJoin, BackspaceAfterAnEmptyBodyParagraphDeletesItInstead)
{
    Paras p;
    p.Add(u"");
    esPara* title = p.Add(u"Head", p.Style([](esParaStyle* s) { s->SetNature(1); }));
    EXPECT_EQ(title->LinkToBackLine(&p.sheet, nullptr), title);
    EXPECT_EQ(p.box.GetFirst(), title);
    EXPECT_EQ(Text(*title), u"Head");
    EXPECT_EQ(title->GetNature(), 1) << "the title keeps its kind";

    // An empty body paragraph before body text is joined as usual.
    Paras q;
    esPara* empty = q.Add(u"");
    esPara* body = q.Add(u"text");
    EXPECT_EQ(body->LinkToBackLine(&q.sheet, nullptr), empty);
    EXPECT_EQ(Text(*empty), u"text");
}

// A run of digits goes only together with the point right behind it, which may be the ASCII one or
// the full-width U+FF0E. "12.Text" loses three characters; "12 Text" and a bare "12" have no point
// and stay whole.
TEST(ParagraphCleanUp, RemoveHeadNumberTakesOnlyANumberClosedByAPoint)
{
    // Text before, text after; codes 0 to 3 stay in place.
    const struct
    {
        std::u16string before, after;
    } cases[] = {
        {u"12.Text", u"Text"},
        {u"12 Text", u"12 Text"},
        {u"3\uFF0EItem", u"Item"},
        {u"Text", u"Text"},
        {u"12", u"12"},
    };
    for (const auto& c : cases)
    {
        Paras p;
        esPara* para = p.Add(c.before);
        para->RemoveHeadNumber();
        // Building the std::string narrows each char16_t to a char, so U+FF0E appears as a
        // different character in a failure message. That touches the label only; the comparison
        // uses the full u16string.
        EXPECT_EQ(Text(*para), c.after) << std::string(c.before.begin(), c.before.end());
    }
}

// The count is one of positions, not of deleted characters. In the first call 3 covers a, the code
// 1 and b; a and b are deleted and the code stays, which leaves the code followed by "cd". The
// last argument 1 also clears the style's bullet, and a count of -1 removes nothing.
TEST(ParagraphCleanUp, RemoveCharsKeepsMarkCodesAndCanDropTheBullet)
{
    Paras p;
    const WORD bullet = p.Bullet();
    esPara* para = p.Add(u"a\u0001bcd", p.Style([&](esParaStyle* s) { s->m_wBullet = bullet; }));
    para->RemoveChars(&p.sheet, 3, 1);
    EXPECT_EQ(Text(*para), u"\u0001cd");
    EXPECT_EQ(p.StyleOf(para)->m_wBullet, 0);
    para->RemoveChars(&p.sheet, -1, 0);
    EXPECT_EQ(Text(*para), u"\u0001cd");
}

// One call takes the whole run of the given character off the end, both spaces here, and a second
// call finds none left. The method is handed no history, yet the undo works because it reaches the
// open one of the fixture, and both spaces return together.
TEST(ParagraphCleanUp, RemoveLastCharDeletesThroughTheTextModelSoUndoBringsItBack)
{
    Paras p;
    esPara* para = p.Add(u"ab  ");
    para->RemoveLastChar(u' ');
    EXPECT_EQ(Text(*para), u"ab");
    para->RemoveLastChar(u' ');
    EXPECT_EQ(Text(*para), u"ab");
    p.UndoLast();
    EXPECT_EQ(Text(*para), u"ab  ");
}

// Only alignments 3 and 2 step down, by one each time, and answer 1. The values 0, 1 and 4 answer
// 0 and stay as they are, which tells the caller that backspace has still to do something else.
TEST(ParagraphCleanUp, BackspaceStepsARightOrCentredAlignmentDown)
{
    // Alignment before, result, alignment after.
    const struct
    {
        int align, result, after;
    } cases[] = {{3, 1, 2}, {2, 1, 1}, {0, 0, 0}, {1, 0, 1}, {4, 0, 4}};
    for (const auto& c : cases)
    {
        Paras p;
        esPara* para = p.Add(u"x", p.Style([&](esParaStyle* s) { s->SetHorzAlign(c.align); }));
        // This call must leave the style alone as well as answer 0. If it stepped already, the
        // case that starts at 3 would be at 1 after the second call instead of at the expected 2.
        EXPECT_EQ(para->SetAlignForBackspace(&p.sheet), 0) << "no rows yet";
        para->AppendRow(new esBlankRow(para, nullptr));
        EXPECT_EQ(para->SetAlignForBackspace(&p.sheet), c.result) << c.align;
        EXPECT_EQ(p.StyleOf(para)->GetHorzAlign(), c.after) << c.align;
    }
    Paras p;
    esPara* para = p.Add(u"x", p.Style([](esParaStyle* s) { s->SetHorzAlign(3); }));
    para->AppendRow(new esBlankRow(para, nullptr));
    // Presses on the same paragraph lead 3 to 2 to 1, and the third finds nothing to lower, so
    // repeated backspaces come to an end.
    EXPECT_EQ(para->SetAlignForBackspace(&p.sheet), 1);
    EXPECT_EQ(para->SetAlignForBackspace(&p.sheet), 1);
    EXPECT_EQ(p.StyleOf(para)->GetHorzAlign(), 1);
    EXPECT_EQ(para->SetAlignForBackspace(&p.sheet), 0);
}

// The new mark is compared with the one the style has: 0 on a plain paragraph and 0x2000 a second
// time both answer 0, and only the real change in between answers 1.
TEST(ParagraphCleanUp, ResetBreakMarkAnswersWhetherTheBreakChanged)
{
    Paras p;
    esPara* para = p.Add(u"x");
    EXPECT_EQ(para->ResetBreakMark(&p.sheet, 0, &p.undo), 0);
    EXPECT_EQ(para->ResetBreakMark(&p.sheet, 0x2000, &p.undo), 1);
    EXPECT_EQ(p.StyleOf(para)->GetBreaks(), 0x2000);
    EXPECT_EQ(para->ResetBreakMark(&p.sheet, 0x2000, &p.undo), 0);
    p.UndoLast();
    EXPECT_EQ(p.StyleOf(para)->GetBreaks(), 0) << "the style change is one undo record";
}

// The total level puts each kind in a band and adds the level: nature 1 at level 2 gives 2, nature
// 7 at level 1 gives 11, nature 5 at level 3 gives 53. Question heads combine 256, the head kind
// times 64 and the level, so kind 2 at level 1 is 256 + 128 + 1 = 385. The outline rank is -1 for
// paragraphs that are not in the outline, and a question head enters it only with the matching
// switch of the sheet.
TEST(ParagraphClass, OutlineRanksAndTotalLevels)
{
    // Composition fields, sheet exam switches, outline rank, total level.
    const struct
    {
        int nature, level, head, exam;
        DWORD switches;
        int rank, total;
    } cases[] = {
        {1, 2, 0, 0, 0, 2, 2},
        {7, 1, 0, 0, 0, 11, 11},
        {2, 0, 0, 0, 0, 20, 20},
        {5, 3, 0, 0, 0, 53, 53},
        {6, 2, 0, 0, 0, -1, 62},
        {0, 1, 0, 0, 0, -1, 71},
        {13, 0, 0, 0, 0, -1, 80},
        {15, 2, 0, 0, 0, -1, 102},
        {11, 0, 0, 0, 0, -1, 110},
        {8, 1, 2, 1, 0, -1, (256 + 128) | 1},
        {8, 1, 2, 1, 1u << 30, 71, (256 + 128) | 1},
        {8, 0, 1, 1, 1u << 30, -1, 256 + 64},
        {8, 0, 3, 1, 1u << 31, 80, 256 + 192},
        {9, 2, 0, 1, 0, -1, 512 | (1 << 4) | 2},
    };
    for (const auto& c : cases)
    {
        // A new fixture for each row keeps the exam switches of one case from reaching the next,
        // since they are stored in the sheet and not in the paragraph.
        Paras p;
        p.sheet.GetExamStyle()->m_dwLayout[0] = c.switches;
        esPara* para = p.Add(u"x");
        ESCOMPOS compos;
        compos.set_nature(c.nature);
        compos.set_level(c.level);
        compos.set_examhead(c.head);
        compos.set_exambit(c.exam);
        para->SetCompos(compos);
        EXPECT_EQ(para->GetOutlineRank(&p.sheet), c.rank) << c.nature << "/" << c.head;
        EXPECT_EQ(para->GetTotalParaLevel(), c.total) << c.nature << "/" << c.head;
    }
}

// Each part ends at the index where the next one starts, so no character is in two parts or in
// none. In "a, b" the word b is at 3, which gives -1 to 3 and 3 to 4; the comma and the space stay
// with the word before them. The -1 puts the start ahead of index 0.
TEST(ParagraphClass, BatchModeTwoSplitsBeforeTheNextWord)
{
    Paras p;
    esPara* para = p.Add(u"a, b");
    para->SetMarkWord(0x20);
    esBatchInfo batch;
    para->RecheckBatcheInfo(&batch);
    ASSERT_EQ(batch.GetCount(), 2);
    EXPECT_EQ(batch.GetAt(0).nStart, -1);
    EXPECT_EQ(batch.GetAt(0).nEnd, 3);
    EXPECT_EQ(batch.GetAt(1).nStart, 3);
    EXPECT_EQ(batch.GetAt(1).nEnd, 4);

    // Mode 3 opens a phrase at a relation and starts at 0.
    esPara* formula = p.Add(u"x=1");
    formula->SetMarkWord(0x30);
    // The list is used a second time, so it is emptied first; otherwise the two ranges of the
    // first paragraph could get into the count of 2 below.
    batch.Clear();
    // In "x=1" the relation is at index 1 and opens the second phrase, so the parts are 0 to 1 for
    // x and 1 to 3 for "=1".
    formula->RecheckBatcheInfo(&batch);
    ASSERT_EQ(batch.GetCount(), 2);
    EXPECT_EQ(batch.GetAt(0).nStart, 0);
    EXPECT_EQ(batch.GetAt(0).nEnd, 1);
    EXPECT_EQ(batch.GetAt(1).nStart, 1);
    EXPECT_EQ(batch.GetAt(1).nEnd, 3);
}

// The head is not built or dropped when the style changes but when CheckBulletState compares the
// two, and 1 is answered only if something had to change. After the style index goes back to 0 the
// old head is still there until the next check removes it. A null sheet leaves everything as it is
// and answers 0.
TEST(ParagraphClass, CheckBulletStateMakesAndDropsTheHeadOnce)
{
    Paras p;
    const WORD bullet = p.Bullet();
    const WORD withBullet = p.Style([&](esParaStyle* s) { s->m_wBullet = bullet; });
    esPara* para = p.Add(u"item", withBullet);
    EXPECT_EQ(para->CheckBulletState(&p.sheet), 1);
    ASSERT_NE(para->GetLineHead(), nullptr);
    EXPECT_EQ(para->GetLineHead()->GetBultStyle(), p.sheet.m_bulletSheet.GetStyleObj(bullet));
    EXPECT_EQ(para->CheckBulletState(&p.sheet), 0);

    para->ResetParaSIdx(0, nullptr);
    EXPECT_EQ(para->CheckBulletState(&p.sheet), 1) << "the bullet went from the style";
    EXPECT_EQ(para->GetLineHead(), nullptr);
    EXPECT_EQ(para->GetBulletType(), 0);
    EXPECT_EQ(para->CheckBulletState(&p.sheet), 0);
    EXPECT_EQ(para->CheckBulletState(nullptr), 0);
}

// White and visible are separate questions. Spaces and tabs are white and yet count as a first
// visible position, so " \t " gives 1 and 0. Control codes such as 1, 2 and 11 are neither: a line
// with only code 1 is not white and has no visible position, and codes in front of a letter or
// space are skipped, which gives index 2 twice.
TEST(ParagraphClass, SmallTests)
{
    Paras p;
    // Text, white line, first visible.
    const struct
    {
        std::u16string text;
        int white, visible;
    } cases[] = {
        {u"", 1, -1}, {u" \t ", 1, 0}, {u"\u0001", 0, -1}, {u"\u0002\u000Bb", 0, 2}, {u"\u000B\u0001 ", 0, 2},
    };
    for (const auto& c : cases)
    {
        esPara* para = p.Add(c.text);
        EXPECT_EQ(para->IsWhiteLine(), c.white) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(para->GetFirstVisible(), c.visible) << std::string(c.text.begin(), c.text.end());
    }
    esPara* empty = p.Add(u"");
    // An empty text alone is not enough: the paragraph must also be body text, as the empty one
    // with nature 1 is refused.
    EXPECT_EQ(empty->IsTrivialPara(nullptr), 1);
    EXPECT_EQ(p.Add(u"x")->IsTrivialPara(nullptr), 0);
    esPara* title = p.Add(u"", p.Style([](esParaStyle* s) { s->SetNature(1); }));
    EXPECT_EQ(title->IsTrivialPara(nullptr), 0);

    // 0 says that both paragraphs are of one family and -1 that there is none to compare, be it
    // for a null neighbour or for a heading.
    EXPECT_EQ(empty->CompareFamily(nullptr), -1);
    EXPECT_EQ(empty->CompareFamily(p.Add(u"y")), 0);
    EXPECT_EQ(title->CompareFamily(empty), -1) << "a heading has no family";
}

// The first call gives the style an indent entry and a second one changes nothing, so the command
// can be repeated without adding up. A paragraph that already hangs is handled differently: its
// hanging indent is taken away, and that too answers 1.
TEST(ParagraphCleanUp, AutoIndentGivesTwoCharactersOrFoldsAHangingIndent)
{
    Paras p;
    esPara* para = p.Add(u"x");
    EXPECT_EQ(para->AutoIndent(), 1);
    const esParaStyle* style = p.StyleOf(para);
    ASSERT_NE(style->m_wIndent, 0);
    // The entry is reached through the index in the paragraph style, which was checked to be other
    // than 0 before. In this field a negative value is a share of the font height, so -200 is two
    // characters whatever the size.
    EXPECT_EQ(p.sheet.m_indentSheet.GetStyleObj(style->m_wIndent)->m_nSpecial, -200) << "200 % of the font height";
    EXPECT_EQ(para->AutoIndent(), 0) << "indented so already";

    esPara* hanging = p.Add(u"y", p.Style([&](esParaStyle* s) { s->SetIndent(&p.sheet, 300, 1); }));
    ASSERT_TRUE(p.StyleOf(hanging)->IsHanging());
    EXPECT_EQ(hanging->AutoIndent(), 1);
    EXPECT_FALSE(p.StyleOf(hanging)->IsHanging());
}

// Each press at index 0 removes the first layer it finds and answers 1. Here six presses do so:
// alignment 2 to 1, bullet, level 2 to 1, the bullet that came with level 1, level 1 to 0, break
// mark. The seventh answers 0, and the caller is then free to treat the key as an ordinary
// backspace.
TEST(ParagraphCleanUp, BackspaceAtTheStartTakesAwayOneLayerOfFormatting)
{
    Paras p;
    esPara* prev = p.Add(u"before");
    (void)prev;
    const WORD bullet = p.Bullet();
    esPara* para = p.Add(u"text", p.Style(
                                      [&](esParaStyle* s)
                                      {
                                          s->SetHorzAlign(2);
                                          s->m_wBullet = bullet;
                                          s->SetLevel(2);
                                          s->SetBreaks(0x1000);
                                      }));
    // Both lines prepare the presses below. The check builds the head, so that there is a place in
    // front of the bullet, and the row is needed because the alignment step refuses to work on a
    // paragraph without rows.
    para->CheckBulletState(&p.sheet);
    para->AppendRow(new esBlankRow(para, nullptr));
    EXPECT_EQ(para->OnBackAtBeginning(ePos(prev, 0, ES_TRIM_NORMAL)), 0) << "another paragraph's position";
    EXPECT_EQ(para->OnBackAtBeginning(ePos(para, 2, ES_TRIM_NORMAL)), 0) << "not at index 0";

    // In front of the bullet: the alignment steps down first.
    const ePos front(para, 0, ES_TRIM_BEFORE);
    ASSERT_TRUE(front.IsFirstPos());
    EXPECT_EQ(para->OnBackAtBeginning(front), 1);
    EXPECT_EQ(p.StyleOf(para)->GetHorzAlign(), 1);
    // Behind the bullet: the bullet goes, and the row head with it.
    const ePos behind(para, 0, ES_TRIM_NORMAL);
    EXPECT_EQ(para->OnBackAtBeginning(behind), 1);
    EXPECT_EQ(p.StyleOf(para)->m_wBullet, 0);
    EXPECT_EQ(para->GetLineHead(), nullptr);
    // Then the level, one step per press, then the break mark, then nothing is left.
    EXPECT_EQ(para->OnBackAtBeginning(behind), 1);
    EXPECT_EQ(p.StyleOf(para)->GetLevel(), 1);
    // The sheet's model of the lower level brings its bullet; the next press takes it away.
    ASSERT_NE(p.StyleOf(para)->m_wBullet, 0);
    EXPECT_EQ(para->OnBackAtBeginning(behind), 1);
    EXPECT_EQ(p.StyleOf(para)->m_wBullet, 0);
    EXPECT_EQ(p.StyleOf(para)->GetLevel(), 1);
    EXPECT_EQ(para->OnBackAtBeginning(behind), 1);
    EXPECT_EQ(p.StyleOf(para)->GetLevel(), 0);
    EXPECT_EQ(para->OnBackAtBeginning(behind), 1);
    EXPECT_EQ(p.StyleOf(para)->GetBreaks(), 0);
    EXPECT_EQ(para->OnBackAtBeginning(behind), 0);
    EXPECT_EQ(Text(*para), u"text") << "the text is never touched";
}

namespace
{
// Three paragraphs a, b, c in the fixture's box and a second box holding x.
struct TwoBoxes
{
    TwoBoxes()
    {
        a = p.Add(u"a");
        b = p.Add(u"b");
        c = p.Add(u"c");
        x = new esPara();
        Fill(*x, u"x");
        // The number is set by hand so that the lines moved in later have something to count on
        // from: after 1 they must become 2 and 3.
        x->m_nOrder = 1;
        other.Append(x);
    }
    Paras p;
    linetest::TestBox other{ES_BOX_CELL};
    esPara *a, *b, *c, *x;
};
} // namespace

TEST(ParagraphMove, ATailOfLinesMovesToTheEndOfAnotherBoxAndComesBackOnUndo)
{
    TwoBoxes t;
    // The line the method is called on goes along with everything behind it, so b and c leave and
    // a remains as both first and last line. Links, parent and order number all have to be
    // renewed, and each is checked.
    t.b->MoveAfterItemsTo(&t.other, &t.p.undo);
    EXPECT_EQ(t.p.box.GetFirst(), t.a);
    EXPECT_EQ(t.p.box.GetLast(), t.a);
    EXPECT_EQ(t.a->m_pNext, nullptr);
    EXPECT_EQ(t.other.GetLast(), t.c);
    EXPECT_EQ(t.x->m_pNext, t.b);
    EXPECT_EQ(t.b->GetParent(), &t.other);
    EXPECT_EQ(t.c->GetParent(), &t.other);
    EXPECT_EQ(t.b->m_nOrder, 2u) << "numbered on from the box's lines";
    EXPECT_EQ(t.c->m_nOrder, 3u);

    t.p.UndoLast();
    EXPECT_EQ(t.p.box.GetLast(), t.c) << "undo moves them back";
    EXPECT_EQ(t.a->m_pNext, t.b);
    EXPECT_EQ(t.b->GetParent(), &t.p.box);
    EXPECT_EQ(t.other.GetLast(), t.x);
    EXPECT_EQ(t.x->m_pNext, nullptr);

    // Into its own box: nothing.
    t.b->MoveAfterItemsTo(&t.p.box, &t.p.undo);
    // The target is the box the lines are in already, so the call must leave the order and the
    // links alone.
    EXPECT_EQ(t.p.box.GetLast(), t.c);
    EXPECT_EQ(t.b->m_pPrev, t.a);
}

TEST(ParagraphMove, AHeadOfLinesMovesInFrontOfAnotherBoxAndComesBackOnUndo)
{
    TwoBoxes t;
    // The counterpart for the other end: b goes with everything in front of it, and the group
    // keeps its order ahead of x, giving a, b, x. What remains must start cleanly, so c becomes
    // the first line and has no previous one.
    t.b->MoveBefreItemsto(&t.other, &t.p.undo);
    EXPECT_EQ(t.other.GetFirst(), t.a);
    EXPECT_EQ(t.a->m_pNext, t.b);
    EXPECT_EQ(t.b->m_pNext, t.x);
    EXPECT_EQ(t.a->GetParent(), &t.other);
    EXPECT_EQ(t.p.box.GetFirst(), t.c);
    EXPECT_EQ(t.c->m_pPrev, nullptr);
    t.p.UndoLast();
    EXPECT_EQ(t.p.box.GetFirst(), t.a);
    EXPECT_EQ(t.b->m_pNext, t.c);
    EXPECT_EQ(t.other.GetFirst(), t.x);
}

// A line goes only if it is empty, has the perfected bit 0x80, and is plain body text without
// bullet or question head. The row with composition 0 lacks that bit and stays. With the
// after-empty switch on, the line before must be empty too, so that the first of several empty
// lines is kept.
TEST(ParagraphCleanUp, RemoveEmptyLinesTakesOnlyPlainEmptyParagraphs)
{
    // Text, composition bits (7 perfected, 24 bullet, 16 question head), nature, after-empty
    // switch, whether the previous line is empty: removed or not.
    const struct
    {
        const char16_t* text;
        DWORD compos;
        int onlyAfterEmpty, prevEmpty, removed;
    } cases[] = {
        {u"", 0x80, 0, 0, 1},
        {u"", 0, 0, 0, 0},
        {u"t", 0x80, 0, 0, 0},
        {u"", 0x80 | (1u << 24), 0, 0, 0},
        {u"", 0x80 | (1u << 16), 0, 0, 0},
        {u"", 0x80 | 11, 0, 0, 0},
        {u"", 0x80, 1, 0, 0},
        {u"", 0x80, 1, 1, 1},
    };
    for (const auto& c : cases)
    {
        Paras p;
        p.Add(c.prevEmpty ? u"" : u"before");
        esPara* para = p.Add(c.text);
        p.Add(u"after");
        // This replaces the composition that Add drew from the style, so the bits of the table
        // count and nothing else does.
        para->SetCompos(c.compos);
        // The caret is put into the very line that may be removed. It has to be moved before the
        // line is gone, and it goes on to the line behind, not to the one before.
        esCaret caret(para, 0, ES_TRIM_NORMAL);
        const int result = para->RemoveEmpyLines(eRange(para), &caret, c.onlyAfterEmpty);
        EXPECT_EQ(result, c.removed) << c.compos << " " << c.onlyAfterEmpty;
        EXPECT_EQ(p.box.GetLineCount(), c.removed ? 2u : 3u);
        if (c.removed) { EXPECT_EQ(Text(*caret.Owner()), u"after") << "the caret leaves the line"; }
    }
    // The only line of its box stays.
    Paras p;
    esPara* alone = p.Add(u"");
    alone->SetCompos(0x80);
    // The line meets all the other conditions, so the 0 shows that a box is not left without a
    // line.
    EXPECT_EQ(alone->RemoveEmpyLines(eRange(alone), nullptr, 0), 0);

    // A paragraph with text passes the range on to the tables it anchors there.
    esDataTable table;
    table.SetGrid(1, 1);
    esCell* cell = table.GetCellByCR(0, 0, FALSE);
    ASSERT_NE(cell, nullptr);
    // The cell comes with lines of its own, which would spoil the count below. Detach makes the
    // next line the first one, and the loop relies on that to end; only then is the old line
    // deleted.
    while (cell->GetFirst())
    {
        esTextLine* old = cell->GetFirst();
        old->Detach();
        delete old;
    }
    for (const char16_t* text : {u"kept", u"", u"also kept"})
    {
        esPara* line = new esPara();
        Fill(*line, text);
        line->SetCompos(0x80);
        cell->Append(line);
    }
    esPara* holder = p.Add(u"ab");
    holder->SetCompos(0x80);
    esTableAnchor* anchor = new esTableAnchor();
    anchor->SetTable(&table);
    // The anchor takes index 1, so the text is a, anchor, b with length 3. The range 0 to 1 covers
    // just the a and misses it, while 0 to 3 reaches it. The result 1 is the one empty line in the
    // cell; the two lines with text remain.
    ASSERT_EQ(holder->AddChrObj(anchor, 1, nullptr), 1);
    EXPECT_EQ(holder->RemoveEmpyLines(eRange(holder, 0, 1), nullptr, 0), 0) << "the anchor is outside the range";
    EXPECT_EQ(holder->RemoveEmpyLines(eRange(holder, 0, 3), nullptr, 0), 1);
    EXPECT_EQ(cell->GetLineCount(), 2u);
    // The table is a local declared after p, so it is destroyed while the anchor still stands in
    // p's text. Both links are cut first, so that neither side keeps a pointer to the other.
    anchor->SetTable(nullptr);
    table.SetParent(nullptr);
}

// The nature given is compared with that of the composition. A match empties the paragraph's own
// text and answers -1, which sets this outcome apart from a count of changes; another nature
// leaves the text and answers 0.
TEST(ParagraphCleanUp, RemoveAdditionOfTheOwnNatureEmptiesTheText)
{
    Paras p;
    esPara* answer = p.Add(u"the answer");
    ESCOMPOS compos = answer->GetCompos();
    compos.set_nature(9);
    answer->SetCompos(compos);
    EXPECT_EQ(answer->RemoveAddition(3, nullptr), 0) << "another nature";
    EXPECT_EQ(Text(*answer), u"the answer");
    EXPECT_EQ(answer->RemoveAddition(9, nullptr), -1);
    EXPECT_EQ(Text(*answer), u"");
    p.UndoLast();
    EXPECT_EQ(Text(*answer), u"the answer") << "the deletion is one undo step";
}

// Clearing the answers of a question paragraph: choice boxes lose their answer (one undo record
// each, counted as no change), boxes without an answer stay untouched; undo brings the answer back.
TEST(ParagraphCleanUp, RemoveAdditionClearsTheAnswersOfChoiceBoxes)
{
    Paras p;
    esPara* question = p.Add(u"pick ");
    auto* answered = new esChoiBox();
    answered->SetAnswer(u"BD");
    auto* open = new esChoiBox();
    ASSERT_EQ(question->AddChrObj(answered, question->length(), nullptr), 1);
    ASSERT_EQ(question->AddChrObj(open, question->length(), nullptr), 1);
    // The question does not have nature 9, so its own text is kept and only the objects in it are
    // cleared. The length stays 5 characters for "pick " plus 2 boxes.
    EXPECT_EQ(question->RemoveAddition(9, nullptr), 0) << "a cleared choice box counts as no change";
    EXPECT_EQ(answered->GetAnswer(), nullptr);
    EXPECT_EQ(open->GetAnswer(), nullptr);
    EXPECT_EQ(question->length(), 7) << "the boxes stay in the text";
    p.UndoLast();
    ASSERT_NE(answered->GetAnswer(), nullptr);
    EXPECT_EQ(std::u16string(answered->GetAnswer()), u"BD");
    EXPECT_EQ(open->GetAnswer(), nullptr);

    // With a history open an empty answer stays in place.
    answered->SetAnswer(u"");
    EXPECT_EQ(answered->Clear(), 0);
    EXPECT_NE(answered->GetAnswer(), nullptr);
}

// The label is an object that takes one index in the text, so "ab" becomes a, label, b with length
// 3. The second call is given 99 and lands at 3, the length at that time.
TEST(ParagraphChoice, InsertChoicePutsALabelObjectAtTheIndex)
{
    Paras p;
    esPara* para = p.Add(u"ab");
    para->InsertChoice(&p.sheet, 1, &p.undo);
    ASSERT_EQ(para->length(), 3);
    EXPECT_EQ(para->IsEqObj(1, 39), 1);
    EXPECT_EQ(Text(*para).substr(0, 1), u"a");
    para->InsertChoice(&p.sheet, 99, &p.undo);
    EXPECT_EQ(para->IsEqObj(3, 39), 1) << "an index beyond the text appends";
}

// Each message bit concerns one group of paragraphs: 0x800 marks genre 12 and not 15, 0x100 does
// the reverse, and 0x0400 and 0x1000 mark neither of the genres tried with them.
TEST(ParagraphClass, StyleChangeMessagesMarkTheParagraphsTheyConcern)
{
    // Message bits, genre of the composition, modified afterwards.
    const struct
    {
        DWORD what;
        int genre, modified;
    } cases[] = {{0x800, 12, 1}, {0x800, 15, 0}, {0x100, 15, 1},
                 {0x100, 12, 0}, {0x0400, 0, 0}, {0x1000, 12, 0}};
    for (const auto& c : cases)
    {
        Paras p;
        esPara* para = p.Add(u"x");
        ESCOMPOS compos = para->GetCompos();
        compos.set_genre(c.genre);
        para->SetCompos(compos);
        // The flags are cleared just before the message, so that an answer of 1 comes from the
        // message and not from setting the paragraph up.
        para->EraseModifyFlags(1);
        EXPECT_EQ(para->OnParaStyleChanged(c.what, &p.sheet), c.modified) << c.what << " " << c.genre;
    }
    // Numbering: a paragraph that is no family of the previous one keeps its head as it is.
    Paras p;
    esPara* first = p.Add(u"1");
    (void)first;
    const WORD bullet = p.Bullet();
    esPara* second = p.Add(u"2", p.Style([&](esParaStyle* s) { s->m_wBullet = bullet; }));
    second->EraseModifyFlags(1);
    // The expected values follow from this answer instead of being fixed. With 0 the message
    // reports no change and no head is built; with any other answer it reports 1 and the paragraph
    // gets its head.
    const int family = second->CompareFamily(second->m_pPrev);
    EXPECT_EQ(second->OnParaStyleChanged(0x100000, &p.sheet), family ? 1 : 0);
    EXPECT_EQ(second->GetLineHead() != nullptr, family != 0);
}

// Edges are compared by what the block styles contain, not by their index: the first two blocks
// differ in the space below, 100 against 300, and still count as equal, while a different fill
// makes them unequal. A missing block style on either side, or no neighbour at all, answers 0.
TEST(ParagraphClass, EqualEdgesNeedBlockStylesOnBothSides)
{
    Paras p;
    esPara* plain = p.Add(u"a");
    esPara* other = p.Add(u"b");
    EXPECT_EQ(plain->IsEqualEdge(&p.sheet, other), 0) << "no block styles";
    EXPECT_EQ(plain->IsEqualEdge(&p.sheet, nullptr), 0);

    // Two blocks with the same frame but other spacing have equal edges; another fill has not.
    auto block = [&](DWORD fill, WORD below)
    {
        esBlockStyle* b = new esBlockStyle();
        b->m_crFill = fill;
        b->m_wOutsideBelow = below;
        const WORD index = (WORD)p.sheet.m_blockSheet.GetIndex(b);
        return p.Add(u"boxed", p.Style([&](esParaStyle* s) { s->m_wBlock = index; }));
    };
    esPara* first = block(0xFF0000, 100);
    esPara* second = block(0xFF0000, 300);
    esPara* third = block(0x00FF00, 100);
    EXPECT_EQ(first->IsEqualEdge(&p.sheet, second), 1);
    EXPECT_EQ(first->IsEqualEdge(&p.sheet, third), 0);
    EXPECT_EQ(first->IsEqualEdge(&p.sheet, plain), 0) << "one side without a block";
}

// The method looks at what stands before a dependent paragraph. After body text there is no
// question to join, so the style's nature is set from 9 to 0; behind a bound question head the
// paragraph takes that question and keeps its nature. The order of the lines thus decides, and the
// head must be bound before its parts are treated.
TEST(ParagraphExams, DependentPartsJoinTheQuestionBeforeThemOrBecomeBodyText)
{
    // Declared first: the paragraphs let go of it when they go.
    esQues ques;
    Paras p;
    const WORD answer = p.Style([](esParaStyle* s) { s->SetNature(9); });
    p.Add(u"text");
    esPara* lost = p.Add(u"an answer after body text", answer);
    lost->NormalExams(&p.sheet, &p.undo);
    EXPECT_EQ(p.StyleOf(lost)->GetNature(), 0) << "nothing to depend on: body text";
    EXPECT_EQ(lost->GetQues(), nullptr);

    esPara* stem = p.Add(u"the question");
    ESCOMPOS head = stem->GetCompos();
    head.set_nature(8);
    head.set_exambit(1);
    head.set_examhead(1);
    stem->SetCompos(head);
    stem->BindQues(&ques);
    esPara* part = p.Add(u"its answer", answer);
    part->NormalExams(&p.sheet, &p.undo);
    EXPECT_EQ(part->GetQues(), &ques) << "the answer joins the question before it";
    EXPECT_EQ(ques.GetOwner(), stem) << "the question's head stays its owner";
    EXPECT_EQ(p.StyleOf(part)->GetNature(), 9) << "and stays an answer";

    // A break inside the answer keeps both halves in the question.
    esTextLine* half = part->BreakAt(3, 0, &p.undo);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(static_cast<esPara*>(half)->GetQues(), &ques);
}

// The sheet keeps its automatic headings by the feature of a composition, so one entry serves all
// paragraphs of that kind. Three things decide whether a head appears: the sheet flag, an entry
// for the feature, and that no paragraph of the same kind comes directly before. CheckBulletState
// puts them together and answers 1 only when the head changes.
TEST(ParagraphHeads, TheSheetsAutomaticHeadingHeadsTheFirstParagraphOfItsKind)
{
    Paras p;
    esBultStyle* automatic = new esBultStyle(31);
    automatic->m_strPrefix = u"Note";
    const WORD head = (WORD)p.sheet.m_bulletSheet.GetIndex(automatic);
    esPara* first = p.Add(u"one");
    esPara* second = p.Add(u"two");
    p.sheet.SetAutoHead(first->GetCompos().feature(), head, nullptr);

    // A sheet that does not apply automatic headings shows none.
    p.sheet.SetSheetFlags(0);
    EXPECT_EQ(first->CheckBulletState(&p.sheet), 0);
    EXPECT_EQ(first->GetLineHead(), nullptr);

    p.sheet.SetSheetFlags(1);
    EXPECT_EQ(first->CheckBulletState(&p.sheet), 1);
    ASSERT_NE(first->GetLineHead(), nullptr);
    EXPECT_EQ(first->GetLineHead()->GetTagStyle(), p.sheet.m_bulletSheet.GetStyleObj(head));
    EXPECT_EQ(first->CheckBulletState(&p.sheet), 0);
    // The next paragraph of the same kind and level continues the first: no heading of its own.
    EXPECT_EQ(second->CheckBulletState(&p.sheet), 0);
    EXPECT_EQ(second->GetLineHead(), nullptr);

    p.sheet.SetSheetFlags(0);
    EXPECT_EQ(first->CheckBulletState(&p.sheet), 1) << "switched off, the heading goes";
    EXPECT_EQ(first->GetLineHead(), nullptr);
}

// The sheet's entry ranks above the tag named in the style. Note that CheckBulletState is more
// than a query here: when it lets the sheet win, it also sets the style's own tag index to 0 and
// records that in the open history.
TEST(ParagraphHeads, AnAutomaticTagOfTheStyleGivesWayToTheSheetsHeading)
{
    Paras p;
    p.sheet.SetSheetFlags(1);
    esBultStyle* own = new esBultStyle(31);
    own->m_strPrefix = u"Own";
    const WORD ownIndex = (WORD)p.sheet.m_bulletSheet.GetIndex(own);
    esBultStyle* sheetHead = new esBultStyle(31);
    sheetHead->m_strPrefix = u"Sheet";
    const WORD sheetIndex = (WORD)p.sheet.m_bulletSheet.GetIndex(sheetHead);
    esPara* para = p.Add(u"text", p.Style([&](esParaStyle* s) { s->m_wAutoHead = ownIndex; }));

    // Without an entry in the sheet the style's own automatic tag shows.
    EXPECT_EQ(para->CheckBulletState(&p.sheet), 1);
    ASSERT_NE(para->GetLineHead(), nullptr);
    EXPECT_EQ(para->GetLineHead()->GetTagStyle(), p.sheet.m_bulletSheet.GetStyleObj(ownIndex));

    p.sheet.SetAutoHead(para->GetCompos().feature(), sheetIndex, nullptr);
    EXPECT_EQ(para->CheckBulletState(&p.sheet), 1);
    EXPECT_EQ(para->GetLineHead()->GetTagStyle(), p.sheet.m_bulletSheet.GetStyleObj(sheetIndex));
    EXPECT_EQ(p.StyleOf(para)->m_wAutoHead, 0) << "the style no longer names a tag of its own";
    p.UndoLast();
    EXPECT_EQ(p.StyleOf(para)->m_wAutoHead, ownIndex) << "the style change is one undo record";
}

TEST(ParagraphClass, ResetupStylesRebuildsFlagsIndexAndQuestionLink)
{
    // Declared before the fixture so that it outlives the paragraphs, one of which is bound to it
    // for a while.
    esQues stale;
    Paras p;
    const WORD keepNext = p.Style([](esParaStyle* s) { s->SetEx(4 | 1); });
    esPara* first = p.Add(u"keeps with the next", keepNext);
    esPara* second = p.Add(u"body");
    // Two bits are planted to show which part of the state is rebuilt. The shield bit lies in the
    // upper byte and must go, as that byte is worked out afresh from the styles; 0x40 lies in the
    // lower byte and must survive.
    second->m_wState |= 0x40 | esPara::ES_PS_SHIELD;
    first->ResetupStyles(&p.sheet);
    second->ResetupStyles(&p.sheet);
    EXPECT_EQ(first->m_nOrder, 1u);
    EXPECT_EQ(second->m_nOrder, 2u);
    EXPECT_EQ(first->m_wState & 0xFF00, 0x200 | 0x800);
    // The second paragraph has the plain style, so 0x100 cannot come from its own. It comes from
    // the first one, whose style keeps it with the next, and that is why the lines are set up from
    // the top down.
    EXPECT_EQ(second->m_wState & 0xFF00, 0x100) << "joined to the paragraph before; stale bits gone";
    EXPECT_EQ(second->m_wState & 0x40, 0x40) << "the text's own byte stays";

    // Hidden by the sheet's mask of the kind's level.
    p.sheet.GetHiddens()[esStyleSheet::GetHiddenIndex(second->GetCompos())] |= 1u << second->GetLevel();
    second->ResetupStyles(&p.sheet);
    EXPECT_TRUE(second->IsHidden());

    // A question head gets a question of its own; a dependent part takes the one before it and
    // joins it as a whole when the head's style keeps answers with the question.
    const WORD stemStyle = p.Style([](esParaStyle* s) {
        s->SetNature(8);
        s->SetExamHead(1);
        s->SetEx(16 | 32);
    });
    esPara* stem = p.Add(u"question", stemStyle);
    stem->BindQues(&stale);
    // Taking the owner away leaves the stem pointing to a question that does not name it as its
    // head. This is the broken link that ResetupStyles has to replace.
    stale.Bind(nullptr);
    esPara* answer = p.Add(u"answer", p.Style([](esParaStyle* s) { s->SetNature(9); }));
    stem->ResetupStyles(&p.sheet);
    ASSERT_NE(stem->GetQues(), nullptr);
    EXPECT_NE(stem->GetQues(), &stale) << "a question it does not head is replaced";
    EXPECT_EQ(stem->GetQues()->GetOwner(), stem);
    // The stem has to be set up first, since the answer takes over whatever question the paragraph
    // before it holds at this moment.
    answer->ResetupStyles(&p.sheet);
    EXPECT_EQ(answer->GetQues(), stem->GetQues());
    EXPECT_EQ(answer->m_wState & 0x100, 0x100);
    EXPECT_EQ(stem->GetQues()->GetOwner(), stem) << "the part does not take the question over";

    second->ResetupStyles(&p.sheet);
    EXPECT_EQ(second->GetQues(), nullptr);
}

// "ab cd" has four letters, counted in slot 0, and one space, counted in slot 4. The rows are
// given by their first and last index, 0 to 2 and 3 to 4, so the range 3 to 5 touches only the
// second one and finds the two letters c and d. With the flag 0 neither paragraph nor rows are
// counted, but the question still is.
TEST(ParagraphClass, CountCharactersCountsParagraphRowsQuestionAndHead)
{
    Paras p;
    const WORD bullet = p.Bullet();
    esPara* para = p.Add(u"ab cd", p.Style([&](esParaStyle* s) { s->m_wBullet = bullet; }));
    para->CheckBulletState(&p.sheet);
    para->AppendRow(new esParaRow(para, 0, 2, 3000, 800, 200, 800, 200));
    para->AppendRow(new esParaRow(para, 3, 4, 2000, 800, 200, 800, 200));

    esCharInfo whole(&p.sheet);
    para->CountCharacters(&whole, 1, eRange(para, 0, para->length()));
    EXPECT_EQ(whole.m_nCount[8], 1) << "one paragraph";
    EXPECT_EQ(whole.m_nCount[9], 2) << "both rows";
    EXPECT_EQ(whole.m_nCount[0], 4);
    EXPECT_EQ(whole.m_nCount[4], 1);
    EXPECT_EQ(whole.m_nCount[12], 0) << "no question";

    esCharInfo part(&p.sheet);
    para->CountCharacters(&part, 1, eRange(para, 3, 5));
    EXPECT_EQ(part.m_nCount[9], 1) << "only the row the range reaches";
    EXPECT_EQ(part.m_nCount[0], 2);

    esCharInfo noParagraphs(&p.sheet);
    para->CountCharacters(&noParagraphs, 0, eRange(para, 0, 2));
    EXPECT_EQ(noParagraphs.m_nCount[8], 0);
    EXPECT_EQ(noParagraphs.m_nCount[9], 0);

    esQues ques;
    para->BindQues(&ques);
    esCharInfo head(&p.sheet);
    para->CountCharacters(&head, 0, eRange(para, 0, 1));
    EXPECT_EQ(head.m_nCount[12], 1) << "the head of its question counts it";
    // The question is a local declared after the fixture and so destroyed first; the paragraph has
    // to let go of it before that.
    para->BindQues(nullptr);
}

// The result is the length from the start of the text up to and including the closing bracket, so
// "(ab)text" gives 4 and a leading code 1 adds one to make 5. The bracket must close with its own
// kind; nesting of the same kind runs to the outer one, giving 5 for "((a))text". Empty brackets,
// a tab inside, another kind inside or text in front give 0.
TEST(ParagraphFonts, ExamTagLengthTable)
{
    struct Case
    {
        std::u16string text;
        int tag;
    };
    const Case cases[] = {
        {u"(ab)text", 4},      {u"()text", 0},   {u"(a]text", 0},      {u"([a])", 0},
        {u"((a))text", 5},     {u"(a", 0},       {u"x(a)", 0},         {u"\u0001(ab)", 5},
        {u"\uFF08a\uFF09b", 3}, {u"(a\tb)", 0},  {u"", 0},
        {u"\u3010ab\u3011", 4}, {u"\uFF5Ba\uFF5D", 3}, {u"\u3010a)", 0}, {u"(xy)", 4},
    };
    Paras p;
    const WORD headStyle = p.Style([](esParaStyle* s) {
        s->SetNature(8);
        s->SetExamHead(1);
    });
    for (const Case& c : cases)
    {
        esPara* para = p.Add(c.text, headStyle);
        EXPECT_EQ(para->GetExamTag(&p.sheet, 1), c.tag) << std::string(c.text.begin(), c.text.end());
    }
    esPara* body = p.Add(u"(ab)text");
    EXPECT_EQ(body->GetExamTag(&p.sheet, 1), 0) << "only question heads, when asked";
    EXPECT_EQ(body->GetExamTag(&p.sheet, 0), 4);
}

TEST(ParagraphFonts, ModifyFontsChangesTheRangeAndUndoRestoresIt)
{
    Paras p;
    esFont big;
    big.m_nHeight = 2400;
    esPara* para = p.Add(u"abcd");
    const WORD before = para->GetFontAt(0);
    // The end of the range is not included, so 1 to 3 changes the fonts of b and c. Fonts are kept
    // per character as indexes into the sheet, which is why unchanged characters can be compared
    // by index alone.
    para->ModifyFonts(&big, 0x10, 0, &p.sheet, eRange(para, 1, 3), &p.undo);
    const esFont* changed = p.sheet.GetStyleObj(para->GetFontAt(1));
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->m_nHeight, 2400);
    EXPECT_EQ(para->GetFontAt(2), para->GetFontAt(1));
    EXPECT_EQ(para->GetFontAt(0), before) << "outside the range nothing changes";
    EXPECT_EQ(para->GetFontAt(3), before);
    p.UndoLast();
    EXPECT_EQ(para->GetFontAt(1), before);
    EXPECT_EQ(para->GetFontAt(2), before);

    // A hidden paragraph keeps its fonts.
    para->m_wState |= esPara::ES_PS_HIDDEN;
    para->ModifyFonts(&big, 0x10, 0, &p.sheet, eRange(para, 0, 4), nullptr);
    EXPECT_EQ(para->GetFontAt(0), before);
}

// In "(1)stem" the tag is three characters long, so indexes 0 to 2 get the height 900 from the tag
// font and the text from 3 on gets 2400. The tag font is found by the feature of the paragraph's
// composition.
TEST(ParagraphFonts, AWholeQuestionHeadKeepsItsTagInTheTagFont)
{
    Paras p;
    esFont tagFont;
    tagFont.m_nHeight = 900;
    // The sheet is given a clone, because tagFont is a local and must not be the object the sheet
    // keeps in its list.
    const WORD tagIndex = (WORD)p.sheet.GetIndex(tagFont.Clone());
    esFont big;
    big.m_nHeight = 2400;
    esPara* stem = p.Add(u"(1)stem", p.Style([](esParaStyle* s) {
        s->SetNature(8);
        s->SetExamHead(1);
    }));
    zMapWordToWord map;
    map.SetAt(stem->GetCompos().feature(), tagIndex);
    esStyleSheet::SetTagFontMap(&map);
    stem->ModifyFonts(&big, 0x8000010, 0, &p.sheet, eRange(stem, 0, stem->length()), nullptr);
    // The map is static and holds the address of a local, so it is taken back right after the
    // call. That also sets the scene for the second paragraph, which finds no tag font.
    esStyleSheet::SetTagFontMap(nullptr);
    EXPECT_EQ(p.sheet.GetStyleObj(stem->GetFontAt(0))->m_nHeight, 900) << "the tag in the tag font's size";
    EXPECT_EQ(p.sheet.GetStyleObj(stem->GetFontAt(2))->m_nHeight, 900);
    EXPECT_EQ(p.sheet.GetStyleObj(stem->GetFontAt(3))->m_nHeight, 2400) << "the rest in the given font";

    // Without a tag font the tag takes only the size.
    esPara* other = p.Add(u"(2)next", p.Style([](esParaStyle* s) {
        s->SetNature(8);
        s->SetExamHead(1);
    }));
    other->ModifyFonts(&big, 0x8000010, 0, &p.sheet, eRange(other, 0, other->length()), nullptr);
    EXPECT_EQ(p.sheet.GetStyleObj(other->GetFontAt(0))->m_nHeight, 2400);
}

namespace
{
// The caret after one arrow step from (line, index, trim).
esCaret Step(int key, esTextLine* line, int index, eTrim trim)
{
    esCaret caret;
    caret.Reset(line, index, trim);
    line->CaretMove(key, 0, &caret);
    return caret;
}
// These are the virtual key codes of the left and right arrow in Windows, which CaretMove takes as
// they come.
const int kLeft = 37, kRight = 39;
} // namespace

// Moving on from the end of a paragraph lands at index 0 of the next visible one, and moving back
// from its start lands behind the last character of the one before. Within the text a step left
// leaves the trim BETWEEN, so tests of the place must look at index and trim together.
TEST(ParagraphArrows, StepsThroughTextAndOnToTheNextVisibleParagraph)
{
    Paras p;
    esPara* first = p.Add(u"ab");
    esPara* hidden = p.Add(u"hidden");
    esPara* last = p.Add(u"cd");
    hidden->m_wState |= esPara::ES_PS_HIDDEN;

    esCaret c = Step(kRight, first, 0, ES_TRIM_NORMAL);
    EXPECT_EQ(c.Owner(), first);
    EXPECT_EQ(c.Pos(), 1);
    c = Step(kRight, first, 2, ES_TRIM_NORMAL);
    EXPECT_EQ(c.Owner(), last) << "the hidden paragraph is stepped over";
    EXPECT_EQ(c.Pos(), 0);

    c = Step(kLeft, last, 1, ES_TRIM_NORMAL);
    EXPECT_EQ(c.Owner(), last);
    EXPECT_EQ(c.Pos(), 0);
    EXPECT_EQ(c.GetTrim(), ES_TRIM_BETWEEN);
    c = Step(kLeft, last, 0, ES_TRIM_NORMAL);
    EXPECT_EQ(c.Owner(), first);
    EXPECT_EQ(c.Pos(), 2);

    // The box's ends keep the caret: a plain box has nowhere to hand it.
    c = Step(kRight, last, 2, ES_TRIM_NORMAL);
    EXPECT_EQ(c.Owner(), last);
    EXPECT_EQ(c.Pos(), 2);
    c = Step(kLeft, first, 0, ES_TRIM_NORMAL);
    EXPECT_EQ(c.Owner(), first);
    EXPECT_EQ(c.Pos(), 0);
}

TEST(ParagraphArrows, TheBulletAndRowBreaksTakeAStepOfTheirOwn)
{
    Paras p;
    esPara* before = p.Add(u"xy");
    const WORD bullet = p.Bullet();
    esPara* item = p.Add(u"abcdef", p.Style([&](esParaStyle* s) { s->m_wBullet = bullet; }));
    // The style alone does not give the caret a place at the bullet. This check builds the head,
    // without which the step left from index 0 would have no bullet to stop at.
    item->CheckBulletState(&p.sheet);
    ASSERT_NE(item->GetBulletType(), 0);

    esCaret c = Step(kLeft, item, 0, ES_TRIM_NORMAL);
    EXPECT_EQ(c.Owner(), item);
    EXPECT_EQ(c.GetTrim(), ES_TRIM_BEFORE) << "onto the bullet first";
    c = Step(kLeft, item, 0, ES_TRIM_BEFORE);
    EXPECT_EQ(c.Owner(), before) << "then to the paragraph before";
    EXPECT_EQ(c.Pos(), 2);
    c = Step(kRight, item, 0, ES_TRIM_BEFORE);
    EXPECT_EQ(c.Owner(), item);
    EXPECT_EQ(c.Pos(), 0) << "the bullet's place counts as one step";
    EXPECT_EQ(c.GetTrim(), ES_TRIM_NORMAL);

    // Rows [0, 3) and [3, 6): the break is one index shown at two places.
    item->AppendRow(new esParaRow(item, 0, 2, 3000, 800, 200, 800, 200));
    item->AppendRow(new esParaRow(item, 3, 5, 3000, 800, 200, 800, 200));
    c = Step(kRight, item, 3, ES_TRIM_ROWEND);
    EXPECT_EQ(c.Pos(), 3);
    EXPECT_EQ(c.GetTrim(), ES_TRIM_NORMAL) << "to the start of the next row";
    c = Step(kLeft, item, 3, ES_TRIM_NORMAL);
    EXPECT_EQ(c.Pos(), 3);
    EXPECT_EQ(c.GetTrim(), ES_TRIM_ROWEND) << "back to the end of the row before";
    // From index 3 at the end of the first row the step goes to 2. Two steps left were needed to
    // get over one character: the first only changed the trim from the start of one row to the end
    // of the other.
    c = Step(kLeft, item, 3, ES_TRIM_ROWEND);
    EXPECT_EQ(c.Pos(), 2) << "then over the character";
}

TEST(ParagraphArrows, TemplatesAreEnteredAndLeftThroughTheirBoxes)
{
    Paras p;
    esPara* para = p.Add(u"ab");
    esTextItem* frac = new esTextItem();
    // The template gets two boxes and takes a single index in the text: a at 0, the template at 1,
    // b at 2. Stepping through it therefore leads from index 1 through both boxes to index 2, and
    // backwards from 2 to 1.
    frac->AddChild(2, 0);
    para->AddChrObj(frac, 1, nullptr);
    esTextLine* top = frac->box(0)->GetFirst();
    esTextLine* bottom = frac->box(1)->GetFirst();
    linetest::Fill(*top, u"x", 0);
    ASSERT_EQ(Text(*para).size(), 3u);

    // The open history gives the lines their sheet, so the template is editable.
    ASSERT_NE(para->GetStyleSheet(), nullptr);
    esCaret c = Step(kRight, para, 1, ES_TRIM_NORMAL);
    EXPECT_EQ(c.Owner(), top) << "right before the template enters its first box";
    EXPECT_EQ(c.Pos(), 0);
    c = Step(kRight, top, 1, ES_TRIM_NORMAL);
    EXPECT_EQ(c.Owner(), bottom) << "the end of a box goes on to the next box";
    c = Step(kRight, bottom, 0, ES_TRIM_NORMAL);
    EXPECT_EQ(c.Owner(), para);
    EXPECT_EQ(c.Pos(), 2) << "the end of the last box leaves the template";
    c = Step(kLeft, para, 2, ES_TRIM_NORMAL);
    EXPECT_EQ(c.Owner(), bottom) << "left after the template enters its last box at its end";
    c = Step(kLeft, top, 0, ES_TRIM_NORMAL);
    EXPECT_EQ(c.Owner(), para);
    EXPECT_EQ(c.Pos(), 1) << "the start of the first box leaves before the template";
}

TEST(ParagraphJoin, TheJoinedTextTakesTheParagraphsOwnFontSize)
{
    Paras p;
    esFont own;
    own.m_nHeight = 900;
    const WORD ownIndex = (WORD)p.sheet.GetIndex(own.Clone());
    esPara* first = p.Add(u"ab");
    // Only the paragraph's base font is set here; the characters already in it keep theirs. The
    // text joined on, indexes 2 and 3, has to take the height 900 from this base font.
    first->m_wFont = ownIndex;
    esPara* second = p.Add(u"cd");
    EXPECT_EQ(second->LinkToBackLine(&p.sheet, nullptr), first);
    ASSERT_EQ(Text(*first), u"abcd");
    EXPECT_EQ(p.sheet.GetStyleObj(first->GetFontAt(2))->m_nHeight, 900);
    EXPECT_EQ(p.sheet.GetStyleObj(first->GetFontAt(3))->m_nHeight, 900);
    EXPECT_EQ(first->GetFontAt(0), 7) << "its own text keeps its fonts";
}

// ---------------------------------------------------------------- formatting commands

// Levels move one step at a time within 0 and 7; a refused step keeps the style index and
// records nothing; a level above 7 is refused. Undo gives the old style back.
TEST(ParagraphFormats, LevelsStayWithinZeroAndSevenAndUndoGivesTheStyleBack)
{
    Paras p;
    esPara* para = p.Add(u"Point");
    const WORD plain = para->GetStyleIdx();
    EXPECT_EQ(para->OnAdjustLevel(0, &p.sheet, 0, &p.undo), 0) << "level 0 cannot go lower";
    EXPECT_EQ(para->GetStyleIdx(), plain);
    EXPECT_EQ(para->ResetLevel(8, &p.sheet, 0, &p.undo), 0);
    EXPECT_EQ(para->ResetLevel(0, &p.sheet, 0, &p.undo), 0) << "the level it has";
    EXPECT_EQ(para->ResetLevel(7, &p.sheet, 0, &p.undo), 1);
    EXPECT_EQ(p.StyleOf(para)->GetLevel(), 7);
    EXPECT_EQ(para->GetLevel(), 7) << "the composition follows";
    const WORD seven = para->GetStyleIdx();
    EXPECT_EQ(para->OnAdjustLevel(1, &p.sheet, 0, &p.undo), 0) << "level 7 cannot go higher";
    EXPECT_EQ(para->GetStyleIdx(), seven);
    EXPECT_EQ(para->OnAdjustLevel(0, &p.sheet, 0, &p.undo), 1);
    EXPECT_EQ(p.StyleOf(para)->GetLevel(), 6);
    // Both changes, level 0 to 7 and 7 to 6, were recorded in the same open history, so one undo
    // leads back to the first style index and not just to level 7.
    p.UndoLast();
    EXPECT_EQ(para->GetStyleIdx(), plain);
    EXPECT_EQ(p.StyleOf(para)->GetLevel(), 0);
}

// A bullet kind is set, the same kind again takes it away; kind 0 on a paragraph without a
// bullet changes nothing.
TEST(ParagraphFormats, TheSameBulletKindAgainRemovesTheBullet)
{
    Paras p;
    esPara* para = p.Add(u"Item");
    const WORD plain = para->GetStyleIdx();
    para->OnSetBullet(&p.sheet, 0);
    EXPECT_EQ(para->GetStyleIdx(), plain);
    para->OnSetBullet(&p.sheet, ES_BULLET_SYMBOL);
    EXPECT_EQ(para->QueryBulletType(&p.sheet), ES_BULLET_SYMBOL);
    EXPECT_NE(p.StyleOf(para)->m_wBullet, 0);
    // The command works as a switch: it compares the kind asked for with the one the paragraph has
    // and, as they are equal, takes the bullet out of the style. The text is not involved either
    // way.
    para->OnSetBullet(&p.sheet, ES_BULLET_SYMBOL);
    EXPECT_EQ(para->QueryBulletType(&p.sheet), 0);
    EXPECT_EQ(p.StyleOf(para)->m_wBullet, 0);
    EXPECT_EQ(Text(*para), u"Item");
}

// An alignment already held changes nothing; another is set and undone.
TEST(ParagraphFormats, AnAlignmentIsSetOnceAndUndone)
{
    Paras p;
    esPara* para = p.Add(u"Middle");
    const WORD plain = para->GetStyleIdx();
    const int own = p.StyleOf(para)->GetHorzAlign();
    // Asking for the alignment the style already has must not give the paragraph another style
    // index, even one with equal content, so the index itself is compared.
    para->OnSetHorzAlign(&p.sheet, own);
    EXPECT_EQ(para->GetStyleIdx(), plain);
    para->OnSetHorzAlign(&p.sheet, 2);
    EXPECT_EQ(p.StyleOf(para)->GetHorzAlign(), 2);
    EXPECT_EQ(para->GetHorzAlign(), 2);
    p.UndoLast();
    EXPECT_EQ(para->GetStyleIdx(), plain);
}

// A block of paragraphs moved next to another and back by undo, the lines numbered in their new
// order each time: a block after a later paragraph, a paragraph before the first.
TEST(ParagraphFormats, AMovedBlockGoesBackByUndo)
{
    // The block runs from first to last, and after tells on which side of the target it goes. In
    // the first row b and c go behind d, giving a, d, b, c; in the second c alone goes in front of
    // a, giving c, a, b, d.
    const struct
    {
        int first, last, target, after;
        const char16_t* moved;
    } cases[] = {
        {1, 2, 3, 1, u"adbc"},
        {2, 2, 0, 0, u"cabd"},
    };
    for (const auto& c : cases)
    {
        Paras p;
        // The elements of a braced list are evaluated from left to right, so the paragraphs stand
        // in the box in the order a, b, c, d that the indexes in the table rely on.
        esPara* paras[] = {p.Add(u"a"), p.Add(u"b"), p.Add(u"c"), p.Add(u"d")};
        const auto order = [&]() {
            std::u16string out;
            UINT n = 0;
            for (esTextLine* l = p.box.GetFirst(); l; l = l->m_pNext, ++n)
            {
                out += Text(*l);
                // The numbers run from 0 without a gap, also after the undo, which has to number
                // the lines again and not just restore the links. EXPECT is used because ASSERT
                // cannot stand in a lambda that returns a value.
                EXPECT_EQ(l->m_nOrder, n) << "line " << n;
            }
            return out;
        };
        paras[c.first]->MoveBlockNextTo(paras[c.last], paras[c.target], c.after, &p.undo);
        EXPECT_EQ(order(), c.moved);
        p.UndoLast();
        EXPECT_EQ(order(), u"abcd") << "after moving to " << c.target;
    }
}
