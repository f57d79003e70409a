// Equations as polynomials: an equation f = g in the two variables is rewritten in place into
// f - g = 0, simplified, its powers expanded, one kind of radical removed, denominators cleared
// and products distributed over sums, until it reads as a sum of terms whose powers of one
// variable are 0 to 4; the coefficient of each power, an expression in the other variable, goes
// into a parameter sheet that the sampler solves per sample.
//
// The rewriting works on the operand trees the reader made. Every step keeps the signs in the
// negation flags (a '-' operator becomes '+' with the flag flipped), so a term is its first
// operand, carrying '+', followed by factors joined by '*', '/' or '%'. The rewriting can grow a
// tree (a cube multiplies a sum three times): rounds, operand counts and nesting are bounded,
// and an equation past the bounds simply has no polynomial form.
#include "document/plots/esexpress.h"

#include <cmath>
#include <vector>

#include "document/plots/esparams.h"
#include "document/plots/esparamsheet.h"

namespace
{
const double kTiny = 1e-5;
const double kPiValue = 3.14159265358979;
const int kMaxRounds = 64;
const int kMaxOperands = 20000;

// Deps bits: 1 a constant part failed, 2 the first variable, 4 the second.
const WORD kDepsFailed = 1;
} // namespace

struct esExpand
{
    typedef std::vector<esOperand*> Term;

    static bool IsNumber(const esOperand* op) { return op->GetKind() == esOperand::KindNumber && !op->args; }
    static bool IsTermStart(const esExpress* e, const esOperand* op)
    {
        return op == e->head || op->GetOperator() == esOperand::OpAdd || op->GetOperator() == esOperand::OpSub;
    }
    static int SetKind(esOperand* op, int code)
    {
        op->kind = (WORD)((op->kind & 0xFF) | (code << 8));
        return code;
    }

    static std::vector<Term> Terms(esExpress* e)
    {
        std::vector<Term> terms;
        for (esOperand* op = e->head; op; op = op->next)
        {
            if (IsTermStart(e, op) || terms.empty()) terms.emplace_back();
            terms.back().push_back(op);
        }
        return terms;
    }

    // Operands in the tree, arguments included.
    static int Count(const esExpress* e)
    {
        int n = 0;
        for (const esOperand* op = e->head; op; op = op->next)
            n += CountOperand(op);
        return n;
    }
    static int CountOperand(const esOperand* op)
    {
        int n = 1;
        for (int i = 0; i < op->GetArgCount(); ++i)
        {
            if (op->args && op->args[i]) n += Count(op->args[i]);
        }
        return n;
    }

    // Links op into e right before `before` (at the end when null).
    static void InsertBefore(esExpress* e, esOperand* before, esOperand* op)
    {
        if (!before)
        {
            e->Append(op);
            return;
        }
        op->next = before;
        op->prev = before->prev;
        if (before->prev)
            before->prev->next = op;
        else
            e->head = op;
        before->prev = op;
    }

    // A copy of the expression as one operand: its single operand, or a group of it.
    static esOperand* AsOperand(const esExpress* e)
    {
        if (e->head && e->head == e->tail)
        {
            esOperand* op = e->head->Clone();
            op->SetOperator(esOperand::OpAdd);
            return op;
        }
        esExpress* copy = e->CloneTree();
        esOperand* group = new esOperand;
        group->kind = esOperand::KindGroup << 8;
        esExpress** one = new esExpress*[1];
        one[0] = copy;
        group->SetArgs(one, 1);
        group->deps = e->deps;
        return group;
    }

    // Parameters, pi and e become numbers, at every depth.
    static void SetParams(esExpress* e, const esParams* params)
    {
        for (esOperand* op = e->head; op; op = op->next)
        {
            const int code = op->GetKind();
            if (!op->args && code == esOperand::KindPi)
            {
                op->value = kPiValue;
                SetKind(op, esOperand::KindNumber);
            }
            else if (!op->args && code == esOperand::KindE)
            {
                op->value = std::exp(1.0);
                SetKind(op, esOperand::KindNumber);
            }
            else if (!op->args && code >= esOperand::KindFirstParam && code < esOperand::KindFirstVar)
            {
                op->value = params ? params->GetParamValue((DWORD)code) : 0.0;
                SetKind(op, esOperand::KindNumber);
            }
            for (int i = 0; i < op->GetArgCount(); ++i)
            {
                if (op->args && op->args[i]) SetParams(op->args[i], params);
            }
        }
    }

    // Every term negated: a '-' start becomes '+', a '+' start flips its negation.
    static void MirrPM(esExpress* e)
    {
        for (esOperand* op = e->head; op; op = op->next)
        {
            if (!IsTermStart(e, op)) continue;
            if (op->GetOperator() == esOperand::OpSub)
                op->SetOperator(esOperand::OpAdd);
            else
                op->SetNegative(!op->IsNegative());
        }
    }

    static void SimplifyOperand(esOperand* op)
    {
        if (op->GetOperator() == esOperand::OpSub)
        {
            op->SetOperator(esOperand::OpAdd);
            op->SetNegative(!op->IsNegative());
        }
        op->deps = 0;
        if (!op->args)
        {
            if (op->GetKind() == esOperand::KindFirstVar) op->deps = 2;
            if (op->GetKind() == esOperand::KindSecondVar) op->deps = 4;
            return;
        }
        WORD all = 0;
        for (int i = 0; i < op->GetArgCount(); ++i)
        {
            Simplify(op->args[i]);
            all |= op->args[i]->deps;
        }
        if (all & kDepsFailed)
        {
            op->deps = kDepsFailed;
            return;
        }
        if (all)
        {
            esExpress* exponent = op->GetArgCount() == 2 ? op->args[1] : nullptr;
            if (op->GetKind() == esOperand::KindPow && exponent && exponent->head &&
                exponent->head == exponent->tail && exponent->head->IsZero())
                op->SetAsImmediate(op->IsNegative() ? -1.0 : 1.0);
            else
                op->deps = all;
            return;
        }
        // A constant subtree is its value.
        if (op->Calculate(nullptr))
            op->SetAsImmediate(op->result);
        else
            op->deps = kDepsFailed;
    }

    static void Simplify(esExpress* e)
    {
        e->deps = 0;
        esOperand* constant = nullptr;
        for (Term& term : Terms(e))
        {
            bool zero = false;
            for (esOperand* f : term)
            {
                SimplifyOperand(f);
                if (f->IsZero() && f->GetOperator() != esOperand::OpDiv && f->GetOperator() != esOperand::OpMod)
                    zero = true;
            }
            if (zero)
            {
                for (esOperand* f : term)
                    e->Remove(f);
                continue;
            }
            // Numeric factors fold into the first one.
            esOperand* a = nullptr;
            Term kept;
            for (esOperand* f : term)
            {
                if (!IsNumber(f))
                {
                    e->deps |= f->deps;
                    kept.push_back(f);
                    continue;
                }
                if (!a)
                {
                    a = f;
                    kept.push_back(f);
                    if (a->GetOperator() == esOperand::OpDiv)
                    {
                        if (a->value == 0)
                            e->deps |= kDepsFailed;
                        else
                            a->value = 1 / a->value;
                        a->SetOperator(esOperand::OpMul);
                    }
                    else if (a->GetOperator() == esOperand::OpMod)
                        e->deps |= kDepsFailed; // a remainder of the factors before it: refused
                    continue;
                }
                const int opr = f->GetOperator();
                if (opr == esOperand::OpMul)
                    a->value *= f->value;
                else if ((opr == esOperand::OpDiv || opr == esOperand::OpMod) && f->value == 0)
                {
                    e->deps |= kDepsFailed;
                    kept.push_back(f);
                    continue;
                }
                else if (opr == esOperand::OpDiv)
                    a->value /= f->value;
                else
                    a->value = std::fmod(a->value, f->value);
                if (f->IsNegative()) a->SetNegative(!a->IsNegative());
                e->Remove(f);
            }
            if (kept.size() == 1 && kept[0] == a && a->GetOperator() == esOperand::OpAdd)
            {
                // A constant term: one signed number, collected into the first such term.
                if (a->IsNegative())
                {
                    a->value = -a->value;
                    a->SetNegative(0);
                }
                if (!constant)
                    constant = a;
                else
                {
                    constant->value += a->value;
                    e->Remove(a);
                }
            }
        }
        if (constant && !std::isfinite(constant->value)) e->deps |= kDepsFailed;
    }

    // x^b with a number b of integer, half, third or two-thirds kind, |numerator| below 5,
    // becomes a product (or its square or cube root). 1 when it changed.
    static int ExpaindPow(esOperand* op, WORD var)
    {
        if (op->GetKind() != esOperand::KindPow || op->GetArgCount() != 2 || !(op->deps & var)) return 0;
        const esExpress* ex = op->args[1];
        if (!ex->head || ex->head != ex->tail || !IsNumber(ex->head)) return 0;
        const double b = ex->head->IsNegative() ? -ex->head->value : ex->head->value;
        if (!std::isfinite(b) || std::fabs(b) > 1e6) return 0;
        const double n = std::trunc(b);
        const double d = b - n;
        const int neg = b < 0 ? 1 : 0;
        int c;
        int kindCode = esOperand::KindGroup;
        if (std::fabs(d) < kTiny)
            c = (int)n;
        else if (std::fabs(d - 1) < kTiny)
            c = (int)n + 1;
        else if (std::fabs(d + 1) < kTiny)
            c = (int)n - 1;
        else if (std::fabs(std::fabs(d) - 0.5) < kTiny)
        {
            c = 2 * ((int)n - neg) + 1;
            kindCode = 41;
        }
        else if (std::fabs(std::fabs(d) - 1.0 / 3) < kTiny)
        {
            c = 3 * (int)n - 2 * neg + 1;
            kindCode = 42;
        }
        else if (std::fabs(std::fabs(d) - 2.0 / 3) < kTiny)
        {
            c = 3 * (int)n - 4 * neg + 2;
            kindCode = 42;
        }
        else
            return 0;
        if (c >= 5 || c <= -5) return 0;
        if (c == 0)
        {
            op->SetAsImmediate(op->IsNegative() ? -1.0 : 1.0);
            return 1;
        }
        esExpress* product = new esExpress;
        if (c < 0)
        {
            esOperand* one = new esOperand;
            one->value = 1;
            product->Append(one);
        }
        for (int i = 0; i < (c < 0 ? -c : c); ++i)
        {
            esOperand* f = AsOperand(op->args[0]);
            f->SetOperator(c < 0 ? esOperand::OpDiv : (i == 0 ? esOperand::OpAdd : esOperand::OpMul));
            product->Append(f);
        }
        esExpress** one = new esExpress*[1];
        one[0] = product;
        op->SetArgs(one, 1);
        SetKind(op, kindCode);
        return 1;
    }

    // 1 square root, 2 cube root, another positive degree for an unsupported root, else 0.
    static int CheckRTObj(esOperand* op)
    {
        const int code = op->GetKind();
        if (code == 41) return 1;
        if (code == 42) return 2;
        if (code != 43 || op->GetArgCount() != 2) return 0;
        const esExpress* ex = op->args[1];
        if (!ex->head || ex->head != ex->tail || !IsNumber(ex->head)) return 0;
        const double v = ex->head->IsNegative() ? -ex->head->value : ex->head->value;
        const double r = std::round(v);
        if (std::fabs(v - r) >= kTiny || r < 1 || r > 1e6) return 0;
        const int n = (int)r;
        if (n == 2) return 1;
        if (n == 3) return 2;
        if (n == 1)
        {
            // root(a, 1) is a.
            esExpress** one = new esExpress*[1];
            one[0] = op->args[0];
            op->args[0] = nullptr;
            delete op->args[1];
            delete[] op->args;
            op->args = nullptr;
            op->SetArgs(one, 1);
            SetKind(op, esOperand::KindGroup);
            return 0;
        }
        return n;
    }

    // The term's operands unlinked from the expression, in order.
    static void Unlink(esExpress* e, const Term& term)
    {
        for (esOperand* f : term)
            e->Unlink(f);
    }

    // Removes the radicals of class k from term T: R + T = 0 becomes R^(k+1) -+ T^(k+1) = 0.
    static void RemoveRadicals(esExpress* e, Term& t, int k, WORD var)
    {
        Unlink(e, t);
        esExpress rest;
        rest.head = e->head;
        rest.tail = e->tail;
        e->head = e->tail = nullptr;
        if (rest.head)
        {
            rest.ToHasOneItem();
            esOperand* r = rest.head;
            rest.head = rest.tail = nullptr;
            r->prev = r->next = nullptr;
            r->SetOperator(esOperand::OpAdd);
            const bool groupOfConstants = r->GetKind() == esOperand::KindGroup && !(r->deps & var) &&
                                          !(r->args && r->args[0]->CheckXY(var));
            if (groupOfConstants)
            {
                esOperand* exponent = new esOperand;
                exponent->value = k + 1;
                if (r->Pow(exponent)) e->Append(r);
                else
                {
                    delete r;
                    e->deps |= kDepsFailed;
                }
            }
            else
            {
                e->Append(r);
                for (int i = 0; i < k; ++i)
                {
                    esOperand* copy = r->Clone();
                    copy->SetOperator(esOperand::OpMul);
                    e->Append(copy);
                }
            }
        }
        std::vector<esOperand*> raised;
        for (esOperand* f : t)
        {
            if (CheckRTObj(f) == k && f->args && f->args[0])
            {
                esOperand* arg = AsOperand(f->args[0]);
                arg->SetOperator(f->GetOperator());
                if (k == 2 && f->IsNegative()) arg->SetNegative(!arg->IsNegative());
                raised.push_back(arg);
                delete f;
                continue;
            }
            raised.push_back(f);
            for (int i = 0; i < k; ++i)
            {
                esOperand* copy = f->Clone();
                copy->SetOperator(f->GetOperator() == esOperand::OpDiv ? esOperand::OpDiv : esOperand::OpMul);
                raised.push_back(copy);
            }
        }
        if (raised.empty()) return;
        raised[0]->SetOperator(esOperand::OpAdd);
        if (k == 1) raised[0]->SetNegative(!raised[0]->IsNegative());
        for (esOperand* f : raised)
        {
            f->prev = f->next = nullptr;
            e->Append(f);
        }
    }

    // Appends a copy of the factor to every term of the group's expression.
    static void Multiply(esExpress* inner, const esOperand* factor)
    {
        std::vector<Term> terms = Terms(inner);
        for (Term& term : terms)
        {
            esOperand* copy = factor->Clone();
            InsertBefore(inner, term.back()->next, copy);
        }
    }

    // One round of expansion for the variable; -1 on failure, else 1 when something changed.
    static int Round(esExpress* e, WORD var)
    {
        Simplify(e);
        if (e->deps & kDepsFailed) return -1;
        int changed = 0;
        std::vector<Term> terms = Terms(e);
        int radicalTerm = -1, radicalClass = 0;
        for (size_t ti = 0; ti < terms.size(); ++ti)
        {
            int termClass = 0;
            for (esOperand* f : terms[ti])
            {
                if (!(f->deps & var)) continue;
                changed |= ExpaindPow(f, var);
                const int k = CheckRTObj(f);
                if (!k) continue;
                if (k > 2 || (termClass && termClass != k)) return -1;
                termClass = k;
            }
            if (!termClass) continue;
            if (radicalTerm >= 0) return -1;
            radicalTerm = (int)ti;
            radicalClass = termClass;
        }
        if (radicalTerm >= 0)
        {
            RemoveRadicals(e, terms[radicalTerm], radicalClass, var);
            return 1;
        }
        if (changed) return 1;
        // Denominators that hold the variable multiply every other term.
        for (Term& term : Terms(e))
        {
            for (size_t i = 1; i < term.size(); ++i)
            {
                esOperand* f = term[i];
                if (f->GetOperator() != esOperand::OpDiv || !(f->deps & var)) continue;
                Unlink(e, term);
                term.erase(term.begin() + (long)i);
                f->SetOperator(esOperand::OpMul);
                if (e->head)
                    e->MultiplyTo(f);
                else
                    delete f;
                term[0]->SetOperator(esOperand::OpAdd);
                for (esOperand* g : term)
                    e->Append(g);
                return 1;
            }
        }
        // Distribution of a product over the first sum in it that holds the variable.
        for (Term& term : Terms(e))
        {
            size_t g = 0;
            while (g < term.size() && !(term[g]->GetKind() == esOperand::KindGroup && term[g]->args &&
                                        (term[g]->deps & var)))
                ++g;
            if (g == term.size()) continue;
            esOperand* group = term[g];
            // Each other factor is copied into every term of the sum: refuse a product that would
            // grow past the bound before making it.
            long long grown = 0;
            const long long sumTerms = (long long)Terms(group->args[0]).size();
            for (size_t i = 0; i < term.size(); ++i)
            {
                if (i == g) continue;
                grown += sumTerms * CountOperand(term[i]);
            }
            if (grown > kMaxOperands) return -1;
            if (term.size() > 1)
            {
                if (g != 0)
                {
                    // The group leads the term.
                    const int startOp = term[0]->GetOperator();
                    e->Unlink(group);
                    InsertBefore(e, term[0], group);
                    term[0]->SetOperator(esOperand::OpMul);
                    group->SetOperator(startOp);
                }
                for (size_t i = 0; i < term.size(); ++i)
                {
                    if (i == g) continue;
                    Multiply(group->args[0], term[i]);
                    e->Remove(term[i]);
                }
            }
            // A lone sum opens into the expression.
            esExpress* inner = group->args[0];
            if (group->IsNegative()) MirrPM(inner);
            const int groupOp = group->GetOperator();
            esOperand* next = group->next;
            while (inner->head)
            {
                esOperand* op = inner->head;
                inner->Unlink(op);
                InsertBefore(e, next, op);
            }
            (void)groupOp;
            e->Remove(group);
            return 1;
        }
        return 0;
    }

    static int Expaind(esExpress* e, WORD var)
    {
        for (int round = 0; round < kMaxRounds; ++round)
        {
            const int r = Round(e, var);
            if (r < 0) return 0;
            if (r == 0) return 1;
            if (Count(e) > kMaxOperands || e->GetNesting() > esExpress::MaxNesting) return 0;
        }
        return 0;
    }

    // The power of the variable in one factor.
    static int IsNumXY(esOperand* op, int code)
    {
        if (op->GetKind() == code && !op->args) return 1;
        if (op->GetKind() != esOperand::KindPow || op->GetArgCount() != 2) return 0;
        esExpress* base = op->args[0];
        esExpress* ex = op->args[1];
        if (!base->head || base->head != base->tail || base->head->GetKind() != code || base->head->args) return 0;
        if (!ex->head || ex->head != ex->tail || !IsNumber(ex->head)) return 0;
        const double v = ex->head->value;
        if (std::fabs(v - std::round(v)) >= kTiny || std::fabs(v) > 64) return 0;
        int n = (int)std::round(v);
        if (ex->head->IsNegative()) n = -n;
        if (base->head->IsNegative())
        {
            if (n % 2) op->SetNegative(!op->IsNegative());
            base->head->SetNegative(0);
        }
        return n;
    }

    static void LoadParamGroup(esExpress* e, esParamSheet* sheet, WORD var)
    {
        const int code = var == 2 ? esOperand::KindFirstVar : esOperand::KindSecondVar;
        std::vector<Term> terms = Terms(e);
        if (terms.empty()) return;
        std::vector<int> powers;
        int lo = 0, hi = 0;
        for (size_t t = 0; t < terms.size(); ++t)
        {
            int p = 0;
            for (esOperand* f : terms[t])
            {
                const int n = IsNumXY(f, code);
                p += f->GetOperator() == esOperand::OpDiv ? -n : n;
            }
            powers.push_back(p);
            if (t == 0 || p < lo) lo = p;
            if (t == 0 || p > hi) hi = p;
        }
        if (lo < 0) return;
        const int shift = lo > 1 ? lo - 1 : 0;
        if (hi - shift == 0 || hi - shift > 4) return;
        for (size_t t = 0; t < terms.size(); ++t)
        {
            const int power = powers[t] - shift;
            esExpress* box = sheet->GetBox(power);
            if (!box) return;
            esExpress coef;
            bool negate = false;
            bool first = true;
            for (esOperand* f : terms[t])
            {
                if (IsNumXY(f, code))
                {
                    if (f->IsNegative()) negate = !negate;
                    if (first)
                    {
                        esOperand* one = new esOperand;
                        one->value = 1;
                        one->SetOperator(f->GetOperator());
                        coef.Append(one);
                    }
                    first = false;
                    continue;
                }
                first = false;
                coef.Append(f->Clone());
            }
            if (!coef.head) continue;
            coef.head->SetOperator(esOperand::OpAdd);
            if (negate) coef.head->SetNegative(!coef.head->IsNegative());
            while (coef.head)
            {
                esOperand* op = coef.head;
                coef.Unlink(op);
                box->Append(op);
            }
        }
        sheet->SetInfo(var);
    }
};

void esExpress::Merge(const esParams* params, esExpress* other, const esParams* otherParams)
{
    esExpand::SetParams(this, params);
    if (other)
    {
        esExpand::SetParams(other, otherParams);
        esExpand::MirrPM(other);
        const bool zero = other->head && other->head == other->tail && other->head->IsZero();
        if (zero) other->RemoveAll();
        bool first = true;
        while (other->head)
        {
            esOperand* op = other->head;
            other->Unlink(op);
            // The other side's first operand starts a term here.
            if (first && op->GetOperator() != esOperand::OpSub) op->SetOperator(esOperand::OpAdd);
            first = false;
            Append(op);
        }
    }
    RemoveSimpleBrecks();
}

int esExpress::GetParamGroup(esParamSheet* sheet)
{
    if (!sheet) return 0;
    sheet->SetCheckBox(CloneTree());
    esExpress* second = CloneTree();
    esParamSheet forFirst, forSecond;
    if (esExpand::Expaind(this, 2)) esExpand::LoadParamGroup(this, &forFirst, 2);
    if (esExpand::Expaind(second, 4)) esExpand::LoadParamGroup(second, &forSecond, 4);
    delete second;
    return sheet->SelectGroup(&forFirst, &forSecond);
}
