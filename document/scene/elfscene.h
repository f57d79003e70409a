#pragma once
// The play-mode scene: so far the path geometry that outlines are loaded into, the brushes, pens
// and texts they are drawn with, and the subject that owns the items of one animated object on
// a page. Items hold what they draw; playing them is the scene renderer's.
#include <windows.h>
#include <d2d1.h>
#include "document/core/esimageattrib.h"
#include <algorithm>
#include <vector>

class eaAct;
class eaActor;
class elfPage;
class TAgent;
class zArchive;

// An item of the scene; a subject owns its items.
class elfItem
{
public:
    elfItem() = default;
    elfItem(const elfItem&) = delete;
    elfItem& operator=(const elfItem&) = delete;
    virtual ~elfItem() {}
};


// Figures of typed points (GDI+ point types), built into a device geometry when played.
class elfPathGeometry : public elfItem
{
public:
    struct Figure
    {
        std::vector<POINT> points;
        std::vector<BYTE> types;
        int closed;
        // A line cap's figure: its figure flags (esLineCap; 6 separate segments), 0 for an outline.
        WORD cap = 0;
    };

    explicit elfPathGeometry(BYTE mode) : m_byMode(mode), m_nFillMode(D2D1_FILL_MODE_ALTERNATE) {}
    // Appends one figure (copied); nothing for a null or empty one.
    void AddPathEx(POINT* points, BYTE* types, int count, int closed);
    // Appends an open figure of straight lines through the points, rounded to whole units;
    // nothing for fewer than two.
    void AddExLinesF(const float* xy, int count);
    // Appends an open figure of one straight line.
    void AddExLine(LONG x1, LONG y1, LONG x2, LONG y2);
    // Appends an open polyline or a closed polygon through the points; nothing for fewer than two.
    void AddExLines(const POINT* points, int count);
    void AddPolygon(const POINT* points, int count);
    // Appends a line cap's figure by its flags: separate segments (6) become one figure per pair;
    // a dot (5) comes as the two corners of its box; closed for the filled kinds (3, 4).
    void AddCap(WORD flags, const POINT* points, int count);
    // Appends a closed figure around the rectangle.
    void AddRect(const RECT* rect);
    void SetFillMode(D2D1_FILL_MODE mode) { m_nFillMode = mode; }
    D2D1_FILL_MODE GetFillMode() const { return m_nFillMode; }
    BYTE GetMode() const { return m_byMode; }
    const std::vector<Figure>& GetFigures() const { return m_figures; }

private:
    BYTE m_byMode; // what the geometry is for: fill and stroke bits
    D2D1_FILL_MODE m_nFillMode;
    std::vector<Figure> m_figures;
};

class esObject;
struct esPenInfo;
namespace Gdiplus
{
class Matrix;
}

// One animated object's items on a page; owns them. A subject of a scene page (elfPage) also has
// the model object it stands for, its rectangle, a type, child subjects (owned by the page, not
// by the subject) and the clip and placement the page's paper parts give it.
class elfSubject
{
public:
    elfSubject() = default;
    // obj is borrowed (may be null); rect may be null (an empty rectangle).
    elfSubject(esObject* obj, const RECT* rect);
    elfSubject(const elfSubject&) = delete;
    elfSubject& operator=(const elfSubject&) = delete;
    virtual ~elfSubject();
    // Takes item (null is ignored); flags is kept with it.
    void Add(elfPage* page, elfItem* item, int flags);
    // The pen of the following stroked geometries, from a pen description (at least 40 wide):
    // 0 for a null description, else 1.
    int AddPen(elfPage* page, const esPenInfo* pen, int flags);
    // A pen of that colour and width: 1.
    int AddPenEx(elfPage* page, DWORD colour, float width, int flags);
    int GetCount() const { return (int)m_items.size(); }
    elfItem* GetAt(int i) const { return m_items[(size_t)i].item; }
    // A solid brush of colour (kept as given: a scheme reference or ARGB) and a simple geometry
    // of kind holding rect.
    void AddRectangle(elfPage* page, DWORD colour, const RECT* rect, BYTE kind);

    esObject* GetObject() const { return m_pObject; }
    const RECT& GetRect() const { return m_rect; }
    // Grows the rectangle to hold rect as well.
    void UnionRect(const RECT* rect);
    // 4: a page subject (a paper's background or content, or one half's part of it).
    void SetSubjectType(BYTE type) { m_bySubjectType = type; }
    BYTE GetSubjectType() const { return m_bySubjectType; }
    // The subject's items are clipped to its rectangle.
    void AddClip() { m_bClip = 1; }
    int IsClipped() const { return m_bClip; }
    // Where the subject is placed when played: rect, moved by the matrix's translation (a null
    // matrix places it as it is).
    void SetRectB(const RECT* rect, const Gdiplus::Matrix* matrix);
    const RECT& GetRectB() const { return m_rectB; }
    float GetOffsetX() const { return m_fOffset[0]; }
    float GetOffsetY() const { return m_fOffset[1]; }
    void SetObjMark() { m_bObjMark = 1; }
    int GetObjMark() const { return m_bObjMark; }

    // The child subjects in order; borrowed (the scene page owns every subject).
    void AddChild(elfSubject* child) { m_children.push_back(child); }
    int GetChildCount() const { return (int)m_children.size(); }
    elfSubject* GetChild(int i) const { return m_children[(size_t)i]; }

private:
    struct Entry
    {
        elfPage* page;
        elfItem* item;
        int flags;
    };
    std::vector<Entry> m_items;
    esObject* m_pObject = nullptr;
    RECT m_rect{0, 0, 0, 0};
    RECT m_rectB{0, 0, 0, 0};
    float m_fOffset[2] = {0, 0};
    BYTE m_bySubjectType = 0;
    int m_bClip = 0;
    int m_bObjMark = 0;
    std::vector<elfSubject*> m_children;

public:
    // A standing object keeps its place when the effects of the subjects around it play.
    void MarkAsStandObj() { m_bStandObj = 1; }
    int IsStandObj() const { return m_bStandObj; }
    // The subject's own transform, as its six elements (identity until set).
    void SetMatrixA(const Gdiplus::Matrix& matrix);
    const float* GetMatrixA() const { return m_fMatrix; }

private:
    int m_bStandObj = 0;
    float m_fMatrix[6] = {1, 0, 0, 1, 0, 0};

public:
    // The subject's presentation agent, chosen by its object (a canvas, a paragraph, a package
    // group, anything else) and made once, with its act; the subject owns it.
    TAgent* InitAgent(const RECT* rect);
    TAgent* GetAgent() const { return m_pAgent; }
    // The agent goes under parent and its act under parentAct; then the children attach under
    // this subject's agent and act.
    void OnAttach(elfPage* page, TAgent* parent, eaAct* parentAct);
    // The agent leaves the tree.
    void OnDetach();
    // The agent's moved state (flags and outer matrix); nothing without an agent.
    void SerializeOutMatrix(zArchive& ar);

private:
    TAgent* m_pAgent = nullptr;
};

class esRole;

// The subject of an object that plays a role: its items appear through the role's effects. The
// ex-type says how they appear: 0 with the paragraphs before it, 2 one part after another (a
// run of characters or a drop cap). A part cut at a row's edge knows where: 1 its start, 2 its
// end.
class elfActor : public elfSubject
{
public:
    // obj and role are borrowed.
    // Makes the object's actor from the role's films.
    elfActor(esObject* obj, const RECT* rect, esRole* role);
    elfActor(const elfActor&) = delete;
    elfActor& operator=(const elfActor&) = delete;
    ~elfActor() override;
    static const WCHAR* ID() { return u"elfActor"; }
    esRole* GetRole() const { return m_pRole; }
    int IsEqualRole(const esRole* role) const { return m_pRole == role ? 1 : 0; }
    void SetExType(int type) { m_nExType = type; }
    int GetExType() const { return m_nExType; }
    void SetCutFlags(int flags) { m_nCutFlags = flags; }
    int GetCutFlags() const { return m_nCutFlags; }
    // The object's actor: none until the page's actors are made.
    eaActor* GetActor() const { return m_pActor; }
    // The act of the actor, or null.
    eaAct* GetAct() const;
    // Refreshes the actor's presentation for the page; nothing without an actor.
    void UpdateFrame(elfPage*) {}

private:
    esRole* m_pRole;
    eaActor* m_pActor = nullptr;
    int m_nExType = 1;
    int m_nCutFlags = 0;
};

// Characters placed one by one at their own origins, in one sheet font and one colour.
class elfFixedText : public elfItem
{
public:
    elfFixedText(const WORD* chars, const float* originsXY, int count);
    // The colour as stored (a scheme reference or ARGB); resolved by the page when played.
    void SetTextColor(DWORD colour) { m_crText = colour; }
    DWORD GetTextColor() const { return m_crText; }
    // The style sheet's font index the characters are shown in.
    void SetFont(WORD font) { m_wFont = font; }
    WORD GetFont() const { return m_wFont; }
    const std::vector<WORD>& GetChars() const { return m_chars; }
    // x and y of each character's origin (on the baseline), in pairs.
    const std::vector<float>& GetOrigins() const { return m_origins; }
    // Copies the transform the characters are shown through (rotated lace runs); a null matrix
    // keeps the one held.
    void SetMatrix(const Gdiplus::Matrix* matrix);
    // The six elements m11, m12, m21, m22, dx, dy; null while none was set.
    const float* GetMatrix() const { return m_bMatrix ? m_fMatrix : nullptr; }

private:
    std::vector<WORD> m_chars;
    std::vector<float> m_origins;
    DWORD m_crText = 0xFF01;
    WORD m_wFont = 0xFFFF;
    float m_fMatrix[6] = {1, 0, 0, 1, 0, 0};
    int m_bMatrix = 0;
};

// The font a subject's following text lines are shown in.
class elfFont : public elfItem
{
public:
    explicit elfFont(const LOGFONTW* font)
    {
        if (font) m_font = *font;
    }
    const LOGFONTW& GetLogFont() const { return m_font; }

private:
    LOGFONTW m_font{};
};

// A run of glyphs in the subject's current font (the last elfFont before it), each at its own
// origin on the baseline, inside a rectangle.
class elfTextLine : public elfItem
{
public:
    // Content flag: the subject's hit test passes over the line.
    static const DWORD kNoHitTest = 0x1;

    elfTextLine(const WORD* glyphs, const float* originsXY, int count, const RECT* rect);
    void SetTextColor(DWORD colour) { m_crText = colour; }
    DWORD GetTextColor() const { return m_crText; }
    void AddContentFlags(DWORD flags) { m_dwContentFlags |= flags; }
    DWORD GetContentFlags() const { return m_dwContentFlags; }
    const std::vector<WORD>& GetGlyphs() const { return m_glyphs; }
    // x and y of each glyph's origin, in pairs.
    const std::vector<float>& GetOrigins() const { return m_origins; }
    const RECT& GetRect() const { return m_rect; }

private:
    std::vector<WORD> m_glyphs;
    std::vector<float> m_origins;
    RECT m_rect{0, 0, 0, 0};
    DWORD m_crText = 0xFF01;
    DWORD m_dwContentFlags = 0;
};

// The pen a subject's following stroked geometries are drawn with.
class elfPen : public elfItem
{
public:
    elfPen(DWORD colour, float width, int dash) : m_crColor(colour), m_fWidth(width), m_nDash(dash) {}
    DWORD GetColor() const { return m_crColor; }
    float GetWidth() const { return m_fWidth; }
    int GetDash() const { return m_nDash; }

private:
    DWORD m_crColor;
    float m_fWidth;
    int m_nDash;
};

// The brushes a subject's following filled geometries are filled with. Each keeps an opacity
// (255 opaque) that the subject's own opacity scales when played.
class elfBrush : public elfItem
{
public:
    void SetOpacity(int opacity) { m_byOpacity = (BYTE)opacity; }
    BYTE GetOpacity() const { return m_byOpacity; }

private:
    BYTE m_byOpacity = 255;
};

// Brushes laid out over the page with a transform of their own (identity at first).
class elfBrushEx : public elfBrush
{
public:
    // Replaces the transform with the six elements m11, m12, m21, m22, dx, dy.
    void SetTransfrom(const float* elements);
    const float* GetTransfrom() const { return m_fMatrix; }

private:
    float m_fMatrix[6] = {1, 0, 0, 1, 0, 0};
};

class elfSolidBrush : public elfBrush
{
public:
    explicit elfSolidBrush(DWORD colour) : m_crColor(colour) {}
    DWORD GetColor() const { return m_crColor; }

private:
    DWORD m_crColor;
};

// A hatch of a GDI+ hatch style in ARGB colours; a back colour of 0 leaves the gaps clear.
class elfHatchBrush : public elfBrush
{
public:
    elfHatchBrush(BYTE style, DWORD fore, DWORD back) : m_byStyle(style), m_crFore(fore), m_crBack(back) {}
    BYTE GetStyle() const { return m_byStyle; }
    DWORD GetForeColor() const { return m_crFore; }
    DWORD GetBackColor() const { return m_crBack; }

private:
    BYTE m_byStyle;
    DWORD m_crFore;
    DWORD m_crBack;
};

// A hatch of the program's own patterns (kind 0-39) at a size, drawn as tiles.
class elfHatchBrushEx : public elfBrushEx
{
public:
    elfHatchBrushEx(BYTE kind, BYTE size, DWORD fore, DWORD back)
        : m_byKind(kind), m_bySize(size), m_crFore(fore), m_crBack(back)
    {
    }
    BYTE GetKind() const { return m_byKind; }
    BYTE GetSize() const { return m_bySize; }
    DWORD GetForeColor() const { return m_crFore; }
    DWORD GetBackColor() const { return m_crBack; }

private:
    BYTE m_byKind;
    BYTE m_bySize;
    DWORD m_crFore;
    DWORD m_crBack;
};

// Colour stops: a position from 0 to 1 and an ARGB colour.
struct elfGradientStop
{
    float position;
    DWORD colour;
};

// A gradient along a direction across a rectangle (page units).
class elfLinearGradientBrush : public elfBrushEx
{
public:
    // From the first colour to the second at angle degrees across rect.
    elfLinearGradientBrush(DWORD from, DWORD to, float angle, RECT rect);
    // The stops become the colours at the positions (count of each; nothing for fewer than two).
    void SetInterpolationColors(const DWORD* colours, const float* positions, int count);
    // 0 tile, 1-3 tiles flipped, 4 clamp.
    void SetWrapMode(BYTE mode) { m_byWrapMode = mode; }
    BYTE GetWrapMode() const { return m_byWrapMode; }
    float GetAngle() const { return m_fAngle; }
    const RECT& GetRect() const { return m_rect; }
    const std::vector<elfGradientStop>& GetStops() const { return m_stops; }

private:
    RECT m_rect;
    float m_fAngle;
    BYTE m_byWrapMode = 0;
    std::vector<elfGradientStop> m_stops;
};

// A gradient from a centre point out to the edge of a shape (the graphics layer's gradient mode)
// filling a rectangle.
class elfPathGradientBrush : public elfBrush
{
public:
    elfPathGradientBrush(int mode, float left, float top, float width, float height);
    void SetInterpolationColors(const DWORD* colours, const float* positions, int count);
    void SetCenterPoint(float x, float y)
    {
        m_fCenter[0] = x;
        m_fCenter[1] = y;
    }
    int GetMode() const { return m_nMode; }
    const float* GetRect() const { return m_fRect; }
    const float* GetCenterPoint() const { return m_fCenter; }
    const std::vector<elfGradientStop>& GetStops() const { return m_stops; }

private:
    int m_nMode;
    float m_fRect[4];
    float m_fCenter[2] = {0, 0};
    std::vector<elfGradientStop> m_stops;
};

// A picture as a brush, found by its digest among the page's image sources when played and shown
// with its display attributes (colour-scheme references already resolved); the wrap mode tiles
// it (0-3) or stretches it once over the brush's placement (4, clamp).
class elfBitmapBrush : public elfBrushEx
{
public:
    elfBitmapBrush() { std::fill(m_digest, m_digest + 16, (BYTE)0); }
    void SetDigest(const BYTE* digest) { std::copy(digest, digest + 16, m_digest); }
    const BYTE* GetDigest() const { return m_digest; }
    void SetImageAttrib(const ES_IMAGE_ATTRIB& attrib) { m_attrib = attrib; }
    const ES_IMAGE_ATTRIB& GetImageAttrib() const { return m_attrib; }
    void SetWrapMode(BYTE mode) { m_byWrapMode = mode; }
    BYTE GetWrapMode() const { return m_byWrapMode; }

private:
    BYTE m_byWrapMode = 4;
    BYTE m_digest[16];
    ES_IMAGE_ATTRIB m_attrib;
};

// A plain geometry: rectangles only, filled (kind 2) with the subject's current brush or
// stroked (kind 1) with its current pen.
class elfSimpleGeometry : public elfItem
{
public:
    explicit elfSimpleGeometry(BYTE kind) : m_byKind(kind) {}
    void AddRectangle(const RECT* rect)
    {
        if (rect) m_rects.push_back(*rect);
    }
    BYTE GetKind() const { return m_byKind; }
    const std::vector<RECT>& GetRects() const { return m_rects; }

private:
    BYTE m_byKind;
    std::vector<RECT> m_rects;
};

// One run of glyphs of a text line in one sheet font and face: the codes, each glyph's origin on
// the baseline, and the run's rectangle (from the first glyph's x to the last glyph's right).
class elfString : public elfItem
{
public:
    elfString(const WORD* glyphs, int count, const RECT* rect, BYTE charset);
    // x and y of each glyph's origin, in pairs (count pairs).
    void SetOrigins(const float* originsXY);
    void SetTextColor(DWORD colour) { m_crText = colour; }
    DWORD GetTextColor() const { return m_crText; }
    // The sheet's font index and the face (font id) the glyphs come from.
    void SetFont(WORD font, WORD face)
    {
        m_wFont = font;
        m_wFace = face;
    }
    WORD GetFont() const { return m_wFont; }
    WORD GetFace() const { return m_wFace; }
    BYTE GetCharset() const { return m_byCharset; }
    const RECT& GetRect() const { return m_rect; }
    const std::vector<WORD>& GetGlyphs() const { return m_glyphs; }
    const std::vector<float>& GetOrigins() const { return m_origins; }

private:
    std::vector<WORD> m_glyphs;
    std::vector<float> m_origins;
    RECT m_rect{0, 0, 0, 0};
    BYTE m_byCharset;
    DWORD m_crText = 0xFF01;
    WORD m_wFont = 0xFFFF;
    WORD m_wFace = 0xFFFF;
};
