#pragma once
// The marks paragraphs place in text: bookmarks (type 130) and note references (type 192).
// A bookmark's page position is set by the page it lands on; its drawing comes with the
// paragraph area.
#include "base/znocopy.h"
#include "document/text/eschrobj.h"

class esDocPage;
class esBookMarks;
class esNoteBox;
class esStyleSheet;

class esTmplBookMark : public esChrObj
{
public:
    // The word indexes the bookmark's name among the document's bookmark names.
    explicit esTmplBookMark(WORD nameIndex)
        : m_wName(nameIndex), m_pPage(nullptr), m_nLocal(0), m_pt{0, 0}, m_pRegistry(nullptr)
    {
        m_wType = 130;
    }
    // Leaves the registry that still names it.
    ~esTmplBookMark() override;
    ES_TEXT_IDENTITY(esTmplBookMark)

    // The object part, then the name's index among the sheet's strings (remapped on reading
    // with a sheet); a mark read registers itself, so that it is found before any layout.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The object part; from another bookmark its name, mapped into the destination's strings.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // The name's string, then the base.
    void CollectStyles(esStyleSheet* sheet, WORD flags) const override;

    WORD GetNameIndex() const { return m_wName; }
    void SetNameIndex(WORD index) { m_wName = index; }
    // The page is borrowed.
    void ResetPagePositon(esDocPage* page, int localGPage, POINT pt);
    // The page it sits on (null when not placed), its local G page and point.
    esDocPage* GetPositionInfo(int& localGPage, POINT& pt) const;
    // "%08d%08X" of its G page and vertical position; false when not placed.
    int GetLocationString(zwstr& out) const;
    // 1 while a registry lists the bookmark.
    int IsRegistered() const { return m_pRegistry ? 1 : 0; }
    // The page list above it lists it, when not listed yet; 0 without one. Whether listed.
    int Register();
    // The flag drawn left of the text position from the line's default font height H: (0, 0),
    // (0, 0.9H), (-3H/8, 0.9H - 3H/8), (-3H/4, 0.9H), (-3H/4, 0), (0, 0); all zero while not
    // registered (such a mark is neither drawn nor hit).
    void ResetMarkShape(int fontHeight);
    const POINT* GetMarkShape() const { return m_shape; }
    // After layout: the flag sized from the line's default font and placed on the page of the
    // row that holds the mark, at the character's x and a shape height / 8 below the row's
    // ascent. Clears the modified flag. The local page index; 0 with no laid-out row, which
    // leaves the mark unplaced.
    WORD CalcMarkPosition(esStyleSheet* sheet);
    // pt (page coordinates) inside the flag, whose foot (second point) stands at the mark's
    // position.
    int IsPtInMark(zPoint pt) const;

private:
    friend class esBookMarks;
    WORD m_wName;
    esDocPage* m_pPage;
    int m_nLocal;
    POINT m_pt;
    POINT m_shape[6] = {};
    // The registry that lists it (not owned; null when not registered).
    esBookMarks* m_pRegistry;
};

class esTmplNote : public esCharEx
{
public:
    // Makes the note's box, bound to this note.
    esTmplNote();
    // The box leaves its note table and goes with the note.
    ~esTmplNote() override;
    // The note owns its box: copies are made through CopyFrom.
    Z_NO_COPY(esTmplNote);
    ES_TEXT_IDENTITY(esTmplNote)

    // The object part, then the note's text: a note keeps its text in the file.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The object part and, from another note, its text.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // The object's font, then every style of the note's text.
    void CollectStyles(esStyleSheet* sheet, WORD flags) const override;
    using esCharEx::CollectStyles;

    // The note's text. Owned.
    esNoteBox* GetNoteBox() const { return m_pNoteBox; }

private:
    esNoteBox* m_pNoteBox;
};
