#pragma once
// The turn of the active page: the view can turn the whole page so that a rotated object with
// the focus stands upright, and the program's view agents can set other turns. The rotation
// keeps the angle and two ready-made transforms built from it (one for each half of a twin
// paper, picked by number) plus the object the turn belongs to. Every page list owns one; the
// view agents read its transforms when they draw and map input. Owns its two matrices, so it
// is not copyable.
#include <windows.h>

#include "base/zgeometry.h"
#include "base/znocopy.h"

namespace Gdiplus
{
class Matrix;
class PointF;
}
namespace eg_graphics
{
class egGraphics;
}
namespace eg_gui
{
class GDC;
}
class esObject;
class esPageList;

class esPageRotation
{
public:
    // The list is borrowed: it owns the rotation.
    explicit esPageRotation(esPageList* list);
    virtual ~esPageRotation();
    Z_NO_COPY(esPageRotation);

    // The previous state.
    int SetFocusState(int state);
    // No focus object, no angle, both transforms the identity; the turn scale switched off.
    void Reset();
    // 0 switches the limit off (kept negated); else it takes the smallest value since then.
    void SetTurnScale(int scale);
    int GetTurnScale(int requested) const;
    // Both transforms turn by angle degrees, the first about c0 and the second about c1; an
    // angle below 1e-5 in magnitude leaves them the identity.
    void SetRotate(float angle, zPoint c0, zPoint c1);
    // Each transform: translate by -origin, scale, rotate, translate by (dx, dy).
    void ResetTransfrom(const Gdiplus::PointF& o0, const Gdiplus::PointF& o1, float angle, float scale, float dx, float dy);

    float GetAngle() const { return m_fAngle; }
    esObject* GetFocusObj() const { return m_pFocusObject; }
    // Follows the page list's focus object. A probe only takes it over: 0 when unchanged, -1
    // for none or a shape, 1 for anything else. Otherwise a turnable focus turns the page
    // upright about its centre (1; 0 when it has no bounding), and none or a shape resets (0).
    int UpdateFocusObject(int probe);
    // The object's own rectangle and the transform that puts it on the page: a canvas's frame
    // and matrix, a shape's bounding and its groups' and canvas's transforms, the bounds of a
    // frame table, text box or formula box under the transform of the segment holding it (a
    // label box's own turn first). 0 for anything else, or a box outside a segment.
    static int GetObjBounding(esObject* obj, zRect& rect, Gdiplus::Matrix& matrix);
    int IsFocused() const { return m_nFocusState ? 1 : 0; }
    int IsIdentity() const { return m_bIdentity; }
    // The second transform for which non-zero, else the first; owned by the rotation.
    Gdiplus::Matrix* GetMatrix(int which) const;
    // Unless the identity, the chosen transform is prepended to the graphics' or the DC's.
    void TranslateTransform(eg_graphics::egGraphics* graphics, int which) const;
    void TranslateTransform(eg_gui::GDC* dc, int which) const;
    void Unrotate(POINT* pt, int which) const;
    // Pages other than the one with the focus are drawn without a turn.
    void TransformOtherPage(eg_gui::GDC*) const {}
    void TransformOtherPage(eg_graphics::egGraphics*) const {}

private:
    void UpdateIdentity();

    int m_nTurnScale;
    int m_bIdentity;
    esPageList* m_pPageList;
    esObject* m_pFocusObject;
    int m_nFocusState;
    float m_fAngle;
    Gdiplus::Matrix* m_pMatrix[2];
};
