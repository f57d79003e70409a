#pragma once
// Shapes that draw an outline with a pen: the line shape (esShapeLine, 0x3109), base of every
// shape with line colour, dash style and width, and the arrow shape (esShapeCap, 0x320B), which
// adds an arrow word for each end of an open figure (low byte the arrow kind, 0 none; high byte
// its size). Both hand their segment a draw-parameter block with the pen (and the arrows), and
// the segment draws itself under the render's draw point.
//
// Stored after the shape base's record: the pen (three DWORDs), then for an arrow shape the two
// arrow words, only while the flags offer an arrow (0x30). Pens of files before version
// 1.0.2.3 gain the group-outline option, and every pen colour read from a file is brought to
// the current colour form.
#include "document/brushes/espeninfo.h"
#include "document/segments/esownfields.h"
#include "document/shapes/esshapebase.h"

struct tag_DRAWPARAM;

// Property group of the pen and arrows; its items' ids double as their undo codes.
const WORD ES_PROP_SHAPE_PEN = 1280;
enum : WORD
{
    ES_PROP_PEN_COLOR = 1283,
    ES_PROP_PEN_ALPHA = 1284,
    ES_PROP_PEN_TEXT_COLOR = 1285,
    ES_PROP_PEN_WIDTH = 1286,
    ES_PROP_PEN_DASH = 1287,
    ES_PROP_START_ARROW = 1288,
    ES_PROP_END_ARROW = 1289,
    ES_PROP_START_ARROW_SIZE = 1290,
    ES_PROP_END_ARROW_SIZE = 1291,
    ES_PROP_PEN_START_CAP = 1297,
    ES_PROP_PEN_END_CAP = 1298,
};

class esShapeLine : public esShapeBase
{
public:
    // Pen 0xFF01, style 0, width 80; flags 0; no segment.
    esShapeLine();
    // The model's pen and flags; no segment.
    explicit esShapeLine(esShapeLine* model);
    // A teaching figure of the code at pt (OnStructure).
    esShapeLine(const POINT& pt, WORD code, DWORD param);
    // The same at the manager's current snap point.
    esShapeLine(esSnapManager* manager, WORD code, DWORD param);
    // Takes the segment over (the shape becomes its parent); the previous one is deleted.
    void SetSeg(esSeg* seg);

    ZOBJECT_IDENTITY_DECL(esShapeLine);

    // The pen items (colour and alpha, width, dash and pen caps) of group 1280, then the base's.
    void LoadProp(esPropManager* manager, DWORD request) override;
    // Width, colour (a visible colour on width 0 makes the width 40), style (a closed shape keeps
    // its pen caps), then the base's; each changed value records its old one.
    void SaveProp(esPropManager* manager, DWORD request) override;
    // And the pen, from another line shape.
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    // 1283 and 1285 exchange the colour, 1286 the width, 1287 the style.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // And the three words of the pen.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    int GetSnapPoints(POINT* pts, zRect& rc) override;
    // With request bit 1 a visible pen colour the array lacks is added; 1 once it holds 16.
    int GetColors(zArray<DWORD>* colours, DWORD request) override;
    // A subject over the solid rectangle, with the role, into which the segment loads itself.
    elfSubject* Load(elfPage* page, elfSubject* parent) override;
    // A scheme pen colour becomes the scheme's colour (the old one recorded under 1283).
    void ToFixColor(const esColorScheme* scheme) override;
    // A line or arrow shape (not its subclasses) as a path of plain polylines and Bézier runs
    // with the same pen; null for points and ruler texts and when the outline gives no figure.
    esShapeBase* GrapConvert() const override;

    // The shape's pen, for reading and writing.
    esPenInfo* GetPenInfo() { return &m_penInfo; }

protected:
    // The segment drawn with the pen under the graphics' draw point.
    void Render(esRender* render) override;
    // Type 0x3109, a visible pen, flags 0x04000005 and the figure's segment at pt.
    void OnStructure(const POINT& pt, WORD code, DWORD param);
    // Lets the segment load itself with the block (drawing: esShapeBase::RenderSegment).
    elfSubject* LoadSegment(elfPage* page, elfSubject* parent, tag_DRAWPARAM* dp);
    // The block with the pen and the flags; the other members 0.
    void FillDrawParam(tag_DRAWPARAM* dp);

    esPenInfo m_penInfo;
};

class esShapeCap : public esShapeLine
{
public:
    // A line shape of type 0x320B offering both arrows (and the group outline); arrow words
    // 0x0400 (no arrow, size 4).
    esShapeCap();
    // An axis or arrow line at the manager's current snap point.
    esShapeCap(esSnapManager* manager, WORD code, DWORD param);

    ZOBJECT_IDENTITY_DECL(esShapeCap);

    // And, unless closed, the arrow items the flags offer.
    void LoadProp(esPropManager* manager, DWORD request) override;
    // And, unless closed, the arrow words (each changed one recorded under 1288 or 1289).
    void SaveProp(esPropManager* manager, DWORD request) override;
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    // 1288 and 1289 exchange the start and end words.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    elfSubject* Load(elfPage* page, elfSubject* parent) override;

    WORD GetStartCap() const { return m_wStartCap; }
    WORD GetEndCap() const { return m_wEndCap; }
    void SetCaps(WORD start, WORD end)
    {
        m_wStartCap = start;
        m_wEndCap = end;
    }

protected:
    void Render(esRender* render) override;

    WORD m_wStartCap = 0x0400;
    WORD m_wEndCap = 0x0400;

private:
    ES_OWN_FIELDS(s.m_wStartCap, s.m_wEndCap);
};
