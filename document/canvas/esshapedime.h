#pragma once
// The canvas shape of one dimension line or engineering symbol (esShapeDime, 0x3E00). It has no
// pen or fill of its own: drawing, the scene, its text and its properties are its segment's. It
// draws the segment under only the part of the transform applied since the last draw point, so
// that a dimension in a scaled group keeps its pen widths, arrow heads and text at their own
// size while its geometry follows the group.
//
// The record is the shape base's, the segment's own record behind its type code included.
#include <windows.h>
#include "document/shapes/esshapebase.h"

class esSnapManager;

class esShapeDime : public esShapeBase
{
public:
    // No segment yet (a record read later brings it).
    esShapeDime();
    // The interactive creator's: flags 0, and the segment the tool code names, started at the
    // manager's snap point. Codes up to 0x88FF select by the whole code, higher ones by their
    // high byte; a code of neither makes no segment. The DWORD is not used.
    esShapeDime(esSnapManager* manager, WORD tool, DWORD);

    ZOBJECT_IDENTITY_DECL(esShapeDime);

    // Only with request bit 0x8000000: the segment's own items (that bit as their request).
    void LoadProp(esPropManager* manager, DWORD request) override;
    void SaveProp(esPropManager* manager, DWORD request) override;
    // A subject over the solid rectangle with the role, into which the segment loads.
    elfSubject* Load(elfPage* page, elfSubject* parent) override;
    // The segment's active label box.
    esTextObj* GetTextObj() const override;

    // A horizontal or vertical dimension's new label child: its number when above 0, else 0;
    // 0 for other segments.
    int CreateChildLable(zPoint pt, int a, int b);

    // The segment the tool code makes at pt (null for a code of none); the caller owns it.
    static esSeg* MakeSegment(WORD tool, const zPoint& pt);

protected:
    void Render(esRender* render) override;
};
