#pragma once
// The connector shape (0x3A03): an arrow shape whose segment is a connector between two shapes.
// It has the arrow shape's pen, caps and record; its segment is the connector, whose ends follow
// the shape groups they are glued to.
#include "document/shapes/esshapeline.h"

class esSegLinkLine;

class esShapeLink : public esShapeCap
{
public:
    // An arrow shape of type 0x3A03 without a segment.
    esShapeLink() { m_wType = ES_TYPE_SHAPE_LINK; }
    // The connector of the kind at the manager's snap point, its start glued to the link point
    // under the press. The straight kinds (0x9001, 0x9011 end arrow, 0x9021 both arrows, 0x9031
    // both 0x17 caps) make their connector; a routed kind's connector comes with its class, so
    // those kinds make the shape without one for now.
    esShapeLink(esSnapManager* snap, WORD kind, DWORD);
    // The connector; null without one.
    esSegLinkLine* GetLinkLine() const;

    static const WCHAR classid_esShapeLink[];
    static const WCHAR* ID() { return classid_esShapeLink; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
};
