#pragma once
// Mark plans: the user's rules for turning typed paragraphs into exam structure. A head basis
// (esHeadBasis) describes one leading text a paragraph may start with (a prefix, a number in a
// numbering style, a suffix) and what the paragraph then becomes: a question head, an answer,
// an explanation or an answer space. A plan (esMarkPlan) is the ordered list of bases, with the
// selection word (which paragraphs are examined, which question class marked questions get)
// and the options word of bracket and underline conversions.
//
// One plan per user lives in "exam.bss" of the data folder's "prodata". The file is outside
// input: every count in it is bounded by the bytes left before anything is allocated for it,
// and it is replaced through the platform's atomic save, never truncated in place.
#include <windows.h>
#include "base/zarray.h"
#include "base/zstring.h"

class zArchive;
class esPara;

// Flag bits of a head basis.
enum : WORD
{
    ES_HB_ENABLED = 0x0001,
    ES_HB_KEEP_BULLET = 0x0002,
    ES_HB_NO_SPACES = 0x0004,
    ES_HB_REMOVE = 0x0008,
    ES_HB_PREFIX_CASE = 0x0010,
    ES_HB_PREFIX_WIDTH = 0x0020,
    ES_HB_SUFFIX_CASE = 0x0040,
    ES_HB_SUFFIX_WIDTH = 0x0080,
    ES_HB_LEVELS_DASH = 0x0100,
    ES_HB_LEVELS_DOT = 0x0200,
    ES_HB_TARGET_LEVEL = 0x7000,
    ES_HB_HAS_TARGET = 0x8000,
};

// One recognisable leading text. Copyable; all fields are plain values.
class esHeadBasis
{
public:
    // Flags 0, no number, empty prefix and suffix.
    explicit esHeadBasis(int type = 0);
    esHeadBasis(const esHeadBasis& other) = default;
    esHeadBasis& operator=(const esHeadBasis& other) = default;

    // Something to match: a prefix, a suffix or a number.
    int IsValid() const;
    // 0 question head -> 8, 1 answer -> 9, 2 explanation -> 10, 3 answer space -> 11, else 0.
    BYTE GetNature() const;
    int IsExamStarting() const { return m_nType == 0 ? 1 : 0; }
    int QueryRemove() const { return (m_wFlags & ES_HB_REMOVE) ? 1 : 0; }
    // The bullet goes with the matched text unless the basis looks past it.
    int QueryRemoveBllet() const { return (m_wFlags & ES_HB_KEEP_BULLET) ? 0 : 1; }
    void SetFlags(int on, WORD bits);
    WORD GetFlags() const { return m_wFlags; }
    // level < 0 clears the target level.
    void SetTargetLevel(int level);
    // -1 when none is set.
    int GetTargetLevel() const;
    // Everything but the enabled bit, which stays this basis's own.
    void UpdateFrom(const esHeadBasis& other);

    // The one-line description of the plan tree. The text lives in one buffer shared by every
    // basis and is overwritten by the next call: copy it before calling again.
    const WCHAR* MakeText() const;

    // One record of the plan file: int32 type, int32 number style, WORD flags, prefix, suffix.
    // A short record raises the memory exception.
    void Read(zArchive& ar);
    void Write(zArchive& ar) const;

    // The number of leading paragraph characters that form this head, 0 when the bullet text
    // alone forms it, -1 when the paragraph does not start with it.
    int Check(const esPara* para) const;

    int m_nType;
    // 0 no number; n > 0 the number is written in numbering style n - 1.
    int m_nNumberStyle;
    WORD m_wFlags;
    zwstr m_strPrefix;
    zwstr m_strSuffix;

protected:
    // 1 a complete head, 0 a possible beginning, -1 a mismatch.
    int Check(const zwstr& text) const;
    // The length of the number at the start of n characters, 0 when more are needed, -1 none.
    int CheckNumber(const WCHAR* text, int n) const;
};

// The user's plan. Owns its bases; not copyable.
class esMarkPlan : public zTypedPtrArray<esHeadBasis>
{
public:
    esMarkPlan();
    ~esMarkPlan() override;
    void Clear() override;

    // The plan file: with a non-zero argument only the options word is read (the bases are
    // dropped and the selection word kept). 0 without a data folder, without the file, for an
    // unknown tag or damaged data; what was read before damage stays.
    int Load(int optionsOnly);
    // Replaces the plan file whole; a failure leaves the old file and is not reported.
    void Save();

    DWORD GetOption() const { return m_dwOptions; }
    void SetOption(int on, DWORD bits);
    // The greatest underline length still converted into a blank box: 5 to 55.
    int GetBlankBoxLimit() const { return (int)(m_dwOptions & 0xFF) + 5; }
    void SetBlankBoxLimit(int limit);

    // The 4-bit fields of the selection word; setters take the low 4 bits of their argument.
    int GetSourceParaType() const { return (int)((m_dwSelection >> 12) & 0xF); }
    int GetSourceParaLevel() const { return (int)((m_dwSelection >> 8) & 0xF); }
    int GetTargetExamType() const { return (int)((m_dwSelection >> 4) & 0xF); }
    void SetSourceParaType(int type) { SetField(12, type); }
    void SetSourceParaLevel(int level) { SetField(8, level); }
    void SetTargetExamType(int type) { SetField(4, type); }

    // Bit n set when an enabled basis has type n.
    DWORD GetMarkMask() const;
    // A plan marks something: an enabled question-head basis, or question paragraphs as source.
    int IsValid() const;

    // 1 when the paragraph is one the plan examines (nature, question class and level).
    int IsSourcePara(const esPara* para) const;
    // The first enabled basis of types 0 and 3 (CheckHeader) or 1 and 2 (CheckExtra) that the
    // paragraph starts with, its match in count. Null when none: count then holds the last
    // basis's result, untouched when no basis was tried.
    const esHeadBasis* CheckHeader(esPara* para, int& count) const;
    const esHeadBasis* CheckExtra(esPara* para, int& count) const;

    // The tag written, and the older tag still read (without a selection word).
    static constexpr DWORD kFileTag = 0x20211119;
    static constexpr DWORD kOldFileTag = 0x20211104;
    static constexpr DWORD kDefaultOptions = 0x0003770F;

protected:
    // The plan file's path in the data folder; empty without one.
    static zwstr GetFilePath();
    void SetField(int shift, int value)
    {
        m_dwSelection = (m_dwSelection & ~(0xFu << shift)) | (((DWORD)value & 0xF) << shift);
    }
    const esHeadBasis* FindMatch(esPara* para, int& count, int type1, int type2) const;

    DWORD m_dwSelection;
    DWORD m_dwOptions;
};
