#include <gtest/gtest.h>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/testing/pages_fixture.h"

namespace
{
// Pages with the given G-page counts, named A, B, C... in order.
struct Named : doctest::Pages
{
    explicit Named(std::vector<int> counts) : Pages(counts)
    {
        for (size_t i = 0; i < counts.size(); i++)
            page((int)i)->SetSliceName(std::u16string(1, (char16_t)(u'A' + i)).c_str());
        list()->RecalcLayoutPages();
    }
    // The page names in list order.
    std::string Order()
    {
        std::string out;
        for (esDocPage* p = list()->GetFirstPage(); p; p = p->GetNext())
            out += (char)p->GetSliceNameRaw()[0];
        return out;
    }
    // Undo (1) or redo (0) steps, each taken, with the page order after each (null: not checked).
    void ExpectSteps(std::initializer_list<std::pair<int, const char*>> steps)
    {
        for (const auto& [undo, order] : steps)
        {
            EXPECT_EQ(doc.OnUnset(undo), 1) << (undo ? "undo" : "redo") << " to " << (order ? order : "?");
            if (!order) continue;
            EXPECT_EQ(Order(), order);
        }
    }
};
} // namespace

// Each row moves one paper's page of five one-paper pages; refusals leave the order alone.
TEST(MoveOrCopyPage, MovesBeforeOrAfterTheTargetOrRefusesAMoveThatChangesNothing)
{
    struct Case
    {
        int from, to;
        int result;
        const char* order;
    } cases[] = {
        {2, -1, 1, "ACBDE"},                        // after page A
        {2, 1, 0, "CABDE"},                         // before page A
        {0, -5, 4, "BCDEA"},                        // after the last page
        {4, 1, 0, "EABCD"},   {2, 99, 0, "CABDE"},  // a target beyond the papers is the first G page
        {2, 3, -1, "ABCDE"},                        // onto itself
        {2, -3, -1, "ABCDE"}, {2, -2, -1, "ABCDE"}, // already right after B
        {2, 4, -1, "ABCDE"},                        // already right before D
        {2, 0, -1, "ABCDE"},
    };
    for (const Case& c : cases)
    {
        Named doc({1, 1, 1, 1, 1});
        EXPECT_EQ(doc.doc.MoveOrCopyPage(c.from, c.to, 0), c.result) << c.from << " to " << c.to;
        EXPECT_EQ(doc.Order(), c.order) << c.from << " to " << c.to;
    }
}

TEST(MoveOrCopyPage, TheOnlyPageIsNeverMovedButCanBeCopied)
{
    Named doc({1});
    EXPECT_EQ(doc.doc.MoveOrCopyPage(0, -1, 0), -1);
    EXPECT_EQ(doc.doc.MoveOrCopyPage(0, -1, 1), 1);
    EXPECT_EQ(doc.Order(), "AA");
    EXPECT_NE(doc.page(0)->GetPageID(), doc.page(1)->GetPageID()) << "a copy is a page of its own";
}

TEST(MoveOrCopyPage, TheResultKeepsTheSliceThePaperShowed)
{
    // Papers: A = 0, B = 1..3, C = 4.
    Named doc({1, 3, 1});
    // The fixture's slice counts are set by hand and are not stored, so the copy lays out as
    // one slice: the third slice asked for is limited to the copy's last.
    const int result = doc.doc.MoveOrCopyPage(3, -5, 1);
    EXPECT_EQ(doc.Order(), "ABCB");
    const int copySlices = doc.page(3)->GetPageCount();
    EXPECT_EQ(result, 5 + std::min(2, copySlices - 1));

    Named moved({1, 3, 1});
    EXPECT_EQ(moved.doc.MoveOrCopyPage(2, 1, 0), 1) << "B's second slice, now at papers 0..2";
    EXPECT_EQ(moved.Order(), "BAC");
}

TEST(MoveOrCopyPage, EveryMoveOrCopyIsOneUndoStep)
{
    Named doc({1, 1, 1});
    ASSERT_EQ(doc.doc.MoveOrCopyPage(2, 1, 0), 0);
    ASSERT_EQ(doc.Order(), "CAB");
    ASSERT_EQ(doc.doc.MoveOrCopyPage(1, -1, 1), 1);
    ASSERT_EQ(doc.Order(), "CAAB");

    doc.ExpectSteps({{1, "CAB"}, {1, "ABC"}, {0, "CAB"}, {0, "CAAB"}});
}

TEST(ResetSctionType, ChangesThePapersPageAsOneUndoStep)
{
    Named doc({1, 2});
    EXPECT_EQ(doc.doc.ResetSctionType(7, 1), 0) << "no such paper";
    EXPECT_EQ(doc.doc.ResetSctionType(2, 1), 1) << "the second slice's page";
    EXPECT_EQ(doc.page(1)->GetSectionType(), 1u);
    EXPECT_EQ(doc.doc.ResetSctionType(2, 1), 0) << "unchanged";
    EXPECT_EQ(doc.doc.OnUnset(1), 1);
    EXPECT_EQ(doc.page(1)->GetSectionType(), 0u);
}

TEST(DeletePage, TheOnlyPageStaysAndADeletedFirstPageHandsOnToTheNext)
{
    Named only({1});
    EXPECT_EQ(only.doc.DeletePage(only.page(0)), -1);
    EXPECT_EQ(only.doc.DeletePage(nullptr), -1);
    EXPECT_EQ(only.Order(), "A");

    Named doc({1, 2, 1});
    ASSERT_GE(doc.doc.DeletePage(doc.page(0)), 0);
    EXPECT_EQ(doc.Order(), "BC");
    EXPECT_EQ(doc.list()->GetActiveGPage(), 0) << "the next page's first G page";
    ASSERT_GE(doc.doc.DeletePage(doc.page(1)), 0);
    EXPECT_EQ(doc.Order(), "B");
    EXPECT_EQ(doc.list()->GetActiveGPage(), 1) << "the previous page's last G page";

    doc.ExpectSteps({{1, nullptr}, {1, "ABC"}, {0, "BC"}, {0, "B"}});
    EXPECT_EQ(only.doc.OnUnset(1), 0) << "the refused delete recorded nothing";
}

// A new section goes before (0) or after (1) the page given or the active one, takes that
// page's flags with its own section type and no header or footer choice, and is one undo step;
// other places, the split at the caret and page modes other than 0 are refused.
TEST(InsertNewSection, PlacesANewPageOfTheKindAsOneUndoStep)
{
    Named doc({1, 1});
    doc.page(1)->SetSectionInfo(0x8 | 0x10 | 0x180 | 0xC00 | 0x2);
    esDocPage* after = doc.doc.InsertNewSection(doc.page(1), ES_KIND_DRAWING, 1, 1);
    ASSERT_NE(after, nullptr);
    // The page classes record their own type codes: compare with a page made for each kind.
    const std::unique_ptr<esDocPage> drawing(esPageList::MakeDocPage(ES_KIND_DRAWING));
    const std::unique_ptr<esDocPage> writing(esPageList::MakeDocPage(ES_KIND_WRITING));
    ASSERT_NE(drawing->type(), writing->type());
    EXPECT_EQ(after->type(), drawing->type());
    EXPECT_EQ(doc.list()->GetCount(), 3);
    EXPECT_EQ(doc.page(2), after) << "after B";
    EXPECT_EQ(after->GetSectionInfo() & 0xFFF, (DWORD)(0x8 | 0x10 | 0x1))
        << "B's flags, type 1, no header or footer";

    // The active page when none is given: A, and before it.
    doc.list()->SetActiveGPage(0, 0);
    esDocPage* before = doc.doc.InsertNewSection(nullptr, ES_KIND_WRITING, 0, 0);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(doc.page(0), before);
    EXPECT_EQ(before->type(), writing->type());
    EXPECT_EQ(doc.list()->GetCount(), 4);

    EXPECT_EQ(doc.doc.InsertNewSection(nullptr, ES_KIND_WRITING, 3, 0), nullptr);
    EXPECT_EQ(doc.doc.InsertNewSection(nullptr, ES_KIND_WRITING, 2, 0), nullptr)
        << "no section break to split at";
    EXPECT_EQ(doc.list()->GetCount(), 4);

    EXPECT_EQ(doc.doc.OnUnset(1), 1);
    EXPECT_EQ(doc.list()->GetCount(), 3);
    EXPECT_EQ(doc.doc.OnUnset(1), 1);
    EXPECT_EQ(doc.Order(), "AB");
    EXPECT_EQ(doc.doc.OnUnset(0), 1);
    EXPECT_EQ(doc.list()->GetCount(), 3);
    EXPECT_EQ(doc.page(2)->type(), drawing->type()) << "redone";
}

TEST(SliceName, ARenameInsideABracketIsUndoneAndRedone)
{
    Named doc({1, 1});
    {
        esUndoLogger logger(&doc.doc, 34963, 1, 0);
        doc.page(1)->SetSliceName(u"Renamed");
        EXPECT_EQ(logger.EndLogger(), 1);
    }
    EXPECT_EQ(doc.page(1)->GetSliceNameRaw(), zwstr(u"Renamed"));
    EXPECT_EQ(doc.doc.OnUnset(1), 1);
    EXPECT_EQ(doc.page(1)->GetSliceNameRaw(), zwstr(u"B"));
    EXPECT_EQ(doc.doc.OnUnset(0), 1);
    EXPECT_EQ(doc.page(1)->GetSliceNameRaw(), zwstr(u"Renamed"));
}
