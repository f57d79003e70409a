#pragma once
// The frame style of framed formula boxes (esBoxStyle), kept in the sheet's box list: a 20-byte
// frame record that is also its stored form. The frame word holds the outline shape in bits 0-3
// (rectangle, ellipse, rounded forms, signposts), the border's dash kind in bits 4-7, the
// minimum content width in tenths of the font height in bits 8-15 and the border width in bits
// 16-31; then the inner and outer horizontal and vertical spacings, the border colour and the
// fill colour (0 none). The style lays its box out around the content and draws or loads the
// outline.
#include <windows.h>
#include "base/zgeometry.h"
#include "document/style/esstylelist.h"

class elfPage;
class elfSubject;
class esFont;
class esPropManager;
class esRender;
namespace eg_graphics
{
class egPath;
}

class esBoxStyle
{
public:
    // Shape 0, solid, no minimum width, border 80 units wide, no spacing, the scheme's first
    // colour, no fill.
    esBoxStyle() = default;
    esBoxStyle(const esBoxStyle&) = default;
    esBoxStyle& operator=(const esBoxStyle&) = default;

    esBoxStyle* Clone() const { return esCopyOutOfList(*this); }
    // The 20-byte records are equal.
    int IsEqual(const esBoxStyle* other) const;
    // Same shape, fill and border colour and, with a border, the same dash kind.
    int IsSimilar(const esBoxStyle* other) const;
    // The 20-byte record, whatever the version.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);

    int GetShape() const { return (int)(m_dwFrame & 0x0F); }
    int GetDashKind() const { return (int)((m_dwFrame >> 4) & 0x0F); }
    int GetBorderWidth() const { return (int)(m_dwFrame >> 16); }
    // The shape's layout factors: bits 4-7 of the answer the base of the left factor, bits 0-3
    // that of the right (1 the font height, 2 the content height, 3 the padded height); 0x100
    // centres the box on the math axis, 0x200 applies the minimum width.
    UINT GetBoxMetrics(float& left, float& right, int) const;
    // Lays the framed content out: ascent and descent grow by the spacings, abc takes the width;
    // the answer is the content's x.
    int CalcRelayout(esFont* font, int& ascent, int& descent, int contentWidth, ABC& abc, WORD align) const;
    void Draw(esRender* render, const zRect& rect, int fontHeight) const;
    void Load(elfPage* page, elfSubject* subject, const zRect& rect, int fontHeight) const;
    // The style's items in the property bag's group 0x6100 (esboxstyle_prop.cpp); saving takes
    // only the items the group holds, and nothing without the group.
    void LoadProp(esPropManager* manager) const;
    void SaveProp(esPropManager* manager);

    // Own index in the box list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;
    DWORD m_dwFrame = 0x500000;
    WORD m_wInnerH = 0;
    WORD m_wOuterH = 0;
    WORD m_wInnerV = 0;
    WORD m_wOuterV = 0;
    DWORD m_crBorder = 0xFF01;
    DWORD m_crFill = 0;

protected:
    // The outline in the rectangle; always 1.
    int GetFramePath(const zRect& rect, eg_graphics::egPath& path, int fontHeight) const;
};
