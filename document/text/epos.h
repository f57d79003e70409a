#pragma once
// A place in text (ePos): a line, the place in half-character steps (2 x index + trim) and its
// affinity (eTrim). Carets, selections, undo records and every editing command address text
// through it, so positions are totally ordered across lines and nested boxes.
//
// The line is borrowed: a position goes stale when its line is deleted, and its owner repairs
// it (Adjust, Reset). Copy construction copies the fields as they stand; assignment and the
// Reset operations normalise (an index out of the text goes to an end, plain lines keep only
// trim 2 at their ends).
//
// The order key Value() is built in 64 bits: the line's index in its box in the high half and
// 4 x index + trim + 5, sign-extended, in the low half; nothing in the ordering can overflow.
#include <windows.h>

class esLineBox;
class esObject;
class esTextLine;
class esUndo;
class zArchive;

enum eTrim : int
{
    // Before the text: the bullet or number of a paragraph.
    ES_TRIM_BEFORE = 0,
    // The index, attached to the end of the wrapped row before it.
    ES_TRIM_ROWEND = 1,
    ES_TRIM_NORMAL = 2,
    ES_TRIM_BETWEEN = 3,
    // After the end: behind a paragraph's end mark.
    ES_TRIM_AFTER = 4,
};

class ePos
{
public:
    ePos() : m_pLine(nullptr), m_nValue(0), m_nTrim(ES_TRIM_BEFORE) {}
    ePos(esTextLine* line, int index, eTrim trim);
    ePos(const ePos& other) = default;
    ePos& operator=(const ePos& other)
    {
        Reset(other);
        return *this;
    }
    virtual ~ePos() {}

    esTextLine* Owner() const { return m_pLine; }
    eTrim GetTrim() const { return m_nTrim; }
    int GetValue() const { return m_nValue; }
    int IsValid() const { return m_pLine ? 1 : 0; }
    int Check(const esTextLine* line) const { return m_pLine == line ? 1 : 0; }
    // Re-labels the same place; 0 when the trim was already that.
    int SetTrim(eTrim trim);
    int ResetTrim(eTrim trim);
    int Normalize() { return Reset(*this); }

    int IsEqual(const ePos& other) const
    {
        return m_pLine == other.m_pLine && m_nValue == other.m_nValue && m_nTrim == other.m_nTrim;
    }
    bool operator==(const ePos& other) const { return IsEqual(other); }
    bool operator!=(const ePos& other) const { return !IsEqual(other); }
    bool operator<(const ePos& other) const { return CompreEx(*this, other) < 0; }
    bool operator>(const ePos& other) const { return CompreEx(*this, other) > 0; }
    bool operator<=(const ePos& other) const { return CompreEx(*this, other) <= 0; }
    bool operator>=(const ePos& other) const { return CompreEx(*this, other) >= 0; }

    // The index clamped to the line's length (negative indexes stay).
    int Pos() const;
    operator int() const { return Pos(); }
    // The index counting the bullet as -1 and the place behind a paragraph's end as length + 1.
    int PosEx() const;
    // The order key within one box.
    INT64 Value() const;
    // -1, 0 or 1. Exact orders the places of one line by index and trim; otherwise positions of
    // one line with the same clamped index are equal.
    static int compre_position(const ePos& a, const ePos& b, int exact);
    static int Compre(const ePos& a, const ePos& b) { return compre_position(a, b, 0); }
    static int CompreEx(const ePos& a, const ePos& b) { return compre_position(a, b, 1); }

    // The code at Pos(); 0 outside the text.
    WCHAR GetChar() const;
    // The line's parent; null without a line.
    esObject* Container() const;
    // The parent when it is a box of lines.
    esLineBox* box() const;
    // Up from the line: the object whose parent is obj.
    esObject* GetChildAt(const esObject* obj) const;
    int IsConsistIn(const esObject* obj) const;
    int IsFirstPos() const;
    int IsLastPos() const;
    // The place behind a paragraph's end mark.
    int IsContainBreak() const;
    // Moves one place; 1 within the line, 0 when it stepped to a neighbour line or stayed.
    int ToPrevious();
    int ToNext();
    // Moves by n characters within the line; Reset's answer.
    int Offset(int n);
    int AfterCount() const;
    int BeforeCount() const;
    // The outermost line that holds the position; first and last bracket the object it lies in.
    esTextLine* GetTopline(int& first, int& last) const;
    // Lifts the position out of formulas into the paragraph that holds them.
    esTextLine* WellUptoPara(int before);
    // Lifts the position into the line directly inside target; 1 when target was met.
    int WellUpin(const esObject* target, int before);
    // The index at which typed text goes.
    int GetInsertPos(int allowBullet) const;
    // (line, 0, 0) and (line, length, 4), normalised; copies of this without a line.
    ePos Begin() const;
    ePos End() const;
    // Assign with normalisation; 1 when anything changed.
    int Reset(const ePos& src);
    int Reset(esTextLine* line, int index, eTrim trim);
    // Follows a move of the text from start on by delta, possibly into another line.
    int Adjust(const esTextLine* from, esTextLine* to, int start, int delta);
    // 9 bytes: the line's undo identifier (0 for none), the value, the trim byte. The line is
    // found again in the undo history; without one the position has no line.
    void Read(zArchive& ar, esUndo* undo);
    void Write(zArchive& ar) const;

protected:
    // Stores a normalised place; 1 when anything changed.
    int Store(esTextLine* line, int index, eTrim trim);
    // Index of the stored place, without clamping.
    INT64 RawIndex() const { return ((INT64)m_nValue - m_nTrim) >> 1; }

    esTextLine* m_pLine;
    int m_nValue;
    eTrim m_nTrim;
};
