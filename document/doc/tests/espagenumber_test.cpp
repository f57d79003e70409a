#include <gtest/gtest.h>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esprop.h"
#include "document/text/epnumber.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/espagenumber.h"
#include "document/testing/esrecord_fixture.h"

namespace
{
esPageNumber Changed()
{
    esPageNumber mark;
    mark.m_wFlags = 1 | (2 << 2) | (3 << 8);
    mark.m_wFont = 3;
    mark.m_nVertDistance = -20;
    mark.m_nHorzDistance = 70;
    mark.m_strFormat = u"- #n of #c -";
    return mark;
}
} // namespace

TEST(PageNumberMark, AFormatPagesMarkChangeUndoesAndRedoesAsAWhole)
{
    esDocument doc(nullptr);
    esFmtPage* format = doc.InitFirstPage(ES_KIND_WRITING)->GetFmtPage();
    ASSERT_NE(format, nullptr);
    ASSERT_EQ(format->IsValide(), 1);
    const esPageNumber before = *format->GetPageNumber();
    const esPageNumber mark = Changed();
    {
        esUndoLogger logger(&doc, 305, 0, 0);
        format->SetPageNumber(mark);
    }
    EXPECT_EQ(format->GetPageNumber()->IsEqual(&mark, nullptr), 1);
    ASSERT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(format->GetPageNumber()->IsEqual(&before, nullptr), 1);
    ASSERT_EQ(doc.OnUnset(0), 1);
    EXPECT_EQ(format->GetPageNumber()->IsEqual(&mark, nullptr), 1);
    EXPECT_EQ(format->GetPageNumber()->m_strFormat, (const WCHAR*)mark.m_strFormat);
}

TEST(PageNumberMark, OtherCodesAreLeftToTheCallerAndLoadDefaultRestoresANewMark)
{
    esPageNumber mark = Changed();
    zMemory source, reverse;
    zArchive in(&source, 1), out(&reverse, 0);
    EXPECT_EQ(mark.Undata(12820, out, in), 0);
    out.Close();
    EXPECT_EQ(reverse.GetLength(), 0u) << "nothing written for a code it does not know";

    const esPageNumber fresh;
    EXPECT_EQ(mark.IsEqual(&fresh, nullptr), 0);
    mark.LoadDefault(nullptr);
    EXPECT_EQ(mark.IsEqual(&fresh, nullptr), 1);
}

// All seventeen numbering styles survive the dialog's round and number the pages: the style was
// kept in four bits, so the last one came back as the first. Earlier records read as before.
TEST(PageNumberMark, EveryNumberingStyleSurvivesTheDialogAndNumbersThePages)
{
    for (int style = 0; style <= 16; ++style)
    {
        esPageNumber mark;
        mark.m_strFormat = u"#n";
        esPropManager bag;
        mark.LoadProperty(&bag);
        bag.GetPropGroup(0x4000, nullptr)->UpdateItem(0x4005, 0, 1); // shown: the style is taken
        bag.GetPropGroup(0x4000, nullptr)->UpdateItem(0x4008, style, 1);
        mark.SaveProperty(&bag, nullptr);
        esPropManager back;
        mark.LoadProperty(&back);
        EXPECT_EQ(back.GetPropGroup(0x4000, nullptr)->Find(0x4008)->GetIntValue(), style);
        zwstr text;
        mark.BuildPageNumber(text, 3, 9);
        EXPECT_EQ(std::u16string(text.GetString()), epn_get_number_string(3, style).GetString()) << style;
        // The stored words read back the same style.
        esPageNumber read;
        estest::ReadRecord(read, estest::RecordBytes(mark));
        EXPECT_EQ(read.IsEqual(&mark, nullptr), 1) << style;
    }
    // Flags written with the style in bits 8-11 and stray bits above read as they always did.
    esPageNumber old;
    old.m_strFormat = u"#n";
    old.m_wFlags = (WORD)((0x1F << 8) | (1 << 2));
    zwstr text;
    old.BuildPageNumber(text, 3, 9);
    EXPECT_EQ(std::u16string(text.GetString()), epn_get_number_string(3, 15).GetString());
    EXPECT_NE(std::u16string(epn_get_number_string(3, 16).GetString()), epn_get_number_string(3, 0).GetString());
}
