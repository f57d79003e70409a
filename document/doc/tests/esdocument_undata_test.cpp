// Undo steps of the document's own style settings: the exam style and the automatic headings,
// recorded on the document and undone and redone through its history.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/testing/esstore_fixture.h"
#include "document/testing/writingdoc_fixture.h"
#include "document/style/esquesstyle.h"

namespace
{
// A heap copy of the compact form, as a history record owns it.
void* CompactOf(const esQuesStyle& style, DWORD flags, int& size)
{
    zMemory out(256);
    style.GetData(out, flags);
    size = (int)out.GetLength();
    return out.Detach();
}
} // namespace

// The exam-style dialog's step: the old values of the changed fields are recorded; undo brings
// them back and redo the new ones.
TEST(DocumentUndata, AnExamStyleChangeIsUndoneAndRedone)
{
    doctest::WritingDoc doc;
    esQuesStyle* exam = doc.GetStyleSheet()->GetExamStyle();
    const esQuesStyle before(*exam);
    {
        esUndoLogger logger(&doc, 300, 1, 0);
        ASSERT_EQ(logger.IsOpen(), 1);
        exam->m_wFonts[esQuesStyle::kBlankFont] = 9;
        exam->m_strTexts[0] = zwstr(u"[[");
        exam->m_crUnderline = 0xFF00FF00;
        const DWORD modify = exam->GetModifyFlags(before);
        EXPECT_EQ(modify, 0x400u | 0x2u | 0x20000u);
        int size = 0;
        void* data = CompactOf(before, modify, size);
        esObject::GetUndo()->Rec_Data(&doc, 0x4100, data, size);
        EXPECT_EQ(logger.EndLogger(), 1);
    }
    const esQuesStyle after(*exam);

    ASSERT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(exam->GetModifyFlags(before), 0u);
    ASSERT_EQ(doc.OnUnset(0), 1);
    EXPECT_EQ(exam->GetModifyFlags(after), 0u);
    EXPECT_EQ(exam->m_wFonts[esQuesStyle::kBlankFont], 9);
}

// A record cut short changes nothing, and the step it leaves carries no data.
TEST(DocumentUndata, ADamagedExamStyleRecordChangesNothing)
{
    doctest::WritingDoc doc;
    esQuesStyle* exam = doc.GetStyleSheet()->GetExamStyle();
    esQuesStyle other;
    other.m_dwLayout[0] = 7;
    other.m_strTexts[3] = zwstr(u"::");
    const esQuesStyle before(*exam);
    int size = 0;
    void* data = CompactOf(other, 0x1 | 0x10, size);
    for (int cut : {0, 3, 4, 10, size - 1})
    {
        WORD code = 0x4100;
        int length = cut;
        EXPECT_EQ(doc.Undata(code, data, length), nullptr) << cut;
        EXPECT_EQ(length, 0) << cut;
        EXPECT_EQ(exam->GetModifyFlags(before), 0u) << cut;
    }
    WORD code = 0x4100;
    int length = size;
    void* reverse = doc.Undata(code, data, length);
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(exam->m_dwLayout[0], 7u);
    EXPECT_EQ(exam->m_strTexts[3], zwstr(u"::"));
    EXPECT_EQ(exam->GetModifyFlags(before), 0x1u | 0x10u);
    free(reverse);
    free(data);
}

// The table of what a change makes the document apply again (from the dialog and from undo).
TEST(DocumentUndata, ExamStyleChangesTellWhatToApplyAgain)
{
    struct Case
    {
        DWORD modify;
        DWORD dialog;
        DWORD undo;
    };
    const Case cases[] = {
        {0, 0, 0},
        {0x20000, 0, 0},           // a colour alone
        {0x400, 0x10002, 2},       // the blank font
        {0x1 | 0x400, 0x1FFFF, 0xFFFF},
        {0x2, 1, 1},
        {0x8, 4, 4},
        {0x100, 3, 3},
        {0x200, 5, 5},
        {0x800, 1, 1},
        {0x100000, 1, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(esQuesStyle::GetApplyFlags(c.modify, 0), c.dialog) << std::hex << c.modify;
        EXPECT_EQ(esQuesStyle::GetApplyFlags(c.modify, 1), c.undo) << std::hex << c.modify;
    }
    esQuesStyle a, b;
    EXPECT_EQ(a.GetModifyFlags(b), 0u);
    b.m_crUnderline = 1;
    EXPECT_EQ(a.GetModifyFlags(b), 0x20000u);
}

// Adding, changing and removing an automatic heading each undo and redo through the history.
TEST(DocumentUndata, AutomaticHeadingChangesAreUndoneAndRedone)
{
    doctest::WritingDoc doc;
    esStyleSheet* sheet = doc.GetStyleSheet();
    const WORD feature = 0x1009;
    auto step = [&](auto change) {
        esUndoLogger logger(&doc, 300, 1, 0);
        ASSERT_EQ(logger.IsOpen(), 1);
        change(esObject::GetUndo());
        EXPECT_EQ(logger.EndLogger(), 1);
    };

    step([&](esUndo* undo) { EXPECT_EQ(sheet->SetAutoHead(feature, 5, undo), 1); });
    EXPECT_EQ(sheet->SetAutoHead(feature, 5, nullptr), 0) << "already so";
    step([&](esUndo* undo) { EXPECT_EQ(sheet->SetAutoHead(feature, 6, undo), 1); });
    step([&](esUndo* undo) {
        EXPECT_EQ(sheet->RemoveAutoHeader(feature, 5, undo), 0) << "maps to another bullet";
        EXPECT_EQ(sheet->RemoveAutoHeader(feature, 6, undo), 1);
    });
    EXPECT_EQ(sheet->m_autoHeads.Find(feature), nullptr);

    ASSERT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(sheet->m_autoHeads.Get(feature), 6) << "the removal undone";
    ASSERT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(sheet->m_autoHeads.Get(feature), 5) << "the change undone";
    ASSERT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(sheet->m_autoHeads.Find(feature), nullptr) << "the addition undone";

    ASSERT_EQ(doc.OnUnset(0), 1);
    EXPECT_EQ(sheet->m_autoHeads.Get(feature), 5);
    ASSERT_EQ(doc.OnUnset(0), 1);
    EXPECT_EQ(sheet->m_autoHeads.Get(feature), 6);
    ASSERT_EQ(doc.OnUnset(0), 1);
    EXPECT_EQ(sheet->m_autoHeads.Find(feature), nullptr);
}

// The reverse codes of the table records, with the data made to fit them.
TEST(DocumentUndata, AutomaticHeadingRecordsAnswerTheirReverse)
{
    esStyleSheet sheet(nullptr);
    WORD data[2] = {0x2009, 4};
    EXPECT_EQ(sheet.UndataForAutoHead(1026, data), 1025) << "a removal undone sets the entry";
    EXPECT_EQ(sheet.m_autoHeads.Get(0x2009), 4);
    data[1] = 8;
    EXPECT_EQ(sheet.UndataForAutoHead(1027, data), 1027);
    EXPECT_EQ(sheet.m_autoHeads.Get(0x2009), 8);
    EXPECT_EQ(data[1], 4) << "the value it had";
    EXPECT_EQ(sheet.UndataForAutoHead(1025, data), 1026);
    EXPECT_EQ(sheet.m_autoHeads.Find(0x2009), nullptr);
    EXPECT_EQ(data[1], 8) << "the value removed";
    data[1] = 3;
    EXPECT_EQ(sheet.UndataForAutoHead(1027, data), 1027) << "a change of a missing entry";
    EXPECT_EQ(sheet.m_autoHeads.Find(0x2009), nullptr);

    // The document's own record: short data does nothing.
    esDocument doc(nullptr);
    WORD code = 0x401;
    int size = 2;
    WORD half[1] = {0x2009};
    EXPECT_EQ(doc.Undata(code, half, size), nullptr);
    EXPECT_EQ(size, 0);
}
