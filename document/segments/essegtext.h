#pragma once
// The text segment (esSegText, 0x6006): a rectangle on a canvas showing a plain text in one font
// of the document's font sheet. The rectangle may be filled and outlined with the shape's pen,
// and the text is aligned inside it both ways. The rectangle flag byte keeps the handle style in
// bits 0-2 and adds: bit 3 upright text (laid out in the segment's bounding box on the page, not
// turned with it), bits 4-5 horizontal and bits 6-7 vertical alignment (0 near, 1 centre, 2 and 3
// far).
//
// Stored after the rectangle's record: WORD font index, the text (string encoding), DWORD fill
// colour (0 no fill). A sheet maps the stored font index to the document's.
#include "base/zstring.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/essegrect.h"
#include "document/style/esfont.h"

// The type code of the segment.
const WORD ES_SEG_TEXT = 0x6006;
// Property group of the segment and its items. The font item doubles as the undo code of the
// font index, the fill item as that of the fill colour and the text item as that of the text.
const WORD ES_PROP_SEGTEXT = 0x0B00;
const WORD ES_PROP_SEGTEXT_FACE = 0x0B01;
const WORD ES_PROP_SEGTEXT_SIZE = 0x0B02;
const WORD ES_PROP_SEGTEXT_STYLE = 0x0B03;
const WORD ES_PROP_SEGTEXT_COLOR = 0x0B04;
const WORD ES_PROP_SEGTEXT_FILL = 0x0B05;
const WORD ES_PROP_SEGTEXT_UPRIGHT = 0x0B07;
const WORD ES_PROP_SEGTEXT_HALIGN = 0x0B08;
const WORD ES_PROP_SEGTEXT_VALIGN = 0x0B09;
const WORD ES_PROP_SEGTEXT_TEXT = 0x0B0A;
// Undo code of the flag byte.
const WORD ES_UNDO_SEGTEXT_FLAGS = 0x0B0B;
// The selection kind of a hit inside the outline.
const int ES_HIT_SEGTEXT_INSIDE = 20;

class esSegText : public esSegRect
{
public:
    // An empty text; the font index and the fill colour come with the stored record.
    esSegText();
    // Both corners at pt, upright and centred both ways, font 0, no fill, the default text.
    explicit esSegText(zPoint pt);
    ~esSegText() override = default;
    esSegText& operator=(const esSegText& other);

    // The family's base name (className): "esSegRect".
    ZOBJECT_IDENTITY_DECL(esSegText);

    // The default font of text segments; its back colour is their default fill.
    static esFont m_def_font;
    // The default layout of new text boxes: bit 3 independent style, bits 4-5 horizontal and
    // bits 6-7 vertical alignment.
    static BYTE m_btDefStyle;

    zwstr& text() { return m_strText; }
    const zwstr& text() const { return m_strText; }
    WORD GetFontIndex() const { return m_wFont; }
    void SetFontIndex(WORD index) { m_wFont = index; }
    DWORD GetFillColor() const { return m_dwFillColor; }
    void SetFillColor(DWORD colour) { m_dwFillColor = colour; }
    int IsUpright() const { return (m_btRectFlags & 0x08) ? 1 : 0; }
    int GetHorzAlign() const { return (m_btRectFlags >> 4) & 3; }
    int GetVertAlign() const { return (m_btRectFlags >> 6) & 3; }
    void SetRectFlags(BYTE flags) { m_btRectFlags = flags; }

    // ------------------------------------------------ object slots
    void CollectStyles(esStyleSheet* sheet) const override;
    // SaveProp: font, layout, fill and text from the bag's modified items, each change recorded.
    ES_SEG_PROP_OVERRIDES;
    ES_SEG_STORED_OVERRIDES;

    // ------------------------------------------------ segment slots
    // The defaults of new text boxes: layout, fill, and the default font entered into the sheet.
    void OnCreate(esStyleSheet* sheet) override;
    // Fill, outline with a visible pen, then the text aligned in its box.
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    // ES_HIT_OUTLINE on the outline, ES_HIT_SEGTEXT_INSIDE inside it.
    int HitTest(esHitTest* test, int) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;

private:
    // Near, centre or far for a two-bit alignment value.
    static int AlignOf(int value) { return value == 0 ? 0 : (value == 1 ? 1 : 2); }
    // The rectangle the text is laid out in, as the drawing and the scene use it: upright text
    // the bounding box on the page, other text the two stored corners.
    zRect GetUprightRect() const;

    zwstr m_strText;
    WORD m_wFont = 0;
    DWORD m_dwFillColor = 0;
};
