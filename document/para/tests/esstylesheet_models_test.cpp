/*
 * Checks how a style sheet makes paragraph models and how templates and paragraphs pass their look
 * to each other. A model request goes from a paragraph kind to a default model or a template,
 * whose fonts, styles, indents and bullets are then looked up by index in the sheet's tables.
 * Other tests cover the exam templates with their headings, the choice of bullet when a style
 * learns, restyling, and a template list that learns from paragraphs. The default model is a
 * scratch object of the sheet, so a later request overwrites an earlier result.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/para/esparatmpl_learn.h"
#include "document/style/esbultstyle.h"
#include "document/style/escompos.h"
#include "document/style/esfont.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"
#include "document/testing/compos_fixture.h"

namespace
{
// The default model is the sheet's own business; a test reaches it through a sheet of its own.
struct ModelSheet : esStyleSheet
{
    ModelSheet() : esStyleSheet(nullptr) {}
    using esStyleSheet::MakeDefaultModel;

    // IndentOf follows the model's style index and then that style's indent index, so the model
    // must come from this very sheet.
    const esParaStyle* StyleOf(const esParaModel* m) { return m->GetStyle(this); }
    const esIndentStyle* IndentOf(const esParaModel* m) { return m_indentSheet[StyleOf(m)->m_wIndent]; }
};

using compostest::Compos;

// A question-head paragraph style of the given head kind in the sheet.
WORD HeadStyle(esStyleSheet& sheet, UINT kind, bool hanging)
{
    auto* style = new esParaStyle();
    style->SetExamHead(kind);
    if (hanging) style->Set(2);
    return (WORD)sheet.m_paraSheet.GetIndex(style);
}

// The automatic headings of a sheet as (genre, prefix, colour) in table order.
struct Heading
{
    int genre;
    std::u16string prefix;
    DWORD colour;
};
std::vector<Heading> Headings(esStyleSheet& sheet)
{
    std::vector<Heading> out;
    // The low four bits of a feature hold the genre, so 0x2009 gives 9. The prefix is copied into
    // a string and the colour is read through the bullet's font, so the result no longer depends
    // on the sheet's tables.
    sheet.EnumAuotHeader([&](WORD feature, WORD bullet) {
        const esBultStyle* b = sheet.m_bulletSheet[bullet];
        out.push_back({feature & 0xF, std::u16string((const char16_t*)(const WCHAR*)b->m_strPrefix),
                       sheet.GetStyleObj(b->m_wFont)->m_crColor});
    });
    return out;
}
} // namespace

TEST(DefaultModel, FontSizeAndIndentFollowTheGenreAndLevel)
{
    ModelSheet sheet;
    // Rows with align -1 expect the alignment of style 0 unchanged. Were that alignment already 2,
    // the title row expecting 2 could not tell a set alignment from an inherited one.
    const int ownAlign = sheet.m_paraSheet[0]->GetHorzAlign();
    ASSERT_NE(ownAlign, 2) << "the table below needs style 0 to differ from a title's alignment";
    // The table proves the size by genre and the indent rules of the main kinds.
    const struct
    {
        // A level is worth 150 to the left: genre 2 at level 2 gives -300. Genre 13 at level 2
        // gives -450, one step more. Genre 0 changes its first line with the level: -200 without
        // hanging at level 0, -150 with hanging at level 2.
        ESCOMPOS c;
        int height;
        short left, special;
        int align; // -1: style 0's own
        bool hanging;
    } rows[] = {
        {Compos(2, 2, 0), 1500, 0, 0, -1, false},      {Compos(2, 2, 2), 1500, -300, 0, -1, false},
        {Compos(0, 0, 0), 1050, 0, -200, 1, false},    {Compos(13, 13, 2), 1050, -450, 0, 1, false},
        // Body text below level 0 takes the gallery's symbol bullet: a hanging first line.
        {Compos(0, 0, 2), 1050, -300, -150, 1, true},
        {Compos(1, 1, 1), 1800, -150, 0, 2, false},    {Compos(3, 3, 1), 1400, -150, 0, -1, false},
        {Compos(4, 4, 0), 1200, 0, 0, -1, false},      {Compos(7, 7, 0), 1200, 0, 0, 0, false},
        {Compos(14, 14, 1), 1050, -150, -100, -1, true}, {Compos(15, 8, 0, 2), 1050, 0, -200, -1, false},
    };
    for (const auto& r : rows)
    {
        const esParaModel* m = sheet.MakeDefaultModel(r.c, nullptr);
        const std::string what = "genre " + std::to_string(r.c.genre()) + " level " + std::to_string(r.c.level());
        ASSERT_NE(m, nullptr) << what;
        EXPECT_EQ(sheet.GetStyleObj(m->m_wFont)->m_nHeight, r.height) << what;
        EXPECT_EQ(sheet.IndentOf(m)->m_nLeft, r.left) << what;
        EXPECT_EQ(sheet.IndentOf(m)->m_nSpecial, r.special) << what;
        EXPECT_EQ(sheet.StyleOf(m)->GetHorzAlign(), r.align < 0 ? ownAlign : r.align) << what;
        EXPECT_EQ(sheet.StyleOf(m)->IsHanging() != 0, r.hanging) << what;
        EXPECT_EQ(m->GetLeadingValue(), 50) << what;
        EXPECT_EQ(m->GetSpacingValue(), 150) << what;
        EXPECT_EQ(m->GetFlags(), 0) << what;
    }
    const esParaModel* bold = sheet.MakeDefaultModel(Compos(5, 5, 0), nullptr);
    EXPECT_TRUE(sheet.GetStyleObj(bold->m_wFont)->m_dwFlags & ES_FONT_TYPE_BOLD) << "genre 5 is bold";
    EXPECT_EQ(sheet.IndentOf(bold)->m_nBefore, -20);
    const esBultStyle* number = sheet.m_bulletSheet[sheet.StyleOf(bold)->m_wBullet];
    EXPECT_EQ(number->m_strSuffix, zwstr(u"、")) << "and numbered by default";
    EXPECT_EQ(bold->GetCompos().bullet(), number->GetBulletType());
}

TEST(DefaultModel, TwoRequestsShareTheScratchModel)
{
    ModelSheet sheet;
    const esParaModel* first = sheet.MakeDefaultModel(Compos(2, 2, 0), nullptr);
    // The index is copied before the second request, because first and second are one object: read
    // afterwards, first->m_wFont would already give the font of genre 1, 1800 high instead of
    // 1500.
    const WORD firstFont = first->m_wFont;
    const esParaModel* second = sheet.MakeDefaultModel(Compos(1, 1, 1), nullptr);
    EXPECT_EQ(first, second);
    EXPECT_NE(second->m_wFont, firstFont) << "the first result was overwritten";
}

// A template of kind 0 supplies the base font, and the genre then sets the size: font ID 7 comes
// through from the template while genre 3 gives the height 1400.
TEST(DefaultModel, ThePlainTemplatesFontIsTheBase)
{
    ModelSheet sheet;
    auto* face = sheet.CheckMakeFont0()->Clone();
    face->m_wFontID = face->m_wRefFont1 = face->m_wRefFont2 = 7;
    const WORD font = (WORD)sheet.GetIndex(face);
    auto* plain = new esParaTmpl();
    plain->m_compos = ESCOMPOS(0);
    plain->m_wFont = font;
    sheet.m_paraTmpls.Add(plain);
    const esParaModel* m = sheet.MakeDefaultModel(Compos(3, 3, 0), nullptr);
    EXPECT_EQ(sheet.GetStyleObj(m->m_wFont)->m_wFontID, 7);
    EXPECT_EQ(sheet.GetStyleObj(m->m_wFont)->m_nHeight, 1400);
}

TEST(ExamTemplates, AStyleWithoutExamHeadLeavesTemplatesAndHeadingsEmpty)
{
    esStyleSheet sheet(nullptr);
    // One template and one heading are there beforehand, so both zero counts show that the call
    // clears what it finds even when the style is no question head and nothing is put in their
    // place.
    sheet.m_paraTmpls.Add(new esParaTmpl());
    sheet.SetAutoHead(0x2009, 1, nullptr);
    const WORD body = (WORD)sheet.m_paraSheet.GetIndex(new esParaStyle());
    sheet.SetAsExamUITemplates(0, body);
    EXPECT_EQ(sheet.m_paraTmpls.GetCount(), 0u);
    EXPECT_EQ(sheet.m_autoHeads.GetCount(), 0);
    EXPECT_EQ(sheet.GetSheetFlags() & 1, 0) << "no headings are applied";
}

TEST(ExamTemplates, AQuestionHeadGivesSixTemplatesAndThreeColouredHeadings)
{
    for (bool hanging : {false, true})
    {
        esStyleSheet sheet(nullptr);
        auto* face = sheet.CheckMakeFont0()->Clone();
        face->m_nHeight = 1200;
        face->SetColor(0xFF202020);
        const WORD font = (WORD)sheet.GetIndex(face);
        const WORD head = HeadStyle(sheet, 1, hanging);
        sheet.SetAsExamUITemplates(font, head);
        SCOPED_TRACE(hanging ? "hanging" : "not hanging");

        ASSERT_EQ(sheet.m_paraTmpls.GetCount(), 6u);
        std::vector<const esParaTmpl*> t;
        for (esParaTmplItem* i = sheet.m_paraTmpls.GetHead(); i; i = i->Next()) t.push_back(i->m_pTmpl);
        EXPECT_EQ(t[0]->m_compos.examhead(), 1) << "the question head first";
        EXPECT_EQ(t[0]->m_wFont, font);
        const esParaStyle* headStyle = sheet.m_paraSheet[t[0]->m_wStyle];
        const esIndentStyle* headIndent = sheet.m_indentSheet[headStyle->m_wIndent];
        // Hanging changes where the indent goes. Without it the head and its parts alike have left
        // 0 and special -200; with it the head has special -150 and the parts have left -150 with
        // special 0.
        EXPECT_EQ(headIndent->m_nSpecial, hanging ? -150 : -200);
        EXPECT_EQ(headIndent->m_nLeft, 0);
        EXPECT_EQ(headStyle->m_wBullet, 0);
        EXPECT_EQ(headStyle->IsHanging() != 0, hanging);
        // The five parts follow the head in this order of genre. Nature equals genre except for
        // 12, which has nature 8 like the first part, so nature alone does not tell the parts from
        // one another.
        const int kinds[] = {8, 9, 10, 11, 12};
        for (int k = 0; k < 5; k++)
        {
            const esParaTmpl* part = t[(size_t)k + 1];
            EXPECT_EQ(part->m_compos.genre(), kinds[k]);
            EXPECT_EQ(part->m_compos.nature(), kinds[k] == 12 ? 8 : kinds[k]);
            EXPECT_EQ(part->m_compos.exambit(), 1);
            EXPECT_EQ(part->m_compos.examhead(), 0);
            EXPECT_EQ(part->m_compos.bullet(), 0);
            EXPECT_EQ(part->m_wFont, font);
            const esParaStyle* s = sheet.m_paraSheet[part->m_wStyle];
            const esIndentStyle* in = sheet.m_indentSheet[s->m_wIndent];
            EXPECT_EQ(in->m_nLeft, hanging ? -150 : 0);
            EXPECT_EQ(in->m_nSpecial, hanging ? 0 : -200);
        }

        // Headings are compared by position, so their table order is checked too. The first keeps
        // the colour of the font passed in, 0xFF202020; the other two replace it with red and
        // blue.
        const std::vector<Heading> h = Headings(sheet);
        ASSERT_EQ(h.size(), 3u);
        EXPECT_EQ(h[0].genre, 15);
        EXPECT_EQ(h[0].prefix, u"【题目】");
        EXPECT_EQ(h[0].colour, 0xFF202020u);
        EXPECT_EQ(h[1].genre, 9);
        EXPECT_EQ(h[1].prefix, u"【答案】");
        EXPECT_EQ(h[1].colour, 0xFFFF0000u);
        EXPECT_EQ(h[2].genre, 10);
        EXPECT_EQ(h[2].prefix, u"【解析】");
        EXPECT_EQ(h[2].colour, 0xFF0000FFu);
        ESCOMPOS answer = Compos(9, 9, 0, t[0]->m_compos.position());
        EXPECT_NE(sheet.GetAutoHeader(answer, 1), nullptr) << "the sheet now applies its headings";
        EXPECT_EQ(sheet.FindAutoHeader(answer.feature())->m_wCode, 31);
    }
}

namespace
{
WORD AddBullet(esStyleSheet& sheet, WCHAR code, WORD start)
{
    auto* b = new esBultStyle(u' ');
    b->m_wCode = code;
    b->m_strPrefix = u"#";
    b->m_strSuffix = u".";
    b->m_wStart = start;
    return (WORD)sheet.m_bulletSheet.GetIndex(b);
}
} // namespace

TEST(LearnBullet, TheFlagsDecideWhoseBulletAStyleKeeps)
{
    esStyleSheet sheet(nullptr);
    // from3 and own3 share the start 3 but differ in code, while own5 differs from from3 in both.
    // Codes 31 and 127 stand for the automatic header and the tag, which follow rules of their own
    // below.
    const WORD from3 = AddBullet(sheet, 0, 3);
    const WORD own5 = AddBullet(sheet, 4, 5);
    const WORD own3 = AddBullet(sheet, 4, 3);
    const WORD automatic = AddBullet(sheet, 31, 0);
    const WORD tag = AddBullet(sheet, 127, 0);
    // The table proves each rule in its order: no flags, an automatic source, neither bit 4
    // nor 8, a source restarted by bit 8 (not a tag), a numbering continued by bit 4.
    const struct
    {
        // Without flags, or with bit 1 alone, own5 stays. The automatic source is not taken: it
        // gives 0 with 0x100 and own5 with 0x4. Bit 8 copies the source with start 0, except for a
        // tag, which comes back as it is. Bit 4 gives the source own's start: 5 needs a new
        // bullet, but own3's start 3 is already that of from3, so from3 itself is returned.
        WORD from, own, flags;
        int expected; // -1: a new bullet; -2: a new bullet with own's start
    } rows[] = {
        {from3, own5, 0, own5},     {automatic, own5, 0x100, 0}, {automatic, own5, 0x4, own5},
        {from3, own5, 0x1, own5},   {from3, own5, 0x8, -1},      {tag, own5, 0x8, tag},
        {from3, own5, 0x4, -2},     {from3, own3, 0x4, from3},
    };
    for (const auto& r : rows)
    {
        const WORD got = sheet.LearnBullet(r.from, r.own, r.flags);
        const std::string what = "from " + std::to_string(r.from) + " flags " + std::to_string(r.flags);
        if (r.expected >= 0)
        {
            EXPECT_EQ(got, r.expected) << what;
            continue;
        }
        ASSERT_NE(got, r.from) << what;
        ASSERT_NE(got, r.own) << what;
        EXPECT_EQ(sheet.m_bulletSheet[got]->m_wStart, r.expected == -1 ? 0 : sheet.m_bulletSheet[r.own]->m_wStart) << what;
        EXPECT_EQ(sheet.m_bulletSheet[got]->m_wCode, 0) << what;
    }
}

TEST(LearnFrom, ModeZeroTakesOnlyTheKindAndTheBorder)
{
    esStyleSheet sheet(nullptr);
    esParaStyle src;
    src.SetNature(2);
    src.SetLevel(1);
    src.SetHorzAlign(2);
    src.m_wBlock = 4;
    src.m_wIndent = 3;
    src.m_wStyle = 0x1002;
    esParaStyle plain;
    // LearnFrom takes the mode by reference and can add bits to it, so it is set again before each
    // call: 8 comes back as 0x20C.
    WORD mode = 0;
    plain.LearnFrom(ESCOMPOS(), &src, &sheet, mode);
    EXPECT_EQ(plain.GetNature(), 2);
    EXPECT_EQ(plain.GetLevel(), 1);
    EXPECT_EQ(plain.m_wBlock, 4);
    EXPECT_EQ(plain.m_wIndent, 0) << "mode 0 leaves the indent";
    EXPECT_NE(plain.GetHorzAlign(), 2);

    esParaStyle title;
    title.SetBreaks(0x2000);
    mode = 8;
    title.LearnFrom(ESCOMPOS(), &src, &sheet, mode);
    EXPECT_EQ(title.m_wIndent, 3);
    EXPECT_EQ(title.GetHorzAlign(), 2) << "a title takes the alignment";
    EXPECT_EQ(title.GetBreaks(), 0x2000) << "and keeps its own breaks";
    EXPECT_EQ(title.m_wStyle & 0x0FFF, 0x0002);
    EXPECT_EQ(mode, 8 | 0x204);

    // The source still has alignment 2 from above, so the 0 shows that this kind, genre 12, does
    // not take it, while the column count is taken.
    esParaStyle choice;
    src.SetNature(8);
    src.SetColumns(2);
    ESCOMPOS c;
    c.set_genre(12);
    mode = 1;
    choice.LearnFrom(c, &src, &sheet, mode);
    EXPECT_EQ(choice.GetHorzAlign(), 0);
    EXPECT_EQ(choice.GetColumns(), 2);
}

TEST(ModelRequests, FlagBitZeroNeverConsultsTheTemplates)
{
    ModelSheet sheet;
    auto* face = sheet.CheckMakeFont0()->Clone();
    face->m_nHeight = 3000;
    const WORD big = (WORD)sheet.GetIndex(face);
    const ESCOMPOS title = Compos(2, 2, 1, 1);
    auto* t = new esParaTmpl();
    t->m_compos = title;
    t->m_wFont = big;
    sheet.m_paraTmpls.Add(t);
    // The same kind is asked for twice and the last argument alone differs. With 0 the template's
    // font, 3000 high, comes back; with 1 it is the default size of genre 2, 1500.
    EXPECT_EQ(sheet.GetModel(title, nullptr, nullptr, 0)->m_wFont, big) << "the template's font";
    EXPECT_EQ(sheet.GetStyleObj(sheet.GetModel(title, nullptr, nullptr, 1)->m_wFont)->m_nHeight, 1500)
        << "the default model's";
}

TEST(ModelRequests, ASimilarTitleRestartsItsNumberingAndTakesTheLevel)
{
    ModelSheet sheet;
    const WORD numbered = AddBullet(sheet, 0, 4);
    auto* style = new esParaStyle();
    style->SetNature(2);
    style->SetLevel(1);
    style->m_wBullet = numbered;
    const WORD index = (WORD)sheet.m_paraSheet.GetIndex(style);
    esPara line;
    line.SetStyleIdx(index);
    // GetCompos gives the kind held by the line, so it has to be updated from the style before
    // wanted is copied from it. After the copy the two differ in level, 2 against 1.
    line.UpdateCompos(&sheet);
    ESCOMPOS wanted = line.GetCompos();
    wanted.set_level(2);
    const esParaModel* m = sheet.GetModel(wanted, nullptr, &line, 1);
    const esParaStyle* got = sheet.StyleOf(m);
    EXPECT_EQ(got->GetLevel(), 2);
    EXPECT_EQ(sheet.m_bulletSheet[got->m_wBullet]->m_wStart, 0);
    EXPECT_EQ(sheet.m_bulletSheet[numbered]->m_wStart, 4) << "the line's bullet is left alone";
    EXPECT_EQ(m->GetFlags(), wanted.CheckSimilar(line.GetCompos()));
}

TEST(ParagraphRestyle, AnExamHeadBecomesKindOneWithoutItsBulletHeadBorderOrDropCap)
{
    esStyleSheet sheet(nullptr);
    // One bullet serves as both the bullet and the heading of the style, so Restyle has to deal
    // with the two fields separately. The head kind starts at 2 to make the change to 1 visible.
    const WORD dot = AddBullet(sheet, 0, 0);
    auto* style = new esParaStyle();
    style->SetExamHead(2);
    style->m_wBullet = dot;
    style->m_wAutoHead = dot;
    style->m_wBlock = 2;
    style->m_wDropcap = 1;
    const WORD index = (WORD)sheet.m_paraSheet.GetIndex(style);
    esPara para(u"Question", &sheet, nullptr);
    para.SetStyleIdx(index);
    para.ResetupStyles(&sheet);
    para.Restyle(&sheet);
    const esParaStyle* after = para.GetStyle(&sheet);
    EXPECT_EQ(after->GetExhead(), 1);
    // The bullet goes; the sheet's model for a question head then gives its own numbering.
    EXPECT_NE(after->m_wBullet, dot);
    EXPECT_EQ(after->m_wAutoHead, 0);
    EXPECT_EQ(after->m_wBlock, 0);
    EXPECT_EQ(after->m_wDropcap, 0);
    EXPECT_NE(para.GetQues(), nullptr) << "a question head owns a question";

    // Body text is no exam paragraph: nothing changes.
    esPara body(u"Body", &sheet, nullptr);
    body.SetStyleIdx(0);
    const WORD before = body.GetStyleIdx();
    body.Restyle(&sheet);
    EXPECT_EQ(body.GetStyleIdx(), before);
}

// A style index has a meaning only within a sheet, so when none is given the old 7 must not
// remain, and 0 takes its place.
TEST(ParagraphLocalize, WithoutASheetTheStyleIndexBecomesZero)
{
    esPara para;
    para.SetStyleIdx(7);
    para.LocalizeStyle(nullptr, (eStylizeMode)1, nullptr, nullptr);
    EXPECT_EQ(para.GetStyleIdx(), 0);
}

// Learning a paragraph's look: the grade table of a template against a paragraph, then a fixed
// template refusing to learn again, a new kind appended, and the list's model for a paragraph.
TEST(LearnTemplates, GradesNeedTheSameKindAndStrictAlsoTheBulletAndAlignment)
{
    ModelSheet sheet;
    esPara para;
    ESCOMPOS body = Compos(0, 0, 0, 1);
    body.set_halign(1);
    // The paragraph stays the same through all cases. The template's copy of the kind is changed
    // in at most one field, so a failing row points to the field that decides.
    para.SetCompos(body);
    const struct
    {
        const char* what;
        void (*change)(ESCOMPOS&);
        BOOL strict;
        bool graded;
        bool alike;
    } cases[] = {
        {"the same kind", [](ESCOMPOS&) {}, 1, true, true},
        {"another level", [](ESCOMPOS& c) { c.set_level(2); }, 0, false, false},
        {"another position class", [](ESCOMPOS& c) { c.set_position(2); }, 0, false, false},
        {"another nature", [](ESCOMPOS& c) { c.set_nature(13); }, 0, false, false},
        {"another alignment", [](ESCOMPOS& c) { c.set_halign(2); }, 0, true, false},
        {"another alignment, strict", [](ESCOMPOS& c) { c.set_halign(2); }, 1, false, false},
        {"another bullet type for body text", [](ESCOMPOS& c) { c.set_bullet(1); }, 0, false, false},
    };
    // Two results are checked: a grade of zero means no match, and bit 8 tells whether the
    // alignment agrees. Alignment 2 against 1 still gives a grade when not strict, with bit 8
    // clear; when strict the grade is 0.
    for (const auto& c : cases)
    {
        esParaTmpl tmpl;
        tmpl.m_compos = body;
        c.change(tmpl.m_compos);
        const WORD grade = esParaTmplGrade(tmpl, &sheet, &para, c.strict);
        EXPECT_EQ(grade != 0, c.graded) << c.what;
        if (grade)
        {
            EXPECT_EQ((grade & 8) != 0, c.alike) << c.what << ": the alignment bit";
            EXPECT_NE(grade & 0x2000, 0) << c.what;
        }
    }
    // Body text with another bullet type gets grade 0 in the table above; a title is judged more
    // loosely and still gets a grade with type 2 against none.
    esParaTmpl title;
    title.m_compos = Compos(1, 1, 0, 1);
    esPara heading;
    ESCOMPOS numbered = Compos(1, 1, 0, 1);
    numbered.set_bullet(2);
    heading.SetCompos(numbered);
    EXPECT_NE(esParaTmplGrade(title, &sheet, &heading, 0), 0) << "a title's template of another bullet type";
}

TEST(LearnTemplates, AFixedTemplateRefusesAndAnUnknownKindIsAppended)
{
    ModelSheet sheet;
    esParaTmplList list(&sheet);
    esPara para;
    ESCOMPOS body = Compos(0, 0, 0, 1);
    para.SetCompos(body);
    para.m_wFont = 3;
    ASSERT_TRUE(esParaTmplSafeAdd(list, &para, 1));
    ASSERT_EQ(list.GetCount(), 1u);
    esParaTmpl* learnt = list.GetHead()->m_pTmpl;
    EXPECT_EQ(learnt->m_wFont, 3);
    EXPECT_EQ(learnt->m_wFlags & 3, 3) << "selected and fixed";
    para.m_wFont = 4;
    EXPECT_FALSE(esParaTmplSafeAdd(list, &para, 1)) << "the fixed template keeps what it learnt";
    EXPECT_EQ(learnt->m_wFont, 3);
    // The flags go from 3 to 1 as bit 2 is cleared, and with it the block on learning. The next
    // successful add sets the bit again, which is why the model request with mask 2 succeeds
    // further down.
    esParaTmplCancelSelect(list, 2);
    EXPECT_EQ(learnt->m_wFlags & 3, 1);
    EXPECT_TRUE(esParaTmplSafeAdd(list, &para, 1));
    EXPECT_EQ(learnt->m_wFont, 4) << "learnt again once no longer fixed";
    esPara other;
    other.SetCompos(Compos(0, 0, 3, 1));
    EXPECT_TRUE(esParaTmplSafeAdd(list, &other, 1));
    EXPECT_EQ(list.GetCount(), 2u) << "another level has no template: a new one";
    esParaTmplList orphan(nullptr);
    EXPECT_FALSE(esParaTmplSafeAdd(orphan, &para, 1)) << "a list without a sheet learns nothing";

    // The list's model for a paragraph of the learnt kind carries the learnt font; a template not
    // selected for the mask gives none.
    esPara alike;
    alike.SetCompos(body);
    const esParaModel* m = esParaTmplModel(list, &alike, 2);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_wFont, 4);
    // Clearing bit 2 leaves the template and its font in the list, but a request with mask 2 no
    // longer finds it.
    esParaTmplCancelSelect(list, 2);
    EXPECT_EQ(esParaTmplModel(list, &alike, 2), nullptr);
}
