#pragma once
// The editing tests' bodies: an empty body table, and a body table of these paragraphs (font 0)
// in a writing document with the controller bound to it while this lives, also with a data
// table the controller inserted or with two questions for its paragraphs.
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>
#include "base/znocopy.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/exam/esques.h"
#include "document/tables/estable.h"
#include "document/testing/esobject_fixture.h"

namespace edittest
{
// A body table of one empty cell, in the mode a new table takes.
class EmptyBody : public esTopTable
{
public:
    EmptyBody()
    {
        m_wType = ES_TYPE_TOP_TABLE;
        SetGrid(1, 1);
        GetFirstCell()->RemoveAllItems();
    }
};

struct BoundTable
{
    explicit BoundTable(std::initializer_list<std::u16string> texts) : body(ES_TYPE_TOP_TABLE, texts), ui(doc.GetStyleSheet())
    {
        doc.GetStyleSheet()->CheckMakeFont0();
        body.SetParent(doc.get_ppl());
        ui.SetTextUI(&body);
    }
    ~BoundTable() { ui.SetTextUI(nullptr); }
    Z_NO_COPY(BoundTable);
    esStyleSheet* sheet() { return doc.GetStyleSheet(); }
    // The body's cell as it stores itself.
    std::vector<BYTE> Stored() { return estest::StoreBytes(*body.GetFirstCell(), doc.GetStyleSheet()); }
    // One command as the view runs it: its own bracket (command 4) around fn, one undo step when
    // anything changed.
    template <class Fn> void Command(Fn fn)
    {
        ASSERT_NE(doc.OnBeginModify(4), nullptr);
        fn();
        doc.OnEndModify(0, 0);
    }

    WritingDoc doc;
    TextTable body;
    esTextUI ui;
};

// A body of "ab" and a second paragraph holding the data table the controller inserted from
// the code (0x80000000 | columns << 16 | rows).
struct BodyWithDataTable : BoundTable
{
    explicit BodyWithDataTable(DWORD code) : BoundTable({u"ab", u""})
    {
        ui.CancelSel(ePos(body.Para(1), 0, ES_TRIM_NORMAL));
        EXPECT_NE(doc.OnBeginModify(503), nullptr);
        EXPECT_EQ(ui.InsertDataTable(code), 1);
        doc.OnEndModify(0, 0);
        table = Table();
    }
    esDataTable* Table()
    {
        esPara* para = body.Para(1);
        esObject* obj = para && para->length() > 0 ? para->GetChrObj(0) : nullptr;
        return obj && obj->isKindOf(esTableAnchor::ID()) ? static_cast<esTableAnchor*>(obj)->GetTable()
                                                         : nullptr;
    }
    // The table's paragraph as it stores itself.
    std::vector<BYTE> Stored() { return estest::StoreBytes(*body.Para(1), doc.GetStyleSheet()); }

    esDataTable* table = nullptr;
};

// Two questions, first so that they outlive the paragraphs that let go of them when they go.
struct QuestionPair
{
    esQues first, second;
};

// A bound body whose paragraphs the test makes parts of the two questions.
struct ExamTable : QuestionPair, BoundTable
{
    using BoundTable::BoundTable;
    // Paragraph p becomes a part of ques of that nature, its head when head is set.
    void Exam(int p, esQues* ques, int nature, int head)
    {
        linetest::MakeExamPart(body.Para(p), ques, nature, head);
    }
};
} // namespace edittest
