#include <gtest/gtest.h>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/espagenumber.h"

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
