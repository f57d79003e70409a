#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zmemory.h"
#include "document/para/tests/parabytes.h"
#include "document/animation/esrole.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/exam/esques.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/essheetpass.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/zwstr_fixture.h"

using linetest::Fill;

namespace
{
// Paragraphs in one box, with a sheet and an open history that works in it.
using StyledParas = linetest::SheetParas;

// A row head that shows a header tag and a bullet of its own.
class ShownHead : public esLineHead
{
public:
    ShownHead(esBultStyle* tagStyle, const std::u16string& tag, esBultStyle* bulletStyle, const std::u16string& bullet)
    {
        if (tagStyle)
        {
            m_pParaTag = new esTag(tagStyle);
            m_pParaTag->SetText(zwstr(tag.c_str()));
            m_pParaTag->SetValid();
        }
        if (bulletStyle)
        {
            m_pBullet = new esBullet(bulletStyle);
            m_pBullet->SetText(zwstr(bullet.c_str()));
            m_pBullet->SetValid();
        }
    }
};

using zwstrtest::Str;

using Bytes = std::vector<BYTE>;

Bytes Store(const std::function<void(zArchive&)>& write)
{
    return paratest::StoredByWriter(write);
}

void ClearMarks(esPara* para)
{
    para->EraseModifyFlags(0);
    para->GetCache().w[PARA_CACHE::FLAGS] = 0;
}

int CacheInvalid(const esPara* para)
{
    return (para->GetCache().GetFlags() & PARA_CACHE::INVALID) ? 1 : 0;
}
} // namespace

// The sheet's hide masks switched: a paragraph whose hidden state no longer matches is marked
// and its own and its neighbours' caches become invalid; one that matches is left alone.
TEST(ParagraphMessages, HiddenSwitchMarksTheParagraphAndItsNeighbours)
{
    StyledParas p;
    esPara* a = p.Add(u"a");
    esPara* b = p.Add(u"b");
    esPara* c = p.Add(u"c");
    esPara* d = p.Add(u"d");
    for (esPara* x : {a, b, c, d}) ClearMarks(x);

    EXPECT_EQ(p.sheet.IsHidden(b->GetCompos()), 0u);
    b->SendEpMessage(&p.sheet, EPM_HIDDEN_SWITCHED, 0, 0);
    EXPECT_FALSE(b->IsModified()) << "shown and meant to be shown";
    EXPECT_EQ(CacheInvalid(b), 0);

    // Body text at level 0 is genre 0 of the base row: mask byte 0, bit 0.
    p.sheet.GetHiddens()[0] |= 1;
    EXPECT_EQ(p.sheet.IsHidden(b->GetCompos()), 2u);
    b->SendEpMessage(&p.sheet, EPM_HIDDEN_SWITCHED, 0, 0);
    EXPECT_TRUE(b->IsModified());
    EXPECT_EQ(CacheInvalid(a), 1);
    EXPECT_EQ(CacheInvalid(b), 1);
    EXPECT_EQ(CacheInvalid(c), 1);
    EXPECT_EQ(CacheInvalid(d), 0) << "only the direct neighbours";
}

// Message 274 reaches the paragraph's style reaction with the sheet of its second parameter;
// message 276 makes a number of several characters again and leaves a single character alone.
TEST(ParagraphMessages, StyleAndNumberingMessages)
{
    StyledParas p;
    esBultStyle tagStyle(127);
    esPara* tagged = p.Add(u"tagged");
    tagged->SetLineHead(new esLineHead(tagged, nullptr, &tagStyle));
    ClearMarks(tagged);
    tagged->SendEpMessage(&p.sheet, EPM_PARASTYLE_CHANGED, 0, reinterpret_cast<LONG_PTR>(&p.sheet));
    EXPECT_FALSE(tagged->IsModified()) << "nothing of concern changed";
    tagged->SendEpMessage(&p.sheet, EPM_PARASTYLE_CHANGED, 0x100, reinterpret_cast<LONG_PTR>(&p.sheet));
    EXPECT_TRUE(tagged->IsModified()) << "a kind change redraws the header tag";

    esBultStyle number(0);
    const struct
    {
        std::u16string text;
        bool redone;
    } cases[] = {{u"1.2", true}, {u"7", false}, {u"", false}};
    for (const auto& c : cases)
    {
        esPara* para = p.Add(u"numbered");
        ShownHead* head = new ShownHead(nullptr, u"", &number, c.text);
        para->SetLineHead(head);
        ClearMarks(para);
        para->SendEpMessage(&p.sheet, EPM_NUMBER_SEPARATOR, 0, 0);
        EXPECT_EQ(para->IsModified() != 0, c.redone) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(Str(para->GetBullet()->GetString()).empty(), c.redone || c.text.empty());
        EXPECT_EQ(para->GetBullet()->IsValid() == 0, c.redone);
    }
}

// Undoing the default font first drops the head's measures (its texts stay), then swaps the font.
TEST(ParagraphMessages, DefaultFontUndoInvalidatesTheHead)
{
    StyledParas p;
    esBultStyle tagStyle(127), number(0);
    esPara* para = p.Add(u"text");
    ShownHead* head = new ShownHead(&tagStyle, u"Q", &number, u"3.");
    para->SetLineHead(head);
    const WORD font = para->m_wFont;
    p.undo.Rec_UShort(para, ES_UNDO_BASE_FONT, 9);
    p.UndoLast();
    EXPECT_EQ(para->m_wFont, 9);
    EXPECT_EQ(head->GetParaTag()->IsValid(), 0);
    EXPECT_EQ(head->GetBullet()->IsValid(), 0);
    EXPECT_EQ(Str(head->GetBullet()->GetString()), u"3.") << "only the measures go";
    EXPECT_NE(font, 9);
}

// The contents line: the bullet's characters above 32 and one space (flag 0 only), then the
// first line of the text, trimmed.
TEST(ParagraphContents, BulletThenFirstLineTrimmed)
{
    StyledParas p;
    esBultStyle number(0);
    const struct
    {
        std::u16string bullet, text;
        int flag;
        std::u16string contents;
    } cases[] = {
        {u"(1)", u"Hello\nsecond line", 0, u"(1) Hello"},
        {u"(1)", u"Hello\nsecond line", 1, u"Hello"},
        {u" \t", u"  padded  ", 0, u"padded"},
        {u"", u"", 0, u""},
        {u"2.", u"", 0, u"2."},
    };
    for (const auto& c : cases)
    {
        esPara* para = p.Add(c.text);
        para->SetLineHead(new ShownHead(nullptr, u"", &number, c.bullet));
        zwstr out;
        para->GetContents(out, c.flag);
        EXPECT_EQ(Str(out), c.contents) << std::string(c.text.begin(), c.text.end());
    }
    esPara plain;
    Fill(plain, u"no head");
    zwstr out;
    plain.GetContents(out, 0);
    EXPECT_EQ(Str(out), u"no head");
}

// Another text is taken whole from the other paragraph with one snapshot that undo reloads; an
// equal text takes only the style fields; nothing different changes nothing.
TEST(ParagraphContents, ResetAsTakesTextOrStyle)
{
    StyledParas p;
    const WORD titled = p.Style([](esParaStyle* s) { s->SetNature(2); });
    esPara* para = p.Add(u"before", 0);
    esPara other;
    Fill(other, u"after");
    other.SetStyleIdx(titled);
    other.SetSpacingValue(-300);

    ClearMarks(para);
    EXPECT_EQ(para->ResetAs(&other, &p.sheet), 1);
    EXPECT_EQ(para->GetStyleIdx(), titled);
    EXPECT_EQ(para->GetSpacingValue(), -300);
    zwstr text;
    para->AppendFirstLineText(text);
    EXPECT_EQ(Str(text), u"after");
    p.UndoLast();
    text.Empty();
    para->AppendFirstLineText(text);
    EXPECT_EQ(Str(text), u"before");
    EXPECT_EQ(para->GetStyleIdx(), 0);

    esPara same;
    Fill(same, u"before");
    same.SetStyleIdx(titled);
    same.SetSpacingValue(100);
    ClearMarks(para);
    EXPECT_EQ(para->ResetAs(&same, &p.sheet), 1);
    EXPECT_EQ(para->GetStyleIdx(), titled);
    EXPECT_EQ(para->GetCompos().nature(), 2) << "the composition follows the style";
    ClearMarks(para);
    EXPECT_EQ(para->ResetAs(&same, &p.sheet), 0);
    EXPECT_FALSE(para->IsModified());
}

// The composition word follows the style; SetCompos makes the style follow the word.
TEST(ParagraphStyling, CompositionAndStyleFollowEachOther)
{
    StyledParas p;
    const WORD bullet = (WORD)p.sheet.m_bulletSheet.GetIndex(new esBultStyle(0x25CF));
    const WORD styled = p.Style([&](esParaStyle* s) {
        s->SetNature(3);
        s->SetLevel(2);
        s->m_wBullet = bullet;
    });
    esPara* para = p.Add(u"x", 0);
    para->SetStyleIdx(styled);
    EXPECT_EQ(para->GetNature(), 0) << "the index alone changes nothing";
    const ESCOMPOS made = para->UpdateCompos(&p.sheet);
    EXPECT_EQ(made.nature(), 3);
    EXPECT_EQ(made.level(), 2);
    EXPECT_EQ(made.bullet(), 1) << "a symbol bullet";
    EXPECT_EQ(para->QueryBulletType(&p.sheet), 1);
    EXPECT_EQ(para->QueryBulletType(nullptr), 1) << "the composition answers without a sheet";
    para->ResetCompos(nullptr);
    EXPECT_EQ(para->GetNature(), 3) << "nothing without a sheet";

    ESCOMPOS word = para->GetCompos();
    word.set_nature(4);
    para->SetCompos(word, &p.sheet, [](esParaStyle* s) { s->SetHorzAlign(2); });
    const esParaStyle* now = p.StyleOf(para);
    EXPECT_NE(para->GetStyleIdx(), styled);
    EXPECT_EQ(now->GetNature(), 4);
    EXPECT_EQ(now->GetHorzAlign(), 2);
    EXPECT_EQ(now->m_wBullet, bullet);
    EXPECT_EQ(para->GetCompos().bullet(), 1);
    EXPECT_EQ(p.sheet.m_paraSheet.GetStyleObj(styled)->GetNature(), 3) << "the listed style is not changed";
}

// Bullet and feature fonts, and a generalised style.
TEST(ParagraphStyling, BulletAndFeatureFontsAndGeneralisedStyles)
{
    StyledParas p;
    esBultStyle* symbol = new esBultStyle(0x25CF);
    symbol->m_wFont = 5;
    const WORD bullet = (WORD)p.sheet.m_bulletSheet.GetIndex(symbol);
    esPara* plain = p.Add(u"ab", 0);
    EXPECT_EQ(plain->GetBulletFont(&p.sheet), 7) << "the first character's font";
    plain->SetStyleIdx(p.Style([&](esParaStyle* s) { s->m_wBullet = bullet; }));
    EXPECT_EQ(plain->GetBulletFont(&p.sheet), 5);

    // Font 1 is of another kind than font 0: the first plain font of a visible character wins.
    esFont* other = new esFont(p.sheet.CheckMakeFont0(), 0x40000);
    other->m_nHeight += 100;
    const WORD typed = (WORD)p.sheet.GetIndex(other);
    ASSERT_NE(typed, 0);
    esPara mixed;
    mixed.InsertString(u" x", 2, 0, -1);
    mixed.InsertString(u"y", 1, 0, 0);
    EXPECT_EQ(mixed.GetFeatureFont(&p.sheet), 0);
    esPara typedOnly;
    typedOnly.InsertString(u"zz", 2, typed, -1);
    typedOnly.m_wFont = 3;
    EXPECT_EQ(typedOnly.GetFeatureFont(&p.sheet), 3) << "no plain font: the default";

    esIndentStyle* indent = new esIndentStyle();
    indent->m_nSpecial = 200;
    const WORD indented = (WORD)p.sheet.m_indentSheet.GetIndex(indent);
    const WORD exam = p.Style([&](esParaStyle* s) {
        s->SetNature(8);
        s->SetBreaks(0x1000);
        s->m_wIndent = indented;
    });
    for (WORD kind : {(WORD)12, (WORD)0})
    {
        esPara* para = p.Add(u"q", exam);
        para->Generalization(&p.sheet, kind);
        const esParaStyle* g = p.StyleOf(para);
        EXPECT_EQ(g->m_dwCompos, 0u);
        EXPECT_EQ(g->GetBreaks(), 0);
        EXPECT_EQ(g->IsHanging() != 0, kind == 12) << kind;
    }
}

// The dialog's style items reach the style through a clone: alignment, indents and the Asian
// switches; an unchanged indent keeps its index; choice columns go on a line without tabs.
TEST(ParagraphStyling, DialogItemsReachTheStyle)
{
    StyledParas p;
    esPara* para = p.Add(u"plain", 0);
    esPropManager bag(&p.sheet);
    para->LoadProp(&bag, 0);
    esPropGroup* group = bag.FindGroup(0x5100);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->Find(0x5108), nullptr) << "the style offers its items";
    ASSERT_NE(bag.FindGroup(0x5400), nullptr);
    const WORD indentBefore = p.StyleOf(para)->m_wIndent;

    group->UpdateItem(0x5108, 3, 1);
    group->UpdateItem(0x5109, 2, 1);
    bag.FindGroup(0x5400)->UpdateItem(0x5401, 1, 1);
    bag.FindGroup(0x5400)->UpdateItem(0x5408, 5, 1);
    para->SaveProp(&bag, 0);
    const esParaStyle* now = p.StyleOf(para);
    EXPECT_NE(para->GetStyleIdx(), 0);
    EXPECT_EQ(now->GetHorzAlign(), 3);
    EXPECT_EQ(now->GetVertAlignment(), 2);
    EXPECT_TRUE(now->Check(16));
    EXPECT_EQ(now->GetKinsokuID(), 5);
    EXPECT_EQ(now->m_wIndent, indentBefore);
    EXPECT_EQ(para->GetHorzAlign(), 3) << "the composition follows";
    EXPECT_EQ(p.sheet.m_paraSheet.GetStyleObj(0)->GetHorzAlign(), 1);
    p.UndoLast();
    EXPECT_EQ(para->GetStyleIdx(), 0);

    for (const std::u16string& text : {std::u16string(u"no tab"), std::u16string(u"a\tb")})
    {
        esPara* line = p.Add(text, 0);
        esParaModifier modifier(line, p.StyleOf(line));
        modifier.m_pStyle->SetColumns(2);
        line->ResetParaStyle(&p.sheet, modifier, nullptr);
        EXPECT_EQ(p.StyleOf(line)->GetColumns(), text.find(u'\t') == std::u16string::npos ? 0 : 2);
    }
}

// Files up to 0x0109092D: an exam-head style without a question makes one, a dependent exam
// paragraph shares the question before it, and the previous paragraph's old break mark becomes
// this paragraph's break.
TEST(ParagraphStore, OldExamAndBreakMarksAreConverted)
{
    const DWORD version = 0x01080621;
    // The old record: text, style 0 and leading, spacing, then the role word (none).
    auto record = [&](esStyleSheet& sheet)
    {
        esPara blank;
        sheet.BeginSerilize(3, version);
        Bytes bytes = Store([&](zArchive& ar) { blank.esText::Serialize(ar, &sheet, 0); });
        sheet.EndSerilize();
        for (BYTE b : {0x00, 0x00, 0x32, 0x00, 0x64, 0x00, 0xFF, 0xFF}) bytes.push_back(b);
        return bytes;
    };
    auto load = [&](esStyleSheet& sheet, esPara& para, const Bytes& bytes)
    {
        zMemory m(256);
        linetest::Put(m, bytes);
        zArchive in(&m, 1);
        esSheetPass pass(&sheet, 4, version);
        ASSERT_TRUE(pass);
        para.Serialize(in, &sheet, 0);
    };

    {
        StyledParas p;
        p.sheet.m_paraSheet.GetStyleObj(0)->SetExamHead(1);
        esPara* head = new esPara();
        p.box.Append(head);
        load(p.sheet, *head, record(p.sheet));
        ASSERT_NE(head->GetQues(), nullptr);
        EXPECT_TRUE(head->GetQues()->IsBoundTo(head));
        EXPECT_EQ(head->GetNature(), 8) << "the composition is made after loading";
        EXPECT_TRUE(head->IsQueHead());
    }
    {
        StyledParas p;
        p.sheet.m_paraSheet.GetStyleObj(0)->SetNature(9);
        esPara* prev = p.Add(u"stem", 0);
        esQues* ques = p.sheet.m_quesSheet.MakeExam(prev);
        prev->BindQues(ques);
        esPara* answer = new esPara();
        p.box.Append(answer);
        load(p.sheet, *answer, record(p.sheet));
        EXPECT_EQ(answer->GetQues(), ques);
        EXPECT_FALSE(ques->IsBoundTo(answer));
        EXPECT_EQ(answer->GetStyleIdx(), 0);
    }
    {
        StyledParas p;
        p.sheet.m_paraSheet.GetStyleObj(0)->SetNature(9);
        esPara* lone = new esPara();
        p.box.Append(lone);
        load(p.sheet, *lone, record(p.sheet));
        ASSERT_NE(lone->GetQues(), nullptr) << "no question before: the style becomes a head";
        EXPECT_TRUE(p.StyleOf(lone)->IsExamHead());
    }
    {
        StyledParas p;
        const WORD marked = p.Style([](esParaStyle* s) { s->SetOldBreakMark(0x8000); });
        esPara* prev = p.Add(u"before", marked);
        esPara* next = new esPara();
        p.box.Append(next);
        load(p.sheet, *next, record(p.sheet));
        EXPECT_EQ(p.StyleOf(next)->GetBreaks(), 0x2000);
        EXPECT_EQ(p.StyleOf(prev)->GetOldBreakMark(), 0);
        EXPECT_EQ(p.sheet.m_paraSheet.GetStyleObj(marked)->GetOldBreakMark(), 0x8000);
    }
}

// An automatic header tag that the style does not name travels as property bit 2 and comes
// back as the style's automatic-tag index.
TEST(ParagraphStore, AutomaticTagTravelsWithTheParagraph)
{
    StyledParas p;
    p.sheet.m_bulletSheet.GetIndex(new esBultStyle(0x25CF));
    esBultStyle* automatic = new esBultStyle(31);
    automatic->m_strPrefix = u"Q";
    const WORD index = (WORD)p.sheet.m_bulletSheet.GetIndex(automatic);
    ASSERT_NE(index, 0);
    esPara* para = p.Add(u"tagged", 0);
    para->SetLineHead(new ShownHead(p.sheet.m_bulletSheet.GetStyleObj(index), u"1", nullptr, u""));
    const Bytes bytes = Store([&](zArchive& ar) { para->SerializeProperties(ar, &p.sheet, 7); });
    EXPECT_EQ(bytes, (Bytes{0x04, (BYTE)index, 0x00}));
    EXPECT_EQ(Store([&](zArchive& ar) { para->SerializeProperties(ar, &p.sheet, 3); }), (Bytes{0x00}))
        << "mask bit 2 off";

    esPara* back = p.Add(u"", 0);
    zMemory m(64);
    linetest::Put(m, bytes);
    zArchive in(&m, 1);
    // Indexes pass unchanged in clone mode, as between two paragraphs of one document.
    p.sheet.SetAsCloneMode(1);
    back->SerializeProperties(in, &p.sheet, 0xFF);
    p.sheet.SetAsCloneMode(0);
    EXPECT_EQ(p.StyleOf(back)->m_wAutoHead, index);

    // A style that names it already: nothing to carry.
    para->SetStyleIdx(back->GetStyleIdx());
    EXPECT_EQ(Store([&](zArchive& ar) { para->SerializeProperties(ar, &p.sheet, 7); }), (Bytes{0x00}));
}

// Copies of paragraph parts: the style fields come along; a part after the head takes no
// bullet or automatic tag (the source's style stays); a fixed copy keeps the current number;
// a dependent exam kind without an exam paragraph before becomes body text; roles are copied
// into the destination's list.
TEST(ParagraphCopies, PartsTakeAFittingStyle)
{
    StyledParas p;
    esBultStyle* numberStyle = new esBultStyle(0);
    const WORD number = (WORD)p.sheet.m_bulletSheet.GetIndex(numberStyle);
    const WORD numbered = p.Style([&](esParaStyle* s) { s->m_wBullet = number; });
    esPara* source = p.Add(u"source", numbered);
    source->SetSpacingValue(-240);
    source->SetMarginValue(60);
    ShownHead* head = new ShownHead(nullptr, u"", p.sheet.m_bulletSheet.GetStyleObj(number), u"5");
    head->GetBullet()->SetNumber(5);
    source->SetLineHead(head);
    p.sheet.m_roleSheet.GetIndex(new esRole());
    source->AttachRole(p.sheet.m_roleSheet[0]);

    esStyleExchanger ex(&p.sheet, nullptr, nullptr);
    esPara tail;
    tail.CopyFrom(source, 1, 6, &ex);
    EXPECT_EQ(tail.GetSpacingValue(), -240);
    EXPECT_EQ(tail.GetMarginValue(), 60);
    EXPECT_EQ(tail.GetStyle(&p.sheet)->m_wBullet, 0);
    EXPECT_EQ(p.sheet.m_paraSheet.GetStyleObj(numbered)->m_wBullet, number) << "the source's style stays";
    ASSERT_NE(tail.GetRole(), nullptr);
    EXPECT_NE(tail.GetRole(), source->GetRole()) << "a copy of the role";
    EXPECT_EQ(p.sheet.m_roleSheet[tail.GetRole()->m_wIndex], tail.GetRole());

    esPara whole;
    whole.CopyFrom(source, -1, 6, &ex);
    EXPECT_EQ(whole.GetStyleIdx(), numbered) << "a copy from the start keeps the head";

    esStyleExchanger fixed(&p.sheet, nullptr, nullptr);
    fixed.SetAsFixed();
    esPara shown;
    shown.CopyFrom(source, -1, 6, &fixed);
    const esParaStyle* style = shown.GetStyle(&p.sheet);
    ASSERT_NE(style->m_wBullet, number);
    EXPECT_EQ(p.sheet.m_bulletSheet.GetStyleObj(style->m_wBullet)->m_wStart, 5);
    EXPECT_EQ(shown.GetRole(), nullptr) << "a fixed copy carries no role";

    const WORD answer = p.Style([](esParaStyle* s) { s->SetNature(9); });
    esPara* dependent = p.Add(u"answer", answer);
    esPara loose;
    loose.CopyFrom(dependent, -1, 6, &ex);
    EXPECT_EQ(loose.GetStyle(&p.sheet)->GetNature(), 0);
}

// Models: the composition from the style with the reference's belong and choice genre; old
// history records; a reset records the font.
TEST(ParagraphModels, EnableHistoryRecordsAndFontUndo)
{
    StyledParas p;
    const WORD stem = p.Style([](esParaStyle* s) { s->SetNature(8); });
    esParaModel model;
    model.SetStyleIdx(stem);
    ESCOMPOS ref;
    ref.set_nature(12);
    ref.set_genre(12);
    ref.set_exambit(1);
    ref.set_position(3);
    model.Enable(ref, &p.sheet);
    EXPECT_EQ(model.GetCompos().nature(), 8);
    EXPECT_EQ(model.GetCompos().genre(), 12);
    EXPECT_EQ(model.GetCompos().position(), 3);
    esParaModel plainModel;
    plainModel.SetStyleIdx(stem);
    plainModel.Enable(ESCOMPOS(), &p.sheet);
    EXPECT_EQ(plainModel.GetCompos().genre(), 8) << "a body reference leaves the stem";

    const struct
    {
        DWORD version;
        Bytes bytes;
        int nature, mapped;
        short leading, spacing;
    } cases[] = {
        {0x01080318, {0x00, 0x00, 0x00, 0x00}, 4, 1, 50, 150},
        {0x01080319, {}, 2, 3, 30, 120},
        {0x01080319, {}, 9, 9, 30, 120},
    };
    // The newer record: style and font, two bytes, a dropped name, leading and spacing.
    const Bytes newer = Store(
        [](zArchive& ar)
        {
            ar.WriteWord(0);
            ar.WriteWord(0);
            ar.WriteByte(0xAA);
            ar.WriteByte(0xBB);
            ar << zwstr(u"old name");
            ar.WriteShort(30);
            ar.WriteShort(120);
        });
    for (const auto& c : cases)
    {
        esStyleSheet sheet(nullptr);
        sheet.m_paraSheet.GetStyleObj(0)->m_wBullet = 1;
        esParaModel old;
        zMemory m(64);
        linetest::Put(m, c.bytes.empty() ? newer : c.bytes);
        zArchive in(&m, 1);
        ASSERT_TRUE(sheet.BeginSerilize(4, c.version));
        old.SerializeForHistory(c.nature, in, &sheet);
        sheet.EndSerilize();
        const esParaStyle* style = old.GetStyle(&sheet);
        EXPECT_EQ(style->GetNature(), c.mapped) << c.nature;
        EXPECT_EQ(style->m_wBullet, c.mapped > 7 ? 0 : 1) << c.nature;
        EXPECT_EQ(old.GetLeadingValue(), c.leading);
        EXPECT_EQ(old.GetSpacingValue(), c.spacing);
    }

    esParaModel* target = new esParaModel();
    p.box.Append(target);
    esParaModel source;
    source.m_wFont = 6;
    source.SetSpacingValue(-80);
    target->Reset(&source, &p.undo);
    EXPECT_EQ(target->m_wFont, 6);
    p.UndoLast();
    EXPECT_EQ(target->m_wFont, 0);
    EXPECT_EQ(target->GetSpacingValue(), 150);
}

// Pasted paragraphs lose their style's breaks outside frame-table cells; text copied with its
// bullet selected starts with the bullet's characters and a space.
TEST(ParagraphCopies, InsertedParagraphsAndBulletText)
{
    StyledParas p;
    const WORD broken = p.Style([](esParaStyle* s) { s->SetBreaks(0x1000); });
    esPara* para = p.Add(u"x", broken);
    para->OnPreInsert(&p.sheet);
    EXPECT_EQ(p.StyleOf(para)->GetBreaks(), 0);
    EXPECT_EQ(p.sheet.m_paraSheet.GetStyleObj(broken)->GetBreaks(), 0x1000);

    esBultStyle number(0);
    esPara* numbered = p.Add(u"ab", 0);
    numbered->SetLineHead(new ShownHead(nullptr, u"", &number, u" 1)"));
    ESCOMPOS withBullet = numbered->GetCompos();
    withBullet.set_bullet(2);
    numbered->SetCompos(withBullet);
    auto text = [&](const eRange& range)
    {
        const Bytes bytes = Store([&](zArchive& ar) { numbered->GetText(ar, range); });
        std::u16string s;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) s += (char16_t)(bytes[i] | bytes[i + 1] << 8);
        return s;
    };
    EXPECT_EQ(text(eRange(numbered, 0, ES_TRIM_BEFORE, 2, ES_TRIM_NORMAL)), u"1) ab");
    EXPECT_EQ(text(eRange(numbered, 0, 2)), u"ab");
}
