#pragma once
// An action inside a film: the object is transformed by a matrix about a core point and may
// move along a path, rotate, circle, turn transparent, hide or be clipped.
//
// Stored after the show part: the matrix, the core point (two int32), the action word, a WORD
// path count and that many points. The path array grows only as points arrive, so a damaged
// count fails on the short read rather than on a large allocation.
#include <windows.h>
#include "document/animation/anshow.h"
#include "document/core/esmatrix.h"

class anAction : public anShow
{
public:
    anAction() { m_wType = 2; }
    // Frees the path.
    ~anAction() override;

    static const WCHAR classid_anAction[];
    static const WCHAR* ID() { return classid_anAction; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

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

    DWORD m_dwAction = 0xFF010000;
    POINT m_ptCore{0, 0};

private:
    esMatrixObj m_matrix;
    WORD m_nPathCount = 0;
    // Owned (new[]); null when the count is 0.
    POINT* m_pPath = nullptr;
};
