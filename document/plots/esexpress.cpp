// The formula evaluator: normalising typed text, reading it into operands, evaluating them and
// the user's messages for the failures.
#include "document/plots/esexpress.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include "document/core/eshelper.h"
#include "document/plots/esoperandpool.h"
#include "document/plots/esparams.h"

int esExpress::m_nLastError = 0;
zwstr esExpress::m_strLastError;

namespace
{
// The value this system uses for pi everywhere (not the fully rounded double).
const double kPi = 3.14159265358979;
const double kSmall = 1e-5;
// e as the walk computes it.
const double kEuler = std::exp(1.0);

struct FunName
{
    const WCHAR* name;
    WORD code;
    WORD args;
};

// The first name of a code is the one written back by GetExpression.
const FunName kFunctions[] = {
    {u"sin", 30, 1},  {u"cos", 31, 1},    {u"tan", 32, 1},   {u"tg", 32, 1},     {u"ctg", 33, 1},
    {u"ctan", 33, 1}, {u"sinh", 34, 1},   {u"cosh", 35, 1},  {u"tanh", 36, 1},   {u"tgh", 36, 1},
    {u"asin", 37, 1}, {u"arcsin", 37, 1}, {u"acos", 38, 1},  {u"arccos", 38, 1}, {u"atan", 39, 1},
    {u"atg", 39, 1},  {u"arctan", 39, 1}, {u"atan2", 40, 2}, {u"atg2", 40, 2},   {u"sqrt", 41, 1},
    {u"cbrt", 42, 1}, {u"root", 43, 2},   {u"abs", 44, 1},   {u"exp", 45, 1},    {u"mod", 46, 2},
    {u"pow", 47, 2},  {u"log", 48, 2},    {u"ln", 49, 1},    {u"lg", 50, 1},     {u"log10", 50, 1},
    {u"min", 51, 2},  {u"max", 52, 2},    {u"floor", 53, 1}, {u"ceil", 54, 1},   {u"sign", 55, 1},
    {u"deg", 56, 1},  {u"rad", 57, 1},    {u"hypot", 58, 2}, {u"setp", 59, 1},   {u"sec", 60, 1},
    {u"csc", 61, 1},
};

const WCHAR* FunctionName(int code)
{
    for (const FunName& f : kFunctions)
    {
        if (f.code == code) return f.name;
    }
    return u"";
}

// Zero or a normal finite double: NaN, the infinities and subnormal numbers are failures. Read
// from the bits (the exponent field neither 0 nor all ones), because every operand of every
// evaluation passes here.
inline bool Valid(double v)
{
    const uint64_t magnitude = std::bit_cast<uint64_t>(v) << 1;
    return magnitude == 0 || magnitude - (uint64_t{1} << 53) < (uint64_t{0x7FE} << 53);
}

bool IsDigit(WCHAR c)
{
    return c >= '0' && c <= '9';
}

bool IsNameChar(WCHAR c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c);
}

bool EndsName(WCHAR c)
{
    switch (c)
    {
    case 0:
    case ' ':
    case ',':
    case '+':
    case '-':
    case '*':
    case '/':
    case '%':
    case '^':
    case '(':
    case ')':
        return true;
    default:
        return false;
    }
}

std::nullptr_t Fail(int code)
{
    esExpress::m_nLastError = code;
    return nullptr;
}

std::nullptr_t Fail(int code, const zwstr& text)
{
    esExpress::m_strLastError = text;
    return Fail(code);
}

// Evaluation walks the tree through these, which the compiler may call directly and inline.
bool EvaluateOperand(esOperand* op, const esParams* params);
bool EvaluateList(esExpress* e, const esParams* params);
inline bool EvaluateInline(esOperand* op, const esParams* params);

// The fraction search of the power rule, kept for the last exponent magnitude: sampling a curve
// raises to the same exponent over and over.
struct PowerCache
{
    double q = -1.0;
    double numerator = 0.0;
    int denominator = 1;
    bool fraction = false;
};
PowerCache g_power;

// Counts operands, lists and argument arrays freed: a flat copy compiled before a free may point
// into freed memory, so it is compiled again rather than checked.
unsigned long g_frees = 0;

void MatchFraction(double q)
{
    g_power.q = q;
    g_power.fraction = false;
    const double whole = std::trunc(q);
    double best = q - whole;
    if (best < kSmall)
    {
        g_power.numerator = whole;
        g_power.denominator = 1;
        g_power.fraction = true;
        return;
    }
    for (int d = 2; d <= 9; ++d)
    {
        const double scaled = d * q;
        const double part = scaled - std::trunc(scaled);
        if (part < best)
        {
            best = part;
            g_power.numerator = std::trunc(scaled);
            g_power.denominator = d;
            if (part < kSmall)
            {
                g_power.fraction = true;
                return;
            }
        }
    }
}

// a^b with odd roots of negative bases taken as real numbers: (-8)^(1/3) is -2.
inline bool PowerRule(double a, double b, double* out)
{
    if (std::fabs(b) < kSmall)
    {
        *out = 1.0;
        return true;
    }
    if (std::fabs(a) < kSmall)
    {
        *out = 0.0;
        return true;
    }
    const double q = std::fabs(b);
    if (q != g_power.q) MatchFraction(q);
    if (!g_power.fraction)
    {
        *out = std::pow(a, b);
        return Valid(*out);
    }
    const double n = g_power.numerator;
    const int d = g_power.denominator;
    const double t = n == 2.0 ? a * a : n == 1.0 ? a : std::pow(a, n);
    double r;
    if (d == 1)
        r = t; // whole powers need no root
    else if (t < 0)
        r = (d & 1) ? -std::pow(-t, 1.0 / d) : std::pow(a, b);
    else
        r = std::pow(t, 1.0 / d);
    if (!Valid(r)) return false;
    *out = b < 0 ? 1.0 / r : r;
    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// esOperand

static_assert(sizeof(esOperand) == esOperandPool::NodeBytes);

void* esOperand::operator new(size_t size)
{
    return size == esOperandPool::NodeBytes ? esOperandPool::Allocate() : ::operator new(size);
}

void esOperand::operator delete(void* node, size_t size) noexcept
{
    if (size == esOperandPool::NodeBytes)
        esOperandPool::Free(node);
    else
        ::operator delete(node);
}

esOperand::esOperand()
    : value(0.0), next(nullptr), prev(nullptr), args(nullptr), result(0.0), kind(0), deps(0), levels(0)
{
}

esOperand::~esOperand()
{
    ++g_frees;
    FreeArgs();
}

void esOperand::FreeArgs()
{
    if (!args) return;
    ++g_frees;
    for (int i = 0; i < GetArgCount(); ++i)
        delete args[i];
    delete[] args;
    args = nullptr;
    levels = 0;
}

void esOperand::UpdateNesting()
{
    int deepest = 0;
    for (int i = 0; i < GetArgCount(); ++i)
    {
        if (args && args[i] && args[i]->GetNesting() > deepest) deepest = args[i]->GetNesting();
    }
    levels = (WORD)(args ? deepest + 1 : 0);
}

void esOperand::SetArgs(esExpress** taken, int count)
{
    FreeArgs();
    args = taken;
    kind = (WORD)((kind & ~3) | (count & 3));
    UpdateNesting();
}

esOperand* esOperand::Clone() const
{
    esOperand* copy = new esOperand;
    copy->value = value;
    copy->kind = kind;
    copy->deps = deps;
    copy->result = result;
    copy->levels = levels;
    if (args)
    {
        copy->args = new esExpress*[GetArgCount()];
        for (int i = 0; i < GetArgCount(); ++i)
            copy->args[i] = args[i]->CloneTree();
    }
    return copy;
}

void esOperand::SetAsImmediate(double number)
{
    FreeArgs();
    kind = (WORD)(kind & 0x38);
    value = number;
}

int esOperand::IsZero() const
{
    return GetKind() == KindNumber && std::fabs(value) < kSmall ? 1 : 0;
}

int esOperand::Pow(esOperand* exponent)
{
    if (GetKind() == KindPow && GetArgCount() == 2)
    {
        exponent->SetOperator(OpMul);
        args[1]->MultiplyTo(exponent);
        UpdateNesting();
        return levels <= esExpress::MaxNesting;
    }
    exponent->SetOperator(OpAdd);
    // The base moves into its own operand; this one becomes the node in its place.
    esOperand* base = new esOperand;
    base->value = value;
    base->kind = (WORD)(kind & ~0x3C);
    base->deps = deps;
    base->result = result;
    base->args = args;
    base->levels = levels;
    args = nullptr;
    levels = 0;
    kind = (WORD)((kind & 0x3C) | (KindPow << 8));
    esExpress** pair = new esExpress*[2];
    pair[0] = new esExpress;
    pair[0]->Append(base);
    pair[1] = new esExpress;
    pair[1]->Append(exponent);
    SetArgs(pair, 2);
    return levels <= esExpress::MaxNesting;
}

void esOperand::Add(esOperand* operand)
{
    if (GetKind() != KindGroup || !args)
    {
        esExpress** one = new esExpress*[1];
        one[0] = new esExpress;
        kind = (WORD)((kind & 0x3C) | (KindGroup << 8));
        SetArgs(one, 1);
    }
    args[0]->Append(operand);
    UpdateNesting();
}

int esOperand::Calculate(const esParams* params)
{
    return EvaluateInline(this, params) ? 1 : 0;
}

namespace
{
bool ApplyFunction(int code, double a, double b, double* out)
{
    double v = 0.0;
    switch (code)
    {
    case 30:
        v = std::sin(a);
        break;
    case 31:
        v = std::cos(a);
        break;
    case 32:
        v = std::tan(a);
        break;
    case 33:
    {
        const double s = std::sin(a);
        if (!Valid(s) || s == 0.0) return false;
        v = std::cos(a) / s;
        break;
    }
    case 34:
        v = std::sinh(a);
        break;
    case 35:
        v = std::cosh(a);
        break;
    case 36:
        v = std::tanh(a);
        break;
    case 37:
        if (a < -1.0 || a > 1.0) return false;
        v = std::asin(a);
        break;
    case 38:
        if (a < -1.0 || a > 1.0) return false;
        v = std::acos(a);
        break;
    case 39:
        v = std::atan(a);
        break;
    case 40:
        v = std::atan2(a, b);
        break;
    case 41:
        if (a < 0.0) return false;
        v = std::sqrt(a);
        break;
    case 42:
        v = std::cbrt(a);
        break;
    case 43:
        if (b == 0.0) return false;
        v = std::pow(a, 1.0 / b);
        break;
    case 44:
        v = std::fabs(a);
        break;
    case 45:
        v = std::exp(a);
        break;
    case 46:
        v = std::fmod(a, b);
        break;
    case 47:
        if (!PowerRule(a, b, &v)) return false;
        break;
    case 48:
    {
        if (a <= 0.0 || b <= 0.0) return false;
        const double base = std::log(a);
        if (std::fabs(base) < kSmall) return false;
        v = std::log(b) / base;
        break;
    }
    case 49:
        if (a <= 0.0) return false;
        v = std::log(a);
        break;
    case 50:
        if (a <= 0.0) return false;
        v = std::log10(a);
        break;
    case 51:
        v = a < b ? a : b;
        break;
    case 52:
        v = a > b ? a : b;
        break;
    case 53:
        v = std::floor(a);
        break;
    case 54:
        v = std::ceil(a);
        break;
    case 55:
        v = std::fabs(a) < kSmall ? 0.0 : (a < 0.0 ? -1.0 : 1.0);
        break;
    case 56:
        v = a * 57.29577951308238;
        break;
    case 57:
        v = a / 180.0 * kPi;
        break;
    // Without overflow for large sides, where the plain sum of squares would fail.
    case 58:
        v = std::hypot(a, b);
        break;
    case 59:
        v = a >= 0.0 ? 1.0 : 0.0;
        break;
    case 60:
    {
        const double c = std::cos(a);
        if (!Valid(c) || c == 0.0) return false;
        v = 1.0 / c;
        break;
    }
    case 61:
    {
        const double s = std::sin(a);
        if (!Valid(s) || s == 0.0) return false;
        v = 1.0 / s;
        break;
    }
    default:
        return false;
    }
    *out = v;
    return true;
}

// The value of an operand without arguments (number, constant, variable or parameter), before
// its negation; false for one with arguments.
inline bool LeafValue(const esOperand* op, const esParams* params, double* v)
{
    const int code = op->GetKind();
    if (code == esOperand::KindNumber)
        *v = op->value;
    else if (code == esOperand::KindFirstVar || code == esOperand::KindSecondVar)
        *v = params ? params->GetVar((DWORD)code) : 0.0;
    else if (code >= esOperand::KindFirstParam && code < esOperand::KindFirstVar)
        *v = params ? params->GetParamValue((DWORD)code) : 0.0;
    else if (code == esOperand::KindPi)
        *v = kPi;
    else if (code == esOperand::KindE)
        *v = std::exp(1.0);
    else if (code == esOperand::KindGroup || code >= esOperand::KindFirstFun)
        return false;
    else
        *v = 0.0;
    return true;
}

// Leaves are evaluated in place, so that a call is spent only on operands with arguments.
inline bool EvaluateInline(esOperand* op, const esParams* params)
{
    double v;
    if (LeafValue(op, params, &v))
    {
    }
    else if (op->GetKind() == esOperand::KindGroup && op->args && op->args[0]->head &&
             op->args[0]->head->next)
    {
        // A group of several operands goes straight to its list.
        if (!EvaluateList(op->args[0], params)) return false;
        v = op->args[0]->result;
    }
    else
        return EvaluateOperand(op, params);
    if (!Valid(v)) return false;
    op->result = op->IsNegative() ? -v : v;
    return true;
}

// A lone operand (most arguments) is its own value.
inline bool EvaluateArg(esExpress* e, const esParams* params)
{
    esOperand* op = e->head;
    if (op && !op->next)
    {
        if (!EvaluateInline(op, params)) return false;
        e->result = 0.0 + op->result; // as a sum: -0 becomes 0
        return true;
    }
    return EvaluateList(e, params);
}

// An operand with arguments: a group or a function.
bool EvaluateOperand(esOperand* op, const esParams* params)
{
    const int code = op->GetKind();
    const int n = op->args ? op->GetArgCount() : 0;
    for (int i = 0; i < n; ++i)
    {
        if (!EvaluateArg(op->args[i], params)) return false;
    }
    double v;
    if (code == esOperand::KindGroup)
    {
        if (n < 1) return false;
        v = op->args[0]->result;
    }
    else if (!ApplyFunction(code, n > 0 ? op->args[0]->result : 0.0, n > 1 ? op->args[1]->result : 0.0, &v))
        return false;
    if (!Valid(v)) return false;
    op->result = op->IsNegative() ? -v : v;
    return true;
}

bool EvaluateList(esExpress* e, const esParams* params)
{
    double sum = 0.0;
    double term = 0.0;
    bool subtract = false;
    for (esOperand* op = e->head; op; op = op->next)
    {
        if (!EvaluateInline(op, params)) return false;
        const double v = op->result;
        const int code = op->GetOperator();
        if (op == e->head || code == esOperand::OpAdd || code == esOperand::OpSub)
        {
            if (op != e->head) sum += subtract ? -term : term;
            term = v;
            subtract = code == esOperand::OpSub;
        }
        else if (code == esOperand::OpMul)
            term *= v;
        else if (code == esOperand::OpDiv)
        {
            if (v == 0.0) return false;
            term /= v;
        }
        else if (code == esOperand::OpMod)
        {
            if (v == 0.0) return false;
            term = std::fmod(term, v);
        }
        else
            return false; // powers and juxtaposition do not outlive reading
        if (!Valid(sum)) return false;
    }
    if (e->head) sum += subtract ? -term : term;
    if (!Valid(sum)) return false;
    e->result = sum;
    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The flat copy: the tree walk above, unrolled into steps on a value stack. Every step does
// what the walk does at that point, in the same order (results written to the operands and
// lists, validity checks, the power rule and its cache), so both give the same bits and fail at
// the same operand.

struct esExpress::Program
{
    enum Code : unsigned char
    {
        Number,   // the operand's value, read at each run
        Variable, // arg: the variable's code
        Parameter,
        Constant,
        Function, // arg: the function's code; count: its arguments on the stack
        Sine,
        Power,
        Group, // the first of count arguments
        End, // [sum] term: the list's value
        Empty,
        Fault,
        Stop,
    };
    // What an operand's step does next with its value in the list it belongs to.
    enum Then : unsigned char
    {
        Keep,
        Multiply,
        Divide,
        Modulo,
        Flush, // [sum] term v: the term goes into the sum (by sum's flags), v starts the next
    };
    enum Flags : unsigned char
    {
        Negative = 1,
        Subtract = 2, // the term is subtracted
        NoSum = 4,    // no term went into the sum yet: it is 0
        AsGroup = 8,  // End: the list is the argument of op, a group, which takes its value
    };
    struct Step
    {
        Code code;
        unsigned char flags;
        Then then;
        unsigned char sum; // Flush: Subtract and NoSum
        WORD arg;
        WORD count;
        // What the walk would read, as it was when compiled: op's kind, next and arguments
        // (the argument lists themselves from argsAt on in argsWas), and the head of list (the
        // kind here, beside the other small fields, to pack them: a step is one cache line).
        WORD kind;
        unsigned argsAt;
        esOperand* op;   // whose result the step writes
        esExpress* list; // End, Empty, Fault: the list whose result the step writes
        esExpress* lone; // the argument list of which op is the only operand, or null
        esOperand* next;
        esExpress** args;
        esOperand* head;
    };
    static_assert(sizeof(Step) <= 64);
    // Every field the walk reads is held by the step that reads it (op's kind, next and
    // arguments; list's head; lone's head), so the steps alone tell whether the tree changed.
    std::vector<Step> steps;
    // The argument lists of the steps' operands when compiled, each step's from its argsAt.
    std::vector<esExpress*> argsWas;
    // The value stack: up to four values per slot, one per lane.
    enum
    {
        MaxLanes = 4,
    };
    struct Lanes
    {
        double v[MaxLanes];
    };
    std::vector<Lanes> lanes;
    int depth = 0;
    unsigned long frees = 0;

    void Clear()
    {
        steps.clear();
        argsWas.clear();
        depth = 0;
        frees = g_frees;
    }
    void Push(int n = 1)
    {
        depth += n;
        // One more than the depth: the register top pushes its old value first.
        if ((size_t)depth + 1 > lanes.size()) Deepen();
    }
    void Deepen() { lanes.resize((size_t)depth + 1); }
    Step& Add(Code code, esOperand* op = nullptr)
    {
        steps.push_back(Step{code, 0, Keep, 0, 0, 0, 0, 0, op, nullptr, nullptr, nullptr, nullptr, nullptr});
        if (op) Expect(steps.back(), op);
        return steps.back();
    }
    void Expect(Step& step, const esOperand* op)
    {
        step.kind = op->kind;
        step.next = op->next;
        step.args = op->args;
        step.argsAt = (unsigned)argsWas.size();
        for (int i = 0; op->args && i < op->GetArgCount(); ++i)
            argsWas.push_back(op->args[i]);
    }

    // EvaluateArg
    void CompileArg(esExpress* e)
    {
        esOperand* op = e->head;
        if (op && !op->next)
            CompileOperand(op, e);
        else
            CompileList(e, nullptr, nullptr);
    }

    // EvaluateInline and EvaluateOperand; lone is the list op is the only operand of.
    void CompileOperand(esOperand* op, esExpress* lone)
    {
        const unsigned char negative = op->IsNegative() ? Negative : 0;
        const int code = op->GetKind();
        if (code == esOperand::KindGroup && op->args && op->args[0]->head && op->args[0]->head->next)
        {
            CompileList(op->args[0], op, lone);
            return;
        }
        Step step{Constant, negative, Keep, 0, (WORD)code, 0, 0, 0, op, nullptr, lone, nullptr, nullptr, nullptr};
        Expect(step, op);
        if (code == esOperand::KindNumber)
            step.code = Number;
        else if (code == esOperand::KindFirstVar || code == esOperand::KindSecondVar)
            step.code = Variable;
        else if (code >= esOperand::KindFirstParam && code < esOperand::KindFirstVar)
            step.code = Parameter;
        else if (code == esOperand::KindPi || code == esOperand::KindE)
        {
            // The value comes from arg.
        }
        else if (code == esOperand::KindGroup || code >= esOperand::KindFirstFun)
        {
            const int n = op->args ? op->GetArgCount() : 0;
            for (int i = 0; i < n; ++i)
                CompileArg(op->args[i]);
            step.count = (WORD)n;
            if (code == esOperand::KindGroup)
                step.code = n < 1 ? Fault : Group;
            else
                step.code = code == 30 && n == 1 ? Sine : code == esOperand::KindPow && n == 2 ? Power : Function;
            depth -= n;
        }
        steps.push_back(step);
        Push();
    }

    // EvaluateList; when group is given, the list is its argument and the step ends it too.
    void CompileList(esExpress* e, esOperand* group, esExpress* lone)
    {
        const unsigned char negative = group && group->IsNegative() ? Negative : 0;
        if (!e->head)
        {
            Step& step = Add(Empty, group);
            step.list = e;
            step.head = e->head;
            Push();
            return;
        }
        unsigned char flags = NoSum;
        for (esOperand* op = e->head; op; op = op->next)
        {
            CompileOperand(op, nullptr);
            const int code = op->GetOperator();
            if (op == e->head)
                flags = (unsigned char)(NoSum | (code == esOperand::OpSub ? Subtract : 0));
            else if (code == esOperand::OpAdd || code == esOperand::OpSub)
            {
                steps.back().then = Flush;
                steps.back().sum = flags;
                depth -= flags & NoSum ? 0 : 1;
                flags = code == esOperand::OpSub ? Subtract : 0;
            }
            else if (code == esOperand::OpMul || code == esOperand::OpDiv || code == esOperand::OpMod)
            {
                steps.back().then = code == esOperand::OpMul ? Multiply : code == esOperand::OpDiv ? Divide : Modulo;
                --depth;
            }
            else
            {
                // Powers and juxtaposition do not outlive reading. The step keeps what the
                // list's end would have, for Current.
                Step& fault = Add(Fault, group);
                fault.list = e;
                fault.lone = lone;
                fault.head = e->head;
                return;
            }
        }
        Step& end = Add(End, group);
        end.flags = (unsigned char)(flags | negative | (group ? AsGroup : 0));
        end.list = e;
        end.lone = lone;
        end.head = e->head;
        depth -= flags & NoSum ? 0 : 1;
    }

    // Whether the tree still holds what the steps were compiled from: every field a step was
    // compiled from, the argument arrays as they were then. Nothing was freed since, so all of
    // them can be read.
    bool Current() const
    {
        if (frees != g_frees) return false;
        uintptr_t changed = 0;
        for (const Step& step : steps)
        {
            if (const esOperand* op = step.op)
            {
                changed |= (uintptr_t)(op->kind ^ step.kind) | ((uintptr_t)op->next ^ (uintptr_t)step.next) |
                           ((uintptr_t)op->args ^ (uintptr_t)step.args);
                if (step.args) changed |= ArgsChanged(&step, argsWas.data(), step.kind & 3);
            }
            if (step.list) changed |= (uintptr_t)step.list->head ^ (uintptr_t)step.head;
            if (step.lone) changed |= (uintptr_t)step.lone->head ^ (uintptr_t)step.op;
        }
        return changed == 0;
    }

    // Non-zero when one of the first n argument lists of the step's operand was replaced.
    static uintptr_t ArgsChanged(const Step* step, esExpress* const* was, int n)
    {
        uintptr_t changed = 0;
        for (int i = 0; i < n; ++i)
            changed |= (uintptr_t)step->args[i] ^ (uintptr_t)was[step->argsAt + i];
        return changed;
    }
    // A constant step's value: pi or e.
    static double ConstantOf(const Step* step) { return step->arg == esOperand::KindPi ? kPi : kEuler; }

    enum Outcome
    {
        Failed,
        Done,
        Stale, // the tree changed since compiling: the result is not the tree's
    };
    // One value: a run of a single lane, every variable read from params.
    Outcome Run(const esParams* params) { return RunLanes<1>(params, 0, nullptr, nullptr); }

    // Runs for N values of the variable var at once, lane 0 first: one pass of dispatch and
    // checks for all, each lane computed as one value alone is. Done only when every lane
    // calculated and the tree is unchanged; the operands and lists then hold the last lane's
    // results, as after a run with each value in turn, and out the lanes' values. On anything
    // else the caller runs the values one after the other, which writes over whatever this
    // wrote. Without values every variable comes from params and out is not written.
    // Each step jumps straight to the next one's code (GCC's labels as values): one indirect jump
    // per step, which the processor learns per step rather than for one shared switch. Each step
    // also compares what it was compiled from with the tree; nothing was freed since compiling,
    // so the old pointers can still be read. When something differs, or on a failure (which the
    // change may have caused), the caller checks the whole tree and compiles again.
    template <int N>
    Outcome RunLanes(const esParams* params, WORD var, const double* values, double* out)
    {
        static_assert(N >= 1 && N <= MaxLanes);
        static const void* const code[] = {&&number, &&variable, &&parameter, &&constant, &&function, &&sine,
                                           &&power,  &&group,    &&end,       &&empty,    &&fault,    &&stop};
        static_assert(sizeof(code) / sizeof(code[0]) == Stop + 1);
        static const void* const then[] = {nullptr, &&multiply, &&divide, &&modulo, &&flush};
        static_assert(sizeof(then) / sizeof(then[0]) == Flush + 1);
        // The top of the stack stays in registers (tos); the slots below it are in memory, top
        // pointing past the last. A step whose arguments are on the stack replaces them. Only
        // the first N values of a slot are read or written, each lane by itself, so that one
        // lane's values stay in registers as a plain double would.
        Lanes* top = lanes.data();
        Lanes tos;
        const Step* step = steps.data();
        esExpress* const* const was = argsWas.data();
        Lanes v;
        int args;
        uintptr_t changed = 0;
        // Every lane valid.
        auto valid = [](const Lanes& x) {
            bool all = true;
            for (int i = 0; i < N; ++i)
                all &= Valid(x.v[i]);
            return all;
        };
#define ES_LANES(expr)                                                                             \
    for (int i = 0; i < N; ++i)                                                                    \
    {                                                                                              \
        expr;                                                                                      \
    }
        ES_LANES(tos.v[i] = 0.0)
// An operand's value: checked, negated and kept as the walk keeps it; it replaces the step's
// args arguments on the stack.
#define ES_LANES_DONE()                                                                                      \
    {                                                                                                        \
        if (!valid(v)) return Failed;                                                                        \
        Lanes r;                                                                                             \
        ES_LANES(r.v[i] = step->flags & Negative ? -v.v[i] : v.v[i])                                         \
        esOperand* op = step->op;                                                                            \
        op->result = r.v[N - 1];                                                                             \
        changed |= (uintptr_t)(op->kind ^ step->kind) | ((uintptr_t)op->next ^ (uintptr_t)step->next) |      \
                   ((uintptr_t)op->args ^ (uintptr_t)step->args);                                            \
        if (args == 0)                                                                                       \
        {                                                                                                    \
            ES_LANES(top->v[i] = tos.v[i])                                                                   \
            ++top;                                                                                           \
        }                                                                                                    \
        else                                                                                                 \
            top -= args - 1;                                                                                 \
        if (step->lone)                                                                                      \
        {                                                                                                    \
            changed |= (uintptr_t)step->lone->head ^ (uintptr_t)op;                                          \
            ES_LANES(tos.v[i] = 0.0 + r.v[i]) /* as a sum: -0 becomes 0 */                                   \
            step->lone->result = tos.v[N - 1];                                                               \
        }                                                                                                    \
        else                                                                                                 \
            ES_LANES(tos.v[i] = r.v[i])                                                                      \
        if (step->then) goto* then[step->then];                                                              \
        goto* code[(++step)->code];                                                                          \
    }
#define ES_LANES_NEXT() goto* code[(++step)->code]
// Lane i of argument k of a step with n arguments on the stack.
#define ES_LANES_ARG(k, n, i) ((k) + 1 == (n) ? tos.v[i] : top[(k) + 1 - (n)].v[i])
        goto* code[step->code];
    number:
        ES_LANES(v.v[i] = step->op->value)
        args = 0;
        ES_LANES_DONE();
    variable:
        if (values && step->arg == var)
            ES_LANES(v.v[i] = values[i])
        else
        {
            const double x = params ? params->GetVar(step->arg) : 0.0;
            ES_LANES(v.v[i] = x)
        }
        args = 0;
        ES_LANES_DONE();
    parameter:
    {
        const double x = params ? params->GetParamValue(step->arg) : 0.0;
        ES_LANES(v.v[i] = x)
        args = 0;
        ES_LANES_DONE();
    }
    constant:
    {
        const double c = ConstantOf(step);
        ES_LANES(v.v[i] = c)
        args = 0;
        ES_LANES_DONE();
    }
    function:
        args = step->count;
        changed |= ArgsChanged(step, was, args);
        for (int i = 0; i < N; ++i)
        {
            if (!ApplyFunction(step->arg, args > 0 ? ES_LANES_ARG(0, args, i) : 0.0,
                               args > 1 ? ES_LANES_ARG(1, args, i) : 0.0, &v.v[i]))
                return Failed;
        }
        ES_LANES_DONE();
    sine:
        changed |= ArgsChanged(step, was, 1);
        ES_LANES(v.v[i] = std::sin(tos.v[i]))
        args = 1;
        ES_LANES_DONE();
    power:
        changed |= ArgsChanged(step, was, 2);
        for (int i = 0; i < N; ++i)
        {
            if (!PowerRule(top[-1].v[i], tos.v[i], &v.v[i])) return Failed;
        }
        args = 2;
        ES_LANES_DONE();
    group:
        args = step->count;
        changed |= ArgsChanged(step, was, args);
        ES_LANES(v.v[i] = ES_LANES_ARG(0, args, i))
        ES_LANES_DONE();
    multiply:
        --top;
        ES_LANES(tos.v[i] = top->v[i] * tos.v[i])
        ES_LANES_NEXT();
    divide:
    {
        bool zero = false;
        ES_LANES(zero |= tos.v[i] == 0.0)
        if (zero) return Failed;
        --top;
        ES_LANES(tos.v[i] = top->v[i] / tos.v[i])
        ES_LANES_NEXT();
    }
    modulo:
    {
        bool zero = false;
        ES_LANES(zero |= tos.v[i] == 0.0)
        if (zero) return Failed;
        --top;
        ES_LANES(tos.v[i] = std::fmod(top->v[i], tos.v[i]))
        ES_LANES_NEXT();
    }
    flush:
    {
        // [sum] term in memory, the new term in tos.
        Lanes term;
        ES_LANES(term.v[i] = step->sum & Subtract ? -top[-1].v[i] : top[-1].v[i])
        if (step->sum & NoSum)
        {
            ES_LANES(top[-1].v[i] = 0.0 + term.v[i])
            if (!valid(top[-1])) return Failed;
            ES_LANES_NEXT();
        }
        ES_LANES(top[-2].v[i] += term.v[i])
        if (!valid(top[-2])) return Failed;
        --top;
        ES_LANES_NEXT();
    }
    end:
    {
        Lanes term;
        ES_LANES(term.v[i] = step->flags & Subtract ? -tos.v[i] : tos.v[i])
        if (step->flags & NoSum)
            ES_LANES(tos.v[i] = 0.0 + term.v[i])
        else
        {
            --top;
            ES_LANES(tos.v[i] = top->v[i] + term.v[i])
        }
        if (!valid(tos)) return Failed;
        step->list->result = tos.v[N - 1];
        changed |= (uintptr_t)step->list->head ^ (uintptr_t)step->head;
        if (!(step->flags & AsGroup)) ES_LANES_NEXT();
        changed |= (uintptr_t)step->args[0] ^ (uintptr_t)step->list;
        ES_LANES(v.v[i] = tos.v[i])
        args = 1;
        ES_LANES_DONE();
    }
    empty:
        changed |= (uintptr_t)step->list->head;
        step->list->result = 0.0;
        ES_LANES(top->v[i] = tos.v[i])
        ++top;
        ES_LANES(tos.v[i] = 0.0)
        ES_LANES_NEXT();
    fault:
        return Failed;
    stop:
        if (changed) return Stale;
        if (out) ES_LANES(out[i] = tos.v[i])
        return Done;
#undef ES_LANES_ARG
#undef ES_LANES_NEXT
#undef ES_LANES_DONE
#undef ES_LANES
    }
};

namespace
{
// The steps a tree compiles to at most (one per operand, an end per list and the stop) and the
// argument lists Expect records. Every operand of the tree; the nesting is bounded, so is the
// recursion. Allocates nothing, so that a recompile into steps already large enough allocates
// nothing either.
struct ProgramSize
{
    size_t steps = 2;
    size_t args = 0;
};

void CountSteps(const esExpress* e, ProgramSize& size)
{
    for (const esOperand* op = e->head; op; op = op->next)
    {
        ++size.steps;
        if (!op->args) continue;
        size.args += (size_t)op->GetArgCount();
        size.steps += (size_t)op->GetArgCount();
        for (int i = 0; i < op->GetArgCount(); ++i)
            if (const esExpress* arg = op->args[i]) CountSteps(arg, size);
    }
}

// The storage of the largest program freed on this thread, for the next formula of about its
// size: the steps of a megabyte of formula text take tens of megabytes, and reading it into
// fresh pages spent more time on them than on the text. At most kSpareBytes are kept.
constexpr size_t kSpareBytes = size_t{96} << 20;
} // namespace

struct esExpress::ProgramStore
{
    struct Spare
    {
        Program* program;
        bool closed; // the thread's exit hook ran: nothing is kept any more
    };
    // Trivially destructible: the main thread's static formulas are freed after its
    // thread-locals.
    static constinit inline thread_local Spare t_spare{};
    // Frees the spare when the thread ends; made with the first one kept.
    struct Exit
    {
        ~Exit() { Close(); }
    };

    static size_t Bytes(const Program* p)
    {
        return p->steps.capacity() * sizeof(Program::Step) + p->argsWas.capacity() * sizeof(esExpress*) +
               p->lanes.capacity() * sizeof(Program::Lanes);
    }
    // The spare when it holds room for steps without being more than twice as large.
    static Program* Take(size_t steps)
    {
        Program* spare = t_spare.program;
        if (!spare || spare->steps.capacity() < steps || spare->steps.capacity() / 2 > steps) return new Program;
        t_spare.program = nullptr;
        return spare;
    }
    static void Park(Program* p)
    {
        if (!p) return;
        if (t_spare.closed || Bytes(p) > kSpareBytes)
        {
            delete p;
            return;
        }
        thread_local Exit hook;
        (void)hook;
        if (t_spare.program && Bytes(t_spare.program) >= Bytes(p))
        {
            delete p;
            return;
        }
        delete t_spare.program;
        t_spare.program = p;
    }
    static void Close()
    {
        delete t_spare.program;
        t_spare.program = nullptr;
        t_spare.closed = true;
    }
};

void esExpress::Compile()
{
    ProgramSize size;
    CountSteps(this, size);
    if (!program) program = ProgramStore::Take(size.steps);
    program->Clear();
    // Room for every step at once: growing them by doubling copies a long formula's
    // steps over and over.
    program->steps.reserve(size.steps);
    program->argsWas.reserve(size.args);
    program->CompileArg(this);
    program->Add(Program::Stop);
}

// ---------------------------------------------------------------------------------------------
// esExpress: the list, copies and the text form

esExpress::esExpress() : head(nullptr), tail(nullptr), result(0.0), deps(0), program(nullptr) {}

esExpress::~esExpress()
{
    ++g_frees;
    RemoveAll();
    ProgramStore::Park(program);
}

void esExpress::Append(esOperand* operand)
{
    operand->next = nullptr;
    operand->prev = tail;
    if (tail)
        tail->next = operand;
    else
        head = operand;
    tail = operand;
}

void esExpress::Unlink(esOperand* operand)
{
    if (operand->prev)
        operand->prev->next = operand->next;
    else
        head = operand->next;
    if (operand->next)
        operand->next->prev = operand->prev;
    else
        tail = operand->prev;
    operand->next = operand->prev = nullptr;
}

void esExpress::Splice(esOperand* first, esOperand* last, esOperand* operand)
{
    operand->prev = first->prev;
    operand->next = last->next;
    if (operand->prev)
        operand->prev->next = operand;
    else
        head = operand;
    if (operand->next)
        operand->next->prev = operand;
    else
        tail = operand;
    first->prev = nullptr;
    last->next = nullptr;
}

void esExpress::Remove(esOperand* operand)
{
    Unlink(operand);
    delete operand;
}

void esExpress::RemoveAll()
{
    while (head)
        Remove(head);
}

esExpress* esExpress::Clone() const
{
    esExpress* copy = CloneTree();
    copy->Compile();
    return copy;
}

esExpress* esExpress::CloneTree() const
{
    esExpress* copy = new esExpress;
    for (const esOperand* op = head; op; op = op->next)
        copy->Append(op->Clone());
    copy->result = result;
    copy->deps = deps;
    return copy;
}

void esExpress::RemoveSimpleBrecks()
{
    for (esOperand* op = head; op;)
    {
        if (op->GetKind() == esOperand::KindGroup && op->GetArgCount() == 1 && op->args[0] &&
            op->args[0]->head && op->args[0]->head == op->args[0]->tail)
        {
            esExpress* inner = op->args[0];
            esOperand* only = inner->head;
            inner->Unlink(only);
            int negative = only->IsNegative();
            if (only->GetOperator() == esOperand::OpSub) negative = !negative;
            if (op->IsNegative()) negative = !negative;
            only->SetNegative(negative);
            only->SetOperator(op->GetOperator());
            // The operand takes the group's place and is examined again.
            Splice(op, op, only);
            delete op;
            op = only;
            continue;
        }
        for (int i = 0; i < op->GetArgCount(); ++i)
        {
            if (op->args[i]) op->args[i]->RemoveSimpleBrecks();
        }
        op->UpdateNesting();
        op = op->next;
    }
}

int esExpress::GetNesting() const
{
    int deepest = 0;
    for (const esOperand* op = head; op; op = op->next)
    {
        if (op->levels > deepest) deepest = op->levels;
    }
    return deepest;
}

void esExpress::ToHasOneItem()
{
    if (!head || head == tail) return;
    esExpress* inner = new esExpress;
    inner->head = head;
    inner->tail = tail;
    head = tail = nullptr;
    esOperand* group = new esOperand;
    group->kind = esOperand::KindGroup << 8;
    esExpress** one = new esExpress*[1];
    one[0] = inner;
    group->SetArgs(one, 1);
    Append(group);
}

void esExpress::MultiplyTo(esOperand* factor)
{
    for (const esOperand* op = head ? head->next : nullptr; op; op = op->next)
    {
        if (op->GetOperator() != esOperand::OpMul && op->GetOperator() != esOperand::OpDiv)
        {
            ToHasOneItem();
            break;
        }
    }
    Append(factor);
    deps |= factor->deps;
}

int esExpress::CheckXY(WORD which) const
{
    for (const esOperand* op = head; op; op = op->next)
    {
        const int code = op->GetKind();
        if ((which == 2 && code == esOperand::KindFirstVar) ||
            (which == 4 && code == esOperand::KindSecondVar))
            return 1;
        for (int i = 0; i < op->GetArgCount(); ++i)
        {
            if (op->args && op->args[i]->CheckXY(which)) return 1;
        }
    }
    return 0;
}

void esExpress::GetExpression(zwstr& text) const
{
    for (const esOperand* op = head; op; op = op->next)
    {
        switch (op->GetOperator())
        {
        case esOperand::OpAdd:
            if (op != head) text.Append(u'+');
            break;
        case esOperand::OpSub:
            text.Append(u'-');
            break;
        case esOperand::OpMul:
            text.Append(u'*');
            break;
        case esOperand::OpDiv:
            text.Append(u'/');
            break;
        case esOperand::OpMod:
            text.Append(u'%');
            break;
        default:
            break;
        }
        if (op->IsNegative()) text.Append(u'-');
        const int code = op->GetKind();
        if (code == esOperand::KindNumber)
        {
            // Fixed with six decimals, as "%f" writes it, but free of the C locale.
            char digits[400];
            const auto end =
                std::to_chars(digits, digits + sizeof(digits), op->value, std::chars_format::fixed, 6);
            for (const char* c = digits; c < end.ptr; ++c)
                text.Append((WCHAR)*c);
        }
        else if (code == esOperand::KindFirstVar)
            text.Append(u'x');
        else if (code == esOperand::KindSecondVar)
            text.Append(u'y');
        else if (code == esOperand::KindGroup || code >= esOperand::KindFirstFun)
        {
            if (code != esOperand::KindGroup) text.Append(FunctionName(code));
            text.Append(u'(');
            for (int i = 0; i < op->GetArgCount() && op->args; ++i)
            {
                if (i) text.Append(u',');
                op->args[i]->GetExpression(text);
            }
            text.Append(u')');
        }
    }
}

int esExpress::QueryFunName(zwstr name, WORD& code, WORD& argCount)
{
    for (const FunName& f : kFunctions)
    {
        if (name.Compare(f.name) == 0)
        {
            code = f.code;
            argCount = f.args;
            return 1;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Evaluation

// Inline, so that Calculate runs the steps without a call through the library's symbol table.
inline int esExpress::Evaluate(const esParams* params)
{
    if (!program || program->frees != g_frees) Compile();
    Program::Outcome outcome = program->Run(params);
    if (outcome != Program::Done && !program->Current())
    {
        Compile();
        outcome = program->Run(params);
    }
    return outcome == Program::Done ? 1 : 0;
}

int esExpress::Calculate(const esParams* params)
{
    if (Evaluate(params))
    {
        m_nLastError = 0;
        return 1;
    }
    m_nLastError = 30;
    return 0;
}

int esExpress::CalculateProc(const esParams* params)
{
    return Evaluate(params);
}

int esExpress::CalculatePair(esParams* params, int which, double first, double second, double* results)
{
    const double values[2] = {first, second};
    return CalculateLanes(params, which, 2, values, results);
}

int esExpress::CalculateLanes(esParams* params, int which, int n, const double* values, double* results)
{
    if (!params || n < 1 || n > Program::MaxLanes) return 0;
    const WORD var = which ? esOperand::KindFirstVar : esOperand::KindSecondVar;
    if (program && program->frees == g_frees)
    {
        params->SetVar(which, values[n - 1]);
        const Program::Outcome outcome = n == 4   ? program->RunLanes<4>(params, var, values, results)
                                         : n == 2 ? program->RunLanes<2>(params, var, values, results)
                                         : n == 3 ? program->RunLanes<3>(params, var, values, results)
                                                  : program->RunLanes<1>(params, var, values, results);
        if (outcome == Program::Done) return (1 << n) - 1;
    }
    // A value that fails, a tree edited since compiling: one value after the other.
    int ok = 0;
    for (int i = 0; i < n; ++i)
    {
        params->SetVar(which, values[i]);
        if (Evaluate(params))
        {
            results[i] = result;
            ok |= 1 << i;
        }
    }
    return ok;
}

int esExpress::CalculateTree(const esParams* params)
{
    return EvaluateArg(this, params) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Messages

zwstr esExpress::GetLastError()
{
    WORD number = 0;
    const int code = m_nLastError;
    if (code >= 1 && code <= 19)
        number = (WORD)(2713 + code);
    else if (code >= 20 && code <= 27)
        number = (WORD)(2720 + code);
    else if (code == 30)
        number = 2748;
    zwstr message;
    if (!number) return message;
    const WCHAR* text = esHelper::LoadAppString(number);
    if (!text) return message;
    message = text;
    switch (code)
    {
    case 8:
    case 10:
    case 13:
    case 14:
    case 20:
    case 23:
    case 24:
    case 25:
    case 26:
    {
        // The name goes in as it is: user text never passes through a format function.
        const int at = message.Find(u"%s");
        if (at < 0) break;
        zwstr filled(text, at);
        filled.Append(m_strLastError.GetString());
        filled.Append(text + at + 2);
        return filled;
    }
    default:
        break;
    }
    return message;
}

// ---------------------------------------------------------------------------------------------
// Normalisation

int esExpress::NormalizeExpression(zwstr& text)
{
    if (text.IsEmpty()) return 0;
    text.MakeLower();
    const WCHAR* source = text.GetString();
    size_t length = (size_t)text.GetLength();
    WCHAR equals = 0;
    if (source[length - 1] == u'=' || source[length - 1] == 0x2248) equals = source[--length];

    std::u16string mapped;
    mapped.reserve(length);
    std::u16string open;
    for (size_t i = 0; i < length; ++i)
    {
        const WCHAR c = source[i];
        if (c >= 0xFF01 && c <= 0xFF5D && c != 0xFF5B && c != 0xFF5D)
        {
            mapped += (WCHAR)(c - 0xFEE0);
            continue;
        }
        switch (c)
        {
        case 0x2212:
            mapped += u'-';
            break;
        case 0x2215:
        case 0x00F7:
            mapped += u'/';
            break;
        case 0x2219:
        case 0x22C5:
        case 0x00D7:
            mapped += u'*';
            break;
        case u'%':
            mapped += u"(0.01)";
            break;
        case 0x2030:
            mapped += u"(0.001)";
            break;
        case 0x00B0:
            mapped += u"(pi/180)";
            break;
        case 0x03C0:
            mapped += u"(pi)";
            break;
        case u'[':
        case u'{':
        case 0xFE5B:
        case 0xFF5B:
            open += c;
            mapped += u'(';
            break;
        case u']':
        case u'}':
        case 0xFE5C:
        case 0xFF5D:
        {
            const WCHAR match = c == u']'     ? u'['
                                : c == u'}'   ? u'{'
                                : c == 0xFE5C ? (WCHAR)0xFE5B
                                              : (WCHAR)0xFF5B;
            if (open.empty() || open.back() != match) return 1;
            open.pop_back();
            mapped += u')';
            break;
        }
        default:
            mapped += c;
            break;
        }
    }

    // Spaces lose one of each run; a lone e is the constant written as a call.
    const auto letter = [&mapped](size_t i)
    { return i < mapped.size() && mapped[i] >= u'a' && mapped[i] <= u'z'; };
    std::u16string out;
    out.reserve(mapped.size());
    for (size_t i = 0; i < mapped.size(); ++i)
    {
        const WCHAR c = mapped[i];
        if (c == u' ')
        {
            if (i + 1 < mapped.size() && mapped[i + 1] == u' ') out += u' ';
            continue;
        }
        if (c == u'e' && !(i > 0 && letter(i - 1)) && !letter(i + 1))
        {
            out += u"(exp(1))";
            continue;
        }
        out += c;
    }

    // Bars pair up from the left: every first of a pair opens abs(, its partner closes it, and
    // an odd last bar stays.
    size_t bars = 0;
    for (WCHAR c : out)
        bars += c == u'|';
    if (bars >= 2)
    {
        const size_t paired = bars - bars % 2;
        std::u16string replaced;
        replaced.reserve(out.size() + paired * 2);
        size_t seen = 0;
        for (WCHAR c : out)
        {
            if (c == u'|' && seen < paired)
                replaced += (seen++ % 2 == 0) ? u"abs(" : u")";
            else
                replaced += c;
        }
        out.swap(replaced);
    }
    if (equals) out += equals;
    text = zwstr(out);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace
{
// A run of one-letter names being read one letter at a time: where the next letter starts, where
// the run ends, and the set that knows every letter of it. Without it each letter would read the
// rest of the run again, quadratic in its length.
struct LetterRun
{
    const WCHAR* next = nullptr;
    const WCHAR* end = nullptr;
    const esParams* params = nullptr;
    // Each letter's code once asked (names are ASCII letters; 0 not asked yet).
    DWORD codes[128] = {};
};
// Initial-exec, as the operand pool: read once per name, a lookup call each time showed.
[[gnu::tls_model("initial-exec")]] constinit thread_local LetterRun g_letterRun;

// A rest of a run at most this long is read as a whole name again: it may be a function, e or pi,
// or a longer name of the set.
const ptrdiff_t kWholeNameTail = 32;
} // namespace

const WCHAR* esExpress::Read(const WCHAR* text, esParams* params, int allowed)
{
    m_strLastError.Empty();
    m_nLastError = 0;
    if (!text) return Fail(3);
    g_letterRun = LetterRun();
    const WCHAR* end = ReadProc(text, params, allowed, 0);
    g_letterRun = LetterRun();
    // Compiled here, so that evaluating a freshly read formula allocates nothing.
    if (end) Compile();
    return end;
}

const WCHAR* esExpress::ReadProc(const WCHAR* text, esParams* params, int allowed, int depth)
{
    enum State
    {
        Start,
        AfterOperand,
        AfterOperator,
    };
    const WCHAR* s = text;
    if (*s == u' ') ++s;
    if (*s == 0 || *s == u';') return Fail(3);
    if (*s == u'%' || *s == u'*' || *s == u'/' || *s == u'^') return Fail(4);

    State state = Start;
    int pending = esOperand::OpAdd;
    WCHAR sign = 0;
    // What RemoveExtraOperands would otherwise find by walking the list: whether a power was
    // written, and whether juxtaposition joins every operand after the first.
    const bool fresh = head == nullptr;
    bool powers = !fresh;
    bool juxtaposed = fresh;
    for (;;)
    {
        const WCHAR c = *s;
        const WCHAR p = s > text ? s[-1] : 0;
        if (c == u' ')
        {
            if (p == u' ') return Fail(6);
            ++s;
            continue;
        }
        if (c == 0 || c == u')' || c == u',')
        {
            const int bit = c == 0 ? EndOfText : c == u')' ? CloseBracket : Comma;
            if (!(allowed & bit)) return Fail((allowed & CloseBracket) ? 1 : (allowed & EndOfText) ? 27 : 12);
            if (state != AfterOperand || sign) return Fail(2);
            if (!RemoveExtraOperands(powers, juxtaposed)) return Fail(5);
            return s;
        }
        if (c == u'+' || c == u'-')
        {
            if (state == AfterOperand)
            {
                pending = c == u'+' ? esOperand::OpAdd : esOperand::OpSub;
                state = AfterOperator;
            }
            else
            {
                if (sign) return Fail(25, zwstr(c));
                sign = c;
            }
            ++s;
            continue;
        }
        if (c == u'%' || c == u'*' || c == u'/' || c == u'^')
        {
            if (state != AfterOperand) return Fail(25, zwstr(c));
            pending = c == u'%'   ? esOperand::OpMod
                      : c == u'*' ? esOperand::OpMul
                      : c == u'/' ? esOperand::OpDiv
                                  : esOperand::OpPow;
            state = AfterOperator;
            ++s;
            continue;
        }
        int op = esOperand::OpAdd;
        if (state == AfterOperator)
            op = pending;
        else if (state == AfterOperand)
        {
            if (IsDigit(c)) return Fail(6);
            op = p == u' ' ? esOperand::OpMul : esOperand::OpImplicit;
        }
        esOperand* operand = new esOperand;
        const WCHAR* after = ReadOperand(s, params, operand, depth);
        if (!after)
        {
            delete operand;
            return nullptr;
        }
        if (head && op != esOperand::OpImplicit && juxtaposed)
        {
            // The first written operator: the juxtapositions before it are marked again, for
            // their runs to be grouped at the end.
            for (esOperand* before = head->next; before; before = before->next)
                before->SetOperator(esOperand::OpImplicit);
            juxtaposed = false;
        }
        // While juxtaposition joins every operand of a fresh list, each is stored as the product
        // it becomes when that holds to the end, so that the end need not walk the list again.
        operand->SetOperator(op == esOperand::OpImplicit && juxtaposed ? esOperand::OpMul : op);
        if (sign == u'-') operand->SetNegative(1);
        if (op == esOperand::OpPow) powers = true;
        Append(operand);
        sign = 0;
        state = AfterOperand;
        s = after;
    }
}

const WCHAR* esExpress::ReadOperand(const WCHAR* s, esParams* params, esOperand* operand, int depth)
{
    if (*s == u'(')
    {
        if (depth >= MaxNesting) return Fail(5);
        esExpress** one = new esExpress*[1];
        one[0] = new esExpress;
        operand->kind = esOperand::KindGroup << 8;
        operand->SetArgs(one, 1);
        const WCHAR* end = one[0]->ReadProc(s + 1, params, CloseBracket, depth + 1);
        if (!end) return nullptr;
        operand->UpdateNesting();
        if (operand->levels > MaxNesting) return Fail(5);
        return end + 1;
    }
    if (IsDigit(*s))
    {
        const WCHAR* q = s;
        bool point = false;
        for (;; ++q)
        {
            if (IsDigit(*q)) continue;
            if (*q != u'.') break;
            if (point || !IsDigit(q[1])) return Fail(7);
            point = true;
        }
        // The digits are ASCII: converted without the C locale, whose decimal point may differ.
        std::string digits(q - s, '0');
        for (size_t i = 0; i < digits.size(); ++i)
            digits[i] = (char)s[i];
        double number = 0.0;
        const auto done = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (done.ec == std::errc::result_out_of_range)
        {
            // Too large for a double: infinite, which evaluation refuses; too small: zero.
            const size_t dot = digits.find('.');
            number = digits.find_first_not_of('0') < std::min(dot, digits.size()) ? HUGE_VAL : 0.0;
        }
        operand->value = number;
        return q;
    }
    return ReadName(s, params, operand, depth);
}

const WCHAR* esExpress::ReadName(const WCHAR* s, esParams* params, esOperand* operand, int depth)
{
    // Found once: the set lives in a shared library, where each use would look it up again.
    LetterRun& run = g_letterRun;
    if (params && run.next == s && run.params == params && run.end - s > kWholeNameTail)
    {
        DWORD& cached = run.codes[*s & 127];
        if (!cached) cached = params->Query(zwstr(*s));
        const DWORD letter = cached;
        if (letter && letter <= 26 &&
            !((letter == esOperand::KindFirstVar || letter == esOperand::KindSecondVar) && params->IsReadParamMode()))
        {
            run.next = s + 1;
            operand->kind = (WORD)(letter << 8);
            return s + 1;
        }
    }
    run.next = nullptr;
    zwstr name;
    bool upper = false;
    const WCHAR* q = s;
    for (;; ++q)
    {
        const WCHAR c = *q;
        if (IsNameChar(c))
        {
            if (c >= u'A' && c <= u'Z') upper = true;
            continue;
        }
        if (EndsName(c)) break;
        if (c == u'.') return Fail(7);
        return Fail(13, zwstr(c));
    }
    // Taken whole: a run of one-letter names may be a megabyte long.
    name.Append(s, (unsigned)(q - s));
    const bool call = *q == u'(';
    WORD fun = 0;
    WORD count = 0;
    if (call && !upper && QueryFunName(name, fun, count))
    {
        if (depth >= MaxNesting) return Fail(5);
        esExpress** list = new esExpress*[count];
        for (int i = 0; i < count; ++i)
            list[i] = new esExpress;
        operand->kind = (WORD)(fun << 8);
        operand->SetArgs(list, count);
        const WCHAR* r = q + 1;
        for (int i = 0; i < count; ++i)
        {
            r = list[i]->ReadProc(r, params, i + 1 < count ? Comma : CloseBracket, depth + 1);
            if (!r) return nullptr;
            ++r;
        }
        operand->UpdateNesting();
        if (operand->levels > MaxNesting) return Fail(5);
        return r;
    }
    if (name.Compare(u"e") == 0)
    {
        operand->kind = esOperand::KindE << 8;
        return q;
    }
    if (name.Compare(u"pi") == 0)
    {
        operand->kind = esOperand::KindPi << 8;
        return q;
    }
    DWORD code = params ? params->Query(name) : 0;
    if (!code && params && name.GetLength() > 1)
    {
        // A run of one-letter names: ax is a times x.
        bool known = true;
        DWORD asked[128] = {};
        for (int i = name.GetLength() - 1; i >= 0 && known; --i)
        {
            // Each distinct letter is asked once: the run may be a megabyte of a few letters.
            const WCHAR c = name.GetString()[i];
            DWORD* slot = c < 128 ? &asked[c] : nullptr;
            if (slot && *slot) continue;
            const DWORD found = params->Query(zwstr(c));
            known = found != 0;
            if (slot) *slot = found;
        }
        if (known)
        {
            code = params->Query(zwstr(name.GetString()[0]));
            if (run.params != params || run.end != q) run = LetterRun();
            run.next = s + 1;
            run.end = q;
            run.params = params;
            q = s + 1;
        }
    }
    if (code > 26) return Fail(14, name);
    if (!code) return Fail(call ? 10 : 8, name);
    if ((code == esOperand::KindFirstVar || code == esOperand::KindSecondVar) && params->IsReadParamMode())
        return Fail(23, name);
    operand->kind = (WORD)(code << 8);
    return q;
}

int esExpress::RemoveExtraOperands(bool powers, bool juxtaposed)
{
    // Powers, from the back: a^b^c is a^(b^c).
    for (esOperand* op = powers ? tail : nullptr; op && op != head;)
    {
        esOperand* before = op->prev;
        if (op->GetOperator() == esOperand::OpPow)
        {
            Unlink(op);
            if (!before->Pow(op)) return 0;
        }
        op = before;
    }

    // Juxtaposition alone: the reader stored each as a product already.
    if (juxtaposed && !powers) return 1;
    // Juxtaposition binds tighter than the written operators: 6/2x is 6/(2x).
    bool whole = head && head->next;
    for (const esOperand* op = head ? head->next : nullptr; op && whole; op = op->next)
        whole = op->GetOperator() == esOperand::OpImplicit;
    if (whole)
    {
        for (esOperand* op = head->next; op; op = op->next)
            op->SetOperator(esOperand::OpMul);
        return 1;
    }
    for (esOperand* first = head; first;)
    {
        esOperand* last = first;
        while (last->next && last->next->GetOperator() == esOperand::OpImplicit)
            last = last->next;
        if (last == first)
        {
            first = first->next;
            continue;
        }
        esOperand* group = new esOperand;
        group->kind = (WORD)((esOperand::KindGroup << 8) | (first->GetOperator() << 3));
        // The group takes the run's place in the list.
        Splice(first, last, group);
        esExpress* inner = new esExpress;
        inner->head = first;
        inner->tail = last;
        first->SetOperator(esOperand::OpAdd);
        for (esOperand* op = first->next; op; op = op->next)
            op->SetOperator(esOperand::OpMul);
        esExpress** one = new esExpress*[1];
        one[0] = inner;
        group->SetArgs(one, 1);
        if (group->levels > MaxNesting) return 0;
        first = group->next;
    }
    return 1;
}
