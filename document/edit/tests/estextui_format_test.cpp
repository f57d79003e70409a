// The Home tab's formatting commands on the controller: underline on and off, the paragraph
// format brush, upright letters and line spacing, each one undo step that restores the stored
// paragraphs.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/core/esprop.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/layout/eslinehead.h"
#include "document/style/esbultstyle.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/layout/esupdaterect.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esobject_fixture.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"

namespace
{
// Two paragraphs of four and six characters, so Select(0, 0, 4) and Select(1, 0, 6) each cover a
// whole paragraph. Commands run through the inherited Command, and each one that changes something
// leaves one step for OnUnset(1) to take back.
struct Formatting : edittest::BoundTable
{
    Formatting() : BoundTable({u"abcd", u"second"}) {}
    ~Formatting()
    {
        // Upright asks the program-wide font follow-up to pause; the next test starts without it.
        ui.UpdateActiveFont(1);
    }
    const esFont* FontAt(int para, int i) { return sheet()->GetFont(body.Para(para)->GetFontAt(i), 1.0f); }
    void Select(int para, int from, int to)
    {
        ui.GetSelector()->Select(ePos(body.Para(para), from, ES_TRIM_NORMAL), ePos(body.Para(para), to, ES_TRIM_NORMAL), 0);
    }
    // Compares the paragraph as it would be saved, so an undo that leaves a stray font or style
    // behind shows up even where no single member is checked.
    std::vector<BYTE> Stored(int para) { return estest::StoreBytes(*body.Para(para), sheet()); }
};

// The kind sits in the flag word from bit 8 upwards: masked bits of 0x200 read as kind 2.
DWORD UnderKind(const esFont* font) { return (font->m_dwFlags & ES_FONT_UNDERTYPE) >> 8; }
} // namespace

// The controller compares the asked kind with the one the selection already has: none to 1 sets
// it, 1 to 2 replaces it, 2 to 2 clears it.
TEST(FormattingCommands, UnderlineOfTheSameKindSwitchesOffAndAnotherKindReplacesIt)
{
    Formatting f;
    const std::vector<BYTE> before = f.Stored(0);
    // Selected once for all three commands: each must leave the selection standing, or the next
    // would have nothing to work on.
    f.Select(0, 0, 4);
    f.Command([&] { f.ui.OnSetUnderLine(1, 0x0000FFu); });
    ASSERT_TRUE(f.FontAt(0, 1)->Is(ES_FONT_UNDERLINE));
    EXPECT_EQ(UnderKind(f.FontAt(0, 1)), 1u);
    EXPECT_EQ(f.FontAt(0, 1)->m_crUnderline, 0x0000FFu);

    // Another kind replaces the underline and its colour.
    f.Command([&] { f.ui.OnSetUnderLine(2, 0x00FF00u); });
    ASSERT_TRUE(f.FontAt(0, 2)->Is(ES_FONT_UNDERLINE));
    EXPECT_EQ(UnderKind(f.FontAt(0, 2)), 2u);
    EXPECT_EQ(f.FontAt(0, 2)->m_crUnderline, 0x00FF00u);

    // The same kind again: off, with the automatic colour.
    f.Command([&] { f.ui.OnSetUnderLine(2, 0x00FF00u); });
    EXPECT_FALSE(f.FontAt(0, 0)->Is(ES_FONT_UNDERLINE));
    // The kind bits must go together with the underline bit, so that no old kind stays behind in a
    // font without an underline.
    EXPECT_EQ(f.FontAt(0, 3)->m_dwFlags & (ES_FONT_UNDERLINE | ES_FONT_UNDERTYPE), 0u);
    EXPECT_EQ(f.FontAt(0, 3)->m_crUnderline, ES_FONT_AUTO_COLOR);

    // Three steps take the paragraph back to its stored bytes.
    for (int i = 0; i < 3; i++) ASSERT_EQ(f.doc.OnUnset(1), 1) << i;
    EXPECT_EQ(f.Stored(0), before);
}

TEST(FormattingCommands, TheParagraphBrushPicksUpAtTheCaretAndPaintsOnlyItsOwnKind)
{
    Formatting f;
    esPara* source = f.body.Para(0);
    esPara* target = f.body.Para(1);
    {
        // The source gets its spacing through a property bag and outside any undo step, so the
        // single undo at the end can only take back the painting.
        esPropManager bag(f.sheet());
        bag.GetPropGroup(0x5100, nullptr)->UpdateItem((WORD)0x5104, 150, 1);
        source->SaveProp(&bag, 2);
    }
    ASSERT_EQ(source->GetSpacingValue(), 150);
    const short own = target->GetSpacingValue();
    // If the target had 150 already, the check after painting would pass without anything having
    // been painted.
    ASSERT_NE(own, 150);
    const std::vector<BYTE> before = f.Stored(1);

    f.ui.CancelSel(ePos(source, 1, ES_TRIM_NORMAL));
    // With a caret and no selection, 0 asks the controller to choose what to pick up. It answers
    // 3, the paragraph format, and keeps that kind for the calls that follow.
    ASSERT_EQ(f.ui.OnBrushFormat(0), 3u);
    EXPECT_EQ(f.ui.GetFormatBrushType(), 3u);
    f.Select(1, 0, 6);
    // A kind other than the one picked up does nothing.
    EXPECT_EQ(f.ui.OnBrushFormat(2), 0u);
    EXPECT_EQ(f.Stored(1), before);
    // Painting also returns 0, the same as a refused call, so the target's spacing has to tell the
    // two apart.
    f.Command([&] { EXPECT_EQ(f.ui.OnBrushFormat(3), 0u); });
    EXPECT_EQ(target->GetSpacingValue(), 150) << "the paragraph format was painted";
    EXPECT_EQ(f.ui.OnBrushFormat(2), 0u);
    EXPECT_EQ(target->GetSpacingValue(), 150);

    ASSERT_EQ(f.doc.OnUnset(1), 1);
    EXPECT_EQ(target->GetSpacingValue(), own);
    EXPECT_EQ(f.Stored(1), before);
}

TEST(FormattingCommands, UprightAtALineStartOrWithBothBitsChangesNothing)
{
    Formatting f;
    const std::vector<BYTE> before = f.Stored(0);
    esUpdateRect rect(0, 0);
    f.ui.CancelSel(ePos(f.body.Para(0), 0, ES_TRIM_NORMAL));
    // Without a selection the command works on the letter before the caret. Offset 0 has none, so
    // even a valid bit gives 0.
    EXPECT_EQ(f.ui.OnFontUpright(0, &rect), 0);
    EXPECT_EQ(f.ui.OnFontUpright(1, &rect), 0) << "no letter before the caret";
    f.ui.CancelSel(ePos(f.body.Para(0), 2, ES_TRIM_NORMAL));
    f.Select(0, 0, 4);
    // Both upright bits at once, or none of them, name no kind.
    const struct
    {
        // The next test shows the four accepted values: 0x1, 0x2, 0x10000 and 0x20000, one at a
        // time. 0x30000 and 0x3 each join two of them, 0x10002 takes one from each half of the
        // word, and 0x4 is none of them.
        DWORD flags;
        int result;
    } cases[] = {{0x30000, 0}, {0x3, 0}, {0x10002, 0}, {0x4, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(f.ui.OnFontUpright(c.flags, &rect), c.result) << std::hex << c.flags;
        EXPECT_EQ(f.Stored(0), before) << std::hex << c.flags;
    }
}

TEST(FormattingCommands, OneUprightBitRestylesTheSelectionForTheCallerToLayOut)
{
    const DWORD cases[] = {0x10000, 0x1, 0x20000, 0x2};
    for (DWORD flags : cases)
    {
        // A new document for each flag, so that one restyling cannot hide or undo the effect of
        // the next.
        Formatting f;
        const std::vector<BYTE> before = f.Stored(0);
        esUpdateRect rect(0, 0);
        f.Select(0, 0, 4);
        int result = 0;
        f.Command([&] { result = f.ui.OnFontUpright(flags, &rect); });
        // A selection answers -1, whereas a single corrected letter answers 1 and no change
        // answers 0.
        EXPECT_EQ(result, -1) << std::hex << flags;
        // A flag may ask for what the letters already are. Then no step was recorded and OnUnset
        // would have nothing to take back, so undo is tried only after a real change.
        if (f.Stored(0) != before)
        {
            ASSERT_EQ(f.doc.OnUnset(1), 1) << std::hex << flags;
        }
        EXPECT_EQ(f.Stored(0), before) << std::hex << flags;
    }
}

TEST(FormattingCommands, LineSpacingValueGoesToEverySelectedParagraphAsOneStep)
{
    Formatting f;
    const std::vector<BYTE> first = f.Stored(0), second = f.Stored(1);
    // The selection starts and ends inside the paragraphs; touching a paragraph is enough for it
    // to take the spacing as a whole.
    f.ui.GetSelector()->Select(ePos(f.body.Para(0), 1, ES_TRIM_NORMAL), ePos(f.body.Para(1), 2, ES_TRIM_NORMAL), 0);
    f.Command([&] { f.ui.OnSetLineOffset(180); });
    EXPECT_EQ(f.body.Para(0)->GetSpacingValue(), 180);
    EXPECT_EQ(f.body.Para(1)->GetSpacingValue(), 180);
    ASSERT_EQ(f.doc.OnUnset(1), 1);
    EXPECT_EQ(f.Stored(0), first);
    EXPECT_EQ(f.Stored(1), second);

    // Only the caret's paragraph without a selection.
    f.ui.CancelSel(ePos(f.body.Para(1), 0, ES_TRIM_NORMAL));
    f.Command([&] { f.ui.OnSetLineOffset(-500); });
    // A negative value is kept with its sign and not clamped to zero.
    EXPECT_EQ(f.body.Para(1)->GetSpacingValue(), -500);
    EXPECT_EQ(f.Stored(0), first);
}

namespace
{
// The prefix of the tag a paragraph shows; empty without one.
std::u16string ShownTag(const esPara* para)
{
    const esLineHead* head = para->GetLineHead();
    const esBultStyle* tag = head ? head->GetTagStyle() : nullptr;
    return tag ? std::u16string(tag->m_strPrefix.GetString()) : std::u16string();
}
} // namespace

TEST(FormattingCommands, ASpreadHeaderReachesSharedAspectsOfItsKindOnly)
{
    // The owner's walk over all paragraphs goes through the pages: the body is the page's own.
    esDocument doc(nullptr);
    esTextPage* page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    esTopTable* table = page->GetTopTable();
    // The page's table may come without a cell. The grid gives it one, and emptying that cell
    // makes the six paragraphs below its whole content.
    if (!table->GetFirstCell()) table->SetGrid(1, 1);
    table->GetFirstCell()->RemoveAllItems();
    std::vector<esPara*> paras;
    for (int i = 0; i < 6; i++)
    {
        paras.push_back(new esPara());
        linetest::Fill(*paras.back(), u"text", 0);
        table->GetFirstCell()->Append(paras.back());
    }
    doc.AdjustLayoutPages(1);
    esStyleSheet* sheet = doc.GetStyleSheet();
    esTextUI ui(sheet);
    ui.SetTextUI(table);
    const auto stored = [&](int p) { return estest::StoreBytes(*paras[(size_t)p], sheet); };
    // Paragraphs 0, 1: the tag changed; 2: another tag with the same prefix; 3: another prefix
    // with the same alignment; 4: the changed tag on a paragraph of another level; 5: another
    // prefix and another alignment.
    const auto tagStyle = [&](const char16_t* prefix, BYTE leading, BYTE alignFlip) {
        auto* tag = new esBultStyle(u' ');
        tag->m_wCode = 127;
        tag->m_strPrefix = prefix;
        tag->m_byLeading = leading;
        // Flipping the low bit, rather than setting it, makes the alignment differ from the
        // default whatever the default is; 0 leaves it alone.
        tag->m_byFlags = (BYTE)(tag->m_byFlags ^ alignFlip);
        return (WORD)sheet->m_bulletSheet.GetIndex(tag);
    };
    const WORD key = tagStyle(u"[Key]", 20, 0);
    const WORD sameWords = tagStyle(u"[Key]", 40, 0);
    const WORD other = tagStyle(u"[Other]", 20, 0);
    const WORD apart = tagStyle(u"[Apart]", 20, 1);
    const WORD tags[] = {key, key, sameWords, other, key, apart};
    for (int p = 0; p < 6; p++)
    {
        esPara* para = paras[(size_t)p];
        // The style is changed on a clone, because paragraphs may share one style object. The tag
        // is stored in it as an index into the bullet sheet.
        esParaStyle* style = para->GetStyle(sheet)->Clone();
        style->m_wAutoHead = tags[p];
        if (p == 4) style->SetLevel(2);
        ASSERT_TRUE(para->ApplyStyleClone(sheet, style, nullptr));
        para->CheckBulletState(sheet);
    }
    ASSERT_EQ(ShownTag(paras[2]), u"[Key]");
    ASSERT_EQ(ShownTag(paras[3]), u"[Other]");
    // The feature word decides which paragraphs a spread header may reach. Level 2 must have
    // changed it for paragraph 4, while paragraph 3 must still match the source, or the checks
    // below prove nothing.
    ASSERT_NE(paras[4]->GetFeature(), paras[0]->GetFeature());
    ASSERT_EQ(paras[3]->GetFeature(), paras[0]->GetFeature());
    std::vector<std::vector<BYTE>> before;
    for (int p = 0; p < 6; p++) before.push_back(stored(p));

    esPropManager bag(sheet);
    ui.CancelSel(ePos(paras[0], 1, ES_TRIM_NORMAL));
    ui.LoadProp(&bag, 32);
    ASSERT_NE(bag.FindGroup(0x5100), nullptr);
    // The bag starts as the caret paragraph's own properties, so the prefix is the one value
    // deliberately changed.
    bag.FindGroup(0x5100)->UpdateItem(0x5138, zwstr(u"[Spread]"), 1);
    ASSERT_NE(doc.OnBeginModify(635), nullptr);
    ui.ApplyHeader(paras[0], &bag, 1);
    doc.OnEndModify(0, 0);
    EXPECT_EQ(ShownTag(paras[0]), u"[Spread]");
    EXPECT_EQ(ShownTag(paras[1]), u"[Spread]") << "the same tag";
    EXPECT_EQ(ShownTag(paras[2]), u"[Spread]") << "another tag sharing the changed prefix";
    const esLineHead* head = paras[2]->GetLineHead();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetTagStyle()->m_byLeading, 40) << "its own leading stays";
    // The new header's parts that changed, and those the other tags take of them.
    const esBultStyle* made = paras[0]->GetLineHead()->GetTagStyle();
    // The old index still gives the old tag: the change made a new style instead of editing the
    // shared one, so the two can be compared.
    const esBultStyle* keyStyle = sheet->m_bulletSheet[key];
    const DWORD changed = made->GetHeaderDifference(keyStyle);
    ASSERT_TRUE(changed & ES_HEAD_PREFIX);
    // The dialog's bag also brings the alignment of its label; nothing else differs.
    ASSERT_EQ(changed & ~(DWORD)(ES_HEAD_PREFIX | ES_HEAD_ALIGN), 0u);
    EXPECT_EQ(ShownTag(paras[3]), u"[Other]") << "keeps its own prefix";
    const esBultStyle* otherNow = paras[3]->GetLineHead()->GetTagStyle();
    // A tag takes a changed part only where it agreed with the old tag. If prefix and alignment
    // changed, paragraph 3 differed in the prefix and takes the alignment alone, while paragraph 5
    // differed in both and takes nothing.
    EXPECT_EQ(otherNow->GetHeaderDifference(sheet->m_bulletSheet[other]), changed & ~(DWORD)ES_HEAD_PREFIX)
        << "takes only the changed parts it shared";
    EXPECT_EQ(ShownTag(paras[4]), u"[Key]") << "another feature word";
    // Paragraph 4 has the very tag that was changed, yet its bytes stay: the feature word counts
    // before the tag does.
    EXPECT_EQ(stored(4), before[4]);
    EXPECT_EQ(ShownTag(paras[5]), u"[Apart]");
    EXPECT_EQ(stored(5), before[5]) << "shares no changed part";

    // One undo covers the source and all the paragraphs the header spread to.
    ASSERT_EQ(doc.OnUnset(1), 1);
    for (int p = 0; p < 6; p++) EXPECT_EQ(stored(p), before[(size_t)p]) << p;
    ui.SetTextUI(nullptr);
}

TEST(FormattingCommands, LineSpacingInAFormulaStepsItsBoxOffsetAsOneStep)
{
    Formatting f;
    auto* item = new esTextItem();
    item->AddChild(1, 0);
    linetest::Fill(*item->box(0)->GetFirst(), u"xy");
    ASSERT_TRUE(f.body.Para(0)->AddChrObj(item, 1, nullptr));
    esEquBox* box = item->box(0);
    box->m_nLineOffset = 100;
    // Stored after the formula is in and its offset set, so undoing both commands leads back to an
    // offset of 100 and not to a paragraph without the formula.
    const std::vector<BYTE> before = f.Stored(0);
    // The caret stands in the line inside the formula's box, which sends the command to the box
    // instead of the paragraph around it.
    f.ui.CancelSel(ePos(box->GetFirst(), 1, ES_TRIM_NORMAL));
    f.Command([&] { f.ui.OnAdjustLineOffset(1); });
    // One step is 20: 1 raises the offset from 100 to 120, and 0 lowers it to 100 again.
    EXPECT_EQ(box->m_nLineOffset, 120);
    EXPECT_EQ(f.body.Para(0)->GetSpacingValue(), f.body.Para(1)->GetSpacingValue()) << "the paragraph keeps its own";
    f.Command([&] { f.ui.OnAdjustLineOffset(0); });
    EXPECT_EQ(box->m_nLineOffset, 100);
    ASSERT_EQ(f.doc.OnUnset(1), 1);
    EXPECT_EQ(box->m_nLineOffset, 120);
    ASSERT_EQ(f.doc.OnUnset(1), 1);
    EXPECT_EQ(f.Stored(0), before);
}

TEST(FormattingCommands, UprightWithoutASelectionCorrectsTheLetterBeforeTheCaret)
{
    Formatting f;
    const std::vector<BYTE> before = f.Stored(0);
    const DWORD own = f.FontAt(0, 1)->m_dwFlags;
    f.ui.CancelSel(ePos(f.body.Para(0), 2, ES_TRIM_NORMAL));
    esUpdateRect rect(0, 0);
    int result = 0;
    // Bold on for the letter "b" only.
    f.Command([&] { result = f.ui.OnFontUpright(0x1, &rect); });
    EXPECT_EQ(result, 1);
    // The bit is added to the letter's other flags, which stay as they were.
    EXPECT_EQ(f.FontAt(0, 1)->m_dwFlags, own | 0x1);
    EXPECT_EQ(f.FontAt(0, 0)->m_dwFlags, own) << "only the letter before the caret";
    // Asked again: the letter before it in the same word, then nothing is left to change.
    f.Command([&] { result = f.ui.OnFontUpright(0x1, &rect); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(f.FontAt(0, 0)->m_dwFlags, own | 0x1);
    const std::vector<BYTE> both = f.Stored(0);
    f.Command([&] { result = f.ui.OnFontUpright(0x1, &rect); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(f.Stored(0), both);
    // Three commands but two undos: the third changed nothing and left no step.
    ASSERT_EQ(f.doc.OnUnset(1), 1);
    ASSERT_EQ(f.doc.OnUnset(1), 1);
    EXPECT_EQ(f.Stored(0), before);
}
