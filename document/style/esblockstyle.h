#pragma once
// Two kinds of paragraph formatting a paragraph style names by index: the drop cap and the
// block background (a filled, patterned and framed area behind a run of paragraphs, with inner
// and outer margins). Colours are colour values: 0 none, 0xFF01 and 0xFF02 the scheme's text
// and background colours.
//
// Stored drop cap: WORD flags, WORD font index, WORD distance. Stored block: a WORD of presence
// flags, then each field that differs from its default, in flag order. Files of old versions kept
// both in one combined record (esBlockSheet::serialize_for_old).
#include <windows.h>
#include "document/style/esstylelist.h"

class zArchive;
class esStyleSheet;
class esPropManager;
class esPropGroup;
class esFontSheet;
class esRender;
class elfPage;
class elfSubject;

class esDropcapStyle
{
public:
    // No drop cap: own font, ignore the first-line indent, distance 200, outside any list.
    esDropcapStyle() = default;
    // Copy every field, the list index included.
    esDropcapStyle(const esDropcapStyle&) = default;
    esDropcapStyle& operator=(const esDropcapStyle&) = default;

    // A heap copy outside any list.
    esDropcapStyle* Clone() const;
    // Flags, font and distance.
    int IsEqual(const esDropcapStyle* other) const;
    // Back to no drop cap.
    void remove_dropcap();
    int GetLines() const { return m_wFlags & 7; }
    // Lines set and the first-line indent ignored.
    int IsIgnorIndnet() const { return GetLines() && (m_wFlags & 0x20); }
    // Reading sets the enabled bit where lines are set and maps the font through the sheet.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);
    // The drop-cap items (group 0x5600) and its font's (group 0x5000) into the bag.
    void LoadProp(esPropManager* manager) const;
    // Takes the edited drop-cap items: removal, lines (2 when a drop cap is first made),
    // distance and the three option bits. The drop cap's own font keeps its index: editing that
    // font waits for the font sheet's drop-cap writer.
    void SaveProp(esPropManager* manager);

    // Own index in the drop-cap list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;
    // Bits 0-2 lines spanned (0: none), 3 enabled, 4 own font, 5 ignore the first-line indent,
    // 6 keep the next paragraph off its side.
    WORD m_wFlags = 0x0030;
    WORD m_wFont = 0;
    // Between the drop cap and the text, in layout units.
    WORD m_wDistance = 200;
};

class esBlockStyle
{
public:
    esBlockStyle() = default;
    // Copy every field, the list index included.
    esBlockStyle(const esBlockStyle&) = default;
    esBlockStyle& operator=(const esBlockStyle&) = default;

    // A heap copy outside any list.
    esBlockStyle* Clone() const;
    // Frame, fill, pattern (only when on), border, rules and margins; the lace font only for a
    // lace.
    int IsEqual(const esBlockStyle* other) const;
    // 0 none, 1 line frame, 2 lace.
    int GetType() const { return m_byFrame & 3; }
    int IsPatternOn() const { return (m_byPattern & 0x80) ? 1 : 0; }
    int IsWithIndent() const { return (m_byFrame & 0x40) ? 1 : 0; }
    // A frame whose split edges are closed.
    int IsAutoClose() const { return GetType() != 0 && (m_byFrame & 0x80); }
    // Anything drawn: a frame, a fill, a pattern, or (withRules) rule lines.
    int IsHasBlockEdge(BOOL withRules) const;
    // As IsEqual over frame flag bits 0-5 only, without rules and margins: whether two
    // neighbouring paragraphs share one block.
    int IsEqualEdge(const esBlockStyle* other) const;
    // Reading maps the lace font through the sheet and converts colours of old files.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);
    // The block items (group 0x5200) into the bag.
    void LoadProp(esPropManager* manager) const;
    // Takes the block items of the manager's sheet: SaveProp(sheet, group 0x5200, 0).
    void SaveProp(esPropManager* manager);
    // Takes the items that apply (modified ones; with takeLoaded also loaded ones); a frame
    // newly chosen without its own items gets that frame's defaults.
    void SaveProp(esStyleSheet* sheet, esPropGroup* group, UINT takeLoaded);

    // ------------------------------------------------ drawing (esblockstyle_draw.cpp)
    // Sides: 1 left, 2 top, 4 right, 8 bottom; 0x8000 round lace corners.
    // An auto-closing block closes the sides a split left open: the rectangle grows by the inside
    // top/bottom margin at each open end and all four sides are answered; else sides unchanged.
    WORD CheckRect(RECT* rect, WORD sides) const;
    // The frame's thickness: the widest stroke of a line frame, the scaled lace symbol; 0 x 0
    // without a frame.
    SIZE GetEdgeSize(esFontSheet* sheet) const;
    // The block in rect on the render: fill or pattern, shadow, frame or lace.
    void Draw(esRender* render, RECT* rect, WORD sides) const;
    // The same as items of a play-scene subject, colours unresolved.
    void Load(elfPage* page, elfSubject* subject, RECT* rect, WORD sides) const;

private:
    // Frame type and flags (under frameMask), fill, pattern, border, width, style, lace font.
    int SameEdge(const esBlockStyle* other, BYTE frameMask) const;

public:
    // Own index in the block list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;
    // Bits 0-3 the style of the rule lines; bits 4-7 kept as read.
    BYTE m_byRule = 0;
    // Bit 7 pattern on, bits 0-6 the hatch pattern.
    BYTE m_byPattern = 8;
    DWORD m_crRule = 0;
    DWORD m_crFill = 0;
    DWORD m_crPattern = 0xFF01;
    // Bits 0-1 frame type, 2-3 edges through the first and last line, 4 shadow, 5 rounded,
    // 6 indented with the body, 7 close split edges.
    BYTE m_byFrame = 0;
    // Line width, or the lace symbol's size.
    WORD m_wWidth = 20;
    // Line style 0-14, or the lace symbol's character.
    WORD m_wStyle = 0;
    WORD m_wLaceFont = 0;
    WORD m_wInsideLR = 400;
    WORD m_wInsideTB = 0;
    WORD m_wOutsideAbove = 0;
    WORD m_wOutsideBelow = 0;
    DWORD m_crBorder = 0xFF01;
};

// Index 0: no drop cap.
class esDropcapSheet : public esStyleList<esDropcapStyle>
{
public:
    explicit esDropcapSheet(esStyleSheet* owner);
    // While a read pass runs, stored maps to index; nothing beyond the buffer.
    void SetConvertMap(WORD stored, WORD index)
    {
        if (m_pBuffer && stored < m_wBufSize) m_pBuffer[stored] = index;
    }
};

// Index 0: no block background.
class esBlockSheet : public esStyleList<esBlockStyle>
{
public:
    explicit esBlockSheet(esStyleSheet* owner);
    // Reads the combined block and drop-cap list of old files: both lists get the record's
    // styles and map its stored index, so that an old paragraph style's one index resolves in
    // each. A highest index below the count or a record index above it is damage.
    void serialize_for_old(zArchive& ar, esStyleSheet* sheet, esDropcapSheet& dropcaps);
};
