#pragma once
// Underlines and strike-through lines of a drawn line of text (esULineList). They are not drawn
// per character: the runs of a line are fed in order, neighbouring runs whose decoration looks
// the same (type, colour, size within one point) join into one line, and a run without the
// decoration ends the open one. At the end of the line every joined line is drawn at once, so a
// decoration continues unbroken across runs of different fonts.
//
// Underline types 0 single, 1 double, 2 thick, 3-12 dashed and dotted, 13-15 waves (14 heavy,
// 15 double). Strike-through kinds 1 single and 2 double.
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>
#include "base/znocopy.h"

class esFont;
class esFontSheet;
class esRender;
class elfPage;
class elfSubject;
struct tag_ZABC;
namespace eg_graphics
{
class egGraphics;
}

class esULine
{
public:
    // The kind from the underline type when underline is set, else from the strike bits; a
    // null font gives kind underline and no colours.
    esULine(const esFont* font, int x0, int x1, int y, int underline);

    // Joins the next run of an underline when it looks the same; 1 when joined.
    int LinkULine(const esFont* font, int x1, int y);
    // Joins the next run of a strike-through of the same kind and size; colours do not matter.
    int LinkDelLine(const esFont* font, int x1);
    void Close() { m_bOpen = 0; }

    // The polylines of an underline run, each with its pen width (0: the previous width).
    void OnDraw(const std::function<void(int width, const POINT* points, int count)>& emit) const;
    // Underline through the graphics, dashed for types 3-12.
    void DrawULine(eg_graphics::egGraphics* graphics, DWORD colour) const;
    void DrawDelLine(esRender* render) const;
    // Scene forms: a pen (solid) per positive width and an outline path per polyline.
    void LoadULine(elfPage* page, elfSubject* subject) const;
    void LoadDelLine(elfPage* page, elfSubject* subject) const;
    // The dash pattern of an underline type in pen widths; 0 for the solid types.
    static int GetDashPattern(int kind, float* pattern);

    int m_nKind;
    int m_nX0;
    int m_nX1;
    DWORD m_crUnderline;
    DWORD m_crLine;
    int m_bOpen;
    // 1/100 point; 0 without a font.
    int m_nHeight;
    int m_nY;
};

class esULineList
{
public:
    // The sheet (borrowed, may be null) measures the fonts for the strike-through's height.
    explicit esULineList(esFontSheet* sheet) : m_pSheet(sheet) {}
    Z_NO_COPY(esULineList);

    // One run: positions[0..last] are its layout records, x the line's origin and y its
    // baseline; underlines sit underlineDrop below the baseline plus the font's own drop.
    void Add(esFont* font, const tag_ZABC* positions, int last, int x, int y, int underlineDrop);
    void AddULine(esFont* font, int x0, int x1, int y);
    void AddDelLine(esFont* font, int x0, int x1, int y);
    void CloseULine();
    void CloseDelLine();
    void CloseAll();
    void RemoveAll();
    void DrawLines(esRender* render);
    // The runs as scene items: per underline run its pens and outline paths, then per
    // strike-through run a pen and its one or two lines.
    void LoadLines(elfPage* page, elfSubject* subject) const;
    // The polylines of an underline run, each with its pen width (0: the previous width).
    static void OnDraw(const esULine& run, const std::function<void(int width, const POINT* points, int count)>& emit)
    {
        run.OnDraw(emit);
    }
    // Underline runs first, then strike-through runs, in order.
    const std::vector<std::unique_ptr<esULine>>& GetULines() const { return m_ulines; }
    const std::vector<std::unique_ptr<esULine>>& GetDelLines() const { return m_dellines; }

private:
    esFontSheet* m_pSheet;
    std::vector<std::unique_ptr<esULine>> m_ulines;
    std::vector<std::unique_ptr<esULine>> m_dellines;
};
