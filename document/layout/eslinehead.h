#pragma once
// The head of a paragraph's first row (esLineHead): the object that holds the paragraph's bullet
// or number tag and places it in front of the row. The paragraph owns its head.
//
// This share holds what the paragraph and its rows ask of a head: its total size, its bullet,
// its horizontal move and the chance to place a row itself; the tags and their drawing come with
// the row heads' own unit.
#include <windows.h>
#include "base/zstring.h"

class esBullet;
class esRender;
class esBultStyle;
class esPara;
class esTag;
class esParaRow;
class esStyleSheet;

// A tag of a row head: the characters it shows for its bullet style. This share keeps the style,
// the shown text and whether its measures still hold; measuring, frames and drawing come with
// the row heads' own unit, which also fills the text.
class esTag
{
public:
    explicit esTag(esBultStyle* style) : m_pStyle(style) {}
    esTag(const esTag&) = delete;
    esTag& operator=(const esTag&) = delete;
    virtual ~esTag() {}

    // 0 for the same style; otherwise the style is taken and the tag must be rebuilt.
    int Reset(esBultStyle* style);
    esBultStyle* GetStyle() const { return m_pStyle; }
    // The style's font index, 0xFFFF without style.
    WORD GetFontIdx() const;
    // The style's index, 0 without style.
    WORD GetStyleIdx() const;
    // An automatic header (kind 31).
    int IsAutomatic() const;
    // The shown characters.
    const zwstr& GetString() const { return m_text; }
    void SetText(const zwstr& text)
    {
        m_text = text;
        m_bValid = 0;
    }
    // The measures are dropped; with clearText the text too, so that it is made again.
    void Invalid(int clearText)
    {
        if (clearText) m_text.Empty();
        m_bValid = 0;
    }
    int IsValid() const { return m_bValid; }
    void SetValid() { m_bValid = 1; }
    // The characters above 32, then one space when there were any and the last is not already
    // a space or a control character.
    void GetContents(zwstr& out) const;

protected:
    esBultStyle* m_pStyle;
    zwstr m_text;
    int m_bValid = 0;
};

// The bullet of a row head: a tag whose text is a symbol or a number.
class esBullet : public esTag
{
public:
    explicit esBullet(esBultStyle* style) : esTag(style) {}
    // A number kind (0-30).
    int IsNumber() const;
    UINT GetNumber() const { return m_nNumber; }
    void SetNumber(UINT n) { m_nNumber = n; }

private:
    UINT m_nNumber = 0;
};

class esLineHead
{
public:
    esLineHead() : m_nTotalSize(0), m_nOffsetX(0), m_pBullet(nullptr) {}
    // A head for the paragraph's bullet style and automatic tag style (either may be null).
    esLineHead(esPara*, esBultStyle* bullet, esBultStyle* tag) : esLineHead()
    {
        m_pBultStyle = bullet;
        m_pTagStyle = tag;
    }
    esLineHead(const esLineHead&) = delete;
    esLineHead& operator=(const esLineHead&) = delete;
    virtual ~esLineHead() {}

    // The width the head takes in front of the first row.
    int GetTotalSize() const { return m_nTotalSize; }
    void SetTotalSize(int size) { m_nTotalSize = size; }
    // Borrowed from the head's tag; null when the head shows none.
    esBullet* GetBullet() const { return m_pBullet; }
    // The paragraph's header tag; null when it has none. The tag is the head's, made and freed by
    // the tags' own unit.
    esTag* GetParaTag() const { return m_pParaTag; }
    // Forwarded to the tag and then the bullet (see esTag::Invalid).
    void Invalid(int clearText);
    // Moves the head with its row.
    void OffsetX(int dx) { m_nOffsetX += dx; }
    int GetOffsetX() const { return m_nOffsetX; }
    // Nonzero when the head placed the row itself for the alignment and the tab; the plain head
    // leaves the row to its own alignment.
    virtual int CalcRelayout(esStyleSheet*, esParaRow*, int, int) { return 0; }

    // What the row asks while it draws and repaints; the plain head shows nothing of its own,
    // the tags' unit draws its tag.
    // x where the bullet starts, in the row's x offsets.
    virtual int GetBulltStartX() const { return m_nOffsetX; }
    // Draws the head in front of its row at the column origin (x, y).
    virtual void Draw(esRender*, int, int, esParaRow*) {}
    // 1 when the head shows although its row is outside the visible area.
    virtual int IsVisiable() const { return 0; }
    // Joins the head's area (column coordinates) to a repaint rectangle.
    virtual void UnionUpdateRect(RECT&) const {}
    // The styles the head shows, borrowed from the sheet's bullet list.
    esBultStyle* GetBultStyle() const { return m_pBultStyle; }
    esBultStyle* GetTagStyle() const { return m_pTagStyle; }
    // Takes the paragraph's current styles; 1 when either differs from what the head showed.
    int Reset(esPara*, esBultStyle* bullet, esBultStyle* tag)
    {
        if (bullet == m_pBultStyle && tag == m_pTagStyle) return 0;
        m_pBultStyle = bullet;
        m_pTagStyle = tag;
        return 1;
    }

protected:
    int m_nTotalSize;
    int m_nOffsetX;
    esBullet* m_pBullet;
    esTag* m_pParaTag = nullptr;
    esBultStyle* m_pBultStyle = nullptr;
    esBultStyle* m_pTagStyle = nullptr;
};
