#pragma once
// The document-wide exam style (numbering, choice layout and display flags of exam questions),
// and the note style. The style sheet holds one of each.
//
// This share holds what the sheet itself does with the exam style: its settings words, its five
// fonts, colours, marks and bracket texts, their defaults, their copy between sheets and the
// stored form (no version of its own: readers follow the sheet's version).
#include <windows.h>
#include "base/zstring.h"
#include "document/core/esobject.h"

class zArchive;
class zMemory;
class esStyleSheet;

class esQuesStyle : public esObject
{
public:
    // Places of the five fonts in m_wFonts, in their stored order.
    enum eFont
    {
        kBracketFont = 0,
        kChoiceFont = 1,
        kBlankFont = 2,
        kRightMarkFont = 3,
        kWrongMarkFont = 4,
    };

    esQuesStyle() { Reset(); }
    // Copies take the settings (CopyFrom without converting fonts); the object part of a copy
    // is its own: no parent, no undo identifier.
    esQuesStyle(const esQuesStyle& other) : esObject() { CopySettings(other); }
    esQuesStyle& operator=(const esQuesStyle& other)
    {
        CopySettings(other);
        return *this;
    }
    ~esQuesStyle() override = default;

    ZOBJECT_IDENTITY_DECL(esQuesStyle) { return ID(); }
    using esObject::CopyFrom;
    using esObject::Serialize;

    // Every field back to its default: layout words 0x11431414, 0x0A0A0A05, 0x7C20001E and 0,
    // fonts 0, the colours, the marks 'T' and 'F' and the bracket texts.
    void Reset();
    // Every setting of src; with both sheets given its fonts are converted from srcSheet into
    // dstSheet.
    void CopyFrom(const esQuesStyle* src, const esStyleSheet* srcSheet, esStyleSheet* dstSheet);
    // Stores the current layout; reads any layout by the sheet's version, fonts mapped through
    // the sheet's font list.
    void Serialize(zArchive& ar, esStyleSheet* sheet);
    // The old fixed forms: settings words 1 to 3 (12 bytes) or 1 and 2 (8 bytes).
    void Read12Bytes(zArchive& ar);
    void Read8Bytes(zArchive& ar);
    // Counts the five fonts as used in the sheet's font list.
    void CollectStyles(esStyleSheet* sheet) const override;

    // ------------------------------------------------ choice labels (esquesstyle_choice.cpp)
    // The choice numbering kind (settings word 1, bits 16-19).
    int GetChoiceKind() const { return (int)((m_dwLayout[0] >> 16) & 0xF); }
    // 1 when the labels' kind needs a separator (Roman numerals, either form, or the cycle).
    int NeedToSeparation() const;
    // The label of choice n (from 0): "#" for n below 0.
    zwstr GetChoice(int n) const;
    // Prefix, label and suffix; abc takes their character counts (A, B, C).
    zwstr BuildChoice(int n, ABC& abc) const;

    // ------------------------------------------------ changes and their undo (esquesstyle_undo.cpp)
    // The fields in which this style differs from other: 0x1 the settings words, 0x2-0x40 the
    // six texts, 0x100-0x1000 the five fonts, 0x8000-0x40000 the four colours, 0x80000 and
    // 0x100000 the two marks.
    DWORD GetModifyFlags(const esQuesStyle& other) const;
    // The compact form of the fields the flags select: the DWORD flags, then each field in the
    // order of the flag bits.
    void GetData(zMemory& out, DWORD flags) const;
    // Applies a compact form (the bytes stay the caller's) after writing the current values of
    // the same fields into reverse; the flags. A damaged form raises the memory exception with
    // the style unchanged.
    DWORD Restore(zMemory& reverse, const BYTE* data, int length);
    // What the document must apply again after a change of the flagged fields: 0xFFFF for the
    // settings words, else bits by kind; 0x10000 for the blank font outside undo.
    static DWORD GetApplyFlags(DWORD modify, int forUndo);

protected:
    // Every setting of other; the object part stays.
    void CopySettings(const esQuesStyle& other);
    // An old sheet's answer and explanation heading bullets become automatic headings of the
    // levels whose guide-column bits (settings word 1, bits 29-31) are set.
    void SlakingOldAutoHeader(esStyleSheet* sheet, WORD answerHead, WORD explanationHead);

public:
    // The font exam layouts measure by (choice labels and lines).
    WORD GetExamFont() const { return m_wFonts[kChoiceFont]; }

    DWORD m_dwLayout[4];
    // Bracket, choice, blank, right-mark and wrong-mark fonts (eFont).
    WORD m_wFonts[5] = {};
    DWORD m_crExtra1 = 0;
    DWORD m_crExtra2 = 0;
    // Answer underlines (0: the text colour) and choice labels.
    DWORD m_crUnderline = 0;
    DWORD m_crChoice = 0;
    WORD m_wRightMark = 0;
    WORD m_wWrongMark = 0;
    // Answer bracket open and close, choice prefix and suffix, blank bracket open and close.
    zwstr m_strTexts[6];
};

// The metrics of the footnote area under a column.
class esNoteStyle : public esObject
{
public:
    esNoteStyle() = default;
    // Copies take the six fields; the object part of a copy is its own.
    esNoteStyle(const esNoteStyle& other) : esObject() { CopySettings(other); }
    esNoteStyle& operator=(const esNoteStyle& other)
    {
        CopySettings(other);
        return *this;
    }
    ~esNoteStyle() override = default;

    ZOBJECT_IDENTITY_DECL(esNoteStyle) { return ID(); }
    // 1 when the six fields are equal.
    int IsEqual(const esNoteStyle* other) const
    {
        return other && m_wNumberIndent == other->m_wNumberIndent && m_wNoteSpacing == other->m_wNoteSpacing &&
                       m_wSeparatorWidth == other->m_wSeparatorWidth &&
                       m_wSeparatorHeight == other->m_wSeparatorHeight && m_wExtraHeight == other->m_wExtraHeight &&
                       m_wNoteFont == other->m_wNoteFont
                   ? 1
                   : 0;
    }
    using esObject::IsEqual;

    // The two spacings added once to a block of notes: the separator band and the extra height.
    int GetBlockSpacing() const { return (int)m_wSeparatorHeight + (int)m_wExtraHeight; }

    // How far the note number and the separator start left of the note column.
    WORD m_wNumberIndent = 1600;
    // Added between two notes.
    WORD m_wNoteSpacing = 0;
    WORD m_wSeparatorWidth = 0;
    // Height of the separator band; the line is drawn at half of it.
    WORD m_wSeparatorHeight = 0;
    WORD m_wExtraHeight = 0;
    // The notes' font index: on the first request a clone of the sheet's format 0 at 8 pt is
    // registered in the sheet and kept. 0 without a sheet while none was made.
    WORD GetNoteFont(esStyleSheet* sheet);

    // Font index of the notes; 0xFFFF until first asked for.
    WORD m_wNoteFont = 0xFFFF;

private:
    void CopySettings(const esNoteStyle& other)
    {
        m_wNumberIndent = other.m_wNumberIndent;
        m_wNoteSpacing = other.m_wNoteSpacing;
        m_wSeparatorWidth = other.m_wSeparatorWidth;
        m_wSeparatorHeight = other.m_wSeparatorHeight;
        m_wExtraHeight = other.m_wExtraHeight;
        m_wNoteFont = other.m_wNoteFont;
    }
};
