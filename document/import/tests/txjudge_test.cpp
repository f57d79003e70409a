// An outside judge: the sixty formulas read here and by pandoc, whose LaTeX reader keeps a
// formula as its TeX text in the native form, so its MathML writer (the texmath parse) is the
// tree compared. Fractions, roots, scripts, big operators and matrices are counted per formula;
// the few that differ are listed below with the reason, and must still differ.
#include <gtest/gtest.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>
#include "document/formula/estemplates.h"
#include "document/import/tex/txdocreader.h"
#include "document/import/tests/txformulas.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"

namespace
{
// fractions, roots, scripts, big operators, matrices
using Counts = std::array<int, 5>;

void CountBox(const esLineBox* box, Counts& c)
{
    for (const esTextLine* l = box ? box->GetFirst() : nullptr; l; l = l->m_pNext)
        for (int i = 0; i < l->length(); i++)
        {
            auto* item = dynamic_cast<esTextItem*>(l->GetChrObj(i));
            if (!item) continue;
            if (dynamic_cast<esTmplFrac*>(item))
                c[0]++;
            else if (dynamic_cast<esTmplRoot*>(item))
                c[1]++;
            else if (dynamic_cast<esTmplScript*>(item) || dynamic_cast<esTmplSuper*>(item))
                c[2]++;
            else if (dynamic_cast<esTmplGiant*>(item) && !dynamic_cast<esTmplFunc*>(item))
                c[3]++;
            else if (dynamic_cast<esTmplMatrix*>(item))
                c[4]++;
            for (int b = 0; b < item->GetBoxCount(); b++) CountBox(item->GetBox(b), c);
        }
}

Counts Ours(const char16_t* formula)
{
    esStyleSheet sheet(nullptr);
    esEquBox box;
    txDocReader reader(emark_latex);
    const std::u16string text(formula);
    Counts c{};
    EXPECT_EQ(reader.ReadLine(&sheet, text.data(), (int)text.size(), &box), 1) << (int)text.size();
    CountBox(&box, c);
    return c;
}

std::string Utf8(const char16_t* s)
{
    std::string out;
    for (; *s; s++) out += (char)*s; // the formulas are ASCII
    return out;
}

int CountOf(const std::string& s, const std::regex& re)
{
    return (int)std::distance(std::sregex_iterator(s.begin(), s.end(), re), std::sregex_iterator());
}

Counts Theirs(const std::string& math)
{
    static const std::regex frac("<mfrac"), root("<m(sqrt|root)[ >]"), table("<mtable");
    static const std::string bigops = "(∑|∏|∐|∫|∬|∭|∮)";
    static const std::regex bigop("<mo[^>]*>" + bigops + "</mo>");
    // A script whose base is a big operator belongs to the operator; accents are no scripts.
    static const std::regex script("<(msup|msub|msubsup|munder|mover|munderover)( [^>]*)?>(<mo[^>]*>" + bigops + ")?");
    Counts c{CountOf(math, frac), CountOf(math, root), 0, CountOf(math, bigop), CountOf(math, table)};
    for (auto it = std::sregex_iterator(math.begin(), math.end(), script); it != std::sregex_iterator(); ++it)
        if (!(*it)[4].matched && (*it)[2].str().find("accent") == std::string::npos) c[2]++;
    return c;
}

// The formulas pandoc reads, one MathML element each; empty when pandoc cannot run.
std::vector<std::string> PandocMath()
{
    const auto dir = std::filesystem::temp_directory_path() / ("txjudge-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto in = dir / "formulas.tex", out = dir / "formulas.html";
    {
        std::ofstream f(in);
        for (const char16_t* formula : txtest::kFormulas) f << "$" << Utf8(formula) << "$\n\n";
    }
    const std::string command = "pandoc -f latex -t html --mathml -o '" + out.string() + "' '" + in.string() + "' 2>/dev/null";
    std::vector<std::string> maths;
    if (std::system(command.c_str()) == 0)
    {
        std::ifstream f(out);
        const std::string html((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        for (size_t at = html.find("<math"); at != std::string::npos;)
        {
            const size_t end = html.find("</math>", at);
            if (end == std::string::npos) break;
            maths.push_back(html.substr(at, end - at));
            at = html.find("<math", end);
        }
    }
    std::filesystem::remove_all(dir);
    return maths;
}

std::string Show(const Counts& c)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "frac %d root %d script %d bigop %d matrix %d", c[0], c[1], c[2], c[3], c[4]);
    return buf;
}

// Reviewed differences: formula index, the count that differs (0-4) and why.
struct Difference
{
    int formula;
    int count;
    const char* why;
};
const Difference kReviewed[] = {
    {14, 2, "a prime is a superscript object here; pandoc writes f' as a prime character after f"},
    {21, 2, "pandoc writes \\vec as an over-script holding an accent arrow; here it is an accent object"},
    {36, 2, "\\sin^2 is one function template carrying its exponent; pandoc scripts the function name"},
    {37, 2, "\\log_2 is one function template carrying its base; pandoc scripts the function name"},
};
} // namespace

TEST(MarkupJudge, PandocCountsTheSameConstructs)
{
    if (std::system("pandoc --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "pandoc is not installed";
    const std::vector<std::string> theirs = PandocMath();
    ASSERT_EQ((int)theirs.size(), txtest::kFormulaCount);
    std::map<std::pair<int, int>, const char*> reviewed;
    for (const Difference& d : kReviewed)
        if (d.formula >= 0) reviewed[{d.formula, d.count}] = d.why;
    for (int i = 0; i < txtest::kFormulaCount; i++)
    {
        const Counts ours = Ours(txtest::kFormulas[i]), other = Theirs(theirs[(size_t)i]);
        for (int k = 0; k < 5; k++)
        {
            const bool listed = reviewed.count({i, k}) != 0;
            EXPECT_EQ(ours[k] != other[k], listed) << i << " " << Utf8(txtest::kFormulas[i]) << ": ours " << Show(ours)
                                                   << ", pandoc " << Show(other);
        }
    }
}
