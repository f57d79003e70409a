#pragma once
// The snapping engine of a view: the style sheet it measures with, the pointer it snaps, and the
// marks it shows while a point snaps. Objects offer candidate points and outlines of a kind; the
// nearest candidate of an enabled kind within the snap range becomes the snapped point. This
// share works at the page's own coordinates (no object transforms are pushed yet); the snapping
// tools' construction queries join with them.
#include <windows.h>
#include <gdiplus.h>
#include "base/zgeometry.h"

class esStyleSheet;

// Candidate kinds the manager can be asked to accept.
enum : DWORD
{
    ES_SNAP_HANDLE = 2,
    ES_SNAP_SIDE_MIDDLE = 8,
    ES_SNAP_CENTRE = 64,
    ES_SNAP_OUTLINE = 0x1000,
    ES_SNAP_CURVE = 0x2000,
};

class esSnapManager
{
public:
    esSnapManager() : m_pSheet(nullptr), m_nMarks(0) {}
    esSnapManager(const esSnapManager&) = delete;
    esSnapManager& operator=(const esSnapManager&) = delete;
    virtual ~esSnapManager() = default;

    // Borrowed; may be null.
    void SetStyleSheet(esStyleSheet* sheet) { m_pSheet = sheet; }
    esStyleSheet* GetStyleSheet() const { return m_pSheet; }
    // Removes every mark; non-zero when marks were shown.
    int Clear();

    // Ours: a new search at the pointer, within range of it, over the enabled kinds. The snapped
    // point starts at the pointer, not shown as snapped.
    void PlatformBeginSnap(POINT pointer, int range, DWORD kinds);

    // 1 when the rectangle grown by the snap range contains the pointer.
    int CheckRect(const zRect& rect) const;
    // Non-zero when any of the kinds is enabled.
    int IsSnapable(DWORD kinds) const { return (m_dwKinds & kinds) ? 1 : 0; }
    // Offer candidates of a kind; the nearest one within range wins. Non-zero when this one did.
    int SnapPoint(long x, long y, int kind);
    int SnapPoint(Gdiplus::PointF pt, int kind);
    int SnapPoints(const POINT* pts, int count, int kind);
    // Offers the nearest point of a typed outline (GDI+ point types) as a candidate of kind.
    int SnapObj(const POINT* pts, const BYTE* types, int count, DWORD kind);
    // The current snapped point.
    POINT GetSnapPoint(int) const { return m_ptSnap; }
    // The kind of the candidate that won, 0 when none did.
    DWORD GetSnapKind() const { return m_dwSnapKind; }
    // The point becomes the current snap position without being shown as snapped.
    void ResetSnapPointPos(POINT pt);

protected:
    // Takes the candidate when it is enabled, within range and nearer than the best so far.
    int Offer(double x, double y, DWORD kind);

    esStyleSheet* m_pSheet;
    // Marks shown since the last Clear.
    int m_nMarks;
    POINT m_ptPointer{0, 0};
    int m_nRange = 0;
    DWORD m_dwKinds = 0;
    POINT m_ptSnap{0, 0};
    DWORD m_dwSnapKind = 0;
    double m_dBest = 0;
};
