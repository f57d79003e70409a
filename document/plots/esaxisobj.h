#pragma once
// The axis object (esAxisObj): the settings of a pair of coordinate axes (steps, values, ticks,
// grid, labels, colours, the two unit scales) and what it builds from them once it is placed: the
// tick positions and the list of tick and grid lines, drawn, hit and snapped to. The axes segment
// keeps one by value and owns the geometry around it (origin, ranges, break marks).
//
// Lengths are logical units relative to the origin point given to InitSize; the built lines are in
// the same space as that origin. Labels (the number texts at the ticks) are made lazily by the
// drawing and loading operations, measured with the font they are drawn in.
//
// Stored form (Serialize), little-endian: the horizontal and vertical axis records (style WORD,
// unit WORD, origin DWORD, increment DWORD each); from version 0x0200012F a BYTE count of label
// offsets and per offset its id BYTE and dx, dy floats; tick length and the two tick widths
// (WORDs), the two tick colours (DWORDs), the three grid widths (WORDs), dashes (BYTEs) and
// colours (DWORDs), the grid background (DWORD), the options BYTE; from version 0x0109082B the x
// and y scales (floats). A null style sheet is an undo snapshot at the current version. Damaged
// data (a non-finite float, a short record) raises the memory exception and leaves the object as
// it was.
#include <windows.h>
#include <gdiplus.h>
#include <functional>
#include <string>
#include <vector>
#include "base/zgeometry.h"

namespace Gdiplus
{
class Matrix;
}
class zArchive;
class esStyleSheet;
class esObject;
class esRender;
namespace eg_graphics
{
class egGraphics;
}
class elfPage;
class elfSubject;
class esPropManager;
struct esPenInfo;

// One axis's settings, as stored (12 bytes in files).
struct ES_AXIS
{
    // Bit 0 reversed, bits 1-3 label kind, 4-5 label position, 6-7 grid level, 8-9 tick style,
    // 10-12 subdivision kind, 13-15 decimal places.
    WORD style;
    // The step length in quarter units, 0 for the default.
    WORD unit;
    // Bits 8-31 (signed) the value at the origin times 1000, bits 0-7 the subdivision count.
    DWORD origin;
    // Bit 31 clear: the value of one step times 10000; set: numerator in bits 16-30, denominator
    // in bits 0-15.
    DWORD increment;

    // The fields of style and increment, as above.
    int Reversed() const { return style & 1; }
    int LabelKind() const { return (style >> 1) & 7; }
    int LabelPos() const { return (style >> 4) & 3; }
    int GridLevel() const { return (style >> 6) & 3; }
    int TickStyle() const { return (style >> 8) & 3; }
    int SubStyle() const { return (style >> 10) & 7; }
    int Decimals() const { return (style >> 13) & 7; }
    bool IsFraction() const { return (increment & 0x80000000u) != 0; }
    int Numerator() const { return (int)((increment >> 16) & 0x7FFF); }
    int Denominator() const { return (int)(increment & 0xFFFF); }
    // A denominator of 0 divides as 1.
    int Divisor() const { return Denominator() ? Denominator() : 1; }
    // The value at the origin times 1000.
    int OriginValue() const { return (int)origin >> 8; }
    // The subdivision count as stored (signed).
    int SubCount() const { return (signed char)(origin & 0xFF); }
};

// One built line: bits 0-3 of kind the line class, bit 8 set for a vertical line.
struct ESLINE
{
    DWORD kind;
    LONG x1;
    LONG y1;
    LONG x2;
    LONG y2;
};

// Where the user moved a label, by label id.
struct ES_LABOFFSET
{
    BYTE id;
    // Run time: the label was found and moved in the last label build.
    BYTE applied;
    float dx;
    float dy;
};

// A number label of the axes: glyphs at their baseline points, and before them the pairs of
// points of a minus line (character 0) and of a fraction bar (character 1).
class esAxisLab
{
public:
    explicit esAxisLab(BYTE labelId = 0) : id(labelId) {}
    void Add(WCHAR ch, float x, float y)
    {
        chars.push_back(ch);
        points.emplace_back(x, y);
    }
    void Offset(float dx, float dy);
    int GetCount() const { return (int)chars.size(); }
    // The text of the glyphs alone, in order.
    std::u16string Text() const;
    // The box of all points, its top moved by descent - ascent and its bottom by half their sum.
    zRect GetBounds(int ascent, int descent) const;
    // The point lies in the cell of one of its glyphs, right of its first point.
    int HitTest(const zPoint& pt, int ascent, int descent) const;

    BYTE id;
    std::vector<Gdiplus::PointF> points;
    std::vector<WCHAR> chars;
};

// Line classes of the built list.
enum : DWORD
{
    ES_AXLINE_GRID_MAJOR = 0,
    ES_AXLINE_GRID_MEDIUM = 1,
    ES_AXLINE_GRID_MINOR = 2,
    ES_AXLINE_TICK_MAJOR = 3,
    ES_AXLINE_TICK_HALF = 4,
    ES_AXLINE_TICK_MEDIUM = 5,
    ES_AXLINE_TICK_MINOR = 6,
    ES_AXLINE_VERTICAL = 0x100,
};

class esAxisObj
{
public:
    // Tick style 1 on both axes, one step per unit, value 1 per step, origin value 0,
    // subdivision count 10; scales 1.0.
    esAxisObj();
    // Member-wise, the built lines and label offsets included (each object owns its own).
    esAxisObj(const esAxisObj&) = default;
    esAxisObj& operator=(const esAxisObj&) = default;

    // The style: both axis records, ticks, grid and options; neither the scales nor the label
    // offsets nor anything built.
    void CopyFrom(const esAxisObj* other);
    // What a whole copy of the axes adds to the style: the two unit scales and the places the
    // user moved labels to, both stored with the axes.
    void CopyScalesAndLabelOffsets(const esAxisObj* other);
    // The settings that show (see the source for the exact list); 1 when equal.
    int IsEqual(esAxisObj* other);
    void Serialize(zArchive& ar, esStyleSheet* sheet);
    // The settings into property group 3072: lengths and widths in quarter units, the style bits
    // one item each.
    void LoadProp(esPropManager* manager);
    // Takes the items the dialog modified; 1 when a setting changed.
    int SaveProp(esPropManager* manager);

    // ------------------------------------------------ scales and directions
    // The step length of the horizontal (non-zero) or vertical axis, with its scale.
    int GetStep(int horizontal) const;
    double GetInc(int horizontal) const;
    double GetOffsetX() const;
    double GetOffsetY() const;
    // An axis that barely reaches one side counts as pointing to the other; in between the
    // reversed bit decides.
    int IsRevX() const;
    int IsRevY() const;
    int IsVisibleArrowX() const;
    int IsVisibleArrowY() const;

    // ------------------------------------------------ placing and building
    // Scale 1: the origin and the extents (area, relative to the origin) as given, nothing built.
    // Any other scale is a preview: origin (0, 0), the area scaled and moved 800 inwards, built.
    void InitSize(RECT* area, zPoint origin, int scale);
    // What grid, ticks and labels cover around origin.
    RECT GetContentRect(zPoint origin) const;
    // Tick positions and lines. flags bit 2 leaves out the horizontal axis's origin tick, bit 1
    // the vertical one's.
    void Build(Gdiplus::Matrix* m, DWORD flags);
    void BuildLines(DWORD flags);

    // ------------------------------------------------ drawing and interaction
    // Grid background and lines under m; labels except skipId (255: none).
    void Draw(esRender* render, WORD fontIndex, Gdiplus::Matrix* m, DWORD flags, BYTE skipId);
    // The dialog preview: grid and ticks, then the two axis lines through the origin in the pen
    // (width 1 in observe mode, its dash), each with an arrow of the arrow word (low byte kind,
    // high byte size) at the end it points to; labels in labelColour once they are built.
    void DrawAxis(esRender* render, esPenInfo* pen, WORD arrow, DWORD labelColour, LOGFONTW* font, DWORD flags);
    // One label; nothing for none.
    void DrawLab(esRender* render, esAxisLab* label, WORD fontIndex, Gdiplus::Matrix* m);
    // The grid background and lines (a pen only where it changes) under m, then with a font the
    // labels: one fixed text each and one path of all minus lines and fraction bars.
    void Load(elfPage* page, elfSubject* subject, DWORD colour, LOGFONTW* font, Gdiplus::Matrix* m, DWORD flags);
    // 1 when a major grid line passes nearer than tolerance (only with a grid).
    int HitTest(POINT pt, int tolerance) const;
    // The id of the label at the point, 0 for none.
    BYTE HittestLables(const zPoint& pt) const;
    esAxisLab* GetLabel(BYTE id) const;
    // The tick point of a label: the origin moved by its steps; the origin for id 0.
    zPoint GetLableOrg(const esAxisLab* label) const;
    zRect GetBounds(const esAxisLab* label) const;
    // Records where the user moved a label (1), with undo in the owner's open history; 0 when
    // the offset is the one already kept.
    int SetLabOffset(esObject* owner, BYTE id, const Gdiplus::PointF& offset);
    // The offset records' undo: 1 when the code was one of them.
    int OnUndata(WORD& code, void*& data, int& size);
    // Builds the labels now, measured through measure (a glyph's advance at em size H) with
    // the font's cell ascent and descent; done lazily by Draw and Load.
    void ResetLables(const std::function<float(WCHAR)>& measure, float cellAscent, float cellDescent, int height);
    // The four lists: horizontal negative and positive side, vertical upper and lower side.
    const std::vector<esAxisLab>& GetLabels(int list) const { return m_labs[list & 3]; }
    // The label text of a value times 10000 with the decimal places, pi appended.
    static std::u16string DecimalText(long long value, int decimals, bool pi);
    // The label offset from the axis of the horizontal (non-zero) or vertical axis.
    int GetTextCenter(int horizontal, int height, int fraction) const;
    // The origin with each coordinate replaced by the nearest grid or tick line's when nearer.
    POINT GetSnapPointBy(zPoint pt) const;

    // ------------------------------------------------ settings
    ES_AXIS xAxis;
    ES_AXIS yAxis;
    WORD tickLength;
    WORD majorTickWidth;
    WORD minorTickWidth;
    DWORD majorTickColor;
    DWORD minorTickColor;
    float xScale;
    float yScale;
    // Bit 0 pi inside a fraction's numerator, bit 1 labels the horizontal origin, bit 2 the
    // vertical one.
    BYTE options;
    BYTE gridDash[3];
    WORD gridWidth[3];
    DWORD gridColor[3];
    DWORD gridBackground;

    // ------------------------------------------------ what was built
    zPoint GetOrigin() const { return m_org; }
    // The extents relative to the origin.
    LONG GetLeft() const { return m_left; }
    LONG GetTop() const { return m_top; }
    LONG GetRight() const { return m_right; }
    LONG GetBottom() const { return m_bottom; }
    const std::vector<ESLINE>& GetLines() const { return m_lines; }
    const std::vector<ES_LABOFFSET>& GetLabelOffsets() const { return m_offsets; }
    const RECT& GetGridRect() const { return m_rcGrid; }
    // Positions of axis 0 (horizontal) or 1, class 0 major, 1 medium, 2 minor.
    const std::vector<LONG>& GetPositions(int axis, int cls) const { return m_pos[axis & 1][cls % 3]; }

private:
    void ResetLablesFor(eg_graphics::egGraphics* graphics, const LOGFONTW* font);
    void DrawLabels(eg_graphics::egGraphics* g, const LOGFONTW& lf, DWORD colour, int observe, BYTE skipId,
                    const esAxisLab* only);
    void DrawAllLabels(esRender* render, eg_graphics::egGraphics* g, WORD fontIndex, BYTE skipId);
    // The style sheet's font and its colour made for the render; 0 without one.
    int LabelFont(esRender* render, WORD fontIndex, LOGFONTW* lf, DWORD* colour) const;
    void MakeLabel(esAxisLab& lab, const std::function<float(WCHAR)>& measure, float x, float glyphY, float barY,
                   long long numerator, long long denominator, bool pi, int align, int decimals, int height) const;
    void ApplyOffsets();
    void LoadLines(elfPage* page, elfSubject* subject, const Gdiplus::Matrix* m) const;
    // The effective subdivision kind of an axis (raised to follow its grid level).
    int SubKind(const ES_AXIS& a) const;
    void MakeLines(int vertical, const std::vector<LONG>& positions, int from, int to, DWORD lineClass);
    // The colour, width and dash of a line class.
    void ClassPen(DWORD cls, DWORD& colour, int& width, int& dash) const;

    zPoint m_org;
    LONG m_left = 0;
    LONG m_top = 0;
    LONG m_right = 0;
    LONG m_bottom = 0;
    RECT m_rcGrid{0, 0, 0, 0};
    // Whole steps left, right, up and down, for the labels.
    int m_nSteps[4] = {0, 0, 0, 0};
    std::vector<LONG> m_pos[2][3];
    std::vector<ESLINE> m_lines;
    std::vector<ES_LABOFFSET> m_offsets;
    int m_bRebuildLabels = 1;
    std::vector<esAxisLab> m_labs[4];
    int m_nAscent = 0;
    int m_nDescent = 0;
};
