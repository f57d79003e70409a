#pragma once
// The play-mode scene: so far the path geometry that outlines are loaded into and the subject
// that owns the items of one animated object on a page.
#include <windows.h>
#include <vector>

class elfPage;

// An item of the scene; a subject owns its items.
class elfItem
{
public:
    elfItem() = default;
    elfItem(const elfItem&) = delete;
    elfItem& operator=(const elfItem&) = delete;
    virtual ~elfItem() {}
};

// Fill modes of a geometry, as Direct2D numbers them.
enum D2D1_FILL_MODE : UINT
{
    D2D1_FILL_MODE_ALTERNATE = 0,
    D2D1_FILL_MODE_WINDING = 1,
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
    };

    explicit elfPathGeometry(BYTE mode) : m_byMode(mode), m_nFillMode(D2D1_FILL_MODE_ALTERNATE) {}
    // Appends one figure (copied); nothing for a null or empty one.
    void AddPathEx(POINT* points, BYTE* types, int count, int closed);
    // Appends an open figure of straight lines through the points, rounded to whole units;
    // nothing for fewer than two.
    void AddExLinesF(const float* xy, int count);
    // Appends an open figure of one straight line.
    void AddExLine(LONG x1, LONG y1, LONG x2, LONG y2);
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
    ~elfSubject();
    // Takes item (null is ignored); flags is kept with it.
    void Add(elfPage* page, elfItem* item, int flags);
    int GetCount() const { return (int)m_items.size(); }
    elfItem* GetAt(int i) const { return m_items[(size_t)i].item; }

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

private:
    std::vector<WORD> m_chars;
    std::vector<float> m_origins;
    DWORD m_crText = 0xFF01;
    WORD m_wFont = 0xFFFF;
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

// The brush a subject's following filled geometries are filled with.
class elfSolidBrush : public elfItem
{
public:
    explicit elfSolidBrush(DWORD colour) : m_crColor(colour) {}
    DWORD GetColor() const { return m_crColor; }

private:
    DWORD m_crColor;
};
