#pragma once
// The formula evaluator: a line of formula text such as 2x^2-3sin(x)+a is read once into a tree
// of operands (esExpress, a list of operands joined by operators; esOperand, a number, a name, a
// group or a function call with argument expressions) and then evaluated as often as the caller
// likes with the values of an esParams. Names are bound to codes while reading.
//
// Sampling a curve evaluates one formula a million times, so an expression evaluates through a
// flat copy of its tree: a list of steps on a value stack, compiled when the text is read or
// copied. The tree stays the truth and its fields are public, so the copy is kept consistent
// without trusting callers: every step compares the fields the tree walk would read there (an
// operand's kind, next and argument lists, a list's head) with what they held when compiled,
// and numbers are read from their operands at each run. A difference, made through a method or
// straight to a field, recompiles the copy and evaluates again. Freeing an operand, a list or an
// argument array counts in a process-wide tally that also recompiles, so that no step ever reads
// freed memory. Evaluation allocates nothing unless an edit made the formula larger than before.
// A freed formula's flat copy (up to 96 MB) is kept by its thread for the next formula of about
// its size: pages of fresh memory for the steps of a long formula cost more than reading it.
//
// Failures are results, never exceptions: the code of the last one and the name or character it
// concerns stay in two class-wide statics until the next reading or evaluation, and GetLastError
// turns them into the user's message. Those statics and the power rule's cache are process-wide
// and belong to the user-interface thread.
//
// Text from documents and the clipboard can nest without limit, and reading, copying,
// evaluating and freeing all walk the tree recursively: no operand may have its arguments nested
// more than MaxNesting deep (groups, function arguments and powers alike). Deeper text is refused
// while reading (code 5), so no walk recurses past that bound.
#include <windows.h>
#include "base/znocopy.h"
#include "base/zstring.h"

class esParams;
class esExpress;
class esParamSheet;
struct esExpand;

class esOperand
{
public:
    // Operators joining an operand to the one before it (bits 3-5 of kind).
    enum
    {
        OpAdd = 0,
        OpSub = 1,
        OpMul = 2,
        OpDiv = 3,
        OpMod = 4,
        OpPow = 5,      // only while reading
        OpImplicit = 6, // juxtaposition; only while reading
    };
    // Operand kind codes (bits 8-15 of kind).
    enum
    {
        KindNumber = 0,
        KindGroup = 1,
        KindPi = 2,
        KindE = 3,
        KindFirstParam = 4,
        KindFirstVar = 24,
        KindSecondVar = 25,
        KindFirstFun = 30,
        KindPow = 47,
        KindLastFun = 61,
    };

    esOperand();
    ~esOperand();
    // Operands come from per-thread slabs (esoperandpool.h): reading a long formula allocates
    // one per name. Each is still freed alone, by delete, on any thread.
    static void* operator new(size_t size);
    static void operator delete(void* node, size_t size) noexcept;
    Z_NO_COPY(esOperand);

    int GetArgCount() const { return kind & 3; }
    int IsNegative() const { return (kind & 4) ? 1 : 0; }
    int GetOperator() const { return (kind >> 3) & 7; }
    int GetKind() const { return kind >> 8; }
    void SetOperator(int op) { kind = (WORD)((kind & ~0x38) | ((op & 7) << 3)); }
    void SetNegative(int on) { kind = (WORD)(on ? (kind | 4) : (kind & ~4)); }
    // The argument expression i; null outside the argument count.
    esExpress* GetArg(int i) const { return i >= 0 && i < GetArgCount() ? args[i] : nullptr; }
    // How deep arguments nest below this operand (0 for a number or a name).
    int GetNesting() const { return levels; }

    // A deep copy, results included.
    esOperand* Clone() const;
    // Makes the operand the number value: its arguments are freed, its kind code, argument count
    // and negation cleared; its operator stays.
    void SetAsImmediate(double number);
    // A number whose magnitude is below 1e-5.
    int IsZero() const;
    // Makes this operand base^exponent: it becomes a pow node with a copy of itself (without
    // operator and negation) and the exponent (without operator) as its arguments, keeping its
    // own operator and negation; an existing pow node multiplies its exponent by the new one.
    // Takes the exponent. 0 when the node now nests deeper than the bound; the reader then fails.
    int Pow(esOperand* exponent);
    // Appends an operand to the single group argument, making this operand a group on first use.
    // Takes the operand.
    void Add(esOperand* operand);

    // Evaluates the operand; 1 with the value in result, 0 on a failure.
    int Calculate(const esParams* params);

    // The small fields last, beside the private one, so that they share one word: a formula
    // read from a megabyte of text holds a million operands.
    double value;
    esOperand* next;
    esOperand* prev;
    esExpress** args;
    double result;
    WORD kind;
    WORD deps;

private:
    friend class esExpress;
    friend struct esExpand;
    // Takes the arguments (count 1 or 2) and recomputes the nesting; the caller checks it.
    void SetArgs(esExpress** taken, int count);
    void FreeArgs();
    void UpdateNesting();

    WORD levels;
};

class esExpress
{
public:
    enum
    {
        MaxNesting = 256,
    };
    // Terminators at which a read may end.
    enum
    {
        EndOfText = 1,
        CloseBracket = 2,
        Comma = 4,
    };

    esExpress();
    ~esExpress();
    Z_NO_COPY(esExpress);

    // Rewrites typed text into the reader's alphabet (full-width and mathematical characters,
    // percent and degree signs, square and curly brackets, absolute-value bars, a lone e). 0 on
    // success, 1 when a closing bracket does not match.
    static int NormalizeExpression(zwstr& text);
    // Reads the text into this empty expression; allowed holds the terminators it may end at.
    // The terminator's position on success, null on failure (m_nLastError says why).
    const WCHAR* Read(const WCHAR* text, esParams* params, int allowed);
    // Evaluates with the values of params: 1 with the value in result, 0 with error 30.
    int Calculate(const esParams* params);
    // The same without touching the error statics.
    int CalculateProc(const esParams* params);
    // CalculateProc with the variable (which as esParams::SetVar takes it) set to first, then
    // to second, in one pass through the flat copy: bit 0 set when the first value calculated,
    // with its value in results[0], bit 1 likewise for the second. Everything the two
    // evaluations write is as after them in that order; the variable is left at second. 0
    // without a parameter set. The samplers evaluate a grid sample and a midpoint together.
    int CalculatePair(esParams* params, int which, double first, double second, double* results);
    // The same for n values (1 to 4) in that order: bit i for values[i], its value in results[i].
    int CalculateLanes(esParams* params, int which, int n, const double* values, double* results);
    // CalculateProc by walking the tree instead of the flat copy: the reference that the flat
    // copy must match to the bit.
    int CalculateTree(const esParams* params);
    // The user's message for the last error; empty for none.
    static zwstr GetLastError();
    // 1 and the function's code and argument count when name is a function.
    static int QueryFunName(zwstr name, WORD& code, WORD& argCount);
    // 1 when any operand uses the first (which 2) or second (which 4) variable.
    int CheckXY(WORD which) const;
    // Appends a diagnostic text form of the expression.
    void GetExpression(zwstr& text) const;

    void Append(esOperand* operand);
    // Unlinks the operand and frees it.
    void Remove(esOperand* operand);
    void RemoveAll();
    esExpress* Clone() const;
    // Wraps an expression of several operands into one group operand.
    void ToHasOneItem();
    // Appends a factor whose operator the caller has set, wrapping the expression into one group
    // first when it is more than a product. Takes the factor.
    void MultiplyTo(esOperand* factor);
    // The deepest nesting of the operands.
    int GetNesting() const;
    // Replaces every group that holds a single operand by that operand, at every depth, so that
    // sampling evaluates no needless brackets. The value is unchanged.
    void RemoveSimpleBrecks();

    // Equations f = g as polynomials (esexpress_expand.cpp). Merge makes this f - g: parameter
    // values are put in (no parameter names remain), the other side is negated and appended, and
    // the other expression is left empty. GetParamGroup rewrites the merged expression into a
    // polynomial of degree 1 to 4 in one variable, its coefficients expressions in the other,
    // and fills the sheet (the lower degree wins; on equal degrees the second variable); 0 when
    // neither variable gives one. The expression is consumed either way.
    void Merge(const esParams* params, esExpress* other, const esParams* otherParams);
    int GetParamGroup(esParamSheet* sheet);

    esOperand* head;
    esOperand* tail;
    double result;
    WORD deps;

    static int m_nLastError;
    static zwstr m_strLastError;

private:
    friend class esOperand;
    friend struct esExpand;
    struct Program;
    // Keeps the storage of a freed program for the next compile on the same thread.
    struct ProgramStore;

    const WCHAR* ReadProc(const WCHAR* text, esParams* params, int allowed, int depth);
    // Scans one operand at text; the position after it, null on failure.
    const WCHAR* ReadOperand(const WCHAR* text, esParams* params, esOperand* operand, int depth);
    const WCHAR* ReadName(const WCHAR* text, esParams* params, esOperand* operand, int depth);
    // Groups the powers and juxtapositions the reader left. Without powers and with every
    // operand after the first juxtaposed (as the reader saw them), the list is not searched.
    int RemoveExtraOperands(bool powers, bool juxtaposed);
    void Unlink(esOperand* operand);
    // Puts operand in the place of the run of operands from first to last, whose ends are cut
    // loose from the list.
    void Splice(esOperand* first, esOperand* last, esOperand* operand);
    // Clone without compiling: the arguments of a copied operand are never evaluated alone.
    esExpress* CloneTree() const;
    // (Re)builds the flat copy from the tree, reusing its storage.
    void Compile();
    // CalculateProc's work, through the flat copy.
    int Evaluate(const esParams* params);

    // The flat copy of the tree; owned, null until the first read or evaluation.
    Program* program;
};
