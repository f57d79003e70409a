#pragma once
// The affine transform that segments, groups, canvases, edges, brushes and animation roles
// apply on top of their geometry (esMatrixObj), and the stacks of accumulated transforms that
// drawing and hit testing walk (esMatrixStack, esTransfromStack).
//
// esMatrixObj keeps, during an interactive drag, rotation or scale, a snapshot of its six
// elements: every step of the change is applied to the state at its start, and the whole change
// becomes one undo record (esUndo::Rec_Data, code 2: the six elements as 32-bit floats, m11, m12,
// m21, m22, dx, dy). Its stored form is one flag byte (bit n set: element n differs from its
// identity value; bits 6 and 7 are 0) followed by the flagged elements as 32-bit floats; an
// identity matrix takes one byte.
#include <windows.h>
#include "base/zgeometry.h"
#include <gdiplus.h>

class zArchive;
class esObject;
class esUndo;

// The undo data code of a matrix's six elements.
enum : WORD
{
    ES_UNDO_MATRIX = 2,
};

// Steps of an interactive change (MatrixPro).
enum : UINT
{
    ES_MATRIX_BEGIN = 1,
    ES_MATRIX_CANCEL = 4,
    ES_MATRIX_KEEP = 5,
    ES_MATRIX_COMMIT = 6,
};

class esMatrixObj : public Gdiplus::Matrix
{
public:
    esMatrixObj() : m_pSnapshot(nullptr) {}
    explicit esMatrixObj(const Gdiplus::Matrix* m);
    // Copies take the six elements only, never a snapshot in progress.
    esMatrixObj(const esMatrixObj& other);
    esMatrixObj& operator=(const esMatrixObj& other);
    esMatrixObj& operator=(const Gdiplus::Matrix& other);
    virtual ~esMatrixObj();

    void CopyFrom(const Gdiplus::Matrix& other);

    // Combines m after (append) or before (prepend) the current transform. During an interactive
    // change the transform first goes back to the snapshot; otherwise, with a history given, the
    // current elements are recorded for undo.
    void AppendMatrix(const Gdiplus::Matrix* m, esObject* owner, esUndo* undo);
    void PrependMatrix(Gdiplus::Matrix* m, esObject* owner, esUndo* undo);
    // Records the current elements in the history (nothing without one).
    void Save(esObject* owner, esUndo* undo);
    // Takes six stored elements and returns a new 24-byte block (C run-time heap, the caller's)
    // with the ones it replaced. Owners answer Undata of ES_UNDO_MATRIX with it.
    void* Restore(void* elements);
    // Damaged flags (bit 6 or 7) and short data raise the memory exception.
    void Serialize(zArchive& ar);
    // The same, where a read element that is not a finite number is damage too.
    void SerializeFinite(zArchive& ar);
    // Interactive-change steps: ES_MATRIX_BEGIN, _CANCEL, _KEEP, _COMMIT; others do nothing.
    void MatrixPro(esObject* owner, UINT step);

    int IsChanging() const { return m_pSnapshot != nullptr; }
    // The elements saved when the change in progress began, written to m: 1; 0 when idle (m
    // untouched).
    int GetQuondamMatrix(Gdiplus::Matrix* m) const
    {
        if (!m_pSnapshot || !m) return 0;
        m->SetElements(m_pSnapshot[0], m_pSnapshot[1], m_pSnapshot[2], m_pSnapshot[3], m_pSnapshot[4], m_pSnapshot[5]);
        return 1;
    }
    // Takes the saved elements of a change in progress (which stays in progress): 1; else 0.
    int SetAsQuondamMatrix();

private:
    // A new 24-byte block with the current elements.
    float* CopyElements() const;
    void SetFromElements(const float* e);

    // Owned (C run-time heap: a commit hands it to the undo record); null when idle.
    float* m_pSnapshot;
};

// A plain transform: the library's constructors, the change of reference frame into a container,
// and the measures the snap targets ask of it. Row vectors: a·b applies a first.
class esMatrix : public Gdiplus::Matrix
{
public:
    using Gdiplus::Matrix::Matrix;
    esMatrix() = default;
    explicit esMatrix(const Gdiplus::Matrix& m) : Gdiplus::Matrix(m) {}
    // The identity, or a copy of m when there is one.
    explicit esMatrix(const Gdiplus::Matrix* m);
    // a then b: a copy of a (the identity for null) with b appended when there is one.
    esMatrix(const Gdiplus::Matrix* a, const Gdiplus::Matrix* b);
    // The translation by (dx, dy).
    esMatrix(float dx, float dy) : Gdiplus::Matrix(1, 0, 0, 1, dx, dy) {}
    // Take the six elements of m.
    esMatrix& operator=(const Gdiplus::Matrix& m)
    {
        SetAs(&m);
        return *this;
    }
    void SetAs(const Gdiplus::Matrix* m)
    {
        if (m) SetElements(m->Elements()[0], m->Elements()[1], m->Elements()[2], m->Elements()[3], m->Elements()[4],
                           m->Elements()[5]);
    }

    // Re-expresses the transform about p: T(-p)·M·T(p).
    void RelativeTo(POINT p);
    // Becomes R = A·B·A⁻¹ (A = outer, B = m): the transform that moves the content of a container
    // mapped out by A as B moves it outside (p·R·A = p·A·B). A null or exactly identity outer
    // copies m and answers 1; an outer matrix with |det| < 1e-5 answers 0 and changes nothing;
    // else the answer is whether R is invertible. m may be this object.
    int to_inside(const Gdiplus::Matrix* outer, const Gdiplus::Matrix* m);
    // The object's own transform re-expressed inside outer.
    int to_inside(const Gdiplus::Matrix* outer) { return to_inside(outer, this); }
    // Becomes X = b⁻¹·a·b (apply b⁻¹, then a, then b): undoes to_inside(b). A null or identity a
    // gives the identity and 1 (a null b takes a as it is); |det b| < 1e-5 answers 0 and changes
    // nothing; else the answer is whether X is invertible. a or b may be this object.
    int to_outside(const Gdiplus::Matrix* a, const Gdiplus::Matrix* b);
    int to_outside(const Gdiplus::Matrix* b) { return to_outside(this, b); }

    // The scale of a similarity (rows orthogonal and of equal length, within 1e-6); 0 otherwise.
    double CheckScale() const;
    // m11, m12, m21, m22, dx, dy as doubles.
    void GetElementsEx(double* out) const;
    void GetElementsEx(double& m11, double& m12, double& m21, double& m22, double& dx, double& dy) const
    {
        double e[6];
        GetElementsEx(e);
        m11 = e[0], m12 = e[1], m21 = e[2], m22 = e[3], dx = e[4], dy = e[5];
    }

    // The projection of a view mode about the centre, which stays fixed: 1 and 2 turn the plane
    // by 45 degrees either way and squeeze it, 4 and 8 slope x by half of it, 16 and 32 shear and
    // squeeze to a quarter across. 0 and any other value give the identity.
    void SetViewMode(DWORD mode, zPoint centre);
    // Non-zero: the true-angle proportions of modes 1, 2, 4 and 8 (30 and 60 degree slopes);
    // zero: the simple ratios. One for the program, set by the host.
    static int m_bStd_Zdc;

    // ------------------------------------------------ the difference of two transforms
    // Becomes X with X·b = a (X = a·b⁻¹ in the row-vector order): what is left of a once b is
    // taken off, so that a group's members take a whole transform except a view matrix. A
    // singular b changes nothing and answers 0; else 1. Single-precision, as matrices store.
    int Diff(const Gdiplus::Matrix* a, const Gdiplus::Matrix* b)
    {
        if (!a || !b) return 0;
        float A[6], B[6];
        a->GetElements(A);
        b->GetElements(B);
        const float g = B[0] * B[3] - B[1] * B[2];
        const float h = B[1] * B[2] - B[0] * B[3];
        if (g == 0.0f || h == 0.0f) return 0;
        const float e = A[4] - B[4];
        const float f = A[5] - B[5];
        SetElements((A[0] * B[3] - A[1] * B[2]) / g, (A[0] * B[1] - A[1] * B[0]) / h, (A[2] * B[3] - A[3] * B[2]) / g,
                    (A[2] * B[1] - A[3] * B[0]) / h, (e * B[3] - f * B[2]) / g, (e * B[1] - f * B[0]) / h);
        return 1;
    }
};

// A stack of accumulated transforms; entry 0 is always the identity. Restore only moves the top,
// so nested drawing allocates only when the nesting grows past the capacity; the first levels
// are held in the object, so a stack made for one render allocates nothing. Copies duplicate
// the storage: two stacks never share (and free) one array.
class esMatrixStack
{
public:
    esMatrixStack();
    esMatrixStack(const esMatrixStack& other);
    esMatrixStack& operator=(const esMatrixStack& other);
    virtual ~esMatrixStack();

    // Entry 0 becomes the identity and the top 0 (no notification).
    void ResetStack();
    // Pushes the top multiplied by a non-identity matrix (the matrix applies first); returns the
    // level to Restore to (the previous top).
    int Multiply(const Gdiplus::Matrix* m);
    // Back to a lower level; a level at or above the top does nothing.
    void Restore(int level);
    int Save() const { return m_nTop; }
    const Gdiplus::Matrix* GetTransfrom() const { return &m_pMatrix[m_nTop]; }
    int IsIdentity() const { return m_nTop == 0; }

protected:
    // Called after every change of the top.
    virtual void on_matrix_change() {}

    // m_inline, or owned (new[]) once the nesting has outgrown it.
    Gdiplus::Matrix* m_pMatrix;
    int m_nCapacity;
    int m_nTop;

private:
    enum : int
    {
        kInlineLevels = 8,
    };
    // Storage for capacity levels, keeping the first count entries of the present one.
    void Reallocate(int capacity, int count);
    Gdiplus::Matrix m_inline[kInlineLevels];
};

// A transform stack that converts points between the untransformed and the transformed space.
class esTransfromStack : public esMatrixStack
{
public:
    esTransfromStack() : m_pPoints(nullptr), m_nPoints(0) {}
    esTransfromStack(const esTransfromStack& other);
    esTransfromStack& operator=(const esTransfromStack& other);
    ~esTransfromStack() override;

    // A translation push; (0, 0) pushes nothing and returns the top.
    int Translate(int dx, int dy);
    // The points transformed by the top, in a scratch buffer that stays valid until the next call
    // or the stack's end; the points themselves when nothing is pushed.
    POINT* get_safe_points(POINT* points, int count);
    POINT get_safe_point(zPoint pt) const;
    // Through the inverse of the top.
    POINT invert_point(zPoint pt) const;
    Gdiplus::PointF invert_point(Gdiplus::PointF pt) const;

private:
    // Owned: the last converted points.
    POINT* m_pPoints;
    int m_nPoints;
};
