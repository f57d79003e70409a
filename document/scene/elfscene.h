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
    void SetFillMode(D2D1_FILL_MODE mode) { m_nFillMode = mode; }
    D2D1_FILL_MODE GetFillMode() const { return m_nFillMode; }
    BYTE GetMode() const { return m_byMode; }
    const std::vector<Figure>& GetFigures() const { return m_figures; }

private:
    BYTE m_byMode; // what the geometry is for: fill and stroke bits
    D2D1_FILL_MODE m_nFillMode;
    std::vector<Figure> m_figures;
};

// One animated object's items on a page; owns them.
class elfSubject
{
public:
    elfSubject() = default;
    elfSubject(const elfSubject&) = delete;
    elfSubject& operator=(const elfSubject&) = delete;
    ~elfSubject();
    // Takes item (null is ignored); flags is kept with it.
    void Add(elfPage* page, elfItem* item, int flags);
    int GetCount() const { return (int)m_items.size(); }
    elfItem* GetAt(int i) const { return m_items[(size_t)i].item; }

private:
    struct Entry
    {
        elfPage* page;
        elfItem* item;
        int flags;
    };
    std::vector<Entry> m_items;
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
