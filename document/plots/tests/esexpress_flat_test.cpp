// The flat copy that evaluation runs must give what the tree walk gives, to the bit and in every
// field the walk writes, also after the tree was edited through its methods or its public fields.
#include <gtest/gtest.h>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>
#include "document/plots/esexpress.h"
#include "document/plots/esparams.h"
#include "testsupport/testsupport.h"

namespace
{
std::atomic<long> g_allocations{0};
}

// Counts every allocation of this test program, so that a test can show that none happened.
void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The non-throwing forms too: a block one form makes, another frees.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{
esParams MakeParams(double x)
{
    esParams params(3, u"x", u"y", nullptr, nullptr);
    params.RegisterParam(zwstr(u"a"), 2.0);
    params.RegisterParam(zwstr(u"b"), -5.0);
    params.SetVar(1, x);
    params.SetVar(0, -1.5);
    return params;
}

// Every result the evaluation writes, in tree order, as bits.
void Results(const esExpress* e, std::vector<uint64_t>& out)
{
    out.push_back(std::bit_cast<uint64_t>(e->result));
    for (const esOperand* op = e->head; op; op = op->next)
    {
        out.push_back(std::bit_cast<uint64_t>(op->result));
        for (int i = 0; i < op->GetArgCount(); ++i)
            Results(op->GetArg(i), out);
    }
}

struct Evaluation
{
    int ok;
    int code;
    std::vector<uint64_t> results;
};

Evaluation Flat(esExpress& e, const esParams& params)
{
    Evaluation out;
    out.ok = e.Calculate(&params);
    out.code = esExpress::m_nLastError;
    Results(&e, out.results);
    return out;
}

Evaluation Tree(esExpress& e, const esParams& params)
{
    Evaluation out;
    out.ok = e.CalculateTree(&params);
    out.code = out.ok ? 0 : 30;
    Results(&e, out.results);
    return out;
}

// Both evaluations of two identical trees agree on success, error and every written result.
void ExpectSame(esExpress& flat, esExpress& tree, double x, const std::string& what)
{
    const esParams params = MakeParams(x);
    const Evaluation a = Flat(flat, params);
    const Evaluation b = Tree(tree, params);
    EXPECT_EQ(a.ok, b.ok) << what << " at x = " << x;
    EXPECT_EQ(a.code, b.code) << what << " at x = " << x;
    if (a.ok && b.ok)
    {
        EXPECT_EQ(a.results, b.results) << what << " at x = " << x;
    }
}

const double kPoints[] = {3.0, -2.5, 0.0, -0.0, 0.5, 1e-5, -8.0, 1e300, 2.2e-308, 1e-320};

// The formulas of the reading table, every function, and the shapes the reader builds: lone
// arguments, groups of several operands, negated groups, powers of powers, products and
// quotients of groups, juxtaposition, and values near the failing edges.
const char16_t* const kFormulas[] = {
    u"2x^2-3sin(x)+a", u"2x^2", u"-2^2", u"2^-1", u"2^3^2", u"6/2x", u"6/2 x", u"2--3", u"e(2)", u"ab",
    u"ax+b", u"a(x+1)", u"pi", u"7%4-2*3", u"-x+y", u"2 (x)", u"pow(2,3)^2", u"-(2+3)*2", u"-(x)", u"-(-x)",
    u"-(x-x)", u"0*-1", u"-0", u"x-x", u"-(x)*0", u"(x)", u"((x))", u"((x+1))", u"-((x+1)*2)", u"x^x",
    u"x^0.5", u"x^(1/3)", u"(-8)^(2/3)", u"pow(x,1/3)", u"pow(-8,0.5)", u"x^-2", u"2^x^2", u"(x+1)^(x-1)",
    u"1/x", u"x%2", u"mod(x,0)", u"5%x", u"x/0.5/0.25", u"x*x*x*x*x*x*x*x*x*x", u"x*10^300", u"x*10^-300",
    u"x/10^300+10^-307", u"10^308+x*10^308", u"sin(x)", u"cos(x)", u"tan(x)", u"ctg(x)", u"sinh(x)", u"cosh(x)",
    u"tanh(x)", u"asin(x)", u"acos(x)", u"atan(x)", u"atan2(x,y)", u"atan2(y,x-3)", u"sqrt(x)", u"cbrt(x)",
    u"root(x,3)", u"root(x,0)", u"abs(x)", u"exp(x)", u"pow(x,y)", u"log(x,8)", u"log(1,x)", u"ln(x)",
    u"lg(x)", u"log10(x)", u"min(x,y)", u"max(x,-y)", u"floor(x)", u"ceil(x)", u"sign(x)", u"deg(x)",
    u"rad(x)", u"hypot(x,y)", u"setp(x)", u"sec(x)", u"csc(x)", u"sin(cos(tan(x)))+a*b-x/y",
    u"max(min(x,a),b)*-(x+y)", u"-sin(x)^2+-cos(x)^2", u"2x(x+1)(x-1)-a", u"x y", u"3(x)(y)",
};

std::string Show(const char16_t* formula)
{
    return testsupport::U8(std::u16string(formula));
}
} // namespace

// Two reads of each formula: one evaluated through its flat copy, one by walking its tree.
TEST(ExpressFlat, EveryFormulaGivesTheTreeWalksResultsToTheBit)
{
    for (const char16_t* formula : kFormulas)
    {
        const esParams params = MakeParams(3.0);
        esExpress flat;
        esExpress tree;
        ASSERT_NE(flat.Read(formula, const_cast<esParams*>(&params), esExpress::EndOfText), nullptr)
            << Show(formula);
        ASSERT_NE(tree.Read(formula, const_cast<esParams*>(&params), esExpress::EndOfText), nullptr);
        for (double x : kPoints)
            ExpectSame(flat, tree, x, Show(formula));
    }
}

// A pair of values in one pass: each value's success and result as the tree walk gives them at
// that value, and, when both calculate, every written result as after the walk at the second.
TEST(ExpressFlat, PairsGiveTheTreeWalksResultsForBothValues)
{
    for (const char16_t* formula : kFormulas)
    {
        esParams read = MakeParams(3.0);
        esExpress pair;
        esExpress tree;
        ASSERT_NE(pair.Read(formula, &read, esExpress::EndOfText), nullptr) << Show(formula);
        ASSERT_NE(tree.Read(formula, &read, esExpress::EndOfText), nullptr);
        for (int which = 0; which < 2; ++which)
        {
            for (double first : kPoints)
            {
                for (double second : kPoints)
                {
                    esParams params = MakeParams(7.0);
                    double got[2] = {0, 0};
                    const int ok = pair.CalculatePair(&params, which, first, second, got);
                    // The variable is left at the second value, the other one untouched.
                    EXPECT_EQ(std::bit_cast<uint64_t>(params.GetVar(which ? 24 : 25)), std::bit_cast<uint64_t>(second));
                    EXPECT_EQ(params.GetVar(which ? 25 : 24), which ? -1.5 : 7.0);
                    std::vector<uint64_t> pairResults;
                    Results(&pair, pairResults);
                    double want[2];
                    int wantOk = 0;
                    for (int lane = 0; lane < 2; ++lane)
                    {
                        esParams at = MakeParams(7.0);
                        at.SetVar(which, lane ? second : first);
                        if (tree.CalculateTree(&at))
                        {
                            wantOk |= 1 << lane;
                            want[lane] = tree.result;
                        }
                    }
                    const std::string what = Show(formula) + " with " + std::to_string(first) + ", " +
                                             std::to_string(second) + (which ? " for x" : " for y");
                    ASSERT_EQ(ok, wantOk) << what;
                    for (int lane = 0; lane < 2; ++lane)
                    {
                        if (ok & (1 << lane))
                        {
                            EXPECT_EQ(std::bit_cast<uint64_t>(got[lane]), std::bit_cast<uint64_t>(want[lane]))
                                << what;
                        }
                    }
                    if (ok == 3)
                    {
                        std::vector<uint64_t> treeResults;
                        Results(&tree, treeResults);
                        EXPECT_EQ(pairResults, treeResults) << what;
                    }
                }
            }
        }
    }
    esExpress e;
    esParams params = MakeParams(1.0);
    ASSERT_NE(e.Read(u"x+1", &params, esExpress::EndOfText), nullptr);
    double got[2];
    EXPECT_EQ(e.CalculatePair(nullptr, 1, 1.0, 2.0, got), 0);
}

// Three and four values in one pass, and one: each lane as the tree walk at its value.
TEST(ExpressFlat, LanesGiveTheTreeWalksResultsForEveryValue)
{
    const int n = sizeof(kPoints) / sizeof(kPoints[0]);
    for (const char16_t* formula : kFormulas)
    {
        esParams read = MakeParams(3.0);
        esExpress lanes;
        esExpress tree;
        ASSERT_NE(lanes.Read(formula, &read, esExpress::EndOfText), nullptr) << Show(formula);
        ASSERT_NE(tree.Read(formula, &read, esExpress::EndOfText), nullptr);
        for (int count = 1; count <= 4; ++count)
        {
            for (int j = 0; j < n; ++j)
            {
                const double values[4] = {kPoints[j], kPoints[(j + 3) % n], kPoints[(j + 7) % n], kPoints[(j + 1) % n]};
                esParams params = MakeParams(7.0);
                double got[4] = {0, 0, 0, 0};
                const int ok = lanes.CalculateLanes(&params, 1, count, values, got);
                EXPECT_EQ(std::bit_cast<uint64_t>(params.GetVar(24)), std::bit_cast<uint64_t>(values[count - 1]));
                std::vector<uint64_t> laneResults;
                Results(&lanes, laneResults);
                int wantOk = 0;
                const std::string what = Show(formula) + " from " + std::to_string(values[0]) + " in " +
                                         std::to_string(count);
                for (int lane = 0; lane < count; ++lane)
                {
                    esParams at = MakeParams(values[lane]);
                    if (!tree.CalculateTree(&at)) continue;
                    wantOk |= 1 << lane;
                    if (ok & (1 << lane))
                    {
                        EXPECT_EQ(std::bit_cast<uint64_t>(got[lane]), std::bit_cast<uint64_t>(tree.result)) << what;
                    }
                }
                ASSERT_EQ(ok, wantOk) << what;
                if (ok == (1 << count) - 1)
                {
                    std::vector<uint64_t> treeResults;
                    Results(&tree, treeResults);
                    EXPECT_EQ(laneResults, treeResults) << what;
                }
            }
        }
    }
    esParams params = MakeParams(1.0);
    esExpress e;
    ASSERT_NE(e.Read(u"x+1", &params, esExpress::EndOfText), nullptr);
    double values[5] = {1, 2, 3, 4, 5}, got[5];
    EXPECT_EQ(e.CalculateLanes(&params, 1, 0, values, got), 0);
    EXPECT_EQ(e.CalculateLanes(&params, 1, 5, values, got), 0);
}

// A pair after an edit of the tree evaluates the edited tree.
TEST(ExpressFlat, PairsFollowAnEditedTree)
{
    esParams params = MakeParams(1.0);
    esExpress e;
    ASSERT_NE(e.Read(u"2x+1", &params, esExpress::EndOfText), nullptr);
    double got[2];
    ASSERT_EQ(e.CalculatePair(&params, 1, 1.0, 2.0, got), 3);
    EXPECT_EQ(got[0], 3.0);
    EXPECT_EQ(got[1], 5.0);
    e.tail->value = 10; // straight to the field
    ASSERT_EQ(e.CalculatePair(&params, 1, 1.0, 2.0, got), 3);
    EXPECT_EQ(got[0], 12.0);
    EXPECT_EQ(got[1], 14.0);
    e.Remove(e.tail); // frees an operand: the copy is compiled again
    ASSERT_EQ(e.CalculatePair(&params, 1, 1.0, 2.0, got), 3);
    EXPECT_EQ(got[0], 2.0);
    EXPECT_EQ(got[1], 4.0);
    // One value fails, the other still calculates.
    esExpress inverse;
    ASSERT_NE(inverse.Read(u"1/x", &params, esExpress::EndOfText), nullptr);
    ASSERT_EQ(inverse.CalculatePair(&params, 1, 0.0, 4.0, got), 2);
    EXPECT_EQ(got[1], 0.25);
    ASSERT_EQ(inverse.CalculatePair(&params, 1, 4.0, 0.0, got), 1);
    EXPECT_EQ(got[0], 0.25);
}

// Without a parameter set the variables and parameters are 0 in both.
TEST(ExpressFlat, WithoutAParameterSetBothEvaluateNamesAsZero)
{
    esParams params = MakeParams(3.0);
    esExpress flat;
    esExpress tree;
    ASSERT_NE(flat.Read(u"2x^2-3sin(x)+a+cos(y)", &params, esExpress::EndOfText), nullptr);
    ASSERT_NE(tree.Read(u"2x^2-3sin(x)+a+cos(y)", &params, esExpress::EndOfText), nullptr);
    ASSERT_EQ(flat.Calculate(nullptr), 1);
    ASSERT_EQ(tree.CalculateTree(nullptr), 1);
    EXPECT_EQ(flat.result, 1.0);
    EXPECT_EQ(std::bit_cast<uint64_t>(flat.result), std::bit_cast<uint64_t>(tree.result));
}

// Edits made after a first evaluation, through methods and straight to the public fields: the
// flat copy follows each of them.
TEST(ExpressFlat, EditedTreesEvaluateAsTheirTreeWalk)
{
    struct Edit
    {
        const char16_t* formula;
        const char* what;
        std::function<void(esExpress&)> apply;
    } edits[] = {
        {u"2x+1", "a number's value written", [](esExpress& e) { e.head->value = 7.0; }},
        {u"2x+1", "a number negated", [](esExpress& e) { e.head->SetNegative(1); }},
        {u"2*x+1", "an operator changed", [](esExpress& e) { e.head->next->SetOperator(esOperand::OpDiv); }},
        {u"2*x+1", "a divisor made zero",
         [](esExpress& e)
         {
             e.head->next->SetOperator(esOperand::OpDiv);
             e.head->next->next->SetOperator(esOperand::OpMul);
             e.head->next->next->value = 0.0;
         }},
        {u"x+1", "a kind code written",
         [](esExpress& e) { e.head->kind = (WORD)((e.head->kind & 0xFF) | (esOperand::KindSecondVar << 8)); }},
        {u"sin(x)+1", "a function made a number", [](esExpress& e) { e.head->SetAsImmediate(0.25); }},
        {u"x+1", "a power taken",
         [](esExpress& e)
         {
             esOperand* exponent = new esOperand;
             exponent->value = 3.0;
             e.head->Pow(exponent);
         }},
        {u"x^2+1", "a power's exponent multiplied",
         [](esExpress& e)
         {
             esOperand* exponent = new esOperand;
             exponent->value = 1.5;
             e.head->Pow(exponent);
         }},
        {u"x", "an operand appended",
         [](esExpress& e)
         {
             esOperand* more = new esOperand;
             more->value = 4.0;
             more->SetOperator(esOperand::OpSub);
             e.Append(more);
         }},
        {u"x-sin(x)*2", "the head removed", [](esExpress& e) { e.Remove(e.head); }},
        {u"x-sin(x)*2", "everything removed", [](esExpress& e) { e.RemoveAll(); }},
        {u"x*2+1", "a group formed", [](esExpress& e) { e.ToHasOneItem(); }},
        {u"x+2", "a factor multiplied in",
         [](esExpress& e)
         {
             esOperand* factor = new esOperand;
             factor->value = -3.0;
             factor->SetOperator(esOperand::OpMul);
             e.MultiplyTo(factor);
         }},
        {u"x+2", "an operand grouped",
         [](esExpress& e)
         {
             esOperand* inner = new esOperand;
             inner->kind = esOperand::KindSecondVar << 8;
             inner->SetOperator(esOperand::OpDiv);
             e.head->Add(inner);
         }},
        {u"x-1+y", "operands relinked by their pointers",
         [](esExpress& e)
         {
             esOperand* first = e.head;
             esOperand* second = first->next;
             esOperand* third = second->next;
             e.head = third;
             third->prev = nullptr;
             third->next = first;
             first->prev = third;
             first->next = second;
             second->prev = first;
             second->next = nullptr;
             e.tail = second;
             third->SetOperator(esOperand::OpAdd);
             first->SetOperator(esOperand::OpSub);
         }},
        {u"sqrt(x)+1", "an argument list replaced by its pointer",
         [](esExpress& e)
         {
             // The old list stays alive out of the tree, so that only the pointer changes.
             static std::vector<std::unique_ptr<esExpress>> kept;
             esExpress* replacement = new esExpress;
             esOperand* number = new esOperand;
             number->value = 16.0;
             replacement->Append(number);
             kept.emplace_back(e.head->args[0]);
             e.head->args[0] = replacement;
         }},
        {u"(x+1)*2", "a group's inner list emptied",
         [](esExpress& e)
         {
             esExpress* inner = e.head->args[0];
             esOperand* gone = inner->head->next;
             inner->Remove(gone);
         }},
    };
    for (const Edit& edit : edits)
    {
        esParams params = MakeParams(3.0);
        esExpress flat;
        esExpress tree;
        ASSERT_NE(flat.Read(edit.formula, &params, esExpress::EndOfText), nullptr) << edit.what;
        ASSERT_NE(tree.Read(edit.formula, &params, esExpress::EndOfText), nullptr) << edit.what;
        ExpectSame(flat, tree, 3.0, edit.what);
        edit.apply(flat);
        edit.apply(tree);
        for (double x : kPoints)
            ExpectSame(flat, tree, x, edit.what);
        // Evaluated again without an edit in between, it still agrees.
        ExpectSame(flat, tree, 2.0, edit.what);
    }
}

// A run of the flat copy that fails where the old tree fails must notice an edit that took the
// failing part out, wherever the edited field lies: the run stops before it compares it.
TEST(ExpressFlat, AFailingRunNoticesAnEditThatMendsTheTree)
{
    struct Edit
    {
        const char16_t* formula;
        const char* what;
        // Returns what it took out of the tree, kept alive so that only the field changes.
        std::function<esOperand*(esExpress&)> apply;
    } edits[] = {
        {u"sqrt(x)+1", "a function's kind code",
         [](esExpress& e)
         {
             e.head->kind = (WORD)((e.head->kind & 0xFF) | (44 << 8));
             return nullptr;
         }},
        {u"sqrt(x)+1", "an argument list's pointer",
         [](esExpress& e)
         {
             esExpress* replacement = new esExpress;
             esOperand* number = new esOperand;
             number->value = 16.0;
             replacement->Append(number);
             // The old list goes into an operand that is taken out with it.
             esOperand* holder = new esOperand;
             esExpress** one = new esExpress*[1];
             one[0] = e.head->args[0];
             holder->args = one;
             holder->kind = (WORD)(esOperand::KindGroup << 8 | 1);
             e.head->args[0] = replacement;
             return holder;
         }},
        {u"sqrt(x)+2", "a list's head",
         [](esExpress& e)
         {
             esOperand* gone = e.head;
             e.head = gone->next;
             e.head->prev = nullptr;
             e.head->SetOperator(esOperand::OpAdd);
             gone->next = nullptr;
             return gone;
         }},
        {u"abs(sqrt(x))", "the head of a lone argument",
         [](esExpress& e)
         {
             esExpress* arg = e.head->args[0];
             esOperand* gone = arg->head;
             esOperand* number = new esOperand;
             number->value = 9.0;
             arg->head = arg->tail = number;
             return gone;
         }},
        {u"1+sqrt(x)", "an operand's next",
         [](esExpress& e)
         {
             esOperand* gone = e.head->next;
             e.head->next = nullptr;
             e.tail = e.head;
             gone->prev = nullptr;
             return gone;
         }},
        {u"(2+sqrt(x))*3", "a group's kind made a number",
         [](esExpress& e)
         {
             // The arguments stay (and are freed with it); a number's kind does not read them.
             e.head->kind = (WORD)(e.head->kind & 0xFF);
             e.head->value = 5.0;
             return nullptr;
         }},
    };
    for (const Edit& edit : edits)
    {
        const esParams params = MakeParams(-4.0);
        esExpress flat;
        esExpress tree;
        ASSERT_NE(flat.Read(edit.formula, const_cast<esParams*>(&params), esExpress::EndOfText), nullptr)
            << edit.what;
        ASSERT_NE(tree.Read(edit.formula, const_cast<esParams*>(&params), esExpress::EndOfText), nullptr)
            << edit.what;
        ASSERT_EQ(flat.Calculate(&params), 0) << edit.what;
        ASSERT_EQ(tree.CalculateTree(&params), 0) << edit.what;
        std::unique_ptr<esOperand> keptFlat(edit.apply(flat));
        std::unique_ptr<esOperand> keptTree(edit.apply(tree));
        EXPECT_EQ(flat.Calculate(&params), 1) << edit.what;
        ExpectSame(flat, tree, -4.0, edit.what);
    }
}

// A read formula, and a copy of it, evaluate without allocating; so does one whose edit left it
// no larger than it was.
TEST(ExpressFlat, ReadFormulasAndCopiesEvaluateWithoutAllocating)
{
    esParams params = MakeParams(3.0);
    esExpress e;
    ASSERT_NE(e.Read(u"2x^2-3sin(x)+a", &params, esExpress::EndOfText), nullptr);
    esExpress* copy = e.Clone();
    double sum = 0.0;
    const long before = g_allocations.load();
    for (int i = 0; i < 1000; ++i)
    {
        params.SetVar(1, i * 0.01);
        ASSERT_EQ(e.Calculate(&params), 1);
        ASSERT_EQ(copy->Calculate(&params), 1);
        sum += e.result - copy->result;
    }
    EXPECT_EQ(g_allocations.load(), before);
    EXPECT_EQ(sum, 0.0);
    copy->head->next->SetOperator(esOperand::OpAdd);
    const long edited = g_allocations.load();
    ASSERT_EQ(copy->Calculate(&params), 1);
    EXPECT_EQ(g_allocations.load(), edited);
    delete copy;
}
