// Arithmetic typed in the text: the result text for an expression before the caret or selected,
// the sign in front of it, the refusals (brackets, the evaluator's errors, values without a
// text), and the host's road that types the result as one undo step back to the stored bytes.
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/para/espara.h"
#include "document/plots/esexpress.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "document/text/epos.h"
#include "document/testing/zwstr_fixture.h"

namespace
{
const char16_t kCalcNothing[] = u"(nothing to calculate)";

// A body of one paragraph with the controller on it, and a host that has the strings the
// calculation shows: 2887 and the evaluator's messages.
struct CalcBody
{
    CalcBody() : table(ES_TYPE_TOP_TABLE, {u""}), ui(doc.GetStyleSheet())
    {
        table.SetParent(doc.get_ppl());
        doc.GetStyleSheet()->CheckMakeFont0();
        ui.SetTextUI(&table);
        host.strings.push_back({2887, kCalcNothing});
        for (WORD n = 2714; n <= 2748; ++n)
        {
            messages.push_back(u"message " + std::u16string(1, u'0' + n % 10) + u" [%s]");
        }
        for (WORD n = 2714; n <= 2748; ++n)
            host.strings.push_back({n, messages[n - 2714].c_str()});
    }
    ~CalcBody() { ui.SetTextUI(nullptr); }
    esPara* para() const { return table.Para(0); }
    // The paragraph holds the text, with the caret after it.
    void Type(const std::u16string& text)
    {
        para()->ClearAllContent(1);
        linetest::Fill(*para(), text, 0);
        ui.CancelSel(ePos(para(), para()->length(), ES_TRIM_NORMAL));
    }
    std::vector<BYTE> Bytes() { return estest::StoreBytes(*table.GetFirstCell(), doc.GetStyleSheet()); }

    estest::Host host;
    std::vector<std::u16string> messages;
    edittest::WritingDoc doc;
    edittest::TextTable table;
    esTextUI ui;
};

using zwstrtest::Str;
} // namespace

// The value with "=" in front, "≈" when four or more decimals show, and nothing in front when the
// user typed the sign.
TEST(Calculate, TheResultIsTheValueWithTheSignTheUserDidNotType)
{
    CalcBody b;
    struct Case
    {
        const char16_t* typed;
        const char16_t* result;
    } cases[] = {
        {u"12/4", u"=3"},
        {u"1+2=", u"3"},
        {u"3-5", u"=-2"},
        {u"1/3", u"\u22480.3333333333"},
        {u"1/8", u"=0.125"},
        {u"1/16", u"\u22480.0625"},
        {u"0.1+0.2", u"=0.3"},
        {u"2.000001", u"=2"},
        {u"1/3\u2248", u"0.3333333333"},
        {u"2+3\uFF1D", u"5"},
        {u"x 7*6", u"=42"},
        {u"1/4-1/2", u"=-0.25"},
        {u"2/3", u"\u22480.6666666667"},
        {u"2^62", u"=4611686018427387904"},
    };
    for (const Case& c : cases)
    {
        b.Type(c.typed);
        zwstr result(u"old");
        EXPECT_EQ(b.ui.GetExpressionResult(result), 1) << Str(zwstr(c.typed)).size() << " " << &c - cases;
        EXPECT_EQ(Str(result), std::u16string(c.result)) << "case " << &c - cases;
        EXPECT_EQ(linetest::Text(*b.para()), std::u16string(c.typed)) << "the text is the host's to change";
    }
}

// A single forward selection inside one line is the expression, whatever stands around it.
TEST(Calculate, ASelectionInOneLineIsTheExpression)
{
    CalcBody b;
    b.Type(u"a 12/4 b");
    b.ui.GetSelector()->Select(b.para(), 2, 6);
    ASSERT_NE(b.ui.GetSelState(), 0);
    zwstr result;
    EXPECT_EQ(b.ui.GetExpressionResult(result), 1);
    EXPECT_EQ(Str(result), u"=3");
}

// With nothing to compute, or only a sign, the host is given string 2887 to type.
TEST(Calculate, OnlyASignOrNothingGivesTheStringToType)
{
    CalcBody b;
    for (const char16_t* typed : {u"=", u"\u2248", u""})
    {
        b.Type(typed);
        zwstr result(u"old");
        EXPECT_EQ(b.ui.GetExpressionResult(result), 1) << Str(zwstr(typed)).size();
        EXPECT_EQ(Str(result), kCalcNothing) << Str(zwstr(typed)).size();
    }
}

// A closing bracket without its opening one: 0 and result as it was, so the host shows nothing.
// An expression the evaluator cannot read or compute: 0 with its message.
TEST(Calculate, BracketsThatDoNotMatchAndEvaluatorErrorsAnswerZero)
{
    CalcBody b;
    for (const char16_t* typed : {u"1+2}", u"}", u"(1+2]"})
    {
        b.Type(typed);
        zwstr result(u"old");
        EXPECT_EQ(b.ui.GetExpressionResult(result), 0) << Str(zwstr(typed)).size();
        EXPECT_EQ(Str(result), u"old");
    }
    for (const char16_t* typed : {u"foo(2)", u"*3", u"2+", u"(1+2))"})
    {
        b.Type(typed);
        zwstr result(u"old");
        EXPECT_EQ(b.ui.GetExpressionResult(result), 0) << Str(zwstr(typed)).size();
        const zwstr expected = esExpress::GetLastError();
        EXPECT_FALSE(expected.IsEmpty()) << "the evaluator said why";
        EXPECT_EQ(Str(result), Str(expected));
        EXPECT_EQ(Str(result).rfind(u"message ", 0), 0u) << "one of the evaluator's texts";
    }
}

// A value that is not finite, or whose nearest integer no 64-bit integer holds, has no text: 0,
// with the evaluator's last error (empty when it had none). Under the sanitizers nothing here
// may convert such a double to an integer.
TEST(Calculate, ValuesWithoutAnIntegerFormAnswerZero)
{
    CalcBody b;
    for (const char16_t* typed :
         {u"10^300*10^300", u"-10^300*10^300", u"10^300*10^300-10^300*10^300", u"10^19", u"-10^19", u"2^63"})
    {
        b.Type(typed);
        zwstr result(u"old");
        EXPECT_EQ(b.ui.GetExpressionResult(result), 0) << Str(zwstr(typed)).size();
        EXPECT_EQ(Str(result), Str(esExpress::GetLastError()));
    }
}

// The host's road: the result typed after the expression in one step (command 506) that undo
// takes back to the stored bytes.
TEST(Calculate, TheTypedResultIsOneUndoStepBackToTheStoredBytes)
{
    CalcBody b;
    b.Type(u"12/4");
    const std::vector<BYTE> before = b.Bytes();
    zwstr result;
    ASSERT_EQ(b.ui.GetExpressionResult(result), 1);
    ASSERT_NE(b.doc.OnBeginModify(506), nullptr);
    b.ui.CancelSel(ePos(b.para(), b.ui.caret().Pos(), ES_TRIM_NORMAL));
    b.ui.InsertText(result.GetString(), (UINT)result.GetLength(), 0);
    b.ui.EndCharEx(nullptr);
    b.doc.OnEndModify(0, 0);
    EXPECT_EQ(linetest::Text(*b.para()), u"12/4=3");
    EXPECT_EQ(b.ui.caret().Pos(), 6);
    esUnRecoder* step = b.doc.get_ppl()->GetUndoObj()->GetCurActiveRec();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetCommand(), 506);
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(linetest::Text(*b.para()), u"12/4");
    EXPECT_EQ(b.Bytes(), before) << "undo restores the stored bytes";
}

// The string the host types when there is nothing to compute is in each language table, once,
// short enough to stand in a line.
TEST(Calculate, TheNothingStringIsInEveryLanguageTable)
{
    for (const char* file : {"strings_en.txt", "strings_cn.txt", "strings_kr.txt"})
    {
        std::ifstream in(std::string(VARNICA_TESTDATA) + "/../app/shell/language/" + file);
        ASSERT_TRUE(in) << file;
        int found = 0;
        std::string line;
        while (std::getline(in, line))
        {
            if (line.rfind("2887\t", 0) != 0) continue;
            found++;
            const std::string text = line.substr(5);
            EXPECT_FALSE(text.empty()) << file;
            EXPECT_LE(text.size(), 48u) << file;
            EXPECT_EQ(text.find('%'), std::string::npos) << file << ": typed as it is, no format";
        }
        EXPECT_EQ(found, 1) << file;
    }
}
