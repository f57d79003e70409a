#pragma once
// The paragraph composition word: where a paragraph stands in a document's composition (body,
// title, a part of an exam question, a choice list, a special paragraph, contents) with its
// outline level, alignments, choice columns and bullet kind, in one 32-bit word. Paragraphs,
// paragraph styles, templates and models are matched by it.
//
// Bits: 0-3 nature, 4-6 level, 7 perfected, 8-9 vertical and 10-12 horizontal alignment, 13-15
// columns, 16-17 exam head, 18-20 follower nature (titles only), 21-23 position class, 24-26
// bullet type, 27 exam bit, 28-31 genre. Stored as four little-endian bytes.
#include <windows.h>
#include <cstdint>
#include <functional>

class zArchive;
class zwstr;
class esPara;
class esStyleSheet;

class ESCOMPOS
{
public:
    ESCOMPOS() = default;
    explicit ESCOMPOS(DWORD value) : m_dwValue(value) {}
    bool operator==(const ESCOMPOS& o) const { return m_dwValue == o.m_dwValue; }
    bool operator!=(const ESCOMPOS& o) const { return m_dwValue != o.m_dwValue; }

    // ---- fields
    DWORD value() const { return m_dwValue; }
    int nature() const { return Get(0, 4); }
    int level() const { return Get(4, 3); }
    int perfected() const { return Get(7, 1); }
    int valign() const { return Get(8, 2); }
    int halign() const { return Get(10, 3); }
    int columns() const { return Get(13, 3); }
    int examhead() const { return Get(16, 2); }
    int follower() const { return Get(18, 3); }
    int position() const { return Get(21, 3); }
    int bullet() const { return Get(24, 3); }
    int exambit() const { return Get(27, 1); }
    int genre() const { return Get(28, 4); }
    void set_nature(int v) { Set(0, 4, v); }
    void set_level(int v) { Set(4, 3, v); }
    void set_perfected(int v) { Set(7, 1, v); }
    void set_valign(int v) { Set(8, 2, v); }
    void set_halign(int v) { Set(10, 3, v); }
    void set_columns(int v) { Set(13, 3, v); }
    void set_examhead(int v) { Set(16, 2, v); }
    void set_follower(int v) { Set(18, 3, v); }
    void set_position(int v) { Set(21, 3, v); }
    void set_bullet(int v) { Set(24, 3, v); }
    void set_exambit(int v) { Set(27, 1, v); }
    void set_genre(int v) { Set(28, 4, v); }

    // ---- kinds
    BOOL IsBody() const { return nature() == 0; }
    BOOL IsTitle() const { return nature() >= 1 && nature() <= 7; }
    BOOL IsExam() const { return exambit(); }
    BOOL IsSpecial() const { return nature() == 13; }
    BOOL IsDirectory() const { return nature() == 14; }
    BOOL IsChoiPara() const { return genre() == 12; }
    BOOL IsQueHead() const { return genre() == 15; }
    BOOL IsHeading() const { return (genre() >= 1 && genre() <= 7) || genre() == 15; }
    BOOL IsContents() const { return !IsHeading(); }
    BOOL IsDependentType() const { return exambit() && examhead() == 0; }
    BOOL IsIndependentType() const { return !IsDependentType(); }
    // genre | level << 8 | position class << 12: the kind of paragraph for animation roles and
    // display names.
    WORD feature() const { return (WORD)(genre() | level() << 8 | position() << 12); }

    // Derives the position class, genre and exam bit from the nature and exam head (and, for
    // exam parts without a head, from the paragraph before para), then sets the perfected bit.
    void Perfect(const esPara* para);
    // Rebuilds the word from the sheet's paragraph style at styleIndex (no paragraph), without
    // columns: templates and models of old files kept only the style. Unchanged without a sheet.
    void normaliz_old_format(esStyleSheet* sheet, WORD styleIndex);
    // Whether the position class agrees with the kind.
    BOOL IsRational() const;
    int GetSerialID() const;

    // ---- matching
    BOOL CheckBullet(const ESCOMPOS& o) const;
    WORD CheckParaType(const ESCOMPOS& o) const;
    WORD CheckSimilar(const ESCOMPOS& o) const;
    WORD CheckChange(const ESCOMPOS& o) const;
    int CompareFamily(const ESCOMPOS& o) const;
    BOOL IsMatches(const ESCOMPOS& o) const;
    // An exam question without head becomes a choice paragraph; 0 when it is not one or is one.
    BOOL SetAsChoice();
    // How well the candidate o fits this composition, 0 for no match; bulletGrade compares the
    // two paragraphs' bullet styles and is asked only when the bullet types agree.
    WORD CalcMatchingGrade(const ESCOMPOS& o, const std::function<WORD()>& bulletGrade) const;

    // 12 and 15 (choice paragraph, question head) are exam questions, nature 8.
    static int genre_to_nature(int genre) { return genre == 12 || genre == 15 ? 8 : genre; }
    // The bit of a paragraph kind or object kind (a feature) in an animation role's target mask;
    // the empty mask for kinds without one.
    static uint64_t get_ani_mask(WORD feature);
    // The display name of a kind, trimmed; 0 and out untouched for kinds without one.
    static BOOL GetParaTypeName(WORD feature, zwstr& out);

    void Read(zArchive& ar);
    void Write(zArchive& ar) const;

private:
    int Get(int shift, int bits) const { return (int)((m_dwValue >> shift) & ((1u << bits) - 1)); }
    void Set(int shift, int bits, int v)
    {
        const DWORD mask = ((1u << bits) - 1) << shift;
        m_dwValue = (m_dwValue & ~mask) | (((DWORD)v << shift) & mask);
    }

    DWORD m_dwValue = 0;
};
