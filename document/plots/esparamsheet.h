#pragma once
// The parameter sheet of an implicit equation: the coefficients of a polynomial of degree 1 to 4
// in one variable, each an expression in the other variable, and the closed-form solver that
// gives its real roots for the current value of the other variable. A curve f(x, y) = 0 is drawn
// by sampling one variable and solving for the other; the root kinds let the sampler connect the
// roots of neighbouring samples into branches.
#include <windows.h>

class esExpress;
class esParams;
class esAxisMetric;

class esParamSheet
{
public:
    esParamSheet();
    ~esParamSheet();
    // Copies clone every box: a sheet never shares an expression with another.
    esParamSheet(const esParamSheet& other);
    esParamSheet& operator=(const esParamSheet& other);

    // The coefficient box of power 0-4, created empty when missing; null for any other power.
    esExpress* GetBox(int power);
    // Frees the previous check box and takes the new one.
    void SetCheckBox(esExpress* box);
    // Records which variable (2 first, 4 second) the polynomial is solved for, but only when no
    // coefficient still depends on it.
    void SetInfo(WORD which);
    WORD GetInfo() const { return info; }
    // The highest power whose box exists, 0 without any.
    int GetPowC() const;
    // Moves the boxes and info of the better sheet into this one: the lower degree wins, on equal
    // degrees the second. 0 when neither sheet is usable.
    int SelectGroup(esParamSheet* first, esParamSheet* second);
    // Evaluates the coefficients and solves. 0 when a coefficient fails or a quadratic has no
    // real root; else the root kinds packed one per byte (root 0 lowest), or 0xFF in the byte of
    // every root when the sheet has a check box. The last two arguments are not used.
    DWORD Calculate(esParams* params, int unused = 0, esAxisMetric* metric = nullptr);
    double GetValue(int i) const { return i >= 0 && i < 4 ? roots[i] : 0.0; }
    WORD GetKind(int i) const { return i >= 0 && i < 4 ? kinds[i] : 0; }

    esExpress* checkBox;
    esExpress* boxes[5];
    WORD info;
    double roots[4];
    WORD kinds[4];

private:
    void FreeBoxes();
    void CopyFrom(const esParamSheet& other);
    void Calculate1_3(double a3, double a2, double a1, double a0);
    void Calculate1_4(double a4, double a3, double a2, double a1, double a0);
};
