#pragma once
// The chemical bond (esSegBond, 0x6010): a bond between its two vertices, drawn by kind (single
// to quadruple lines, dashed and mixed, bands, wedges, hashes, a wave, a bracketed bond) or, while
// a ring tool is dragged, a whole regular ring of bonds. Formula boxes on the same canvas cut the
// bond short of their text.
//
// Kind byte: bits 0-4 the kind; 0x20 reversed (the bond runs from the second end); 0x40 a ring
// in the making; 0x80 dropped onto an existing bond. Stored after the segment's record: the kind
// byte, the unit (16 bits) and, in undo snapshots only (no sheet), the length (32 bits).
#include "document/segments/esownfields.h"
#include "document/segments/esseg.h"

class esCanvas;
class esUndo;

const WORD ES_SEG_BOND = 0x6010;
// Undo of the kind byte, of the swapped ends (data record) and of the unit.
const WORD ES_UNDO_BOND_KIND = 0x301;
const WORD ES_UNDO_BOND_SWAP = 0x302;
const WORD ES_UNDO_BOND_UNIT = 0x303;
const BYTE ES_BOND_REVERSED = 0x20;
const BYTE ES_BOND_RING = 0x40;
const BYTE ES_BOND_DROPPED = 0x80;

class esSegBond : public esSeg
{
public:
    // An empty bond for loading.
    esSegBond();
    // Both ends at p with the kind byte; unit and length from the default length.
    esSegBond(zPoint p, BYTE kind);
    // Ends p1 and p2, kind 0; unit and length from the default length.
    esSegBond(zPoint p1, zPoint p2);

    ZOBJECT_IDENTITY_DECL(esSegBond);

    // Bonds need a sheet of at least 1.0.3.3 (the unit is stored from then on).
    void CollectStyles(esStyleSheet* sheet) const override;
    // CopyFrom: the source's unit and kind byte; the length becomes the distance of the ends.
    ES_SEG_STORED_OVERRIDES;
    // 0x302 swaps the two ends.
    void* Undata(WORD& code, void* data, int& size) override;
    // Control keeps the length and snaps the direction to 15 degrees.
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // The first end follows the pointer while the bond is dragged out; a bond dropped onto an
    // existing bond hands its kind over.
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;
    int MoveAcmePoints(esVertexGroup* group, POINT* pt, int n) override;
    // Filled kinds are hit inside too (selection code 7).
    int HitTest(esHitTest* test, int mode) override;
    // The two ends, codes 0x44620000 and 0x44620001.
    int GetCtlPts(esVertexList* list, int active) override;

    // Applies a kind to this bond with undo.
    void Reset(BYTE kind, esUndo* undo);
    // After creation: a ring becomes one bond per edge on the canvas, a bond dropped onto a bond
    // gives it its kind; 1 when the caller discards this bond, 0 for an ordinary bond.
    int CreateHxLines(esCanvas* canvas, esSnapManager* manager, esUndo* undo);
    // Whether the ends, on the canvas, match p1 and p2 (either order) within 100.
    int CompPosition(zPoint p1, zPoint p2);
    // The fractions of p1-p2 that the labels of the shape list from first cover at each end.
    static void GetHXLineEntersect(esShapeBase* first, zPoint p1, zPoint p2, double& t1, double& t2);

    BYTE GetKindByte() const { return m_byKind; }
    short GetUnit() const { return m_wUnit; }
    int GetLength() const { return m_nLength; }

    // The bracketed bond's glyph anchor, local and unrotated; false when no glyph is drawn.
    bool GetGlyphAnchor(POINT& at) const
    {
        at = m_ptGlyph;
        return m_hasGlyph;
    }

    // The default bond length (the bond tool sets 2800 when it starts).
    static int m_nDefaultR;

protected:
    void Build(int flag) override;
    int DoSnap(esSnapManager* manager) override;
    void UnitOtherObjRect(zRect& rc) override;
    void UnitOtherMaxRect(zRect& rc) override;
    // The ring's corners as the built path.
    void SetMePoints_Huan();
    // End i at the kept length from the other end, its direction snapped to 15 degrees.
    void MovePointProc(POINT p, int i);

private:
    // The ring's corner count (six for code 4, which adds a circle).
    int RingCorners() const;
    // The glyph's placement: a turn by the bond's angle about its start, the segment matrix,
    // then m when given.
    void GlyphMatrix(Gdiplus::Matrix& out, const Gdiplus::Matrix* m) const;
    // The glyph in the font sheet's first font with the chemistry face, height -40 units.
    static void GlyphFont(esStyleSheet* sheet, LOGFONTW& lf, short unit);
    void DrawGlyph(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m);
    void LoadGlyph(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp);
    // The six-membered ring's circle, in a path shape made like the ring's own.
    void AddRingCircle(esCanvas* canvas, esUndo* undo);

    BYTE m_byKind = 0;
    short m_wUnit = 0;
    int m_nLength = 0;
    POINT m_ptGlyph{0, 0};
    bool m_hasGlyph = false;
    ES_OWN_FIELDS(s.m_byKind, s.m_wUnit);
};
