#pragma once
// An action inside a film: the object is transformed by a matrix about a core point and may
// move along a path, rotate, circle, turn transparent, hide or be clipped.
//
// Stored after the show part: the matrix, the core point (two int32), the action word, a WORD
// path count and that many points. The path array grows only as points arrive, so a damaged
// count fails on the short read rather than on a large allocation.
#include <windows.h>
#include "document/animation/anshow.h"
#include "base/zgeometry.h"
#include "document/core/esmatrix.h"

class TAgent;
class eaActionBuilder;

class anAction : public anShow
{
public:
    anAction() { m_wType = 2; }
    // Frees the path.
    ~anAction() override;

    ZOBJECT_IDENTITY_DECL(anAction);

    // Group 0x8400; the clip item only when the role can clip.
    void LoadProp(esPropManager* bag, DWORD flags) override;
    void SaveProp(esPropManager* bag, DWORD flags) override;
    // The object part (not the reserved block), matrix, core point, a new copy of the path and
    // the word.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // 0x8401 word, 0x8501 whole path, 0x8502 a slice of it, 2 the matrix.
    void* Undata(WORD& code, void* data, int& size) override;
    // 0x820A the core point.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    using anObject::IsEqual;
    // The core point counts only when it is not relative.
    int IsEqual(esObject* other) const override;
    anShow* Clone() const override;

    const Gdiplus::Matrix& GetMatrix() const { return m_matrix; }
    esMatrixObj& GetMatrixObj() { return m_matrix; }
    // Takes a copy of count points (none: no path).
    void SetPath(const POINT* points, int count);
    const POINT* GetPath() const { return m_pPath; }
    int GetPathCount() const { return m_nPathCount; }
    // Whether the role the action belongs to offers clipping.
    int CanClip() const;

    // ------------------------------------------------ geometry
    // Bit 16 of the word: the core point is an offset from the object's centre.
    int IsRelative() const { return (m_dwAction & 0x10000) ? 1 : 0; }
    // Re-pivots m from b to a.
    static void RelativeMatrix(Gdiplus::Matrix& m, POINT a, POINT b);
    // The core point in page terms: plus centre (the editing action's centre point) when
    // relative.
    POINT GetCorePoint(POINT centre) const;
    // Moves the pivot to p (page terms) keeping the transform; recorded under a history.
    void ResetCorePoint(POINT centre, POINT p);
    // Makes the core point an offset from the rectangle's centre (no undo).
    void RoRelative(const zRect& rect);
    // With an agent and no matrix the core point goes back to its default; the matrix becomes
    // m (identity without one). 1 when anything changed.
    int ResetMatrix(const TAgent* agent, const Gdiplus::Matrix* m);
    // Stores the points relative to the first; an equal path records nothing.
    void ResetActionPath(const POINT* points, int count);
    // Folds a role matrix into an absolute action: the matrix pivots on the core point and the
    // path goes through m.
    void relative_matrix(const Gdiplus::Matrix& m, DWORD unused);
    // Takes the transform m into an absolute action (matrix, core point and path).
    void AppendMatrix(const Gdiplus::Matrix& m, esUndo* undo);
    // A new action starts where the nearest earlier action left the object.
    void OnCreate(const TAgent* agent);
    // Drops the path (recorded whole).
    void DeletePath();
    // Sets or clears the hide bit (bit 19), the old word recorded (0x8401) under an open
    // history; 1 when it changed.
    int Hide(int hide);
    // Hands the editing builder the word, a copy of the matrix and of the path.
    void InitBuilder(eaActionBuilder& builder);

    DWORD m_dwAction = 0xFF010000;
    POINT m_ptCore{0, 0};

private:
    esMatrixObj m_matrix;
    WORD m_nPathCount = 0;
    // Owned (new[]); null when the count is 0.
    POINT* m_pPath = nullptr;
};
