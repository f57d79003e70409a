/*
 * Checks the paragraph models a style sheet makes by itself and those it derives from a template,
 * a style or a paragraph. The tests fill the tables of their own sheet, ask it for a model and
 * follow the model's font and style indexes back into that sheet, because an index means nothing
 * in another one. Model pointers are read at once, since requests can share one scratch model. The
 * last test feeds stored records of an older format to the reader, whole and cut short.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esbultstyle.h"
#include "document/style/escompos.h"
#include "document/style/esfont.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"
#include "base/zmemory.h"
#include "document/testing/esrecord_fixture.h"
#include "document/testing/compos_fixture.h"

namespace
{
using compostest::Compos;

using estest::ReadBytes;
using estest::StoredBytes;

struct Made
{
    DWORD compos;
    int height;
    bool bold;
};

// Collects the models in the order the sheet enumerates them; the tests compare by position, so
// that order is part of what they check. The values are copied inside the callback, so nothing
// relies on the model pointer after it returns.
std::vector<Made> DefaultModels(esStyleSheet& sheet)
{
    std::vector<Made> out;
    sheet.EnumDefaultParaModels([&](const esParaModel* m) {
        const esFont* font = sheet.GetStyleObj(m->m_wFont);
        out.push_back({m->GetCompos().value(), font->m_nHeight, (font->m_dwFlags & ES_FONT_TYPE_BOLD) != 0});
    });
    return out;
}

const esIndentStyle* IndentOf(esStyleSheet& sheet, const esParaLine* line)
{
    const esParaStyle* style = line->GetStyle(&sheet);
    return style ? sheet.m_indentSheet[style->m_wIndent] : nullptr;
}

// A paragraph style of the sheet with an indent of the given left value.
WORD IndentedStyle(esStyleSheet& sheet, short left, bool hanging)
{
    // The indent enters its table first, because the style holds only the index that GetIndex
    // returns.
    auto* indent = new esIndentStyle();
    indent->m_nLeft = left;
    auto* style = new esParaStyle();
    style->m_wIndent = (WORD)sheet.m_indentSheet.GetIndex(indent);
    if (hanging) style->Set(2);
    return (WORD)sheet.m_paraSheet.GetIndex(style);
}
} // namespace

// Body text and the five titles, then the three question heads; the font size follows the genre.
TEST(DefaultModels, NineBuiltInKindsWithTheirSizes)
{
    esStyleSheet sheet(nullptr);
    const std::vector<Made> made = DefaultModels(sheet);
    // The rows stand in enumeration order. Genres 1 to 4 fall from 1800 to 1200, while genre 5 has
    // the body size 1050 and is told apart by bold.
    const struct
    {
        int genre, nature, position, examhead, height;
        bool bold;
    } rows[] = {
        {0, 0, 0, 0, 1050, false}, {1, 1, 1, 0, 1800, false}, {2, 2, 1, 0, 1500, false},
        {3, 3, 1, 0, 1400, false}, {4, 4, 1, 0, 1200, false}, {5, 5, 1, 0, 1050, true},
        {15, 8, 2, 1, 1050, false}, {15, 8, 3, 2, 1050, false}, {15, 8, 4, 3, 1050, false},
    };
    ASSERT_EQ(made.size(), std::size(rows));
    for (size_t i = 0; i < made.size(); i++)
    {
        const ESCOMPOS c(made[i].compos);
        EXPECT_EQ(c.genre(), rows[i].genre) << i;
        EXPECT_EQ(c.nature(), rows[i].nature) << i;
        EXPECT_EQ(c.position(), rows[i].position) << i;
        EXPECT_EQ(c.examhead(), rows[i].examhead) << i;
        EXPECT_EQ(c.exambit(), rows[i].genre == 15 ? 1 : 0) << i;
        EXPECT_EQ(made[i].height, rows[i].height) << i;
        EXPECT_EQ(made[i].bold, rows[i].bold) << i;
    }
}

TEST(DefaultModels, TheDefaultTemplatesAreTheNineModels)
{
    esStyleSheet sheet(nullptr);
    // A count of 9 rather than 10 shows that loading replaces the list instead of appending to it,
    // and the zero margins below show that nothing of this template survives.
    auto* old = new esParaTmpl();
    old->m_nMargin = 33;
    sheet.m_paraTmpls.Add(old);
    sheet.LoadAsDefaultParaTemples();
    ASSERT_EQ(sheet.m_paraTmpls.GetCount(), 9u) << "the old template went";

    esStyleSheet fresh(nullptr);
    const std::vector<Made> made = DefaultModels(fresh);
    size_t i = 0;
    for (const esParaTmplItem* item = sheet.m_paraTmpls.GetHead(); item; item = item->Next(), i++)
    {
        const esParaTmpl* t = item->m_pTmpl;
        EXPECT_EQ(t->m_compos.value(), made[i].compos) << i;
        EXPECT_EQ(sheet.GetStyleObj(t->m_wFont)->m_nHeight, made[i].height) << i;
        EXPECT_EQ(t->m_nLeading, 50) << i;
        EXPECT_EQ(t->m_nSpacing, 150) << i;
        EXPECT_EQ(t->m_nMargin, 0) << i;
        EXPECT_EQ(t->IsSelected(1), 1) << i;
    }
    // A new title of the second level now takes its template's look.
    WORD best = 0;
    // The kind asked for has genre 2, nature 2, level 0 and position 1, like the third default
    // model, hence the height 1500.
    const esParaTmpl* second = sheet.m_paraTmpls.FindTmpl(Compos(2, 2, 0, 1), nullptr, best);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(sheet.GetStyleObj(second->m_wFont)->m_nHeight, 1500);
}

TEST(LevelModel, ALevelTemplateIsTakenAsItIs)
{
    esStyleSheet sheet(nullptr);
    // Wanted and template differ in genre, 2 against 3, and in nothing else. The request still
    // accepts the template, hands back the template's kind rather than the wanted one, and reports
    // their likeness in the model's flags.
    ESCOMPOS wanted = Compos(2, 2, 1, 1);
    auto* tmpl = new esParaTmpl();
    tmpl->m_compos = Compos(3, 2, 1, 1);
    tmpl->m_wFont = 0;
    tmpl->m_nSpacing = 111;
    tmpl->m_wStyle = IndentedStyle(sheet, -450, false);
    sheet.m_paraTmpls.Add(tmpl);
    const esParaModel* m = sheet.GetLevelModel(1, nullptr, wanted, 0xFFFF);
    ASSERT_NE(m, nullptr) << "a template needs no style";
    EXPECT_EQ(m->GetSpacingValue(), 111);
    EXPECT_EQ(m->GetStyleIdx(), tmpl->m_wStyle);
    EXPECT_EQ(m->GetCompos(), tmpl->m_compos);
    EXPECT_EQ(m->GetFlags(), wanted.CheckSimilar(tmpl->m_compos));
}

TEST(LevelModel, WithoutATemplateTheStylesIndentMovesByTheLevels)
{
    const struct
    {
        // Starting from -150, a level moves the left value by -100: one level gives -250, two give
        // -350. Going back one gives -50; going back two would give 50, and the result stops at 0.
        int delta;
        short left;
    } rows[] = {{1, -250}, {2, -350}, {-1, -50}, {-2, 0}, {0, -150}};
    for (const auto& r : rows)
    {
        esStyleSheet sheet(nullptr);
        const WORD own = IndentedStyle(sheet, -150, true);
        auto* face = sheet.CheckMakeFont0()->Clone();
        face->m_nHeight = 2000;
        const WORD font = (WORD)sheet.GetIndex(face);
        const esParaStyle* style = sheet.m_paraSheet[own];
        const esParaModel* m = sheet.GetLevelModel(r.delta, style, Compos(0, 0, 1), font);
        ASSERT_NE(m, nullptr) << r.delta;
        EXPECT_EQ(m->m_wFont, font) << r.delta;
        const esParaStyle* got = m->GetStyle(&sheet);
        ASSERT_NE(got, nullptr) << r.delta;
        EXPECT_EQ(sheet.m_indentSheet[got->m_wIndent]->m_nLeft, r.left) << r.delta;
        EXPECT_TRUE(got->IsHanging()) << "the style's hanging bit " << r.delta;
        // Other paragraphs may use the same style index, so the moved indent has to go into a copy
        // and not into the style passed in.
        EXPECT_EQ(sheet.m_indentSheet[style->m_wIndent]->m_nLeft, -150) << "the given style stays " << r.delta;
    }
    esStyleSheet sheet(nullptr);
    EXPECT_EQ(sheet.GetLevelModel(1, nullptr, Compos(0, 0, 1), 0xFFFF), nullptr) << "no template and no style";
    // A question head keeps the default model's own style.
    const WORD own = IndentedStyle(sheet, -900, false);
    // The style passed in has a left value of -900, which one level more would turn into -1000.
    // The 0 and the -150 expected below therefore cannot come from it.
    ESCOMPOS head = Compos(15, 8, 0, 2);
    head.set_examhead(1);
    head.set_exambit(1);
    const esParaModel* m = sheet.GetLevelModel(1, sheet.m_paraSheet[own], head, 0xFFFF);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(IndentOf(sheet, m)->m_nLeft, 0);
    EXPECT_EQ(IndentOf(sheet, m)->m_nSpecial, -150);
}

TEST(BulletModel, AParagraphWithoutTemplateTakesTheKindsDefaultBullet)
{
    esStyleSheet sheet(nullptr);
    esPara para;
    // The left value -300 and the spacing 123 are markers: finding them again in the model shows
    // that the bullet was added to the paragraph's own formatting and not to a default one.
    para.SetStyleIdx(IndentedStyle(sheet, -300, false));
    para.SetSpacingValue(123);
    ESCOMPOS numbered = Compos(0, 0, 0);
    numbered.set_bullet(ES_BULLET_NUMBER);
    const esParaModel* m = sheet.GetBulletModel(numbered, &para);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetSpacingValue(), 123) << "the paragraph's own formatting";
    const esParaStyle* style = m->GetStyle(&sheet);
    ASSERT_NE(style, nullptr);
    EXPECT_NE(m->GetStyleIdx(), para.GetStyleIdx()) << "a style with the bullet";
    ASSERT_NE(style->m_wBullet, 0);
    EXPECT_EQ(sheet.m_bulletSheet[style->m_wBullet]->GetBulletType(), ES_BULLET_NUMBER);
    EXPECT_EQ(sheet.m_indentSheet[style->m_wIndent]->m_nLeft, -300) << "the rest of the paragraph's style";

    // No bullet asked and none there: the paragraph's style stays.
    const esParaModel* plain = sheet.GetBulletModel(Compos(0, 0, 0), &para);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetStyleIdx(), para.GetStyleIdx());
    EXPECT_EQ(sheet.GetBulletModel(numbered, nullptr), nullptr);
}

TEST(BulletModel, ATemplateOfTheBulletKindIsAdaptedToTheParagraphsStyle)
{
    esStyleSheet sheet(nullptr);
    ESCOMPOS numbered = Compos(0, 0, 0);
    numbered.set_bullet(ES_BULLET_NUMBER);
    // This template stands first in the list and has spacing 90, so the 180 expected below proves
    // that the search passes over a template without the wanted bullet instead of taking the first
    // one.
    auto* other = new esParaTmpl();
    other->m_compos = Compos(0, 0, 0); // no bullet: CheckBullet fails
    other->m_nSpacing = 90;
    sheet.m_paraTmpls.Add(other);
    auto* number = new esBultStyle(u' ');
    number->m_wCode = 1;
    auto* numberedStyle = new esParaStyle();
    numberedStyle->m_wBullet = (WORD)sheet.m_bulletSheet.GetIndex(number);
    ASSERT_EQ(sheet.m_bulletSheet[numberedStyle->m_wBullet]->GetBulletType(), ES_BULLET_NUMBER);
    auto* tmpl = new esParaTmpl();
    tmpl->m_compos = numbered;
    tmpl->m_wStyle = (WORD)sheet.m_paraSheet.GetIndex(numberedStyle);
    tmpl->m_nSpacing = 180;
    tmpl->m_nLeading = 40;
    sheet.m_paraTmpls.Add(tmpl);
    esPara para;
    para.SetStyleIdx(IndentedStyle(sheet, -300, false));
    const esParaModel* m = sheet.GetBulletModel(numbered, &para);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetSpacingValue(), 180) << "the template's spacing";
    EXPECT_EQ(m->GetLeadingValue(), 40);
    EXPECT_EQ(m->GetCompos().bullet(), ES_BULLET_NUMBER);
    const esParaStyle* style = m->GetStyle(&sheet);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(sheet.m_bulletSheet[style->m_wBullet]->m_wCode, 1) << "the template's numbering";
}

TEST(ToModel, TheLinesFormattingInTheScratchModel)
{
    esStyleSheet sheet(nullptr);
    esPara para;
    para.SetSpacingValue(130);
    para.SetLeadingValue(-20);
    para.SetMarginValue(5);
    para.m_wFont = 0;
    const esParaModel* m = sheet.ToModel(&para);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetSpacingValue(), 130);
    EXPECT_EQ(m->GetLeadingValue(), -20);
    EXPECT_EQ(m->GetMarginValue(), 5);
    // Both calls return the same pointer, so a caller has to read or copy a result before the next
    // request.
    EXPECT_EQ(sheet.ToModel(nullptr), m) << "the same scratch";
}

// The document style block of sheets 1.9.3.38 to 1.9.7.42 kept eleven template models.
TEST(HistoryModels, ElevenRecordsBecomeTemplatesOnlyWhenAllAreThere)
{
    const DWORD version = 0x01090500;
    std::string records;
    // The field order is fixed: two words, two bytes, a string, then leading and spacing. The last
    // two rise with i, so a record read out of step shows up: record 3 must give 13 and 103.
    for (int i = 0; i < 11; i++)
        records += StoredBytes([&](zArchive& ar) {
            ar.WriteWord(0);
            ar.WriteWord(0);
            ar.WriteByte(0);
            ar.WriteByte(0);
            ar << zwstr(u"x");
            ar.WriteInt16((short)(10 + i));
            ar.WriteInt16((short)(100 + i));
        });
    {
        esStyleSheet sheet(nullptr);
        // One template already in the list makes the count 12 after eleven records; the index
        // below starts at -1 to skip it.
        sheet.m_paraTmpls.Add(new esParaTmpl());
        // The version is given to the sheet here and not to the reader, so ReadHistoryModels runs
        // between BeginSerilize and EndSerilize.
        ASSERT_EQ(sheet.BeginSerilize(4, version), 1);
        EXPECT_EQ(ReadBytes(records, [&](zArchive& ar) { sheet.ReadHistoryModels(ar); }), 0);
        sheet.EndSerilize();
        ASSERT_EQ(sheet.m_paraTmpls.GetCount(), 12u) << "appended";
        int i = -1;
        for (const esParaTmplItem* item = sheet.m_paraTmpls.GetHead(); item; item = item->Next(), i++)
        {
            if (i < 0) continue;
            EXPECT_EQ(item->m_pTmpl->m_nLeading, 10 + i) << i;
            EXPECT_EQ(item->m_pTmpl->m_nSpacing, 100 + i) << i;
            EXPECT_EQ(item->m_pTmpl->IsSelected(1), 1) << i;
        }
    }
    // The cuts leave nothing, half of the bytes, and all but the last byte. In the last case ten
    // records are complete, yet the list must stay empty: a partial set is not kept.
    for (size_t cut : {(size_t)0, records.size() / 2, records.size() - 1})
    {
        esStyleSheet sheet(nullptr);
        ASSERT_EQ(sheet.BeginSerilize(4, version), 1);
        EXPECT_THROW(ReadBytes(records.substr(0, cut), [&](zArchive& ar) { sheet.ReadHistoryModels(ar); }), int)
            << cut;
        sheet.EndSerilize();
        EXPECT_EQ(sheet.m_paraTmpls.GetCount(), 0u) << cut;
    }
}
