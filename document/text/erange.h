#pragma once
// A pair of positions in text (eRange) and whether the anchors of floating objects (canvas and
// table anchors, codes 5 and 6) belong to it. Deletion, style collection, clipboard streams,
// search and replace walk the lines a range covers through EnumTextLines / EnumTextLineEx.
//
// Nothing keeps pos1 <= pos2 except the two-position constructor, which makes an inverted pair
// an empty range at its first position; IsValid and IsInvalid test the order. Assignment
// normalises both positions and keeps the target's anchors flag; copy construction copies it.
#include <windows.h>
#include <functional>
#include "document/text/epos.h"

class esLineBox;
class esStyleSheet;
class esText;
class esTextSelector;
class zArchive;

// Case modes of quoted text: all upper, all lower, first letter upper, first letter lower.
enum : WORD
{
    ES_CASE_UPPER = 0x01,
    ES_CASE_LOWER = 0x02,
    ES_CASE_FIRST_UPPER = 0x10,
    ES_CASE_FIRST_LOWER = 0x20,
};

class eRange
{
public:
    // A callback on one line's piece of the range; 1 stops the walk.
    using LineFn = std::function<int(const eRange&)>;
    // A callback on one piece and whether it covers its whole line.
    using LineExFn = std::function<void(const eRange&, int)>;

    eRange() : m_bAnchors(1) {}
    // The whole line.
    explicit eRange(esTextLine* line);
    explicit eRange(const ePos& p);
    // toEnd: p to the line's end; else the line's start to p.
    eRange(const ePos& p, int toEnd);
    eRange(esTextLine* line, int a, int b);
    eRange(esTextLine* line, int a, eTrim ta, int b, eTrim tb);
    // Copied unnormalised; a after b gives an empty range at a.
    eRange(const ePos& a, const ePos& b);
    // The box's begin() to its end().
    explicit eRange(esLineBox* box);
    eRange(const eRange& other) : m_bAnchors(other.m_bAnchors)
    {
        m_pos1 = other.m_pos1;
        m_pos2 = other.m_pos2;
    }
    eRange& operator=(const eRange& other)
    {
        m_pos1 = other.m_pos1;
        m_pos2 = other.m_pos2;
        return *this;
    }
    virtual ~eRange() {}

    const ePos& pos1() const { return m_pos1; }
    const ePos& pos2() const { return m_pos2; }
    esTextLine* GetLine1() const { return m_pos1.Owner(); }
    esTextLine* GetLine2() const { return m_pos2.Owner(); }
    // The clamped indexes of the two positions, for operations on one text.
    int GetStart() const { return m_pos1.Pos(); }
    int GetEnd() const { return m_pos2.Pos(); }

    void Reset(const ePos& p)
    {
        m_pos2 = p;
        m_pos1 = m_pos2;
    }
    void Reset(esTextLine* line, int index, eTrim trim)
    {
        m_pos1.Reset(line, index, trim);
        m_pos2 = m_pos1;
    }
    void Reset(esTextLine* line, int a, int b)
    {
        m_pos1.Reset(line, a, ES_TRIM_NORMAL);
        m_pos2.Reset(line, b, ES_TRIM_NORMAL);
    }
    void Reset(const ePos& a, const ePos& b)
    {
        m_pos1 = a;
        m_pos2 = b;
    }
    void ResetPos1(const ePos& p) { m_pos1 = p; }
    void ResetPos2(const ePos& p) { m_pos2 = p; }

    void RidAnchors() { m_bAnchors = 0; }
    int IsContainAnchors() const { return m_bAnchors; }
    int IsAnchorLess() const { return m_bAnchors ? 0 : 1; }

    int IsEmpty() const { return m_pos1.IsEqual(m_pos2); }
    int IsSingleLine() const { return GetLine1() == GetLine2() ? 1 : 0; }
    int GetSize() const { return m_pos2.Pos() - m_pos1.Pos(); }
    // The common parent when it is a box of lines.
    esLineBox* GetOwnBox() const;
    // The line's parent when both positions lie on that line.
    esObject* Container() const;
    // The line of pos1 / pos2 when it is a paragraph.
    esTextLine* GetPara1() const;
    esTextLine* GetPara2() const;
    // Lines from pos1's to pos2's, both included; 0 when the lines do not share a parent or
    // pos2's line comes first.
    int GetLineCount() const;

    // Calls fn on each line's piece; 1 when a call answered 1 (a single-line range answers
    // fn's own answer), else 0.
    int EnumTextLines(const LineFn& fn) const;
    static int EnumTextLines(const ePos& a, const ePos& b, const LineFn& fn);
    void EnumTextLineEx(const LineExFn& fn) const;
    // Per piece: the WORD type code of its line, the line's text, its style record.
    void StremLines(zArchive& ar, esStyleSheet* sheet) const;
    // Marks in the sheet the styles the range's pieces use (each line's own font, the fonts of
    // its characters and what its objects use), so that the sheet's next clip-data write
    // carries them (estextstyles.cpp).
    void ColloctStyle(esStyleSheet* sheet) const;
    // Hands the selector every maximal run of characters (and objects) of the range whose
    // format it matches, as a new range; paragraphs that fail its level, position or genre
    // criteria contribute nothing, a bullet ends a run, tables and formulas are searched
    // inside. With closeAtLineEnd 0 a run goes on across line ends (erange_select.cpp).
    void SelTextByStyle(esTextSelector* sel, int closeAtLineEnd) const;
    // Copies the range into a text maker (OnPreQuote, AppendChr, AppendObj, Break) while applying
    // the case mode; the first-letter bits are spent by the first character above 32.
    template <class Maker> void AppendQuoteTo(esStyleSheet* sheet, Maker* maker, WORD& caseMode) const;
    // Applies the case mode to one character; the first-letter bits are spent on any code above 32.
    static WCHAR ApplyCase(WCHAR c, WORD& caseMode);

    // Both lines set, ordered, and (when given) both in owner.
    int IsValid(const esObject* owner) const;
    // 0 only when both lines are set, pos2 after pos1 and (when given) both on line.
    int IsInvalid(const esObject* line) const;
    int IsCotainConent() const;
    int IsSelected(const ePos& p) const;
    int IsSelected(esTextLine* line, int index) const;
    int IsBulletSelected() const;
    // How the pieces around a deleted selection are to be joined: 0, 1 or 2.
    static WORD GetLinkFlags(const ePos& a, const ePos& b);

private:
    int m_bAnchors;
    ePos m_pos1;
    ePos m_pos2;
};

// The per-line body of AppendQuoteTo, in estextline.h's terms: the line walk is here so that the
// maker's type stays the caller's.
#include "document/text/erange_quote.h"
