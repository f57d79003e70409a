// Paragraphs styled by their neighbours: the order of the nearby search (own question, box,
// cells of the same columns), the grade of the nearest model, the model of a special paragraph,
// and the formatting commands that learn from a neighbour (alignment unless Alt, bullet, level
// step) or step back at Backspace (head, level, first-line indent); each change one undo step
// that undoes and redoes to the stored bytes.
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "base/znocopy.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esbultstyle.h"
#include "document/style/escompos.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"
#include <windows.h>

using linetest::Fill;
using linetest::Text;

namespace
{
// A paragraph that lets the test ask its nearby search.
class NearbyProbe : public esPara
{
public:
    using esPara::EnumNearbyParagraphs;
    using esPara::FindNearbyModel;
};

// The texts of the paragraphs the search visits, in order.
std::vector<std::u16string> VisitOrder(const NearbyProbe& self)
{
    std::vector<std::u16string> seen;
    self.EnumNearbyParagraphs([&](esPara* p) {
        seen.push_back(Text(*p));
        return 0;
    });
    return seen;
}

esPara* AddPara(esLineBox& box, const std::u16string& text, esPara* para = nullptr)
{
    if (!para) para = new esPara();
    Fill(*para, text);
    box.Append(para);
    return para;
}

// Alt held for the scope in the thread's key state, as a handler sees it while the message
// of a click with Alt down is handled.
struct RestyleAltHeld
{
    RestyleAltHeld()
    {
        GetKeyboardState(keys);
        BYTE held[256];
        memcpy(held, keys, sizeof held);
        held[VK_MENU] = 0x80;
        SetKeyboardState(held);
    }
    ~RestyleAltHeld() { SetKeyboardState(keys); }
    BYTE keys[256] = {};
    Z_NO_COPY(RestyleAltHeld);
};

// A page body of paragraphs with a controller, where each command runs as one undo step.
struct RestyleBody : edittest::BoundTable
{
    explicit RestyleBody(std::initializer_list<std::u16string> texts) : BoundTable(texts) {}
    esPara* Para(int i) { return body.Para(i); }
    const esParaStyle* StyleOf(int i) { return Para(i)->GetStyle(sheet()); }
    // Paragraph p takes a clone of its style changed by modify, and the spacing given.
    void Restyle(int p, const std::function<void(esParaStyle*)>& modify, short spacing = 0)
    {
        esParaStyle* style = StyleOf(p)->Clone();
        modify(style);
        Para(p)->ApplyStyleClone(sheet(), style, nullptr);
        if (spacing) Para(p)->SetSpacingValue(spacing);
    }
    // fn in one undo step; undo must give the stored bytes back and redo the changed ones.
    int Step(const std::function<void()>& fn, const char* what)
    {
        const std::vector<BYTE> before = Stored();
        EXPECT_NE(doc.OnBeginModify(700), nullptr) << what;
        fn();
        const int changed = doc.OnEndModify(0, 0);
        const std::vector<BYTE> after = Stored();
        if (!changed)
        {
            EXPECT_EQ(after, before) << what << ": nothing recorded, nothing changed";
            return 0;
        }
        EXPECT_EQ(doc.OnUnset(1), 1) << what;
        EXPECT_EQ(Stored(), before) << what << ": undone exactly";
        EXPECT_EQ(doc.OnUnset(0), 1) << what;
        EXPECT_EQ(Stored(), after) << what << ": redone exactly";
        return 1;
    }
};
} // namespace

// ---------------------------------------------------------------- the nearby search

TEST(NearbyParagraphs, TheOwnQuestionFirstThenTheBoxNearestFirst)
{
    linetest::TestBox box(ES_BOX_CELL);
    esQues ques;
    AddPara(box, u"p0");
    AddPara(box, u"q1")->BindQues(&ques);
    AddPara(box, u"q2")->BindQues(&ques);
    auto* self = static_cast<NearbyProbe*>(AddPara(box, u"self", new NearbyProbe()));
    self->BindQues(&ques);
    AddPara(box, u"q4")->BindQues(&ques);
    AddPara(box, u"p5");
    AddPara(box, u"p6");
    const std::vector<std::u16string> order = {u"q2", u"q1", u"q4", u"p0", u"p5", u"p6"};
    EXPECT_EQ(VisitOrder(*self), order);
    // The first paragraph the callback takes ends the search.
    esParaLine* found = self->EnumNearbyParagraphs([](esPara* p) { return Text(*p) == u"p0" ? 1 : 0; });
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(Text(*found), u"p0");
    EXPECT_EQ(self->EnumNearbyParagraphs([](esPara*) { return 0; }), nullptr);
    for (esTextLine* l = box.GetFirst(); l; l = l->m_pNext) static_cast<esPara*>(l)->BindQues(nullptr);
}

TEST(NearbyParagraphs, CellsOfTheSameColumnsFollowFromTheirLastParagraph)
{
    // Two columns, three rows; the search starts in column 0, row 1.
    esTable table;
    table.SetGrid(2, 3);
    table.ResetGUArray(0);
    ASSERT_TRUE(table.IsValid());
    std::vector<esCell*> cells;
    for (esParaBox* c = table.GetFirstCell(); c; c = c->next()) cells.push_back(static_cast<esCell*>(c));
    ASSERT_EQ(cells.size(), 6u);
    const char16_t* names[] = {u"a", u"b", u"c", u"d", u"e", u"f"};
    for (size_t i = 0; i < cells.size(); i++)
    {
        cells[i]->RemoveAllItems();
        if (i == 2) continue;
        AddPara(*cells[i], std::u16string(names[i]) + u"1");
        AddPara(*cells[i], std::u16string(names[i]) + u"2");
    }
    AddPara(*cells[2], u"c1");
    auto* self = static_cast<NearbyProbe*>(AddPara(*cells[2], u"self", new NearbyProbe()));
    AddPara(*cells[2], u"c3");
    // Own cell, then the cell above and the cell below in column 0; column 1 is never asked.
    const std::vector<std::u16string> order = {u"c1", u"c3", u"a2", u"a1", u"e2", u"e1"};
    EXPECT_EQ(VisitOrder(*self), order);
}

// The grade of the nearest model: the same kind and level matches, alignment and border raise
// the grade, a fully similar paragraph stops the search, and the question asked about is left
// out.
TEST(NearbyModel, TheBestGradeWinsAndAFullySimilarParagraphEndsTheSearch)
{
    const struct
    {
        const char* what;
        int nearAlign;  // the alignment of the nearer neighbour
        bool excludeQuestion;
        const char16_t* found;
        WORD grade;
    } cases[] = {
        // 0xE000 same kind, 0x200 same bullet kind, 8 same alignment, 4 always, 0x10 same border,
        // 1 fully similar.
        {"the nearer one is fully similar", 0, false, u"near", 0xE21D},
        {"a nearer one of another alignment is passed for a similar one", 2, false, u"far", 0xE21D},
        {"the paragraphs of the question are left out", 0, true, u"far", 0xE21D},
    };
    for (const auto& c : cases)
    {
        esStyleSheet sheet(nullptr);
        linetest::TestBox box(ES_BOX_CELL);
        esQues ques;
        esPara* far = AddPara(box, u"far");
        esPara* near = AddPara(box, u"near");
        auto* self = static_cast<NearbyProbe*>(AddPara(box, u"self", new NearbyProbe()));
        near->BindQues(&ques);
        self->BindQues(&ques);
        if (c.nearAlign)
        {
            esParaStyle* style = sheet.m_paraSheet.GetStyleObj(0)->Clone();
            style->SetHorzAlign(c.nearAlign);
            near->ResetParaSIdx((WORD)sheet.m_paraSheet.GetIndex(style), nullptr);
        }
        for (esPara* p : {far, near, static_cast<esPara*>(self)}) p->OnParaStyleChanged(&sheet);
        WORD grade = 0;
        const esParaLine* found =
            self->FindNearbyModel(self->GetCompos(), self->GetStyle(&sheet), &sheet, grade, c.excludeQuestion ? &ques : nullptr);
        ASSERT_NE(found, nullptr) << c.what;
        EXPECT_EQ(Text(*found), c.found) << c.what;
        EXPECT_EQ(grade, c.grade) << c.what;
        for (esPara* p : {far, near, static_cast<esPara*>(self)}) p->BindQues(nullptr);
    }
}

TEST(NearbyModel, NoParagraphOfAnotherKindOrLevelIsAModel)
{
    esStyleSheet sheet(nullptr);
    linetest::TestBox box(ES_BOX_CELL);
    esPara* other = AddPara(box, u"title");
    auto* self = static_cast<NearbyProbe*>(AddPara(box, u"self", new NearbyProbe()));
    esParaStyle* title = sheet.m_paraSheet.GetStyleObj(0)->Clone();
    title->SetNature(1);
    other->ResetParaSIdx((WORD)sheet.m_paraSheet.GetIndex(title), nullptr);
    other->OnParaStyleChanged(&sheet);
    self->OnParaStyleChanged(&sheet);
    WORD grade = 7;
    EXPECT_EQ(self->FindNearbyModel(self->GetCompos(), nullptr, &sheet, grade, nullptr), nullptr);
    EXPECT_EQ(grade, 0);
}

// A special paragraph (nature 13) gets a model only from a similar neighbour.
TEST(ParagraphModel, ASpecialParagraphWithoutASimilarNeighbourGetsNone)
{
    for (const bool neighbour : {false, true})
    {
        RestyleBody b({u"plain", u"other", u"self"});
        if (neighbour) b.Restyle(1, [](esParaStyle* s) { s->SetNature(13); });
        ESCOMPOS word;
        esParaStyle* special = b.StyleOf(2)->Clone();
        special->SetNature(13);
        special->MakeCompos(word, b.Para(2), b.sheet());
        delete special;
        ASSERT_TRUE(word.IsSpecial());
        const esParaModel* model = b.Para(2)->GetParaModel(b.sheet(), word, nullptr);
        EXPECT_EQ(model != nullptr, neighbour) << (neighbour ? "a special neighbour" : "no special neighbour");
    }
}

// ---------------------------------------------------------------- the commands

// The new alignment takes the rest of its look from a neighbour of that alignment, unless Alt
// is held.
TEST(RestyleCommands, AlignmentLearnsFromANeighbourUnlessAltIsHeld)
{
    for (const bool alt : {false, true})
    {
        RestyleBody b({u"centred", u"self"});
        b.Restyle(0, [](esParaStyle* s) { s->SetHorzAlign(2); }, 333);
        const short own = b.Para(1)->GetSpacingValue();
        ASSERT_NE(own, 333);
        std::optional<RestyleAltHeld> held;
        if (alt) held.emplace();
        EXPECT_EQ(b.Step([&] { b.Para(1)->OnSetHorzAlign(b.sheet(), 2); }, alt ? "with Alt" : "without Alt"), 1);
        EXPECT_EQ(b.StyleOf(1)->GetHorzAlign(), 2);
        EXPECT_EQ(b.Para(1)->GetSpacingValue(), alt ? own : 333) << (alt ? "no model with Alt" : "the neighbour's spacing");
    }
    EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0) << "Alt let go";
}

// Centring learns from a plain neighbour, but bold characters the user set stay bold.
TEST(RestyleCommands, AlignmentLeavesTheCharactersFonts)
{
    RestyleBody b({u"plain", u"title"});
    esFont* bold = b.sheet()->GetStyleObj(b.Para(1)->GetPosFont(0))->Clone();
    bold->m_dwFlags |= ES_FONT_TYPE_BOLD;
    const WORD boldIndex = (WORD)b.sheet()->GetIndex(bold);
    b.Para(1)->ApplyFont(b.sheet(), boldIndex, 0, nullptr);
    ASSERT_NE(b.sheet()->GetStyleObj(b.Para(1)->GetPosFont(2))->Is(ES_FONT_TYPE_BOLD), 0u);
    ASSERT_EQ(b.sheet()->GetStyleObj(b.Para(0)->GetPosFont(2))->Is(ES_FONT_TYPE_BOLD), 0u);
    EXPECT_EQ(b.Step([&] { b.Para(1)->OnSetHorzAlign(b.sheet(), 2); }, "centred"), 1);
    EXPECT_EQ(b.StyleOf(1)->GetHorzAlign(), 2);
    EXPECT_NE(b.sheet()->GetStyleObj(b.Para(1)->GetPosFont(2))->Is(ES_FONT_TYPE_BOLD), 0u) << "still bold";
}

// A bullet comes from the neighbour of that bullet kind; the same kind again, or any kind in a
// choice paragraph, takes it away.
TEST(RestyleCommands, BulletsComeFromTheNeighbourAndToggleOff)
{
    RestyleBody b({u"listed", u"self"});
    const WORD square = (WORD)b.sheet()->m_bulletSheet.GetIndex(new esBultStyle(0x25A0));
    b.Restyle(0, [&](esParaStyle* s) { s->m_wBullet = square; });
    const int kind = b.Para(0)->QueryBulletType(b.sheet());
    ASSERT_NE(kind, 0);
    EXPECT_EQ(b.Step([&] { b.Para(1)->OnSetBullet(b.sheet(), kind); }, "bullet on"), 1);
    const WORD taken = b.StyleOf(1)->m_wBullet;
    ASSERT_NE(taken, 0);
    EXPECT_EQ(b.sheet()->m_bulletSheet[taken]->m_wCode, 0x25A0) << "the neighbour's own bullet";
    EXPECT_EQ(b.Step([&] { b.Para(1)->OnSetBullet(b.sheet(), kind); }, "the same kind again"), 1);
    EXPECT_EQ(b.StyleOf(1)->m_wBullet, 0);
    EXPECT_EQ(b.Para(1)->QueryBulletType(b.sheet()), 0);

    // A choice paragraph: any kind removes the bullet.
    RestyleBody c({u"choices"});
    c.Restyle(0, [&](esParaStyle* s) { s->m_wBullet = (WORD)c.sheet()->m_bulletSheet.GetIndex(new esBultStyle(0x25CF)); });
    ESCOMPOS word = c.Para(0)->GetCompos();
    word.set_genre(12);
    c.Para(0)->SetCompos(word);
    ASSERT_TRUE(c.Para(0)->IsChoiPara());
    const int other = c.Para(0)->QueryBulletType(c.sheet()) == kind ? kind + 1 : kind;
    EXPECT_EQ(c.Step([&] { c.Para(0)->OnSetBullet(c.sheet(), other); }, "choice paragraph"), 1);
    EXPECT_EQ(c.StyleOf(0)->m_wBullet, 0);
}

// A level step takes a neighbour already at that level as its model; at either end nothing is
// done and the style index stays.
TEST(RestyleCommands, ALevelStepLearnsFromANeighbourAndStopsAtTheEnds)
{
    RestyleBody b({u"point", u"self"});
    b.Restyle(0, [](esParaStyle* s) { s->SetLevel(1); }, 444);
    EXPECT_EQ(b.Step([&] { b.Para(1)->OnAdjustLevel(1, b.sheet(), 1, esObject::GetUndo()); }, "raise"), 1);
    EXPECT_EQ(b.Para(1)->GetLevel(), 1);
    EXPECT_EQ(b.Para(1)->GetSpacingValue(), 444) << "the neighbour at level 1 is the model";

    const struct
    {
        int level, raise;
    } ends[] = {{0, 0}, {7, 1}};
    for (const auto& e : ends)
    {
        RestyleBody c({u"end"});
        c.Restyle(0, [&](esParaStyle* s) { s->SetLevel(e.level); });
        const WORD index = c.Para(0)->GetStyleIdx();
        int result = -1;
        EXPECT_EQ(c.Step([&] { result = c.Para(0)->OnAdjustLevel(e.raise, c.sheet(), 1, esObject::GetUndo()); }, "end"), 0);
        EXPECT_EQ(result, 0) << "level " << e.level;
        EXPECT_EQ(c.Para(0)->GetStyleIdx(), index) << "level " << e.level;
    }
}

// Backspace at the first position takes the head, then the level, then the first-line indent,
// one per press, each its own undo step.
TEST(RestyleCommands, BackspaceTakesTheHeadThenTheLevelThenTheIndent)
{
    RestyleBody b({u"before", u"headed"});
    auto* tag = new esBultStyle(u' ');
    tag->m_wCode = 127;
    tag->m_strPrefix = u"[Q]";
    const WORD head = (WORD)b.sheet()->m_bulletSheet.GetIndex(tag);
    ASSERT_GT(head, 0);
    // The paragraph before has the same indent: the level's model keeps it.
    b.Restyle(0, [&](esParaStyle* s) { s->SetIndent(b.sheet(), -200, 0); });
    b.Restyle(1, [&](esParaStyle* s) {
        s->m_wAutoHead = head;
        s->SetLevel(1);
        s->SetIndent(b.sheet(), -200, 0);
    });
    const esIndentStyle* indent = b.sheet()->m_indentSheet[b.StyleOf(1)->m_wIndent];
    ASSERT_NE(indent, nullptr);
    ASSERT_NE(indent->m_nSpecial, 0);
    const ePos first(b.Para(1), 0, ES_TRIM_NORMAL);
    ASSERT_TRUE(first.IsFirstPos());
    int result = 0;
    EXPECT_EQ(b.Step([&] { result = b.Para(1)->OnBackAtBeginning(first); }, "head"), 1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(b.StyleOf(1)->m_wAutoHead, 0);
    EXPECT_EQ(b.Para(1)->GetLevel(), 1);
    EXPECT_EQ(b.Step([&] { result = b.Para(1)->OnBackAtBeginning(first); }, "level"), 1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(b.Para(1)->GetLevel(), 0);
    ASSERT_NE(b.sheet()->m_indentSheet[b.StyleOf(1)->m_wIndent]->m_nSpecial, 0) << "the indent is still there";
    EXPECT_EQ(b.Step([&] { result = b.Para(1)->OnBackAtBeginning(first); }, "indent"), 1);
    EXPECT_EQ(result, 1);
    indent = b.sheet()->m_indentSheet[b.StyleOf(1)->m_wIndent];
    EXPECT_TRUE(!indent || indent->m_nSpecial == 0);
    EXPECT_EQ(b.Step([&] { result = b.Para(1)->OnBackAtBeginning(first); }, "nothing left"), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Text(*b.Para(1)), u"headed");
    EXPECT_EQ(Text(*b.Para(0)), u"before") << "a paragraph with text before stays";
}
