#pragma once
// The connector shape (0x3A03): an arrow shape whose segment is a connector between two shapes.
// This share is what the container's factory makes before it reads one: the kind, with the arrow
// shape's pen, caps and record. The connector segments, their links and the interactive creation
// come with the connector family; until then the segment factory refuses a connector's code, so
// a stored connector shape fails to load cleanly instead of losing its links.
#include "document/shapes/esshapeline.h"

class esShapeLink : public esShapeCap
{
public:
    // An arrow shape of type 0x3A03 without a segment.
    esShapeLink() { m_wType = ES_TYPE_SHAPE_LINK; }

    static const WCHAR classid_esShapeLink[];
    static const WCHAR* ID() { return classid_esShapeLink; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
};
