// Matrix objects (undo records, stored form, interactive changes) and transform stacks.
#include "document/core/esmatrix.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esobject.h"
#include "document/core/esundo.h"

using Gdiplus::Matrix;

namespace
{
// A matrix's elements run m11, m12, m21, m22, dx, dy, so a block is 6 × 4 = 24 bytes. Snapshots,
// undo records and the flag bits of the stored form rely on this order.
const int kElements = 6;
const size_t kElementBytes = kElements * sizeof(float);
// m11 and m22 are 1 in the identity, the others 0.
const float kIdentity[kElements] = {1, 0, 0, 1, 0, 0};
} // namespace

// ---------------------------------------------------------------- esMatrixObj

esMatrixObj::esMatrixObj(const Matrix* m) : m_pSnapshot(nullptr)
{
    if (m) CopyFrom(*m);
}

esMatrixObj::esMatrixObj(const esMatrixObj& other) : Matrix(), m_pSnapshot(nullptr)
{
    CopyFrom(other);
}

// Only the target's elements are replaced; its own snapshot stays. If a change is in progress
// there, the next AppendMatrix or a cancel goes back to that snapshot and drops the assigned
// elements.
esMatrixObj& esMatrixObj::operator=(const esMatrixObj& other)
{
    CopyFrom(other);
    return *this;
}

esMatrixObj& esMatrixObj::operator=(const Matrix& other)
{
    CopyFrom(other);
    return *this;
}

esMatrixObj::~esMatrixObj()
{
    free(m_pSnapshot);
}

void esMatrixObj::CopyFrom(const Matrix& other)
{
    SetFromElements(other.Elements());
}

float* esMatrixObj::CopyElements() const
{
    // Allocated with malloc because its holders release it with free; a block from new[] would not
    // match.
    float* block = static_cast<float*>(malloc(kElementBytes));
    if (!block) throw std::bad_alloc();
    std::memcpy(block, Elements(), kElementBytes);
    return block;
}

void esMatrixObj::SetFromElements(const float* e)
{
    SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
}

void esMatrixObj::Save(esObject* owner, esUndo* undo)
{
    if (undo) undo->Rec_Data(owner, ES_UNDO_MATRIX, CopyElements(), (int)kElementBytes);
}

void esMatrixObj::AppendMatrix(const Matrix* m, esObject* owner, esUndo* undo)
{
    // While a change is in progress, each step passes the whole change so far, not the increment.
    // Steps of 5 and then 8 units move the object by 8, not 13. A null m just returns to the
    // starting state.
    if (m_pSnapshot)
        SetFromElements(m_pSnapshot);
    else
        Save(owner, undo);
    if (m) Multiply(m, Gdiplus::MatrixOrderAppend);
}

void esMatrixObj::PrependMatrix(Matrix* m, esObject* owner, esUndo* undo)
{
    if (m_pSnapshot)
        SetFromElements(m_pSnapshot);
    else
        Save(owner, undo);
    if (m) Multiply(m, Gdiplus::MatrixOrderPrepend);
}

// Undo and redo swap states through this: the block returned holds what was current, ready for the
// opposite direction. The incoming block is neither kept nor freed here, and a null one changes
// nothing.
void* esMatrixObj::Restore(void* elements)
{
    float* replaced = CopyElements();
    if (elements) SetFromElements(static_cast<const float*>(elements));
    return replaced;
}

void esMatrixObj::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
    {
        const float* e = Elements();
        BYTE flags = 0;
        // Exact comparison: any difference from the identity value is stored.
        for (int i = 0; i < kElements; i++)
            if (e[i] != kIdentity[i]) flags |= (BYTE)(1 << i);
        ar << flags;
        for (int i = 0; i < kElements; i++)
            if (flags & (1 << i)) ar << e[i];
        return;
    }
    BYTE flags = ar.ReadByte();
    if (flags & 0xC0) zApiThrowMemoryException();
    // Values gather in a local array first, so an exception in the middle of reading leaves the
    // matrix as it was.
    float e[kElements];
    for (int i = 0; i < kElements; i++)
        e[i] = (flags & (1 << i)) ? ar.ReadFloat() : kIdentity[i];
    SetFromElements(e);
}

void esMatrixObj::SerializeFinite(zArchive& ar)
{
    Serialize(ar);
    if (ar.IsStoring()) return;
    // The elements are already set when this check raises, so a caller that catches the exception
    // finds the values read, not the previous ones. Storing is not checked.
    for (int i = 0; i < kElements; i++)
        if (!std::isfinite(Elements()[i])) zApiThrowMemoryException();
}

void esMatrixObj::MatrixPro(esObject* owner, UINT step)
{
    switch (step)
    {
    case ES_MATRIX_BEGIN:
        // A second begin without an end reuses the block and makes the present elements the new
        // starting state.
        if (!m_pSnapshot)
            m_pSnapshot = CopyElements();
        else
            std::memcpy(m_pSnapshot, Elements(), kElementBytes);
        break;
    case ES_MATRIX_CANCEL:
        if (!m_pSnapshot) break;
        SetFromElements(m_pSnapshot);
        free(m_pSnapshot);
        m_pSnapshot = nullptr;
        // The owner was laid out with the dragged elements, so going back counts as a modification
        // too.
        if (owner) owner->SetModifiedFlags(0);
        break;
    // Ends the change with the current elements in place and no undo record. It does nothing
    // harmful when idle, since free accepts null.
    case ES_MATRIX_KEEP:
        free(m_pSnapshot);
        m_pSnapshot = nullptr;
        break;
    case ES_MATRIX_COMMIT:
    {
        if (!m_pSnapshot) break;
        esUndo* undo = esObject::GetUndo();
        if (!undo)
        {
            // Nowhere to record the change: it is taken back, as a cancel would.
            MatrixPro(owner, ES_MATRIX_CANCEL);
            break;
        }
        float* snapshot = m_pSnapshot;
        // The member is cleared before the block is handed over, so that the destructor or a later
        // step can't free memory the undo record now owns.
        m_pSnapshot = nullptr;
        // A change that ended where it began leaves no empty step in the history. The comparison
        // is by bytes, so 0 against negative zero counts as a difference.
        if (std::memcmp(snapshot, Elements(), kElementBytes) != 0)
            undo->Rec_Data(owner, ES_UNDO_MATRIX, snapshot, (int)kElementBytes);
        else
            free(snapshot);
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- esMatrixStack

namespace
{
const int kStackStep = 16;
} // namespace

// The new array is allocated before the old one is released, so a failed allocation leaves the
// stack usable. Entries from count upward are not carried over, which is why the copy operations
// pass 0 and fill the levels themselves.
void esMatrixStack::Reallocate(int capacity, int count)
{
    Matrix* storage = capacity <= kInlineLevels ? m_inline : new Matrix[(size_t)capacity];
    if (storage != m_pMatrix)
    {
        for (int i = 0; i < count; i++)
            storage[i] = m_pMatrix[i];
        if (m_pMatrix != m_inline) delete[] m_pMatrix;
    }
    m_pMatrix = storage;
    m_nCapacity = capacity <= kInlineLevels ? kInlineLevels : capacity;
}

esMatrixStack::esMatrixStack() : m_pMatrix(m_inline), m_nCapacity(kInlineLevels), m_nTop(0)
{
    ResetStack();
}

esMatrixStack::esMatrixStack(const esMatrixStack& other)
    : m_pMatrix(m_inline), m_nCapacity(kInlineLevels), m_nTop(other.m_nTop)
{
    // A source that once grew but is now shallow still fits the inline levels, so the depth in use
    // decides, not the source's capacity.
    if (other.m_nTop >= kInlineLevels) Reallocate(other.m_nCapacity, 0);
    for (int i = 0; i <= m_nTop; i++)
        m_pMatrix[i] = other.m_pMatrix[i];
}

esMatrixStack& esMatrixStack::operator=(const esMatrixStack& other)
{
    if (this == &other) return *this;
    // Existing storage is kept when it is deep enough; assignment never shrinks it.
    if (other.m_nTop >= m_nCapacity) Reallocate(other.m_nCapacity, 0);
    for (int i = 0; i <= other.m_nTop; i++)
        m_pMatrix[i] = other.m_pMatrix[i];
    m_nTop = other.m_nTop;
    on_matrix_change();
    return *this;
}

esMatrixStack::~esMatrixStack()
{
    if (m_pMatrix != m_inline) delete[] m_pMatrix;
}

void esMatrixStack::ResetStack()
{
    // IsIdentity looks only at the top index, so level 0 must hold the identity whenever the top
    // is 0.
    m_pMatrix[0].Reset();
    m_nTop = 0;
}

int esMatrixStack::Multiply(const Matrix* m)
{
    int level = m_nTop;
    if (!m || m->IsIdentity()) return level;
    int next = m_nTop + 1;
    // With the top at 7 the next index is 8, which no longer fits the 8 inline levels, so the
    // capacity becomes 24, then 40 and so on.
    if (next >= m_nCapacity) Reallocate(m_nCapacity + kStackStep, m_nTop + 1);
    m_pMatrix[next] = m_pMatrix[m_nTop];
    // The level below stays untouched, which lets Restore simply lower the index. Prepending makes
    // m act first: with a scale of 2 on top, pushing a move of 10 takes x = 1 to (1 + 10) × 2 =
    // 22.
    m_pMatrix[next].Multiply(m, Gdiplus::MatrixOrderPrepend);
    m_nTop = next;
    on_matrix_change();
    return level;
}

void esMatrixStack::Restore(int level)
{
    // A push of an identity matrix returned the current top, so its matching Restore ends here
    // without a notification.
    if (level < 0 || level >= m_nTop) return;
    m_nTop = level;
    on_matrix_change();
}

// ---------------------------------------------------------------- esTransfromStack

esTransfromStack::esTransfromStack(const esTransfromStack& other)
    : esMatrixStack(other), m_pPoints(nullptr), m_nPoints(0)
{
    if (other.m_pPoints && other.m_nPoints > 0)
    {
        m_pPoints = new POINT[(size_t)other.m_nPoints];
        std::memcpy(m_pPoints, other.m_pPoints, sizeof(POINT) * (size_t)other.m_nPoints);
        m_nPoints = other.m_nPoints;
    }
}

esTransfromStack& esTransfromStack::operator=(const esTransfromStack& other)
{
    if (this == &other) return *this;
    esMatrixStack::operator=(other);
    // The new buffer is filled before the old one is deleted, so a failed allocation never leaves
    // m_pPoints dangling.
    POINT* copy = nullptr;
    if (other.m_pPoints && other.m_nPoints > 0)
    {
        copy = new POINT[(size_t)other.m_nPoints];
        std::memcpy(copy, other.m_pPoints, sizeof(POINT) * (size_t)other.m_nPoints);
    }
    delete[] m_pPoints;
    m_pPoints = copy;
    m_nPoints = copy ? other.m_nPoints : 0;
    return *this;
}

esTransfromStack::~esTransfromStack()
{
    delete[] m_pPoints;
}

int esTransfromStack::Translate(int dx, int dy)
{
    if (dx == 0 && dy == 0) return m_nTop;
    Matrix m(1, 0, 0, 1, (Gdiplus::REAL)dx, (Gdiplus::REAL)dy);
    return Multiply(&m);
}

// The input must not be the buffer of an earlier call, which is freed before the points are read.
// At level 0 the caller gets its own array back, so writing through the result then changes the
// original points.
POINT* esTransfromStack::get_safe_points(POINT* points, int count)
{
    delete[] m_pPoints;
    m_pPoints = nullptr;
    m_nPoints = 0;
    if (m_nTop <= 0 || !points || count <= 0) return points;
    m_pPoints = new POINT[(size_t)count];
    m_nPoints = count;
    for (int i = 0; i < count; i++)
        m_pPoints[i] = get_safe_point(zPoint(points[i].x, points[i].y));
    return m_pPoints;
}

POINT esTransfromStack::get_safe_point(zPoint pt) const
{
    if (IsIdentity()) return POINT{pt.x, pt.y};
    Gdiplus::Point p(pt.x, pt.y);
    m_pMatrix[m_nTop].TransformPoints(&p, 1);
    return POINT{p.X, p.Y};
}

POINT esTransfromStack::invert_point(zPoint pt) const
{
    if (IsIdentity()) return POINT{pt.x, pt.y};
    Matrix inverse(m_pMatrix[m_nTop]);
    // The inversion works on a copy, as the stack entry must stay as it is. With a move of (10, 0)
    // on top, (15, 5) comes back as (5, 5).
    inverse.Invert();
    Gdiplus::Point p(pt.x, pt.y);
    inverse.TransformPoints(&p, 1);
    return POINT{p.X, p.Y};
}

Gdiplus::PointF esTransfromStack::invert_point(Gdiplus::PointF pt) const
{
    if (IsIdentity()) return pt;
    Matrix inverse(m_pMatrix[m_nTop]);
    inverse.Invert();
    inverse.TransformPoints(&pt, 1);
    return pt;
}

int esMatrixObj::SetAsQuondamMatrix()
{
    if (!m_pSnapshot) return 0;
    // The snapshot stays, so steps can go on from here; a commit right after this finds no
    // difference and records nothing.
    SetFromElements(m_pSnapshot);
    return 1;
}

double esMatrix::CheckScale() const
{
    double e[6];
    GetElementsEx(e);
    // First the rows must be at right angles, then of equal length. A quarter turn with scale 2,
    // (0, 2, -2, 0), gives 0 for both tests and sqrt(8 / 2) = 2. Mirrored matrices pass as well,
    // and the result is never negative.
    if (std::fabs(e[0] * e[2] + e[1] * e[3]) >= 1e-6) return 0;
    if (std::fabs(e[0] * e[0] + e[1] * e[1] - e[2] * e[2] - e[3] * e[3]) >= 1e-6) return 0;
    return std::sqrt((e[0] * e[0] + e[1] * e[1] + e[2] * e[2] + e[3] * e[3]) / 2);
}

void esMatrix::GetElementsEx(double* out) const
{
    float e[6];
    GetElements(e);
    for (int i = 0; i < 6; i++)
        out[i] = e[i];
}

int esMatrix::m_bStd_Zdc = 0;

void esMatrix::SetViewMode(DWORD mode, zPoint centre)
{
    Reset();
    if (!mode) return;
    const Gdiplus::MatrixOrder after = Gdiplus::MatrixOrderAppend;
    // Every step is appended, so the code order is the order in which points are transformed.
    // Moving the centre to the origin first and back at the end keeps it fixed.
    Translate((Gdiplus::REAL)-centre.x, (Gdiplus::REAL)-centre.y, after);
    const Gdiplus::REAL turnedX = (Gdiplus::REAL)std::sqrt(m_bStd_Zdc ? 1.5 : 2.0);
    const Gdiplus::REAL turnedY = (Gdiplus::REAL)std::sqrt(0.5);
    const Gdiplus::REAL sloped = (Gdiplus::REAL)std::sqrt(0.75);
    switch (mode)
    {
    case 1:
    case 2:
        Rotate(mode == 1 ? 45.0f : -45.0f, after);
        // After the 45 degree turn, (1, 0) is (0.707, 0.707). The plain factors make it (1, 0.5),
        // a slope of 1 in 2; with m_bStd_Zdc it becomes (0.866, 0.5), exactly 30 degrees.
        Scale(turnedX, turnedY, after);
        break;
    case 4:
    case 8:
    {
        // In mode 4, (100, 0) goes to (100, -50). The narrowing by 0.866 then gives (86.6, -50), a
        // 30 degree slope with the length of 100 kept.
        const Matrix slope(1, mode == 4 ? -0.5f : 0.5f, 0, 1, 0, 0);
        Multiply(&slope, after);
        if (m_bStd_Zdc) Scale(sloped, 1, after);
        break;
    }
    case 16:
    {
        // The squeeze must precede the shear: (0, 100) becomes (0, 25) and then (-25, 25), a 45
        // degree diagonal. Mode 32 does the same with the axes exchanged.
        Scale(1, 0.25f, after);
        const Matrix shear(1, 0, -1, 1, 0, 0);
        Multiply(&shear, after);
        break;
    }
    case 32:
    {
        Scale(0.25f, 1, after);
        const Matrix shear(1, -1, 0, 1, 0, 0);
        Multiply(&shear, after);
        break;
    }
    default:
        break;
    }
    Translate((Gdiplus::REAL)centre.x, (Gdiplus::REAL)centre.y, after);
}

esMatrix::esMatrix(const Matrix* m)
{
    if (m) *static_cast<Matrix*>(this) = *m;
}

esMatrix::esMatrix(const Matrix* a, const Matrix* b)
{
    if (a) *static_cast<Matrix*>(this) = *a;
    if (b) Multiply(b, Gdiplus::MatrixOrderAppend);
}

void esMatrix::RelativeTo(POINT p)
{
    // For a scale of 2 about x = 10, the point 15 goes to 5, then 10, then 20, while 10 itself
    // stays put.
    Translate((Gdiplus::REAL)-p.x, (Gdiplus::REAL)-p.y, Gdiplus::MatrixOrderPrepend);
    Translate((Gdiplus::REAL)p.x, (Gdiplus::REAL)p.y, Gdiplus::MatrixOrderAppend);
}

int esMatrix::to_inside(const Matrix* outer, const Matrix* m)
{
    float b[6] = {1, 0, 0, 1, 0, 0};
    if (m) m->GetElements(b);
    float a[6];
    if (outer) outer->GetElements(a);
    // The exact test copies the elements without the rounding that the product and division below
    // would bring.
    if (!outer || (a[0] == 1 && a[1] == 0 && a[2] == 0 && a[3] == 1 && a[4] == 0 && a[5] == 0))
    {
        SetElements(b[0], b[1], b[2], b[3], b[4], b[5]);
        return 1;
    }
    // Single precision throughout, as the matrices store their elements.
    const float det = a[0] * a[3] - a[1] * a[2];
    if (std::fabs((double)det) < 1e-5) return 0;
    // p is outer followed by m; the last step multiplies it by the inverse of outer. With outer a
    // scale of 2 and m a move of 10, pdx is 10 and det 4, so dx is 10 × 2 / 4 = 5.
    const float p11 = b[0] * a[0] + b[2] * a[1];
    const float p12 = b[1] * a[0] + b[3] * a[1];
    const float p21 = b[0] * a[2] + b[2] * a[3];
    const float p22 = b[1] * a[2] + b[3] * a[3];
    const float pdx = b[0] * a[4] + b[2] * a[5] + b[4];
    const float pdy = b[1] * a[4] + b[3] * a[5] + b[5];
    SetElements((p11 * a[3] - p12 * a[2]) / det, (p12 * a[0] - p11 * a[1]) / det, (p21 * a[3] - p22 * a[2]) / det,
                (p22 * a[0] - p21 * a[1]) / det, (pdx * a[3] - pdy * a[2] + a[5] * a[2] - a[4] * a[3]) / det,
                (pdy * a[0] - pdx * a[1] + a[4] * a[1] - a[5] * a[0]) / det);
    // Unlike the early 0 above, a 0 from here comes after the elements have been replaced.
    return IsInvertible() ? 1 : 0;
}

int esMatrix::to_outside(const Matrix* a, const Matrix* b)
{
    // An identity stays the identity in any frame, so b is not even tested for being singular.
    if (!a || a->IsIdentity())
    {
        Reset();
        return 1;
    }
    float C[6], B[6];
    a->GetElements(C);
    if (!b)
    {
        SetElements(C[0], C[1], C[2], C[3], C[4], C[5]);
        return IsInvertible() ? 1 : 0;
    }
    b->GetElements(B);
    const float D = B[0] * B[3] - B[1] * B[2];
    if (std::fabs((double)D) < 1e-5) return 0;
    // C = a·b, in single precision as the matrices store their elements.
    const float c11 = C[0] * B[0] + C[1] * B[2], c12 = C[0] * B[1] + C[1] * B[3];
    const float c21 = C[2] * B[0] + C[3] * B[2], c22 = C[2] * B[1] + C[3] * B[3];
    const float cdx = C[4] * B[0] + C[5] * B[2] + B[4], cdy = C[4] * B[1] + C[5] * B[3] + B[5];
    // X solves b·X = C.
    const float x11 = (c11 * B[3] - c21 * B[1]) / D, x12 = (c12 * B[3] - c22 * B[1]) / D;
    const float x21 = (c21 * B[0] - c11 * B[2]) / D, x22 = (c22 * B[0] - c12 * B[2]) / D;
    // With a as a move of 5 and b a scale of 2, cdx is 10, the linear part is the identity and dx
    // comes out as 10, the reverse of the to_inside case.
    const float xdx = cdx - (x11 * B[4] + x21 * B[5]), xdy = cdy - (x12 * B[4] + x22 * B[5]);
    SetElements(x11, x12, x21, x22, xdx, xdy);
    return IsInvertible() ? 1 : 0;
}
