#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zstring.h"
#include "document/para/tests/parabytes.h"
#include "document/animation/esrole.h"
#include "document/core/esprop.h"
#include "document/exam/esques.h"
#include "document/import/ndnode.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/testing/esline_fixture.h"

using namespace linetest;

namespace
{
using Bytes = std::vector<BYTE>;

// The bytes a writer puts into a fresh store.
template <class Write> Bytes Store(Write write)
{
    return paratest::StoredByWriter(write);
}

// The paragraph's text part alone, as its stored form begins.
Bytes TextPart(esPara& para, esStyleSheet* sheet)
{
    return Store([&](zArchive& ar) { para.esText::Serialize(ar, sheet, 0); });
}

Bytes Join(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Reads bytes into the paragraph; the archive raises on a short record. The sheet-less form
// opens with the type code, which the container reads.
void Load(esPara& para, const Bytes& bytes, esStyleSheet* sheet)
{
    zMemory m(256);
    Put(m, bytes);
    zArchive in(&m, 1);
    if (!sheet) in.ReadWord();
    para.Serialize(in, sheet, 0);
}

std::u16string Str(const WCHAR* s)
{
    return s ? std::u16string(s) : std::u16string();
}
} // namespace

// One table of every class's identity: its type code, own name and the name className answers
// (the direct base's), and the defaults a new paragraph and model start with.
TEST(Paragraphs, NewObjectsHaveTheirTypeCodesNamesAndDefaults)
{
    esPara para;
    EXPECT_EQ(para.type(), 4);
    EXPECT_EQ(para.GetSpacingValue(), 100);
    EXPECT_EQ(para.GetLeadingValue(), 50);
    EXPECT_EQ(para.GetMarginValue(), 0);
    EXPECT_EQ(para.GetFirstRow(), nullptr);
    EXPECT_EQ(para.GetCache().GetFlags(), 0);
    EXPECT_TRUE(para.isOf(u"esPara"));
    EXPECT_TRUE(para.isKindOf(u"esTextLine"));

    esParaModel model;
    EXPECT_EQ(model.GetLeadingValue(), 50);
    EXPECT_EQ(model.GetSpacingValue(), 150);
    EXPECT_EQ(model.GetMarginValue(), 0);
    EXPECT_FALSE(model.IsSelected());
    esParaModelBox box;

    esParaRow paraRow(&para, 0, 0, 0, 0, 0, 0, 0);
    esTableRow tableRow(nullptr, 0, 0);
    esCanvasRow canvasRow(nullptr);
    esBlankRow blankRow(&para, nullptr);
    struct Case
    {
        const esTypedObject* object;
        WORD type;
        const WCHAR* id;
        const WCHAR* className;
    };
    const Case cases[] = {
        {&para, 4, esPara::ID(), para.className()},
        {&model, 260, esParaModel::ID(), model.className()},
        {&box, 15, esParaModelBox::ID(), box.className()},
        {&paraRow, 225, esParaRow::ID(), paraRow.className()},
        {&tableRow, 226, esTableRow::ID(), tableRow.className()},
        {&canvasRow, 227, esCanvasRow::ID(), canvasRow.className()},
        {&blankRow, 0, esBlankRow::ID(), blankRow.className()},
    };
    const char16_t* names[][2] = {{u"esPara", u"esParaLine"},         {u"esParaModel", u"esParaLine"},
                                  {u"esParaModelBox", u"esLineBox"},  {u"esParaRow", u"esBaseParaRow"},
                                  {u"esTableRow", u"esFloatingRow"},  {u"esCanvasRow", u"esFloatingRow"},
                                  {u"esBlankRow", u"esBaseParaRow"}};
    for (size_t i = 0; i < std::size(cases); i++)
    {
        EXPECT_EQ(cases[i].object->type(), cases[i].type) << i;
        EXPECT_EQ(Str(cases[i].id), names[i][0]) << i;
        EXPECT_EQ(Str(cases[i].className), names[i][1]) << i;
        EXPECT_TRUE(cases[i].object->isOf(cases[i].id)) << i;
    }
    // The abstract rows answer for their own class through the concrete ones.
    EXPECT_EQ(Str(paraRow.esBaseRow::className()), u"esTypedObject");
    EXPECT_EQ(Str(tableRow.esFloatingRow::className()), u"esBaseRow");
    EXPECT_EQ(Str(blankRow.esBaseParaRow::className()), u"esBaseRow");
    EXPECT_EQ(Str(esBaseRow::ID()), u"esBaseRow");
    EXPECT_EQ(Str(esFloatingRow::ID()), u"esFloatingRow");
    EXPECT_EQ(Str(esBaseParaRow::ID()), u"esBaseParaRow");
    EXPECT_TRUE(paraRow.isKindOf(u"esBaseRow"));
    EXPECT_FALSE(paraRow.isOf(u"esBaseParaRow"));
}

// Each field of the composition word at its bits, read back through the paragraph; the feature
// packs genre, level and belong.
// Paragraphs and models made from a template take its font, style index, the three spacing
// values and the composition; the text is set in the template's font; a model is selected as
// the template is, and Reset takes a template over in place. Without a template a paragraph
// keeps the new paragraph's defaults.
TEST(ParagraphTemplates, ParagraphsAndModelsTakeTheTemplatesFormat)
{
    esParaTmpl tmpl;
    tmpl.m_wStyle = 3;
    tmpl.m_wFont = 2;
    tmpl.m_nLeading = -40;
    tmpl.m_nSpacing = 120;
    tmpl.m_nMargin = 30;
    tmpl.m_compos = ESCOMPOS(0x10000012);

    esPara para(u"abc", nullptr, &tmpl);
    EXPECT_EQ(para.GetStyleIdx(), 3);
    EXPECT_EQ(para.m_wFont, 2);
    EXPECT_EQ(para.GetLeadingValue(), -40);
    EXPECT_EQ(para.GetSpacingValue(), 120);
    EXPECT_EQ(para.GetMarginValue(), 30);
    EXPECT_EQ(para.GetCompos().value(), 0x10000012u);
    ASSERT_EQ(para.length(), 3);
    EXPECT_EQ(para.GetAt(1), u'b');
    EXPECT_EQ(para.GetPosFont(2), 2);

    esPara plain(u"", nullptr, nullptr);
    EXPECT_EQ(plain.length(), 0);
    EXPECT_EQ(plain.GetSpacingValue(), 100);
    EXPECT_EQ(plain.GetLeadingValue(), 50);

    esParaModel model(&tmpl);
    EXPECT_EQ(model.GetStyleIdx(), 3);
    EXPECT_EQ(model.m_wFont, 2);
    EXPECT_EQ(model.GetLeadingValue(), -40);
    EXPECT_EQ(model.GetSpacingValue(), 120);
    EXPECT_EQ(model.GetMarginValue(), 30);
    EXPECT_EQ(model.GetCompos().value(), 0x10000012u);
    EXPECT_TRUE(model.IsSelected());

    tmpl.CandelSelect(1);
    tmpl.m_wStyle = 5;
    model.Reset(&tmpl);
    EXPECT_FALSE(model.IsSelected());
    EXPECT_EQ(model.GetStyleIdx(), 5);
    EXPECT_TRUE(tmpl.IsSelected(0)) << "a mask of 0 matches every template";
    EXPECT_FALSE(tmpl.IsSelected(1));
}

TEST(Paragraphs, CompositionFieldsSitAtTheirBitsAndMakeTheFeature)
{
    struct Case
    {
        void (ESCOMPOS::*set)(int);
        int value;
        DWORD word;
    };
    const Case cases[] = {
        {&ESCOMPOS::set_nature, 0xE, 0xEu},          {&ESCOMPOS::set_level, 5, 5u << 4},
        {&ESCOMPOS::set_perfected, 1, 1u << 7},      {&ESCOMPOS::set_valign, 3, 3u << 8},
        {&ESCOMPOS::set_halign, 4, 4u << 10},        {&ESCOMPOS::set_columns, 7, 7u << 13},
        {&ESCOMPOS::set_examhead, 2, 2u << 16},      {&ESCOMPOS::set_follower, 6, 6u << 18},
        {&ESCOMPOS::set_position, 5, 5u << 21},      {&ESCOMPOS::set_bullet, 3, 3u << 24},
        {&ESCOMPOS::set_exambit, 1, 1u << 27},       {&ESCOMPOS::set_genre, 15, 15u << 28},
    };
    for (const Case& c : cases)
    {
        ESCOMPOS word;
        (word.*c.set)(c.value);
        EXPECT_EQ(word.value(), c.word) << std::hex << c.word;
    }
    esPara para;
    ESCOMPOS word;
    word.set_nature(8);
    word.set_level(3);
    word.set_valign(2);
    word.set_halign(1);
    word.set_columns(4);
    word.set_position(2);
    word.set_exambit(1);
    word.set_examhead(1);
    word.set_genre(15);
    para.SetCompos(word);
    EXPECT_EQ(para.GetNature(), 8);
    EXPECT_EQ(para.GetLevel(), 3);
    EXPECT_EQ(para.GetVertAlign(), 2);
    EXPECT_EQ(para.GetHorzAlign(), 1);
    EXPECT_EQ(para.GetColumns(), 4);
    EXPECT_EQ(para.GetBelong(), 2);
    EXPECT_EQ(para.GetGenre(), 15);
    EXPECT_TRUE(para.IsExam());
    EXPECT_TRUE(para.IsQueHead());
    EXPECT_FALSE(para.IsTitle());
    EXPECT_EQ(para.GetFeature(), 15 | 3 << 8 | 2 << 12);
}

// Style index, leading, spacing and margin changes record their codes (0x51FF, 0x5105, 0x5104,
// 0x5140); one undo swaps every value back, redo takes them again. An unchanged index records
// nothing.
TEST(Paragraphs, FieldChangesRecordTheirCodesAndSwapBackOnUndo)
{
    OpenHistory open;
    TestBox box(ES_BOX_CELL);
    box.GetID(0);
    esPara* para = new esPara();
    box.Append(para);
    esPara other;
    other.ResetParaSIdx(3, nullptr);
    other.SetLeadingValue(-40);
    other.SetSpacingValue(120);
    other.SetMarginValue(200);

    EXPECT_EQ(para->ResetParaSIdx(0, &open.undo), 0);
    EXPECT_EQ(para->ResetParaStyleAs(&other, &open.undo), 1);
    EXPECT_EQ(para->GetStyleIdx(), 3);
    EXPECT_EQ(para->ResetParaStyleAs(&other, &open.undo), 0);

    open.UndoLast();
    EXPECT_EQ(para->GetStyleIdx(), 0);
    EXPECT_EQ(para->GetLeadingValue(), 50);
    EXPECT_EQ(para->GetSpacingValue(), 100);
    EXPECT_EQ(para->GetMarginValue(), 0);
    open.RedoLast();
    EXPECT_EQ(para->GetStyleIdx(), 3);
    EXPECT_EQ(para->GetLeadingValue(), -40);
    EXPECT_EQ(para->GetSpacingValue(), 120);
    EXPECT_EQ(para->GetMarginValue(), 200);
}

// The property bag carries the three spacing values; only items marked modified are applied,
// each recorded in the open history.
TEST(Paragraphs, PropertyItemsCarryTheSpacingValues)
{
    OpenHistory open;
    TestBox box(ES_BOX_CELL);
    box.GetID(0);
    esPara* para = new esPara();
    box.Append(para);
    esPropManager bag;
    para->LoadProp(&bag, 0);
    esPropGroup* group = bag.FindGroup(0x5100);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Find(0x5105)->GetIntValue(), 50);
    EXPECT_EQ(group->Find(0x5104)->GetIntValue(), 100);
    EXPECT_EQ(group->Find(0x5140)->GetIntValue(), 0);

    group->UpdateItem(0x5104, -300, 1);
    group->UpdateItem(0x5140, 77, 0);
    para->SaveProp(&bag, 0);
    EXPECT_EQ(para->GetSpacingValue(), -300);
    EXPECT_EQ(para->GetMarginValue(), 0) << "an item not marked modified";
    open.UndoLast();
    EXPECT_EQ(para->GetSpacingValue(), 100);
}

// The dialogs' families count each paragraph's kind into the bag (an exam part by its part kind,
// any other paragraph by kind and level); a chosen kind then limits which paragraphs take the
// change, and "all" (no kind chosen) reaches every one.
TEST(Paragraphs, ABagCountsTheKindsLoadedAndAChosenKindLimitsTheChange)
{
    OpenHistory open;
    TestBox box(ES_BOX_CELL);
    box.GetID(0);
    esPara* title = new esPara();
    esPara* body = new esPara();
    esPara* exam = new esPara();
    box.Append(title);
    box.Append(body);
    box.Append(exam);
    ESCOMPOS titleWord(0), examWord(0);
    titleWord.set_nature(1);
    titleWord.set_level(2);
    examWord.set_position(2);
    title->SetCompos(titleWord);
    exam->SetCompos(examWord);

    esPropManager bag;
    for (esPara* p : {title, body, exam}) p->LoadProp(&bag, 2);
    std::vector<std::pair<DWORD, int>> types;
    bag.EnumTypes([&](DWORD type, int count) { types.push_back({type, count}); });
    EXPECT_EQ(types, (std::vector<std::pair<DWORD, int>>{{0x0, 1}, {0x102, 1}, {0x20800, 1}}));
    esPropManager unrelated;
    title->LoadProp(&unrelated, 0);
    int counted = 0;
    unrelated.EnumTypes([&](DWORD, int) { ++counted; });
    EXPECT_EQ(counted, 0) << "only the dialogs' families count kinds";

    bag.FindGroup(0x5100)->UpdateItem(0x5104, -300, 1);
    bag.CountType(0x102, 1);
    for (esPara* p : {title, body, exam}) p->SaveProp(&bag, 2);
    EXPECT_EQ(title->GetSpacingValue(), -300);
    EXPECT_EQ(body->GetSpacingValue(), 100);
    EXPECT_EQ(exam->GetSpacingValue(), 100);

    bag.CountType(0x20800, 1);
    for (esPara* p : {title, body, exam}) p->SaveProp(&bag, 2);
    EXPECT_EQ(exam->GetSpacingValue(), -300);
    EXPECT_EQ(body->GetSpacingValue(), 100);

    bag.CountType(0xFFFFFFFF, 1);
    for (esPara* p : {title, body, exam}) p->SaveProp(&bag, 2);
    EXPECT_EQ(body->GetSpacingValue(), -300);
}

// The line part writes style index, leading, spacing, mark word and margin in that order; the
// paragraph then writes an empty presence byte. The sheet-less form round-trips every field.
TEST(ParagraphStore, TheRecordHoldsItsFieldsInOrder)
{
    esPara para;
    para.ResetParaSIdx(0x0102, nullptr);
    para.SetLeadingValue(-40);
    para.SetSpacingValue(120);
    para.SetMarkWord(0x8003);
    para.SetMarginValue(100);
    const Bytes stored = Store([&](zArchive& ar) { para.Serialize(ar, nullptr, 0); });
    const Bytes expect =
        Join(TextPart(para, nullptr), {0x02, 0x01, 0xD8, 0xFF, 0x78, 0x00, 0x03, 0x80, 0x64, 0x00, 0x00});
    EXPECT_EQ(stored, expect);

    esPara back;
    Load(back, stored, nullptr);
    EXPECT_EQ(back.GetStyleIdx(), 0x0102);
    EXPECT_EQ(back.GetLeadingValue(), -40);
    EXPECT_EQ(back.GetSpacingValue(), 120);
    EXPECT_EQ(back.GetMarkWord(), 0x8003);
    EXPECT_EQ(back.GetMarginValue(), 100);
}

// Older files: the spacing from 0x01080621, mark and margin from 0x02000432; a style index with
// bit 15 is followed by a skipped byte from 0x01070614 on. Fields a version lacks keep the
// paragraph's defaults.
TEST(ParagraphStore, OlderVersionsKeepTheDefaultsOfMissingFields)
{
    struct Case
    {
        DWORD version;
        Bytes tail;
        short leading, spacing, margin;
        WORD mark;
    };
    const Case cases[] = {
        // Before 0x0200012F the role word follows (0xFFFF: none).
        {0x01070613, {0x05, 0x80, 0x28, 0x00, 0xFF, 0xFF}, 40, 100, 0, 0},
        {0x01070614, {0x05, 0x80, 0xEE, 0x28, 0x00, 0xFF, 0xFF}, 40, 100, 0, 0},
        {0x01070614, {0x05, 0x00, 0x28, 0x00, 0xFF, 0xFF}, 40, 100, 0, 0},
        {0x01080621, {0x05, 0x80, 0xEE, 0x28, 0x00, 0x0A, 0x00, 0xFF, 0xFF}, 40, 10, 0, 0},
        {0x02000431, {0x05, 0x00, 0x28, 0x00, 0x0A, 0x00}, 40, 10, 0, 0},
        // The current layout, then the properties byte that paragraphs of 0x0200012F on carry.
        {0x02000432, {0x05, 0x00, 0x28, 0x00, 0x0A, 0x00, 0x01, 0x80, 0x07, 0x00}, 40, 10, 7, 0x8001},
    };
    for (const Case& c : cases)
    {
        esStyleSheet sheet(nullptr);
        esPara blank;
        ASSERT_TRUE(sheet.BeginSerilize(3, c.version));
        Bytes bytes = Join(TextPart(blank, &sheet), c.tail);
        sheet.EndSerilize();
        if (c.version >= 0x0200012F) bytes.push_back(0x00);
        ASSERT_TRUE(sheet.BeginSerilize(4, c.version));
        esPara para;
        Load(para, bytes, &sheet);
        sheet.EndSerilize();
        EXPECT_EQ(para.GetLeadingValue(), c.leading) << std::hex << c.version;
        EXPECT_EQ(para.GetSpacingValue(), c.spacing) << std::hex << c.version;
        EXPECT_EQ(para.GetMarginValue(), c.margin) << std::hex << c.version;
        EXPECT_EQ(para.GetMarkWord(), c.mark) << std::hex << c.version;
        // A style index the sheet's list does not hold falls back to index 0.
        EXPECT_EQ(para.GetStyleIdx(), 0) << std::hex << c.version;
    }
}

// The properties: bit 0 and the role index (not in an exam-mode sheet), bit 1 and the question
// identifier (only from the question's head). Read back without a sheet the role resolves through
// the open history's sheet.
TEST(ParagraphStore, PropertiesWriteThePresenceByteAndTheirWords)
{
    esStyleSheet sheet(nullptr);
    for (int i = 0; i < 3; i++) sheet.m_roleSheet.GetIndex(new esRole());
    for (int i = 0; i < 3; i++) sheet.m_quesSheet.GetIndex(new esQues());
    esRole* role = sheet.m_roleSheet[2];
    esQues* ques = sheet.m_quesSheet[3];
    ASSERT_NE(ques, nullptr);

    esPara head;
    head.AttachRole(role);
    head.BindQues(ques);
    EXPECT_EQ(head.examID(), 3);
    EXPECT_EQ(Store([&](zArchive& ar) { head.SerializeProperties(ar, nullptr, 3); }),
              (Bytes{0x03, 0x02, 0x00, 0x03, 0x00}));
    ASSERT_TRUE(sheet.BeginSerilize(5, esStyleSheet::kCurrentVersion));
    EXPECT_EQ(Store([&](zArchive& ar) { head.SerializeProperties(ar, &sheet, 7); }), (Bytes{0x02, 0x03, 0x00}))
        << "an exam-mode sheet writes no role";
    sheet.EndSerilize();

    // A paragraph that shares the question but is not its head writes no identifier.
    esPara member;
    member.AttachRole(role);
    EXPECT_EQ(Store([&](zArchive& ar) { member.SerializeProperties(ar, nullptr, 3); }), (Bytes{0x01, 0x02, 0x00}));

    OpenHistory open;
    open.undo.Initialize(&sheet, &open.table, nullptr);
    esPara back;
    zMemory m(64);
    Put(m, {0x01, 0x01, 0x00});
    zArchive in(&m, 1);
    back.SerializeProperties(in, nullptr, 0xFF);
    ASSERT_NE(back.GetRole(), nullptr);
    EXPECT_EQ(back.GetRole(), sheet.m_roleSheet[1]);
}

// Every prefix of a stored paragraph (text, fields, role and question) is refused with the
// memory exception; the whole record reads.
TEST(ParagraphStore, EveryTruncatedPrefixRaises)
{
    esStyleSheet sheet(nullptr);
    sheet.m_roleSheet.GetIndex(new esRole());
    sheet.m_roleSheet.GetIndex(new esRole());
    sheet.m_quesSheet.GetIndex(new esQues());
    esPara para;
    Fill(para, u"ab\tc");
    para.AttachRole(sheet.m_roleSheet[1]);
    para.BindQues(sheet.m_quesSheet[1]);
    const Bytes stored = Store([&](zArchive& ar) { para.Serialize(ar, nullptr, 0); });
    for (size_t cut = 0; cut < stored.size(); cut++)
    {
        esPara back;
        EXPECT_THROW(Load(back, Bytes(stored.begin(), stored.begin() + cut), nullptr), int) << cut;
    }
    esPara whole;
    Load(whole, stored, nullptr);
    EXPECT_EQ(Text(whole), u"ab\tc");
}

// The paste record: style, the inside byte, leading, spacing, margin, mark, properties; read back
// by another paragraph. A record older than 0x01080621 stores no spacing: it reads as 0.
TEST(ParagraphStore, StyleRecordsRoundTripAndOldOnesLackTheSpacing)
{
    esPara para;
    Fill(para, u"abc");
    para.ResetParaSIdx(4, nullptr);
    para.SetLeadingValue(30);
    para.SetSpacingValue(-200);
    para.SetMarginValue(12);
    para.SetMarkWord(0x8000);
    const Bytes record = Store([&](zArchive& ar) { para.WriteStyle(ar, nullptr, eRange(&para, 0, 3)); });
    EXPECT_EQ(record, (Bytes{0x04, 0x00, 0x03, 0x1E, 0x00, 0x38, 0xFF, 0x0C, 0x00, 0x00, 0x80, 0x00}));
    esPara back;
    zMemory m(64);
    Put(m, record);
    zArchive in(&m, 1);
    EXPECT_EQ(back.ReadStyle(in, nullptr), 3);
    EXPECT_EQ(back.GetStyleIdx(), 4);
    EXPECT_EQ(back.GetLeadingValue(), 30);
    EXPECT_EQ(back.GetSpacingValue(), -200);
    EXPECT_EQ(back.GetMarginValue(), 12);
    EXPECT_EQ(back.GetMarkWord(), 0x8000);

    // Version 0x01080600: style with bit 15 and its byte, leading, the role word.
    esStyleSheet sheet(nullptr);
    ASSERT_TRUE(sheet.BeginSerilize(2, 0x01080600));
    zMemory old(64);
    Put(old, {0x04, 0x80, 0x01, 0x1E, 0x00, 0xFF, 0xFF});
    zArchive oldIn(&old, 1);
    esPara pasted;
    EXPECT_EQ(pasted.ReadStyle(oldIn, &sheet), 1);
    EXPECT_EQ(pasted.GetSpacingValue(), 0);
    EXPECT_EQ(pasted.GetLeadingValue(), 30);
    EXPECT_EQ(oldIn.GetPosition(), 7);
    sheet.EndSerilize();
}

// A current paste record whose style word has bit 15 is damage: a paragraph with that style
// could not be stored again (the stored form reads a byte after such a word).
TEST(ParagraphStore, AStyleRecordWithBit15IsRefused)
{
    for (const WORD style : {0x8000, 0xCD00, 0xFFFF})
    {
        zMemory m(64);
        Put(m, {(BYTE)(style & 0xFF), (BYTE)(style >> 8), 0x03, 0x1E, 0x00, 0x38, 0xFF, 0x0C, 0x00, 0x00, 0x80, 0x00});
        zArchive in(&m, 1);
        esPara back;
        EXPECT_THROW(back.ReadStyle(in, nullptr), int) << style;
        EXPECT_EQ(back.GetStyleIdx(), 0) << style;
    }
}

// Cached lengths are kept in 16-unit steps and never wrap; the spacing words read as lengths;
// the unit conversions cut their results to 16 bits.
TEST(ParagraphLengths, CacheSpacingWordsAndUnitConversions)
{
    struct CacheCase
    {
        int length, readBack;
    };
    for (const CacheCase& c : {CacheCase{15, 0}, CacheCase{16, 16}, CacheCase{1000, 992}, CacheCase{-40, 0},
                               CacheCase{2000000, 0xFFFF * 16}})
    {
        PARA_CACHE cache;
        cache.SetLength(PARA_CACHE::SPACE_BEFORE, c.length);
        EXPECT_EQ(cache.GetLength(PARA_CACHE::SPACE_BEFORE), c.readBack) << c.length;
    }
    PARA_CACHE cache;
    cache.SetLength(PARA_CACHE::FIRST_START, 320);
    cache.SetLength(PARA_CACHE::OTHER_START, 640);
    EXPECT_EQ(cache.GetMaxLineStart(), 640);

    // -40 is 40 units, 0 is 0, 120 is 120 % of the reference height.
    struct SpacingCase
    {
        short value;
        int length;
    };
    for (const SpacingCase& c : {SpacingCase{-40, 40}, SpacingCase{0, 0}, SpacingCase{120, 1200}})
    {
        esPara para;
        para.SetLeadingValue(c.value);
        para.SetSpacingValue(c.value);
        para.SetMarginValue(c.value);
        EXPECT_EQ(para.GetLeading(1000), c.length) << c.value;
        EXPECT_EQ(para.GetSpacing(1000), c.length) << c.value;
        EXPECT_EQ(para.GetMargin(1000), c.length) << c.value;
    }
    EXPECT_EQ(esPara::CHtoDMM(100, 400), 10);
    EXPECT_EQ(esPara::DMMtoCH(10, 400), 100);
    EXPECT_EQ(esPara::CHtoLMM(250, 40), 100);
    EXPECT_EQ(esPara::LMMtoCH(100, 40), 250);
    EXPECT_EQ(esPara::CHtoLMM(100000, 100), (short)100000) << "cut to 16 bits";
    EXPECT_EQ(esPara::DMMtoCH(5, 0), 0);
}

// The EML kind of each nature; the node's parameters; a line that opens with a blank or a tab
// starts with a grave accent, mark-up characters are escaped and the line ends with a backslash.
TEST(ParagraphMarkup, NaturesNameTheirKindsAndLinesKeepLeadingBlanks)
{
    const char16_t* kinds[] = {u"ct",   u"ht",  u"t1",  u"t2",  u"t3",  u"sh", u"st", u"app",
                               u"stem", u"ans", u"exp", u"blk", u"inp", u"sp", u"dir", u"inp"};
    for (int n = 0; n < 16; n++) EXPECT_EQ(Str(esPara::GetEmlType(n)), kinds[n]) << n;

    ndSheet sheet(0);
    ndNode* node = sheet.new_nod(u"\\p");
    esPara para;
    ESCOMPOS compos;
    compos.set_nature(8);
    para.SetCompos(compos);
    para.ResetParaSIdx(5, nullptr);
    para.m_wFont = 7;
    para.OnSaveProp(&sheet, node);
    std::vector<std::pair<std::u16string, std::u16string>> params;
    for (ndPrm* p = node->GetFirstPrm(); p; p = p->m_pNext) params.emplace_back(p->GetName(), p->GetValue());
    EXPECT_EQ(params, (std::vector<std::pair<std::u16string, std::u16string>>{
                          {u"*type", u"stem"}, {u"sty", u"#5"}, {u"ft", u"#7"}}));

    struct Case
    {
        std::u16string text;
        DWORD flags;
        std::u16string eml;
    };
    const Case cases[] = {
        {u"\tx_{1} y", 0, u"`[->]x\\_\\{1\\} y\\"},
        {u" a b", 2, u"`~a~b\\"},
        {u"a\\b\n%", 0, u"a\\\\b/%\\"},
        {u"", 0, u"\\"},
    };
    for (const Case& c : cases)
    {
        ndSheet lines(0);
        ndNode* body = lines.new_nod(u"\\p");
        esPara p;
        Fill(p, c.text);
        p.OnSave(&lines, body, c.flags);
        ASSERT_FALSE(body->IsEmpty());
        const ndLine* line = static_cast<const ndLine*>(body->GetChildren().first());
        EXPECT_TRUE(line->Is(0x0200));
        ASSERT_FALSE(line->IsEmpty());
        EXPECT_EQ(static_cast<const ndTxt*>(line->GetNodes().first())->GetText(), c.eml) << c.eml.size();
        EXPECT_EQ(line->GetNodes().first()->next(), nullptr);
    }
}

// A choice label opening the paragraph (after codes 0 to 7) makes it a choice paragraph; a tab in
// front of it does not.
TEST(Paragraphs, ChoiceParagraphsOpenWithAChoiceLabel)
{
    esPara plain;
    Fill(plain, u"abc");
    EXPECT_EQ(plain.IsChoosePara(nullptr), 0);
    esPara choices;
    choices.AppendChrObj(new esChoice);
    EXPECT_EQ(choices.IsChoosePara(nullptr), 1);
    EXPECT_NE(choices.IsChoice(0), nullptr);
    esPara tabbed;
    Fill(tabbed, u"\t");
    tabbed.AppendChrObj(new esChoice);
    EXPECT_EQ(tabbed.IsChoosePara(nullptr), 0);

    // With a sheet only a question stem that heads no question counts.
    esStyleSheet sheet(nullptr);
    auto styled = [&](int nature, UINT head)
    {
        esParaStyle* style = sheet.m_paraSheet.GetStyleObj(0)->Clone();
        style->SetNature(nature);
        style->SetExamHead(head);
        return (WORD)sheet.m_paraSheet.GetIndex(style);
    };
    const struct
    {
        int nature;
        UINT head;
        int choose;
    } cases[] = {{8, 0, 1}, {0, 0, 0}, {8, 1, 0}, {9, 0, 0}};
    for (const auto& c : cases)
    {
        choices.SetStyleIdx(styled(c.nature, c.head));
        EXPECT_EQ(choices.IsChoosePara(&sheet), c.choose) << c.nature << " " << c.head;
    }
}

// Copies never share what the original owns: no rows, no head, their own bar tabs, one more
// user of the role; destroying every paragraph frees each thing once (checked under ASan).
TEST(Paragraphs, CopiesShareNeitherRowsHeadsNorBarTabs)
{
    esRole role;
    esPara para;
    Fill(para, u"abcd");
    para.AppendRow(new esParaRow(&para, 0, 1, 2000, 800, 200, 800, 200));
    para.AppendRow(new esBlankRow(&para, nullptr));
    para.SetLineHead(new esLineHead());
    const int tabs[] = {1000, 4000};
    para.SetBarTabs(tabs, 2);
    para.AttachRole(&role);
    para.GetCache().SetLength(PARA_CACHE::LEFT_INDENT, 480);

    esPara copy(para);
    EXPECT_EQ(Text(copy), u"abcd");
    EXPECT_EQ(copy.GetFirstRow(), nullptr);
    EXPECT_EQ(copy.GetLineHead(), nullptr);
    ASSERT_NE(copy.GetBarTabs(), nullptr);
    EXPECT_NE(copy.GetBarTabs(), para.GetBarTabs());
    EXPECT_EQ(copy.GetBarTabs()[0], 2);
    EXPECT_EQ(copy.GetBarTabs()[2], 4000);
    EXPECT_EQ(copy.GetRole(), &role);
    EXPECT_EQ(role.GetUsers(), 2);
    EXPECT_EQ(copy.GetCache().GetLength(PARA_CACHE::LEFT_INDENT), 480);

    esPara assigned;
    assigned.AppendRow(new esParaRow(&assigned, 0, 0, 0, 0, 0, 0, 0));
    assigned.SetLineHead(new esLineHead());
    assigned = para;
    EXPECT_EQ(assigned.GetFirstRow(), nullptr);
    EXPECT_EQ(assigned.GetLineHead(), nullptr);
    EXPECT_EQ(role.GetUsers(), 3);
    assigned = assigned;
    EXPECT_EQ(role.GetUsers(), 3);
    {
        esPara gone(para);
    }
    EXPECT_EQ(role.GetUsers(), 3);
    EXPECT_EQ(para.DeleteRole(), 1);
    EXPECT_EQ(para.DeleteRole(), 0);
    EXPECT_EQ(role.GetUsers(), 2);
}

// A modifier owns a style that is in no list and clones it when copied, so that every copy frees
// its own; a listed style is cloned on the way in.
TEST(ParagraphModels, ModifiersOwnTheirStylesAndModelsCompare)
{
    esStyleSheet sheet(nullptr);
    sheet.m_paraSheet.GetIndex(new esParaStyle());
    esParaStyle* listed = sheet.m_paraSheet[0];
    ASSERT_NE(listed, nullptr);
    ASSERT_NE(listed->m_wIndex, -1);
    esPara para;
    para.SetSpacingValue(-80);
    para.m_wFont = 7;
    esParaModifier modifier(&para, listed);
    EXPECT_TRUE(modifier.IsOwnStyle());
    EXPECT_NE(modifier.m_pStyle, listed);
    EXPECT_EQ(modifier.m_nSpacing, -80);
    esParaModifier copy(modifier);
    EXPECT_NE(copy.m_pStyle, modifier.m_pStyle);
    esParaModifier assigned;
    assigned = copy;
    assigned = modifier;
    EXPECT_NE(assigned.m_pStyle, modifier.m_pStyle);

    // Applying a modifier enters its changed style in the list; an unchanged one keeps the index.
    esPara target;
    esParaModifier changed(&target, listed);
    changed.m_pStyle->m_wStyle ^= 0x10;
    EXPECT_EQ(target.ResetParaStyle(&sheet, changed, nullptr), 1);
    EXPECT_EQ(target.GetStyleIdx(), 1);
    EXPECT_EQ(sheet.m_paraSheet.GetCount(), 2);
    EXPECT_EQ(changed.m_pStyle, nullptr);
    esParaModifier same(&target, sheet.m_paraSheet[1]);
    EXPECT_EQ(target.ResetParaStyle(&sheet, same, nullptr), 0);
    EXPECT_EQ(sheet.m_paraSheet.GetCount(), 2);

    // Models: a model of a line copies its fields and is selected; equality ignores the margin.
    para.SetMarginValue(33);
    esParaModel fromLine(&para);
    EXPECT_TRUE(fromLine.IsSelected());
    EXPECT_EQ(fromLine.GetMarginValue(), 0);
    esParaModel twin(fromLine);
    EXPECT_TRUE(twin.IsEqualModel(&fromLine));
    twin.SetSpacingValue(5);
    EXPECT_FALSE(twin.IsEqualModel(&fromLine));
    EXPECT_EQ(Store([&](zArchive& ar) { fromLine.StoreStyle(ar); }),
              (Bytes{0x00, 0x00, 0x07, 0x00, 0x32, 0x00, 0xB0, 0xFF, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00}));
}

// A model box keeps only the models the other box also holds; selected models can be removed.
TEST(ParagraphModels, BoxesResetToTheOtherBoxAndRemoveSelected)
{
    esParaModelBox mine, theirs;
    auto model = [](short spacing, WORD sel) {
        esParaModel* m = new esParaModel();
        m->SetSpacingValue(spacing);
        m->SetSel(sel);
        return m;
    };
    mine.Append(model(100, 0));
    mine.Append(model(200, 1));
    mine.Append(model(300, 0));
    theirs.Append(model(300, 1));
    theirs.Append(model(100, 0));
    EXPECT_NE(mine.FindModel(static_cast<esParaModel*>(theirs.GetFirst())), nullptr);
    mine.Reset(&theirs);
    ASSERT_EQ(mine.GetLineCount(), 2u);
    EXPECT_EQ(static_cast<esParaModel*>(mine.GetFirst())->GetSpacingValue(), 100);
    EXPECT_EQ(static_cast<esParaModel*>(mine.GetLast())->GetSpacingValue(), 300);
    std::unique_ptr<esObject> made(mine.CreateObject(4));
    EXPECT_TRUE(made->isOf(esParaModel::ID()));
    theirs.RemoveSelected();
    ASSERT_EQ(theirs.GetLineCount(), 1u);
    EXPECT_EQ(static_cast<esParaModel*>(theirs.GetFirst())->GetSpacingValue(), 100);
}

// Roles: made with a name and recorded, removed and recorded; the role and question property
// records swap the links back and forth, "no role" travelling as 0xFFFF.
TEST(Paragraphs, RoleAndQuestionLinksUndoAndRedo)
{
    esStyleSheet sheet(nullptr);
    sheet.m_quesSheet.GetIndex(new esQues());
    sheet.m_quesSheet.GetIndex(new esQues());
    OpenHistory open;
    // The history works in the sheet; the set is opened again after the set-up.
    open.undo.Initialize(&sheet, &open.table, nullptr);
    open.undo.BeginUndoSet(1);
    TestBox box(ES_BOX_CELL);
    box.GetID(0);
    esPara* para = new esPara();
    box.Append(para);

    EXPECT_EQ(para->SetRole(&sheet, nullptr), 4);
    EXPECT_EQ(para->GetRole(), nullptr);
    EXPECT_EQ(para->SetRole(&sheet, u"fly"), 4);
    ASSERT_NE(para->GetRole(), nullptr);
    EXPECT_EQ(para->SetRole(&sheet, u"again"), 0);
    open.UndoLast();
    EXPECT_EQ(para->GetRole(), nullptr);
    open.RedoLast();
    ASSERT_NE(para->GetRole(), nullptr);
    const WORD index = para->GetRole()->m_wIndex;

    open.undo.BeginUndoSet(2);
    EXPECT_EQ(para->DeleteRole(), 1);
    open.UndoLast();
    ASSERT_NE(para->GetRole(), nullptr);
    EXPECT_EQ(para->GetRole()->m_wIndex, index);

    open.undo.BeginUndoSet(3);
    open.undo.Rec_UShort(para, ES_UNDO_PARA_ROLE, 0xFFFF);
    open.UndoLast();
    EXPECT_EQ(para->GetRole(), nullptr);
    open.RedoLast();
    ASSERT_NE(para->GetRole(), nullptr);
    EXPECT_EQ(para->GetRole()->m_wIndex, index);

    para->BindQues(sheet.m_quesSheet[2]);
    open.undo.BeginUndoSet(4);
    open.undo.Rec_UShort(para, ES_UNDO_PARA_QUES, 0);
    open.UndoLast();
    EXPECT_EQ(para->GetQues(), nullptr);
    open.RedoLast();
    ASSERT_EQ(para->GetQues(), sheet.m_quesSheet[2]);
    EXPECT_TRUE(para->GetQues()->IsBoundTo(para));
    EXPECT_EQ(para->examID(), 2);
}

// A changed cell layout reaches the paragraph's table anchors and marks the paragraph.
TEST(Paragraphs, CellLayoutMessagesMarkTheParagraph)
{
    esPara para;
    para.EraseModifyFlags(0);
    EXPECT_FALSE(para.IsModified());
    EXPECT_EQ(para.SendEpMessage(nullptr, EPM_CELL_LAYOUT_RESTORED, 0, 0), 1);
    EXPECT_TRUE(para.IsModified());
}

// Columned: flag 0x40 alone, or choice columns in the composition together with flag 0x10 or
// 0x20; columns without either flag, or a flag without columns, are not.
TEST(Paragraphs, ColumnedByFlagOrByChoiceColumns)
{
    struct Case
    {
        WORD state;
        int columns;
        int columned;
    };
    const Case cases[] = {{0, 0, 0}, {0x40, 0, 1}, {0x10, 0, 0}, {0, 2, 0}, {0x10, 2, 1}, {0x20, 1, 1}, {0x80, 3, 0}};
    for (const Case& c : cases)
    {
        esPara para;
        ESCOMPOS compos;
        compos.set_columns(c.columns);
        para.SetCompos(compos);
        para.m_wState = (WORD)((para.m_wState & ~0xF0) | c.state);
        EXPECT_EQ(para.IsColumned(), c.columned) << std::hex << c.state << " " << c.columns;
    }
}
