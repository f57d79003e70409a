// Function names, matrices and chemistry diagrams put in by the controller: the object stands where the selection
// was, a refused insert leaves text and selection alone, and one undo step (502) restores the
// stored bytes.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/formula/estemplates.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esselitem.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "document/text/escaret.h"
#include "document/text/esequbox.h"

using linetest::Text;

namespace
{
constexpr WORD kUndoInsertObject = 502;

struct ObjBody : edittest::BoundTable
{
    explicit ObjBody(const std::u16string& text) : BoundTable({text}) {}
    esPara* Para() { return body.Para(0); }
    template <class T> T* ObjAt(int i)
    {
        esChrObj* obj = Para()->GetAt(i) == ES_CHR_OBJECT ? Para()->GetChrObj(i) : nullptr;
        return obj && obj->isKindOf(T::ID()) ? static_cast<T*>(obj) : nullptr;
    }
    // One undo step takes the insert back: the paragraph's text and stored bytes as before.
    void ExpectUndone(const std::u16string& text, const std::vector<BYTE>& before)
    {
        EXPECT_EQ(doc.OnUnset(1), 1);
        EXPECT_EQ(linetest::Text(*Para()), text);
        EXPECT_EQ(Stored(), before);
    }
};

struct Marks
{
    BYTE cells[15][15] = {};
    BYTE cols[15] = {};
    BYTE rows[15] = {};
};
} // namespace

// A 2 x 3 matrix replaces the selection, its marked cells hold their ellipses, the caret stands
// in its first cell, and the step undoes to the stored bytes.
TEST(MatrixInsert, ReplacesTheSelectionAndUndoesToTheStoredBytes)
{
    ObjBody b(u"abXYcd");
    b.ui.GetSelector()->Select(b.Para(), 2, 4);
    const std::vector<BYTE> before = b.Stored();
    Marks m;
    m.cells[0][1] = 1;
    m.cells[1][0] = 2;
    m.cells[1][2] = 7;
    m.cols[0] = 1;
    ASSERT_NE(b.doc.OnBeginModify(kUndoInsertObject), nullptr);
    EXPECT_EQ(b.ui.AddMatrix(0x8023, m.cells, m.cols, m.rows, -1), 1);
    b.doc.OnEndModify(0, 0);
    ASSERT_EQ(b.Para()->length(), 5);
    EXPECT_EQ(Text(*b.Para()).substr(0, 2), u"ab");
    EXPECT_EQ(Text(*b.Para()).substr(3), u"cd");
    esTmplMatrix* matrix = b.ObjAt<esTmplMatrix>(2);
    ASSERT_NE(matrix, nullptr);
    UINT rows = 0, cols = 0;
    EXPECT_EQ(matrix->GetRowsCols(rows, cols), 6);
    EXPECT_EQ(rows, 2u);
    EXPECT_EQ(cols, 3u);
    EXPECT_EQ(Text(*matrix->GetCell(0, 0)->GetFirst()), u"");
    EXPECT_EQ(Text(*matrix->GetCell(0, 1)->GetFirst()), u"\u22EF");
    EXPECT_EQ(Text(*matrix->GetCell(1, 0)->GetFirst()), u"\u22EE");
    EXPECT_EQ(Text(*matrix->GetCell(1, 2)->GetFirst()), u"\u22F0");
    EXPECT_EQ(matrix->GetSepCount(), 1);
    EXPECT_EQ(b.ui.GetSelector()->first(), nullptr) << "the selection went";
    EXPECT_EQ(b.ui.caret().Owner(), matrix->GetCell(0, 0)->GetFirst());

    b.ExpectUndone(u"abXYcd", before);
}

// Without a selection the typed text from `from` to the caret goes; with one, `from` is not read.
TEST(MatrixInsert, TypedTriggerTextGoesOnlyWithoutASelection)
{
    {
        ObjBody b(u"ab\\mat");
        b.ui.CancelSel(ePos(b.Para(), 6, ES_TRIM_NORMAL));
        EXPECT_EQ(b.ui.AddMatrix(0x22, nullptr, nullptr, nullptr, 2), 1);
        EXPECT_EQ(b.Para()->length(), 3);
        EXPECT_NE(b.ObjAt<esTmplMatrix>(2), nullptr);
    }
    {
        ObjBody b(u"abcdef");
        b.ui.GetSelector()->Select(b.Para(), 4, 5);
        EXPECT_EQ(b.ui.AddMatrix(0x22, nullptr, nullptr, nullptr, 1), 1);
        EXPECT_EQ(Text(*b.Para()).substr(0, 4), u"abcd");
        EXPECT_NE(b.ObjAt<esTmplMatrix>(4), nullptr);
        EXPECT_EQ(b.Para()->length(), 6);
    }
}

// A kind without rows or columns builds no grid: text, selection and stored bytes stay.
TEST(MatrixInsert, ARefusedMatrixChangesNothing)
{
    for (DWORD kind : {0x00u, 0x20u, 0x03u})
    {
        ObjBody b(u"abcd");
        b.ui.GetSelector()->Select(b.Para(), 1, 3);
        const std::vector<BYTE> before = b.Stored();
        Marks m;
        EXPECT_EQ(b.ui.AddMatrix(kind, m.cells, m.cols, m.rows, -1), 0) << kind;
        EXPECT_EQ(Text(*b.Para()), u"abcd") << kind;
        EXPECT_EQ(b.Stored(), before) << kind;
        const esSelItem* item = b.ui.GetSelector()->first();
        ASSERT_NE(item, nullptr) << kind;
        EXPECT_EQ(item->GetSite1().Pos(), 1) << kind;
        EXPECT_EQ(item->GetSite2().Pos(), 3) << kind;
    }
}

// A function name goes in as a template that takes the selected text into its argument box,
// and stays selected; the step undoes to the stored bytes.
TEST(FunctionInsert, TheSelectionBecomesTheArgument)
{
    ObjBody b(u"x+1");
    b.ui.GetSelector()->Select(b.Para(), 0, 3);
    const std::vector<BYTE> before = b.Stored();
    ASSERT_NE(b.doc.OnBeginModify(kUndoInsertObject), nullptr);
    b.ui.AddFunction(u"sin", 1.0f, 0x0001);
    b.doc.OnEndModify(0, 0);
    ASSERT_EQ(b.Para()->length(), 1);
    esTmplFunc* func = b.ObjAt<esTmplFunc>(0);
    ASSERT_NE(func, nullptr);
    EXPECT_EQ(std::u16string(func->GetName(), (size_t)func->GetNameLength()), u"sin");
    ASSERT_NE(func->First(), nullptr);
    EXPECT_EQ(Text(*func->First()->GetFirst()), u"x+1");
    const esSelItem* item = b.ui.GetSelector()->first();
    ASSERT_NE(item, nullptr) << "the new template stays selected";
    EXPECT_EQ(item->GetSite1().Pos(), 0);
    EXPECT_EQ(item->GetSite2().Pos(), 1);

    b.ExpectUndone(u"x+1", before);
}

// Without a selection the template stands at the caret with the caret in its argument; an empty
// name, or a plain word (style 0), inserts nothing.
TEST(FunctionInsert, AtTheCaretAndRefusals)
{
    ObjBody b(u"ab");
    b.ui.CancelSel(ePos(b.Para(), 1, ES_TRIM_NORMAL));
    b.ui.AddFunction(u"log", 1.5f, 0x0001);
    ASSERT_EQ(b.Para()->length(), 3);
    esTmplFunc* func = b.ObjAt<esTmplFunc>(1);
    ASSERT_NE(func, nullptr);
    EXPECT_EQ(b.ui.caret().Owner(), func->First()->GetFirst());

    const std::vector<BYTE> before = b.Stored();
    b.ui.AddFunction(u"", 1.0f, 1);
    b.ui.AddFunction(nullptr, 1.0f, 1);
    b.ui.AddFunction(u"cos", 1.0f, 0);
    EXPECT_EQ(b.Stored(), before);
}

// A chemical structure replaces the selection, the caret in its first atom's box; data the
// template refuses leave text, selection and stored bytes as they were.
TEST(ChemInsert, ReplacesTheSelectionOrChangesNothing)
{
    const std::vector<WORD> chain = {0x1303, 0x0000, 0x0101, 0x0200};
    {
        ObjBody b(u"abcd");
        b.ui.GetSelector()->Select(b.Para(), 1, 3);
        const std::vector<BYTE> before = b.Stored();
        ASSERT_NE(b.doc.OnBeginModify(kUndoInsertObject), nullptr);
        EXPECT_EQ(b.ui.AddChemObj(0x1000, chain.data(), 0, -1), 1);
        b.doc.OnEndModify(0, 0);
        EXPECT_EQ(b.Para()->length(), 3);
        esTmplChem* chem = b.ObjAt<esTmplChem>(1);
        ASSERT_NE(chem, nullptr);
        EXPECT_EQ(chem->GetBoxCount(), 2);
        EXPECT_EQ(b.ui.caret().Owner(), chem->box(0)->GetFirst());
        b.ExpectUndone(u"abcd", before);
    }
    const std::vector<WORD> onlyBonds = {0x1302, 0x0101, 0x1001};
    const std::vector<WORD> noCells = {0x1300};
    const std::vector<WORD> outside = {0x1302, 0x0000, 0x0400};
    for (const std::vector<WORD>* data : {&onlyBonds, &noCells, &outside, (const std::vector<WORD>*)nullptr})
    {
        ObjBody b(u"abcd");
        b.ui.GetSelector()->Select(b.Para(), 1, 3);
        const std::vector<BYTE> before = b.Stored();
        EXPECT_EQ(b.ui.AddChemObj(0x1000, data ? data->data() : nullptr, 0, -1), 0);
        EXPECT_EQ(Text(*b.Para()), u"abcd");
        EXPECT_EQ(b.Stored(), before);
        const esSelItem* item = b.ui.GetSelector()->first();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetSite1().Pos(), 1);
        EXPECT_EQ(item->GetSite2().Pos(), 3);
    }
}
