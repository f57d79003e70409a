#pragma once
// The bookmarks of a PDF file. The catalog owns the outline root; every bookmark lives in the
// child collection of its parent, which owns it, and is numbered in the document's reference
// table the moment it is added. The links between items (/Parent, /Prev, /Next, /First, /Last,
// /Count) and the destination are only made when the document is saved, so items may be added
// in any order until then.
#include "base/zstring.h"
#include "graphics/pdf/pdfobject.h"

#include <functional>
#include <vector>

namespace eg_pdf
{
class pdfPage;
class pdfOutline;

// The /F flags of an item: 1 italic, 2 bold.
enum pdfOutlineStyle
{
    pdfOutlinePlain = 0,
    pdfOutlineItalic = 1,
    pdfOutlineBold = 2,
    pdfOutlineBoldItalic = 3,
};

// The children of one outline item, in order. Owns them.
class pdfOutlineCollection : public pdfObject
{
public:
    pdfOutlineCollection(pdfDocument* document, pdfOutline* owner);
    ~pdfOutlineCollection() override;

    // A new bookmark made the last child of the owner; it gets its object number now.
    pdfOutline* Add(const zwstr& title, pdfPage* page, int open, pdfOutlineStyle style, unsigned long colour);
    int GetCount() const { return (int)m_items.size(); }
    // Callers stay below GetCount().
    pdfOutline* GetAt(unsigned index) const { return m_items[index]; }
    int IndexOf(const pdfOutline* outline) const;
    void EnumOutlines(const std::function<void(pdfOutline*)>& fn) const;

protected:
    void AddToOutlinesTree(pdfOutline* outline);

private:
    pdfOutline* m_pOwner;
    std::vector<pdfOutline*> m_items;
};

class pdfOutline : public pdfDictionary
{
public:
    // The root: open, no page, no title, coordinates 0.
    explicit pdfOutline(pdfDocument* document);
    // A bookmark on the page (required: it gives the item its document); coordinates unset.
    pdfOutline(const zwstr& title, pdfPage* page, int open, pdfOutlineStyle style, unsigned long colour);
    ~pdfOutline() override = default;

    void PrepareForSave() override;
    // Nothing for an item that is neither linked into a tree nor numbered: it would be an
    // orphan. A numbered root without children still writes itself, so that /Outlines never
    // points at a missing object.
    void WriteObject(pdfWriter* writer) override;

    void SetParent(pdfOutline* parent) { m_pParent = parent; }
    pdfOutline* GetParent() const { return m_pParent; }
    pdfOutlineCollection& GetChildren() { return m_children; }
    const pdfOutlineCollection& GetChildren() const { return m_children; }
    pdfPage* GetPage() const { return m_pPage; }
    int IsOpen() const { return m_bOpen; }
    pdfOutlineStyle GetStyle() const { return m_style; }
    unsigned long GetColor() const { return m_color; }
    int GetOpenDescendants() const { return m_nOpenCount; }

    // The destination's left and top, in points of page space.
    void SetLeftTop(double left, double top)
    {
        m_left = left;
        m_top = top;
    }
    double GetLeft() const { return m_left; }
    double GetTop() const { return m_top; }

protected:
    friend class pdfOutlineCollection;
    // [page /XYZ left top null]; null without a page or for an unknown destination kind.
    pdfArray* CreateDestArray();

    pdfOutlineCollection m_children;
    pdfOutline* m_pParent;
    int m_bOpen;
    pdfPage* m_pPage;
    pdfOutlineStyle m_style;
    int m_nOpenCount;
    double m_left, m_top, m_right, m_bottom;
    int m_nDestKind;
    unsigned long m_color;

    // The keys the item writes its entries under.
    struct Keys
    {
        zwstr Title{u"/Title"}, Parent{u"/Parent"}, Prev{u"/Prev"}, Next{u"/Next"}, First{u"/First"},
            Last{u"/Last"}, Count{u"/Count"}, Dest{u"/Dest"}, A{u"/A"}, SE{u"/SE"}, C{u"/C"}, F{u"/F"};
    } m_keys;
};
} // namespace eg_pdf
