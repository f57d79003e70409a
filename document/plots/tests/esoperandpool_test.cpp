#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "document/plots/esexpress.h"
#include "document/plots/esoperandpool.h"
#include "document/plots/esparams.h"

namespace
{
esParams MakeParams(double x)
{
    esParams params(3, u"x", u"y", nullptr, nullptr);
    params.RegisterParam(zwstr(u"a"), 2.0);
    params.SetVar(1, x);
    params.SetVar(0, -1.5);
    return params;
}

std::u16string Repeated(const std::u16string& piece, size_t times)
{
    std::u16string s;
    for (size_t i = 0; i < times; ++i)
        s += piece;
    return s;
}

// Runs f on a thread of its own, whose pool starts empty.
template <class F> void OnFreshThread(F f)
{
    std::thread worker(f);
    worker.join();
}
} // namespace

// The node freed last is the next one handed out, wherever it stood in a formula.
TEST(OperandPool, ASingleFreedOperandIsHandedOutAgain)
{
    OnFreshThread([] {
    for (int which = 0; which < 5; ++which)
    {
        esExpress e;
        std::vector<esOperand*> ops;
        for (int i = 0; i < 5; ++i)
        {
            ops.push_back(new esOperand);
            ops.back()->value = i;
            e.Append(ops.back());
        }
        esOperand* freed = ops[which];
        e.Remove(freed);
        esOperand* again = new esOperand;
        EXPECT_EQ(again, freed) << which;
        // A fresh operand, whatever the freed one held.
        EXPECT_EQ(again->value, 0.0);
        EXPECT_EQ(again->next, nullptr);
        EXPECT_EQ(again->GetArgCount(), 0);
        e.Append(again);
        int count = 0;
        double sum = 0.0;
        for (const esOperand* op = e.head; op; op = op->next, ++count)
            sum += op->value;
        EXPECT_EQ(count, 5);
        EXPECT_EQ(sum, 10.0 - which);
    }
    });
}

// Reading takes nodes from the thread's slabs; freeing the formula gives every node back and
// keeps no more than a few empty slabs.
TEST(OperandPool, AFreedFormulaGivesItsSlabsBack)
{
    OnFreshThread([] {
        EXPECT_EQ(esOperandPool::ThisThread().live, 0u);
        esParams params = MakeParams(3.0);
        const std::u16string text = Repeated(u"ax", 20000) + u"+sin(x)^2";
        auto e = std::make_unique<esExpress>();
        ASSERT_NE(e->Read(text.c_str(), &params, esExpress::EndOfText), nullptr);
        const esOperandPool::Stats read = esOperandPool::ThisThread();
        EXPECT_GE(read.live, 40000u);
        EXPECT_GE(read.slabs, 40000u * esOperandPool::NodeBytes / (16 * 1024));
        e.reset();
        const esOperandPool::Stats freed = esOperandPool::ThisThread();
        EXPECT_EQ(freed.live, 0u);
        EXPECT_LE(freed.slabs, esOperandPool::KeptEmptySlabs + 1);
        // Read again: the same work in the kept slabs and fresh ones, all given back again.
        e = std::make_unique<esExpress>();
        ASSERT_NE(e->Read(text.c_str(), &params, esExpress::EndOfText), nullptr);
        EXPECT_EQ(esOperandPool::ThisThread().live, read.live);
        e.reset();
        EXPECT_EQ(esOperandPool::ThisThread().live, 0u);
    });
}

// Formulas alive together, freed in an interleaved order and read again into the freed nodes,
// keep their own operands: each evaluates to its own value throughout.
TEST(OperandPool, ManyFormulasAliveAtOnceKeepTheirValues)
{
    OnFreshThread([] {
        esParams params = MakeParams(1.5);
        const int n = 300;
        auto text = [](int i, int round) {
            // i*x + round*a*(x-1), with i ones in a row to vary the size.
            std::u16string t = u"x";
            for (int k = 0; k < i % 17; ++k)
                t += u"*1";
            t += u"*" + std::u16string(1, char16_t(u'0' + i % 10)) + u"+" +
                 std::u16string(1, char16_t(u'0' + round)) + u"a(x-1)";
            return t;
        };
        auto expected = [](int i, int round) { return 1.5 * (i % 10) + round * 2.0 * 0.5; };
        std::vector<std::unique_ptr<esExpress>> formulas(n);
        auto read = [&](int i, int round) {
            formulas[i] = std::make_unique<esExpress>();
            ASSERT_NE(formulas[i]->Read(text(i, round).c_str(), &params, esExpress::EndOfText), nullptr) << i;
        };
        for (int i = 0; i < n; ++i)
            read(i, 1);
        for (int i = 0; i < n; i += 2)
            formulas[i].reset();
        for (int i = 0; i < n; i += 2)
            read(i, 2);
        for (int i = 0; i < n; ++i)
        {
            ASSERT_EQ(formulas[i]->Calculate(&params), 1) << i;
            EXPECT_EQ(formulas[i]->result, expected(i, i % 2 ? 1 : 2)) << i;
        }
        // Copies take nodes too and free theirs alone.
        std::unique_ptr<esExpress> copy(formulas[7]->Clone());
        formulas[7].reset();
        ASSERT_EQ(copy->Calculate(&params), 1);
        EXPECT_EQ(copy->result, expected(7, 1));
        copy.reset();
        formulas.clear();
        EXPECT_EQ(esOperandPool::ThisThread().live, 0u);
    });
}

// A formula read into the steps of a freed formula of about its size evaluates like its own
// tree, also after an edit recompiles it.
TEST(OperandPool, AFormulaReadAfterAFreedOneOfItsSizeEvaluatesAsItsTree)
{
    esParams params = MakeParams(0.75);
    const std::u16string first = Repeated(u"x*a+", 3000) + u"sin(x)";
    const std::u16string second = Repeated(u"a-x/2+", 1800) + u"cos(x)^2";
    {
        esExpress e;
        ASSERT_NE(e.Read(first.c_str(), &params, esExpress::EndOfText), nullptr);
        ASSERT_EQ(e.Calculate(&params), 1);
    }
    esExpress flat;
    esExpress tree;
    ASSERT_NE(flat.Read(second.c_str(), &params, esExpress::EndOfText), nullptr);
    ASSERT_NE(tree.Read(second.c_str(), &params, esExpress::EndOfText), nullptr);
    for (double x : {-2.0, 0.0, 0.75, 3.5})
    {
        params.SetVar(1, x);
        ASSERT_EQ(flat.Calculate(&params), 1);
        ASSERT_EQ(tree.CalculateTree(&params), 1);
        EXPECT_EQ(flat.result, tree.result) << x;
    }
    flat.head->SetNegative(1);
    tree.head->SetNegative(1);
    ASSERT_EQ(flat.Calculate(&params), 1);
    ASSERT_EQ(tree.CalculateTree(&params), 1);
    EXPECT_EQ(flat.result, tree.result);
}

// A formula read on a thread that has ended is still evaluated, edited and freed elsewhere.
TEST(OperandPool, FormulasOutliveTheThreadThatReadThem)
{
    esParams params = MakeParams(2.0);
    std::vector<std::unique_ptr<esExpress>> formulas;
    OnFreshThread([&] {
        for (int i = 0; i < 50; ++i)
        {
            formulas.push_back(std::make_unique<esExpress>());
            const std::u16string text = Repeated(u"ax", 100 + i) + u"+1";
            ASSERT_NE(formulas.back()->Read(text.c_str(), &params, esExpress::EndOfText), nullptr);
        }
    });
    ASSERT_EQ(formulas.size(), 50u);
    for (size_t i = 0; i < formulas.size(); ++i)
    {
        esExpress& e = *formulas[i];
        ASSERT_EQ(e.Calculate(&params), 1);
        // (2*2)^(100+i) overflows nothing below 2^1024.
        EXPECT_EQ(e.result, std::ldexp(1.0, 2 * (100 + (int)i)) + 1.0) << i;
        // Nodes of the ended thread freed one by one, new ones from this thread's pool.
        e.Remove(e.head);
        e.Remove(e.head);
        esOperand* one = new esOperand;
        one->value = 3.0;
        one->SetOperator(esOperand::OpAdd);
        e.Append(one);
        ASSERT_EQ(e.Calculate(&params), 1);
        EXPECT_EQ(e.result, 3.0) << i;
    }
    formulas.clear();
}
