#pragma once
// The liquid fill of a vessel: a level (thousandths of the vessel's height), the colours of the
// surface line and of the body, and the surface pattern's style word. A path or a face segment
// owns its liquid; copies go through Clone, whole-liquid undo through GetObjData/SetObjData.
//
// Stored form: DWORD line colour, DWORD fill colour, DWORD surface style, WORD level. Read with
// a style sheet, both colours come from the document's colour encoding (line form 1, fill 17);
// without one (undo data and clones) they are kept as they are.
#include <windows.h>

#include <vector>
#include "base/znocopy.h"

class zArchive;
class esStyleSheet;
class esPropGroup;
class esUndo;
class esObject;
class esRender;
class esPainter;
class esSnapManager;
class elfPage;
class elfSubject;
namespace eg_graphics
{
class egPath;
class egGraphics;
}
namespace Gdiplus
{
class Matrix;
}

// Undo codes of the liquid's own fields (code, then the replaced value).
enum : WORD
{
    ES_UNDO_LIQUID_STYLE = 1539,
    ES_UNDO_LIQUID_LINE_COLOR = 1554,
    ES_UNDO_LIQUID_FILL_COLOR = 1555,
    ES_UNDO_LIQUID_LEVEL = 1559,
};

// The liquid's property group and its switch item; the other items carry the field of the undo
// code they share.
const WORD ES_PROP_LIQUID = 1536;
const WORD ES_PROP_LIQUID_ON = 1553;
// The surface pattern's parts as the liquid's property page shows them: the fill colour's alpha,
// the density, the band width and (surface mode 3) the hatch style.
const WORD ES_PROP_LIQUID_FILL_ALPHA = 1556;
const WORD ES_PROP_LIQUID_DENSITY = 1557;
const WORD ES_PROP_LIQUID_BAND = 1558;
const WORD ES_PROP_LIQUID_HATCH = 1560;

// The four stored values of a liquid, shared with the scene's liquid.
class esFluid
{
public:
    esFluid() = default;
    esFluid(const esFluid&) = default;
    esFluid& operator=(const esFluid&) = default;
    esFluid(DWORD lineColour, DWORD fillColour, DWORD style, WORD level)
        : m_crLine(lineColour), m_crFill(fillColour), m_wLevel(level), m_dwStyle(style)
    {
    }
    virtual ~esFluid() = default;
    // The liquid's height in a vessel that high: trunc(height x level / 1000), 0 for level 0.
    int compute(int vesselHeight) const;

    DWORD m_crLine = 0xFF000000;
    DWORD m_crFill = 0;
    WORD m_wLevel = 0;
    DWORD m_dwStyle = 0;
};

class esLiquid : public esFluid
{
public:
    esLiquid() = default;
    esLiquid(DWORD lineColour, DWORD fillColour, DWORD style, WORD level) : esFluid(lineColour, fillColour, style, level)
    {
    }
    // The fields the group's items give; the others keep their defaults. Random dashes get a
    // fresh seed.
    explicit esLiquid(esPropGroup* group);
    ~esLiquid() override = default;
    // Copies go through Clone, so that a host never shares its liquid.
    Z_NO_COPY(esLiquid);

    // A new liquid with the four stored values; the caller owns it.
    esLiquid* Clone() const;
    // The four stored values are equal.
    int IsEqual(const esLiquid* other) const;
    // Short data raises the memory exception.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);
    // The stored form (without a sheet) as a new block of the C run-time heap, the caller's.
    BYTE* GetObjData(int& size);
    // Reads a block GetObjData made; a short block raises the memory exception.
    void SetObjData(const BYTE* data, int size);
    // Replays the liquid's own codes: the current value is written to out, the recorded one read
    // from in; 1 for those codes, 0 for every other.
    int Undo(WORD code, zArchive& out, zArchive& in);

    // The switch (on), every field, the fill's alpha and the pattern's parts into the group.
    void LoadProp(esPropGroup* group) const;
    // Every field whose item the dialog changed takes the item's value, the old one recorded
    // under the field's code in undo (when given) for owner, whose Undo hands it back here. A
    // changed density, band width or hatch style (surface mode 3) rebuilds the style word.
    void SaveProp(esUndo* undo, esObject* owner, esPropGroup* group);

    // The level handle over the vessel: the middle of the level line, the level counted up from
    // the vessel's bottom (a level beyond 1000 stays at the top).
    POINT GetHandlePoint(const RECT& vessel) const;
    // Floods the path (in drawing coordinates) from its bottom up to the level with the fill
    // colour and draws the surface line in the line colour; a colour of 0 draws nothing.
    void OnDraw(esRender* render, eg_graphics::egPath& path, const Gdiplus::Matrix* m);
    // One dash of the random surface: the line's y and the dash's ends.
    struct Dash
    {
        LONG y, x0, x1;
    };
    // The dashes of surface mode 2 over the liquid rectangle: lines every density x 40 units
    // from that far below the top, each drawn from its own seed (seed byte x 1000 + 1, then one
    // more a line) by the liquid's own generator, so that a stored seed always gives the same
    // dashes whatever else draws. None for density 0.
    static std::vector<Dash> SurfaceDashes(DWORD style, const RECT& liquid);
    // The pixel edge of a stroke tile of surface mode 1 at that zoom: density x 80 units, half a
    // pixel or more counting whole, at most 2048; 0 for density 0 or a tile below 4 pixels.
    static int StrokeTileSide(DWORD style, float pixelsPerUnit);
    // The hatch style surface mode 3 draws: the style byte, 3 beyond the last style (53).
    static int SurfaceHatchStyle(DWORD style);
    // 1 when the band width lets the surface pattern be drawn over a liquid rectangle that size.
    static int BandAllowsPattern(DWORD style, const RECT& liquid);
    // The liquid in the vessel outline, in colours already resolved (0 draws neither): the body
    // over the liquid rectangle, the surface pattern the band width allows, the surface line
    // along its top. The scene's liquid draws through it too.
    static void PaintLiquid(esPainter* painter, DWORD line, DWORD fill, DWORD style, eg_graphics::egPath& vessel,
                            const RECT& liquid);
    // Adds the scene liquid over the vessel rectangle (the host's solid rectangle) to subject;
    // 1 when added, 0 for a level of 0.
    int Load(elfPage* page, elfSubject* subject, const RECT& vessel);

    // The vessel the level is dragged in, in the host's coordinates (its solid rectangle).
    void SetVesselRect(const RECT& vessel) { m_rcVessel = vessel; }
    // The level drag, one step per call: 0 remembers the level (1); 1 moves the level to the
    // snapped pointer, held within the vessel, and tells the manager the point on the level line
    // (1 when the level changed); 2 records the remembered level under owner (1559) when the
    // level changed (1). A step without its manager or history, another step, or a vessel
    // without height answers 0.
    int SetLiquidHight(int step, esUndo* undo, esObject* owner, esSnapManager* snap);

    // The seed byte a tick count gives: the first value of the classic run-time sequence seeded
    // with it, modulo 255.
    static BYTE SeedFromTicks(DWORD ticks);

protected:
    // The density, band width and hatch style items the dialog changed, into the style word.
    void SavePatternParts(esUndo* undo, esObject* owner, esPropGroup* group);
    // A fresh seed byte from the program's clock, through the liquid's own generator (never the
    // process-wide one).
    void SetRandTime();

private:
    // The surface pattern of modes 1, 2 and 3 over the liquid rectangle in the colour given.
    static void DrawSurface(esPainter* painter, eg_graphics::egGraphics* g, const RECT& liquid, DWORD style,
                            DWORD colour);
    // Mode 1: a tile of three strokes repeated from the rectangle's corner (in a PDF file as a
    // picture the writer embeds).
    static void DrawStrokeTiles(esPainter* painter, eg_graphics::egGraphics* g, const RECT& liquid, DWORD style,
                                DWORD colour);
    // The surface line's and the pattern's pen: one pixel in logical units, at least 50 units.
    static float SurfacePenWidth(esPainter* painter);
    // Neither is stored: the vessel is the host's, the start level the current drag's.
    RECT m_rcVessel{0, 0, 0, 0};
    WORD m_wDragStart = 0;
};
