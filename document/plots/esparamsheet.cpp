// The parameter sheet: coefficient boxes and the closed-form polynomial solvers.
#include "document/plots/esparamsheet.h"

#include <cmath>

#include "document/plots/esexpress.h"
#include "document/plots/esparams.h"

namespace sheet_solve
{
// Coefficients smaller than this in magnitude count as zero when Calculate picks the degree.
const double kEps = 1e-5;

// Exact zero gives 0, a positive value its root; a negative value fails.
bool SafeSqrt(double v, double& root)
{
    if (v == 0)
    {
        root = 0;
        return true;
    }
    // Written as a negated comparison so that NaN fails as well; root is then left untouched.
    if (!(v > 0)) return false;
    root = std::sqrt(v);
    return true;
}

// Rounding can push a cosine just past 1 or -1, where acos would return NaN. A NaN argument passes
// through unchanged.
double Clamp1(double c)
{
    return c < -1 ? -1 : (c > 1 ? 1 : c);
}

// One real root of z^3 + a z^2 + b z + c; branch 1 when it came by cosines.
double GetE3(double A, double B, double C, int& branch)
{
    // Substituting z = t - A/3 removes the square term and leaves t^3 + b t + a. When a is nearly
    // zero, t = 0 is taken as the root and branch keeps the caller's value.
    const double a = 2 * A * A * A / 27 - A * B / 3 + C;
    if (std::fabs(a) < kEps) return -A / 3;
    const double b = B - A * A / 3;
    const double delta = (a / 2) * (a / 2) + (b / 3) * (b / 3) * (b / 3);
    if (delta >= 0)
    {
        const double w = std::sqrt(delta);
        branch = 0;
        return std::cbrt(-a / 2 + w) + std::cbrt(-a / 2 - w) - A / 3;
    }
    // A negative delta means three real roots and b below zero, so the division by b * b is sound.
    // The angle acos(c) / 3 is at most 60 degrees, which selects the largest root: z^3 - 7z + 6
    // gives 2, not 1 or -3.
    const double e = std::fabs(-3 * b);
    const double c = Clamp1(-1.5 * a * std::sqrt(e) / (b * b));
    branch = 1;
    return (2 * std::sqrt(e) / 3) * std::cos(std::acos(c) / 3) - A / 3;
}
} // namespace sheet_solve


esParamSheet::esParamSheet() : checkBox(nullptr), boxes{}, info(0), roots{}, kinds{} {}

esParamSheet::~esParamSheet()
{
    FreeBoxes();
    delete checkBox;
}

// Delegating sets every pointer to null first and, since the object then counts as constructed,
// lets the destructor free the clones already made if a later one throws.
esParamSheet::esParamSheet(const esParamSheet& other) : esParamSheet()
{
    CopyFrom(other);
}

esParamSheet& esParamSheet::operator=(const esParamSheet& other)
{
    if (this != &other)
    {
        FreeBoxes();
        delete checkBox;
        checkBox = nullptr;
        CopyFrom(other);
    }
    return *this;
}

// Overwrites the pointers without freeing them, so the caller must have released the old boxes
// first.
void esParamSheet::CopyFrom(const esParamSheet& other)
{
    checkBox = other.checkBox ? other.checkBox->Clone() : nullptr;
    for (int i = 0; i < 5; ++i)
        boxes[i] = other.boxes[i] ? other.boxes[i]->Clone() : nullptr;
    info = other.info;
    for (int i = 0; i < 4; ++i)
    {
        roots[i] = other.roots[i];
        kinds[i] = other.kinds[i];
    }
}

void esParamSheet::FreeBoxes()
{
    for (esExpress*& box : boxes)
    {
        delete box;
        box = nullptr;
    }
}

// The index is the power of x the coefficient belongs to. Asking for a box creates it, and its
// mere presence can raise the degree GetPowC reports. The sheet keeps ownership.
esExpress* esParamSheet::GetBox(int power)
{
    if (power < 0 || power > 4) return nullptr;
    if (!boxes[power]) boxes[power] = new esExpress;
    return boxes[power];
}

// Takes ownership of the box. Without the first test, passing the current one again would delete
// it and keep a dangling pointer.
void esParamSheet::SetCheckBox(esExpress* box)
{
    if (box == checkBox) return;
    delete checkBox;
    checkBox = box;
}

void esParamSheet::SetInfo(WORD which)
{
    for (const esExpress* box : boxes)
    {
        if (box && box->CheckXY(which)) return;
    }
    info = which;
}

int esParamSheet::GetPowC() const
{
    for (int power = 4; power >= 1; --power)
    {
        if (boxes[power]) return power;
    }
    return 0;
}

int esParamSheet::SelectGroup(esParamSheet* first, esParamSheet* second)
{
    const bool firstUsable = first && first->info != 0;
    const bool secondUsable = second && second->info != 0;
    esParamSheet* taken = nullptr;
    if (firstUsable && secondUsable)
    {
        const int d1 = first->GetPowC();
        const int d2 = second->GetPowC();
        if (d1 == 0 && d2 == 0) return 0;
        // The lower nonzero degree wins and a tie goes to second: degrees 2 and 3 take first, 2
        // and 2 take second.
        taken = (d1 != 0 && (d2 == 0 || d2 > d1)) ? first : second;
    }
    else if (firstUsable)
        taken = first;
    else if (secondUsable)
        taken = second;
    // A sheet selecting itself must stop here, or FreeBoxes would delete the boxes about to be
    // moved.
    if (!taken || taken == this) return taken ? 1 : 0;
    FreeBoxes();
    for (int i = 0; i < 5; ++i)
    {
        boxes[i] = taken->boxes[i];
        // Ownership moves, so the source pointer is cleared to prevent a double delete. Clearing
        // its info below also makes the source unusable for a later selection.
        taken->boxes[i] = nullptr;
    }
    info = taken->info;
    taken->info = 0;
    return 1;
}

DWORD esParamSheet::Calculate(esParams* params, int, esAxisMetric*)
{
    double a[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < 5; ++i)
    {
        esExpress* box = boxes[i];
        if (!box || !box->head) continue;
        if (!box->CalculateProc(params)) return 0;
        a[i] = box->result;
    }
    // A kind of 0 marks a slot without a root. Old values stay in roots, so an entry there means
    // something only while its kind is nonzero.
    for (int i = 0; i < 4; ++i)
        kinds[i] = 0;
    if (std::fabs(a[4]) >= sheet_solve::kEps)
        Calculate1_4(a[4], a[3], a[2], a[1], a[0]);
    else if (std::fabs(a[3]) >= sheet_solve::kEps)
        Calculate1_3(a[3], a[2], a[1], a[0]);
    else if (std::fabs(a[2]) < sheet_solve::kEps)
    {
        if (std::fabs(a[1]) >= sheet_solve::kEps)
        {
            roots[0] = -a[0] / a[1];
            kinds[0] = 1;
        }
    }
    else
    {
        double root;
        // For x^2 - 3x + 2 the root is 1, giving 2 with kind 2 and 1 with kind 3. A double root
        // fills both slots with the same value.
        if (!sheet_solve::SafeSqrt(a[1] * a[1] - 4 * a[2] * a[0], root)) return 0;
        roots[0] = (-a[1] + root) / (2 * a[2]);
        kinds[0] = 2;
        roots[1] = (-a[1] - root) / (2 * a[2]);
        kinds[1] = 3;
    }
    DWORD result = 0;
    for (int i = 0; i < 4; ++i)
    {
        // A root that overflowed is no point on the curve.
        if (kinds[i] && !std::isfinite(roots[i])) kinds[i] = 0;
        const DWORD code = checkBox ? (kinds[i] ? 0xFFu : 0u) : (DWORD)(kinds[i] & 0xFF);
        // Each slot has its own byte, slot 0 lowest: kinds 2 and 3 pack to 0x0302, or to 0xFFFF
        // when a check box is set.
        result |= code << (8 * i);
    }
    return result;
}

void esParamSheet::Calculate1_3(double a3, double a2, double a1, double a0)
{
    const double B = a2 / a3, C = a1 / a3, D = a0 / a3;
    const double s = B / 3;
    // With x = t - s the cubic becomes t^3 + p t + q, and the sign of delta tells how many real
    // roots it has.
    const double p = C - B * B / 3;
    const double q = 2 * B * B * B / 27 - B * C / 3 + D;
    const double delta = (q / 2) * (q / 2) + (p / 3) * (p / 3) * (p / 3);
    if (delta == 0)
    {
        // One single and one double root: x^3 - 3x + 2 has p = -3, q = 2 and u = 2, giving -2 and
        // the double root 1.
        const double u = std::cbrt(4 * q);
        roots[0] = -u - s;
        kinds[0] = 14;
        roots[1] = u / 2 - s;
        kinds[1] = 15;
    }
    else if (delta > 0)
    {
        const double w = std::sqrt(delta);
        roots[0] = std::cbrt(-q / 2 + w) + std::cbrt(-q / 2 - w) - s;
        kinds[0] = 13;
    }
    else
    {
        const double e = std::fabs(-3 * p);
        const double c = sheet_solve::Clamp1(-1.5 * q * std::sqrt(e) / (p * p));
        const double phi = std::acos(c);
        // A NaN delta fails both comparisons above and ends up here too; returning leaves all
        // kinds 0. For x^3 - 7x + 6 the slots receive 2, -3 and 1: largest, smallest, middle.
        if (!std::isfinite(phi)) return;
        const double r = std::sqrt(e) / 3;
        const double cs = std::cos(phi / 3), sn = std::sin(phi / 3);
        roots[0] = 2 * r * cs - s;
        kinds[0] = 16;
        roots[1] = -r * (cs + std::sqrt(3.0) * sn) - s;
        kinds[1] = 17;
        roots[2] = -r * (cs - std::sqrt(3.0) * sn) - s;
        kinds[2] = 18;
    }
}

void esParamSheet::Calculate1_4(double a4, double a3, double a2, double a1, double a0)
{
    const double B = a3 / a4, C = a2 / a4;
    // With x = y - s the quartic becomes y^4 + p y^2 + q y + r.
    const double p = C - 3 * B * B / 8;
    const double q = a1 / a4 - C * B / 2 + B * B * B / 8;
    const double r = a0 / a4 - B * a1 / (4 * a4) + C * B * B / 16 - 3 * B * B * B * B / 256;
    const double s = B / 4;
    // Without a linear term this is a quadratic in y^2. x^4 - 5x^2 + 4 gives d = 3 and squares 4
    // and 1, so slots 0 to 3 hold -1, -2, 2 and 1. A negative square leaves its two slots empty.
    if (q == 0)
    {
        double d;
        if (!sheet_solve::SafeSqrt(p * p - 4 * r, d)) return;
        double w;
        if (sheet_solve::SafeSqrt((-p + d) / 2, w))
        {
            roots[2] = w - s;
            kinds[2] = 23;
            roots[1] = -w - s;
            kinds[1] = 22;
        }
        if (sheet_solve::SafeSqrt((-p - d) / 2, w))
        {
            roots[3] = w - s;
            kinds[3] = 24;
            roots[0] = -w - s;
            kinds[0] = 21;
        }
        return;
    }
    int branch = 0;
    // A root z of this cubic lets the quartic split into two quadratics in y, with linear terms m
    // and -m. For x^4 - 7x^2 + 6x it is z = 1, so l = 9, m = 3, h = 5 and g = 4; slots 0 to 3 then
    // hold 1, 2, -3 and 0, with kinds 45 to 48 as the cosine branch was used.
    const double z = sheet_solve::GetE3(-p / 2, -r, p * r / 2 - q * q / 8, branch);
    const WORD k = (WORD)(30 + 10 * branch);
    const double l = 2 * z - p;
    // A vanishing l must not reach the next branch, where g divides by its root. A clearly
    // negative l matches neither branch and yields no roots.
    if (std::fabs(l) < sheet_solve::kEps)
    {
        roots[0] = -s;
        kinds[0] = k;
    }
    else if (l > 0)
    {
        const double m = std::sqrt(l);
        const double h = -2 * z - p;
        const double g = 2 * q / m;
        double v;
        if (sheet_solve::SafeSqrt(h + g, v))
        {
            roots[3] = (v - m) / 2 - s;
            kinds[3] = (WORD)(k + 8);
            roots[2] = (-m - v) / 2 - s;
            kinds[2] = (WORD)(k + 7);
        }
        double w;
        if (sheet_solve::SafeSqrt(h - g, w))
        {
            roots[1] = (m + w) / 2 - s;
            kinds[1] = (WORD)(k + 6);
            roots[0] = (m - w) / 2 - s;
            kinds[0] = (WORD)(k + 5);
        }
    }
}
