#pragma once
// The point segment (esSegPoint, 0x6001): one stored point drawn as a filled dot in its pen's
// colour, radius the pen width but never below 50. The geometry tools also place points with a
// creation code (0xE001 a found point, 0xE002 a mirror point, 0xE003 a point on a line) that
// becomes 0x6001 once the point is found.
#include "document/segments/essegnative.h"

const WORD ES_SEG_POINT = 0x6001;

class esSegPoint : public esSegNative
{
public:
    // No point; code 0x6001.
    esSegPoint();
    // One point at p with the code (0x6001 or a creation code).
    esSegPoint(const zPoint& p, WORD code);

    ZOBJECT_IDENTITY_DECL(esSegPoint);

    // Inside a line shape (0x3109) the rectangles are the point grown by the shape's pen width
    // (at least 50); then the segment's own layout.
    void RecalcLayout() override;
    // One creation step; a finished point answers 2.
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    // A solid brush of the pen colour and a filled round figure around the point.
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;
    // The point through the matrix.
    int GetDefaultPtOrg(POINT* out) override;

    // The dot's radius for a pen width.
    static int Radius(int penWidth) { return penWidth < 50 ? 50 : penWidth; }

protected:
    void Build(int) override;
    // Offers the point (snap kind 2); always 0.
    int DoSnap(esSnapManager* manager) override;

private:
    // The stored point becomes pt taken back through the matrix.
    void StorePoint(Gdiplus::PointF pt);
};
