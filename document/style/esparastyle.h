#pragma once
// The paragraph style: what a paragraph's 16-bit paragraph-style index names. It is flat: six
// indexes into other lists of the same sheet (indent, tab stops, bullet, block background, drop
// cap, automatic heading), a style word of typographic options and a composition word saying
// what kind of paragraph this is. Styles are shared through the sheet's paragraph-style list, so
// a paragraph never changes its style in place: it changes a clone and hands it to the list.
//
// Style word: bit 0 dangled, bit 1 hanging, bits 2-8 spacing and wrapping options, bits 9-11
// the kinsoku rule set, bits 12-13 the break before the paragraph, bits 14-15 the break mark of
// old files. Composition word: the low 18 bits have the layout of ESCOMPOS (nature, level,
// alignments, columns, exam head); bits 18-31 are keep-together control flags.
//
// Stored form (written by the paragraph-style list only, behind the style's index): a presence
// byte (bit 0 style word other than 0x01E4, bits 1-6 the indent, tab, bullet, block, drop-cap
// and auto-heading indexes when not 0), the composition word, then the flagged words. Files
// before the split of blocks and drop caps have an older record, converted when read.
#include <windows.h>
#include "document/core/esobject.h"

class ESCOMPOS;
class esParaLine;
class esBulletSheet;
class esPara;

class esParaStyle : public esObject
{
public:
    // Every index 0, outside any list, style word 0x00E4, composition word 0x400 (alignment 1).
    esParaStyle();
    // Copy every field, the list index included.
    esParaStyle(const esParaStyle&) = default;
    esParaStyle& operator=(const esParaStyle&) = default;
    ~esParaStyle() override = default;

    // Every field of src, then outside any list.
    void CopyFrom(const esParaStyle* src);
    using esObject::CopyFrom;
    // A heap copy outside any list; with other given it takes other's tab index, auto-heading
    // index and composition word.
    esParaStyle* Clone(const esParaStyle* other = nullptr) const;
    using esObject::IsEqual;
    // Style word, composition word and the six indexes; the list index is not compared.
    int IsEqual(const esParaStyle* other) const;

    // ------------------------------------------------ style word
    WORD Get(WORD mask) const { return (WORD)(m_wStyle & mask); }
    BOOL Check(WORD mask) const { return (m_wStyle & mask) ? 1 : 0; }
    void Set(WORD mask) { m_wStyle |= mask; }
    void Remove(WORD mask) { m_wStyle &= (WORD)~mask; }
    void Set(WORD mask, BOOL on) { on ? Set(mask) : Remove(mask); }
    WORD GetStyle() const { return m_wStyle; }
    void ResetStyle(WORD style) { m_wStyle = style; }
    // Takes the low 12 bits (the options) of style; breaks stay.
    void InheritStyle(WORD style) { m_wStyle = (WORD)((m_wStyle & 0xF000) | (style & 0x0FFF)); }
    BOOL IsDangled() const { return Check(1); }
    BOOL IsHanging() const { return Check(2); }
    WORD HangingEx() const { return Get(3); }
    int GetKinsokuID() const { return (m_wStyle >> 9) & 7; }
    void SetKinsokuID(int id) { m_wStyle = (WORD)((m_wStyle & ~0x0E00) | ((id & 7) << 9)); }
    // The break bits in place (0x1000 page, 0x2000 column, 0x3000 line).
    WORD GetBreaks() const { return Get(0x3000); }
    void SetBreaks(WORD breaks) { m_wStyle = (WORD)((m_wStyle & ~0x3000) | (breaks & 0x3000)); }
    WORD GetOldBreakMark() const { return Get(0xC000); }
    void SetOldBreakMark(WORD mark) { m_wStyle = (WORD)((m_wStyle & ~0xC000) | (mark & 0xC000)); }

    // ------------------------------------------------ composition word
    int GetNature() const { return (int)(m_dwCompos & 0xF); }
    // Clears the exam head unless the nature becomes 8 (exam question).
    void SetNature(int nature);
    int GetLevel() const { return (int)((m_dwCompos >> 4) & 7); }
    void SetLevel(int level) { SetBits(4, 3, level); }
    int GetVertAlignment() const { return (int)((m_dwCompos >> 8) & 3); }
    void SetVertAlignment(int align) { SetBits(8, 2, align); }
    int GetHorzAlign() const { return (int)((m_dwCompos >> 10) & 7); }
    void SetHorzAlign(int align) { SetBits(10, 3, align); }
    int GetColumns() const { return (int)((m_dwCompos >> 13) & 7); }
    void SetColumns(int columns) { SetBits(13, 3, columns); }
    int GetExhead() const { return (int)((m_dwCompos >> 16) & 3); }
    // The control flags (keep options) by mask: 1 orphan control, 2 keep lines together, 4 keep
    // with next, 16-128 keep an exam question together with itself, answers, analysis, blanks.
    DWORD GetEx(DWORD mask) const { return (m_dwCompos >> 18) & mask; }
    void SetEx(DWORD mask) { m_dwCompos |= (mask & 0x3FFF) << 18; }
    void SetEx(DWORD mask, BOOL on) { on ? SetEx(mask) : RemoveEx(mask); }
    void RemoveEx(DWORD mask) { m_dwCompos &= ~((mask & 0x3FFF) << 18); }
    DWORD GetControl() const { return m_dwCompos >> 18; }
    void RemoveControls() { m_dwCompos &= 0x3FFFF; }

    BOOL IsBody() const { return GetNature() == 0; }
    BOOL IsTitle() const { return GetNature() >= 1 && GetNature() <= 7; }
    BOOL IsExam() const { return GetNature() >= 8 && GetNature() <= 11; }
    BOOL IsExamHead() const { return GetExhead() != 0; }
    BOOL IsExamHeadPara() const { return GetNature() == 8 && IsExamHead(); }
    BOOL IsHeading() const { return IsTitle() || IsExamHeadPara(); }
    BOOL IsContents() const;
    BOOL IsDependentType() const { return IsExam() && !IsExamHead(); }
    BOOL IsIndependentType() const { return GetNature() <= 7; }

    // ------------------------------------------------ derivation
    // Copies nature, exam head, level, alignments and columns into out, completes it (with line
    // only when it is a paragraph), clears its columns when this style has tab stops and, with a
    // sheet and a bullet, stores the bullet type in bits 24-26.
    void MakeCompos(ESCOMPOS& out, const esParaLine* line, esStyleSheet* sheet) const;
    // Nature, level, alignments, columns and exam head from compos, then NormalStyels.
    void ResetFromCompos(const ESCOMPOS& compos);
    // A style with tab stops lays out no choice columns.
    void NormalStyels();
    // Composition word 0; breaks and old break marks removed.
    void Generaliz();
    // This style's own index when it has no break bits (12-15), else the index the sheet's list
    // gives a copy without them.
    WORD GetNormalised(esStyleSheet* sheet) const;
    // Format painting: indent, style word (own breaks kept), horizontal alignment, tab, drop
    // cap and block from src; with withBullet the bullet, and src's auto heading when this has
    // none. Contents paragraphs (nature 15) are left alone.
    void BrushFrom(const esParaStyle* src, BOOL withBullet);
    // A paragraph adopting a model's style: nature, exam head and level always, the border
    // always; with flags also the style word (own breaks kept), the indent, the alignment where
    // the kind takes it and the bullet as the sheet lets it learn (flags may gain bits).
    void LearnFrom(const ESCOMPOS& target, const esParaStyle* src, esStyleSheet* sheet, WORD& flags);

    // ------------------------------------------------ exam and level
    // Exam head := kind & 3; a head makes this an exam question at level 0 without columns and
    // with a horizontal alignment of at most 1.
    void SetExamHead(UINT kind);
    // 1 when there was a head.
    BOOL EraseExamHead();
    // Vertical alignment and control flags cleared; the head becomes kind & 3 on an exam-question
    // head, else 0.
    void NormalExam(int kind);
    // 0 (unchanged) at level 7.
    BOOL RaiseLevel();
    // 0 (unchanged) at level 0.
    BOOL ReduceLevel();

    // ------------------------------------------------ indents and bullets
    // The indent becomes a copy with special indent value; the hanging bit is set when value is
    // not 0 and hanging is asked.
    void SetIndent(esStyleSheet* sheet, short value, BOOL hanging);
    // Folds a special indent into the left indent (against the font at fontIndex); the hanging
    // bit is cleared in every case.
    void ErodeIndent(esStyleSheet* sheet, WORD fontIndex);
    // Moves the left indent one step right (raise) or left: 80 stored units for an absolute
    // indent (refused above 4000), a character (100) for a relative one (refused above 1600).
    void AdjustLevelIndent(BOOL raise, esStyleSheet* sheet);
    // No tab stops, hanging, no columns, horizontal alignment at most 1.
    BOOL IsNormalIndent() const;
    // 0 for bullet 0xFFFF, else the bullet style's kind.
    BYTE GetBulletType(esStyleSheet* sheet) const;
    // Drops an auto heading whose bullet style is automatic.
    void RemoveAutoTag(esStyleSheet* sheet);
    // Same nature, head and level; titles and heads are then of a type, other styles when their
    // bullets compare at 512 or more.
    BOOL IsEqualType(esStyleSheet* sheet, const esParaStyle* other) const;
    // Whether para stays in one piece with the question prev belongs to (hidden paragraphs
    // before it skipped): both must share the question and this style must keep its whole
    // question together (control flag 16), for answers, analyses and blanks by flags 32, 64
    // and 128 (esparastyle_whole.cpp).
    BOOL CheckExamWhole(const esPara* para, const esPara* prev) const;

    // ------------------------------------------------ property bag (the sheet is the manager's)
    using esObject::LoadProp;
    // Indents and alignments (0x5100), the block background (0x5200), Asian typography
    // (0x5400), breaks and keep options (0x5300); nothing without a sheet.
    void LoadProp(esPropManager* manager, esObject* obj);
    // The keep options of an exam-question head (0x5305-0x5308).
    void LoadExamProp(esPropManager* manager, esObject* obj);
    // The bullet's items and the hanging indent (0x5131), when there is a bullet.
    void LoadBulletProp(esPropManager* manager, esPara* para) const;

    // The record of the list (see the opening); reading needs the sheet, whose version picks
    // the layout and whose lists remap the indexes read.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;

    // Own index in the paragraph-style list; -1 while in none.
    short m_wIndex;
    WORD m_wIndent;
    // 0: no tab stops of its own.
    WORD m_wTab;
    // 0 (and 0xFFFF): no bullet.
    WORD m_wBullet;
    WORD m_wBlock;
    WORD m_wDropcap;
    // A bullet style used as an outline number; 0: none.
    WORD m_wAutoHead;
    // Typographic options: hanging and dangled bits, spacing rules, kinsoku set, breaks.
    WORD m_wStyle;
    // Nature, level, alignments, choice columns, exam head and keep options.
    DWORD m_dwCompos;

private:
    void SetBits(int shift, int bits, int v)
    {
        const DWORD mask = ((1u << bits) - 1) << shift;
        m_dwCompos = (m_dwCompos & ~mask) | (((DWORD)v << shift) & mask);
    }
    void ReadOld(zArchive& ar, esStyleSheet* sheet);
    // The indent index of a copy of the indent style changed by change.
    template <class Change> void ChangeIndent(esStyleSheet* sheet, Change change);
};
