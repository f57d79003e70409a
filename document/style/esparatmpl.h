#pragma once
// A paragraph template (esParaTmpl): how one kind of paragraph of a document looked, its
// paragraph style, font, the three spacing values and its composition, with a selection word.
// New paragraphs and paragraph models are made from templates.
//
// The style sheet keeps its templates in an esParaTmplList, which owns them. Learning from
// paragraphs and the stored form of templates build on this share.
#include <windows.h>
#include "base/zlist.h"
#include "base/znocopy.h"
#include "document/style/escompos.h"

class esStyleSheet;
class esParaStyle;
class esParaLine;
class zArchive;

class esParaTmpl
{
public:
    esParaTmpl() = default;
    // Selected, the line's fields taken (CopyFrom) (document/para/esparatmpl_use.cpp).
    explicit esParaTmpl(const esParaLine* line);
    // Of old files (esparatmpl_history.cpp in document/para): selected, the line's style, font
    // and spacings, and the composition made again from that style of the sheet.
    esParaTmpl(esStyleSheet* sheet, const esParaLine* line);
    esParaTmpl(const esParaTmpl&) = default;
    esParaTmpl& operator=(const esParaTmpl&) = default;
    virtual ~esParaTmpl() {}

    // Style, font, the three spacings and the composition; the flags stay.
    void CopyFrom(const esParaTmpl* other);
    // A heap copy of those fields, selected.
    esParaTmpl* Clone() const;
    // Style, font, the three spacings and the composition of the line; a title keeps this
    // template's follower nature. The sheet is not used.
    void CopyFrom(const esParaLine* line, esStyleSheet* sheet);

    // Bit 0 selected (preferred when templates are matched), bit 1 fixed.
    void Select(WORD bits) { m_wFlags |= bits; }
    void CandelSelect(WORD bits) { m_wFlags &= (WORD)~bits; }
    // A mask of 0 matches every template.
    int IsSelected(WORD mask) const { return !mask || (m_wFlags & mask) ? 1 : 0; }

    // Stored form and comparison (esparatmpl_store.cpp).
    // Style, font, the three spacings and the composition equal; the flags are not compared.
    int IsEqual(const esParaTmpl* other) const;
    // Writing: style, font, leading, spacing, group leading, then the composition with bit 7
    // standing for the selection. Reading by the sheet's version (the current one without a
    // sheet); with a sheet the old compositions are normalised and the indexes mapped.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);
    // The two halves of reading, so that a list takes its templates only once all are read.
    void ReadFields(zArchive& ar, DWORD version);
    void AfterRead(esStyleSheet* sheet, DWORD version);
    // Normalises the template: the kind fields made consistent, follower and columns cleared, a
    // style of the composition without automatic heading, and a font of the base attributes
    // only (esparatmpl_correct.cpp).
    void CorrectStyle_(esStyleSheet* sheet);

    WORD m_wFlags = 1;
    WORD m_wStyle = 0;
    WORD m_wFont = 0;
    // Minimum leading, line spacing and group leading, as a paragraph line keeps them.
    short m_nLeading = 50;
    short m_nSpacing = 150;
    short m_nMargin = 0;
    ESCOMPOS m_compos;

private:
    // The line's style, font and three spacings, which every way of making from a line takes.
    void TakeLineFields(const esParaLine& line);
};

// One entry of the list; it owns its template.
class esParaTmplItem : public zItem<esParaTmplItem>
{
public:
    explicit esParaTmplItem(esParaTmpl* tmpl) : m_pTmpl(tmpl) {}
    Z_NO_COPY(esParaTmplItem);
    ~esParaTmplItem() override { delete m_pTmpl; }

    esParaTmpl* m_pTmpl;
};

// The sheet's templates in list order (earlier ones win ties when templates are matched).
class esParaTmplList : public zList<esParaTmplItem>
{
public:
    // The sheet is borrowed: it owns the list.
    explicit esParaTmplList(esStyleSheet* sheet) : m_pSheet(sheet) {}

    esStyleSheet* GetStyleSheet() const { return m_pSheet; }
    // Appends the template, which the list then owns.
    void Add(esParaTmpl* tmpl);
    // The template that fits the wanted composition best with a grade above best (the caller's
    // lower bound), best becoming its grade; null, best unchanged, when none beats it. A
    // template of the style's border gains, and so does a selected one.
    esParaTmpl* FindTmpl(const ESCOMPOS& wanted, const esParaStyle* style, WORD& best) const;
    // src's templates in place of this list's, their styles and fonts taken into this sheet
    // (the styles without automatic headings). Nothing for a null src or this list's own sheet.
    void CopyFrom(const esStyleSheet* src);
    // Copies of src's templates, in order and with every field, in place of this list's: for
    // a copy of the whole sheet, whose indexes are src's own.
    void CopyEntriesFrom(const esParaTmplList& src);

    // Learning, level matching and the stored form (esparatmpl_store.cpp).
    // 0 without a sheet; else a template of the line is appended.
    BOOL AddTmplate(const esParaLine* line);
    // The first template of the wanted level, nature, position class and exam head that agrees
    // most in bullet type (0x20) and genre (0x10); null when none has them.
    esParaTmpl* FindLevelTmpl(const ESCOMPOS& wanted) const;
    // Marks every template's font and paragraph style as used, so that they are written.
    void CollectStyles();
    // Writing: WORD count, then the templates. Reading from 2.0.1.47 on replaces the list, before
    // it appends and skips the old words; a stream cut short throws and leaves the list (and the
    // sheet) as they were.
    void Serialize(zArchive& ar, esStyleSheet* sheet);

private:
    esStyleSheet* m_pSheet;
};
