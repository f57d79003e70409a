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
    // under the press. The low nibble names the class (1 straight, 2 elbow, 3 curved, 0x9404
    // orthogonal); 0x10 adds an end arrow, 0x20 arrows at both ends, 0x30 0x17 caps at both.
    // A kind outside the fifteen makes the shape without a connector.
    esShapeLink(esSnapManager* snap, WORD kind, DWORD);
    // The connector class of a creation kind with both vertices at at (new); null for a kind
    // outside the table.
    static esSegLinkLine* NewLinkLine(WORD kind, zPoint at);
    // The connector; null without one.
    esSegLinkLine* GetLinkLine() const;

    ZOBJECT_IDENTITY_DECL(esShapeLink);

    // For the show: a subject over the solid rectangle with the shape's pen, holding the
    // connector's outline with the pen width and both cap words. The subject even without them.
    elfSubject* Load(elfPage* page, elfSubject* parent) override;

protected:
    // The connector's built route with the caps in the pen; nothing while the pen colour is 0.
    void Render(esRender* render) override;
};
