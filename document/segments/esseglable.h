#pragma once
// The label segment (esSegLable, 0x600D): a short text tied to one anchor point, such as the name
// of a point (A, B′, x₁), an atom or a fraction. The text has a main part and an upper and a lower
// part, set as scripts after the main part or as the numerator and denominator of a fraction. The
// box sits on a 3 x 3 grid around the anchor, or at a free offset the user sets by dragging it.
//
// Stored form, after the point segment's part: WORD font, WORD margin, BYTE lengths of the three
// parts, BYTE flags, BYTE position code, float x and y offsets, then the three parts' UTF-16 code
// units one after the other, without a terminator or a length. A part holds at most 255 code
// units; a longer one is cut to 255 when it is set. A damaged record (short, non-finite offsets)
// raises the memory exception and leaves the label as it was.
#include "document/segments/esseg.h"
#include "document/text/eseqline.h"

class esFontSheet;
class esFont;
class esPropItem;
class esPropGroup;

const WORD ES_SEG_LABLE = 0x600D;

// The label's flag bits above the resolved grid position (bits 0-3).
enum : BYTE
{
    ES_LABLE_GRID_MASK = 0x0F,
    ES_LABLE_DOT = 0x10,
    ES_LABLE_FRAME = 0x20,
    ES_LABLE_FRACTION = 0x40,
    ES_LABLE_MATH = 0x80,
};

// Property bag group and items; the item ids are also the undo codes of the fields they write.
enum : WORD
{
    ES_PROP_LABLE = 0x0A00,
    ES_PROP_LABLE_FACE = 0x0A01,
    ES_PROP_LABLE_SIZE = 0x0A02,
    ES_PROP_LABLE_STYLE = 0x0A03,
    ES_PROP_LABLE_COLOR = 0x0A04,
    ES_PROP_LABLE_MAIN = 0x0A05,
    ES_PROP_LABLE_UPPER = 0x0A06,
    ES_PROP_LABLE_LOWER = 0x0A07,
    ES_PROP_LABLE_FRAME = 0x0A08,
    ES_PROP_LABLE_DOT = 0x0A09,
    ES_PROP_LABLE_POS = 0x0A0A,
    ES_PROP_LABLE_MARGIN = 0x0A0B,
    ES_PROP_LABLE_FRACTION = 0x0A0C,
    ES_PROP_LABLE_MATHTYPE = 0x0A0D,
    ES_PROP_LABLE_BACK = 0x0A0E,
    ES_UNDO_LABLE_FLAGS = 0x0A0F,
    ES_UNDO_LABLE_TEXT = 0x0A10,
    ES_UNDO_LABLE_OFFSETX = 0x0A11,
    ES_UNDO_LABLE_OFFSETY = 0x0A12,
};

// The restyle broadcast: first parameter a label signature, second a property manager.
const UINT ES_MSG_LABLE_RESTYLE = 275;

class esSegLable : public esSeg
{
public:
    // No text, no point, no font sheet; the rest comes from Serialize.
    esSegLable();
    // One point at anchor; the three parts' lengths and the flags from the DWORD's bytes (lowest
    // first), a copy of the text, grid code 4.
    esSegLable(zPoint anchor, const WCHAR* text, DWORD lengthsAndFlags, WORD font, WORD margin);
    ~esSegLable() override;
    esSegLable(const esSegLable&) = delete;
    // Every field; the copy has its own text.
    esSegLable& operator=(const esSegLable& other);

    ZOBJECT_IDENTITY_DECL(esSegLable);

    // Keeps the first sheet given; later calls change nothing.
    void Initialize(esFontSheet* sheet);
    esFontSheet* GetFontSheet() const { return m_pFontSheet; }

    // ------------------------------------------------ object slots
    void CollectStyles(esStyleSheet* sheet) const override;
    void LoadProp(esPropManager* manager, DWORD flags) override;
    // Fonts, flags, position and margin; the text only in mode 0x1000000.
    void SaveProp(esPropManager* manager, DWORD mode) override;
    ES_SEG_STORED_OVERRIDES;
    // The text record: swaps the recorded text blob with the present text.
    void* Undata(WORD& code, void* data, int& size) override;
    // The restyle broadcast applies to labels of the same signature.
    int OnMessage(esMessage* msg, DWORD pass) override;

    // ------------------------------------------------ segment slots
    void RecalcLayout() override;
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    int MoveAcmePoints(esVertexGroup* group, POINT* pts, int n) override;
    // Frame: the outline (kind 7); otherwise inside the outline (22 when selecting, else 21).
    int HitTest(esHitTest* test, int select) override;
    int GetDefaultPtOrg(POINT* pt) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;

    // ------------------------------------------------ the label's own services
    // A signature grouping labels of one look: font index, flag bits 4-7, the kinds of the
    // main text's characters and which parts are given. 0 without a font sheet.
    DWORD GetLableFreature() const;
    // From the shape line's property writer: 0 without an undo history or with a frame.
    int SetTextColor(esPropItem* item);
    void SetTextColor(DWORD color, esStyleSheet* sheet);
    // Raises ta (line a->b) or tb (line b->a) to where the line leaves the box, for the line end
    // that lies within 100 of the anchor.
    void GetEntersectInfo(zPoint a, zPoint b, double& ta, double& tb);
    // A drag of the text by delta (page space): with clamp the delta is limited and handed back
    // and the label stays; otherwise the label takes the new free position. 0 without an
    // invertible matrix or a box.
    int HandMoveText(POINT& delta, int clamp);

    // ------------------------------------------------ fields, for the host and the tests
    const WCHAR* GetText() const { return m_pText; }
    int GetTextLength() const { return m_btLen1 + m_btLen2 + m_btLen3; }
    BYTE GetLen(int part) const { return part == 0 ? m_btLen1 : part == 1 ? m_btLen2 : m_btLen3; }
    WORD GetFont() const { return m_wFont; }
    WORD GetMargin() const { return m_wMargin; }
    BYTE GetFlags() const { return m_btFlags; }
    BYTE GetPos() const { return m_btPos; }
    float GetOffsetX() const { return m_fOffsetX; }
    float GetOffsetY() const { return m_fOffsetY; }
    const esEQLine& GetLine() const { return m_line; }
    void SetFlags(BYTE flags);
    void SetPos(BYTE pos);
    // The three parts, each cut to 255 code units.
    void SetParts(const zwstr& main, const zwstr& upper, const zwstr& lower);

    // The text blob of the undo record: three lengths, the text with its terminator (2L + 5
    // bytes). It detaches and frees the present text; null (size 0) without one.
    void* GetTextData(int& size);

    // The display-DC layout of the text into the line (no-op without a font sheet).
    void LayoutText();

protected:
    void Build(int) override;
    void UnitOtherMaxRect(zRect& rect) override;

private:
    POINT AnchorOnPage() const;
    esFont* LableFont() const;
    // The anchored (code below 16) or free top-left corner of a w x h box.
    POINT BoxOrigin(int w, int h);
    void AppendParts(esFontSheet* sheet);
    WORD TypedFont(esFontSheet* sheet, WCHAR ch);
    void PutPart(esFontSheet* sheet, esTextLine* line, const WCHAR* part, int n);
    int SaveFontProps(esPropManager* manager, esPropGroup* group);
    int SaveFlagProps(esPropGroup* group);
    int SaveTextProps(esPropGroup* group);
    void ReplaceText(WCHAR* text, BYTE l1, BYTE l2, BYTE l3);
    void DrawText(esRender* render, const Gdiplus::Matrix* m);
    void DrawDot(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m);
    void ClipAgainstBox(POINT from, POINT to, double& t);

    // Owned (new[]), terminated; null for no text.
    WCHAR* m_pText;
    WORD m_wMargin;
    WORD m_wFont;
    BYTE m_btLen1;
    BYTE m_btLen2;
    BYTE m_btLen3;
    BYTE m_btFlags;
    BYTE m_btPos;
    float m_fOffsetX;
    float m_fOffsetY;
    esEQLine m_line;
    // Not owned.
    esFontSheet* m_pFontSheet;
};
