#pragma once
// The box of lines (esLineBox): the container of an ordered chain of text lines under every
// table cell, paragraph and text box, equation box and formula box, with an optional animation
// role.
//
// The box owns every line of its chain and destroys them with it; DetachLines hands lines back
// to the caller. The box is not copyable: content is copied with CopyFrom. Lines are made by the
// box's class (CreateObject); the base box makes none.
//
// Line indexes (esTextLine::m_nOrder) are not renumbered here: an appended line takes the index
// of the line that was last, an inserted one its reference's (else a neighbour's).
//
// Stored boxes are outside input: the line count is bounded by the bytes left, damage raises the
// memory exception, and a partly read chain is destroyed, never left half linked.
#include <windows.h>
#include <functional>
#include "base/znocopy.h"
#include "document/text/epos.h"
#include "document/text/estextobj.h"

class eRange;
class esFontTyper;
class esCaret;
class esCharInfo;
class esFont;
class esFontSheet;
class esRole;
class esSelector;
class esUnDataRecoder;
class esSelLine;
class esSpider;
class esStyleSheet;
class esTextLine;
class esTextMaker;
class zArchive;

// Box type codes the box tests (often by their low byte).
enum : WORD
{
    ES_BOX_EQUATION = 5,
    ES_BOX_CELL = 6,
    ES_BOX_FORMULA = 0x105,
    ES_BOX_CELLEX = 0x106,
};

// Undo data of the box's role: the previous role index, 0xFFFF for none.
const WORD ES_UNDO_BOX_ROLE = 1315;
// Message a table cell sends to its content when its layout changes.
const UINT ES_MSG_CELL_LAYOUT = 269;

// Line box editing: the state one run of inserted lines carries from its first line (which
// resets it) to its last (which reads it). Callers keep one per run and pass it to every InsertEx
// of the run, so that runs in different boxes or nested runs never share it.
struct esInsertRun
{
    // The part of the caret's line the first line split off behind the insertion place.
    esTextLine* tail = nullptr;
    // The paragraph nature of the tail's style, -1 without one.
    int tailNature = -1;
    // The nature of the first inserted line's style, -1 without one.
    int firstNature = -1;
};

class esLineBox : public esTextObj
{
public:
    esLineBox() : m_pFirst(nullptr), m_pLast(nullptr), m_wFlags(0), m_pRole(nullptr) {}
    Z_NO_COPY(esLineBox);
    // Destroys the lines; the role belongs to the sheet's role list.
    ~esLineBox() override;

    ES_TEXT_IDENTITY(esLineBox)

    // ------------------------------------------------ the chain
    // Adds the line after the last one; the box owns it from now on.
    void Append(esTextLine* line);
    void AddLines(int n);
    // Links one line before or after the reference (at the front / the end without one).
    void Insert(esObject* line, esObject* reference, int after) override;
    // Links the chain first..last (last must end it) as Insert places one line.
    void InsertTextLines(esTextLine* reference, esTextLine* first, esTextLine* last, int after);
    // Unlinks first..last; the caller owns them.
    void DetachLines(esTextLine* first, esTextLine* last);
    void RemoveAllItems();
    // Takes over the other box's chain; its own lines are destroyed.
    void TransferFrom(esLineBox* other);
    // Every line's ReleaseSupAndSubs.
    void ReleaseSupAndSubs();

    // ------------------------------------------------ look-ups
    UINT GetLineCount() const;
    esTextLine* GetFirst() const { return m_pFirst; }
    esTextLine* GetLast() const { return m_pLast; }
    // The start of the first line and the end of the last; a position without a line when the
    // box is empty.
    ePos begin() const;
    ePos end() const;
    // The line with the index (see the header of the .cpp for the walk); null when empty.
    esTextLine* GetAt(UINT index, int forward) const;
    // 1 when no line holds a character above 32 or an inline object.
    int IsEmpty() const;
    WORD GetFlags() const { return m_wFlags; }
    void SetFlags(WORD flags) { m_wFlags = flags; }
    esRole* GetRole() const { return m_pRole; }

    // ------------------------------------------------ stored forms and copies
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // The lines record: kind 5, the version, the sheet, the source type, the width, the count
    // and the lines; 1, or 0 when the sheet could not begin and nothing was written.
    int GetData(zArchive& ar, esStyleSheet* sheet);
    // Reads the record from the source type on; 1 when the box has lines afterwards.
    int SetData(zArchive& ar, esStyleSheet* sheet);
    // The lines' plain text, joined by CR LF in a cell and by a comma elsewhere.
    void GetText(zArchive& ar);

    // ------------------------------------------------ roles
    // 0 when the box has a role; with a name a new role of the sheet (undo 1315 while a history
    // is open) and the type code; without one only the code.
    WORD SetRole(esStyleSheet* sheet, const WCHAR* name);
    int DeleteRole() override;
    void* Undata(WORD& code, void* data, int& size) override;

    // Lifts a position that lies inside an object of one of the box's lines onto that line: in
    // front of the object, or behind it when the position lies in the object's right half (for
    // an object whose layout is stale: when before is 0). The line, or null when the position
    // is not under the box.
    esTextLine* CheckCaretPos(ePos& pos, int before) const;
    // Deletes the range of the box's own lines (eslinebox_delete.cpp): lines it covers whole go,
    // others lose the part, and the survivors at both ends join. A paragraph start line stays
    // (emptied) with keepFirst, with a non-automatic header tag, as a question head whose
    // question the range stays in, or when the range covers the box whole; a deleted start
    // line's page break passes to the line that follows. A caret within the range ends where the
    // range began. Undo is recorded while a history is open.
    void DeleteSel(esStyleSheet* sheet, const eRange& range, esCaret* caret, int keepFirst);

    // ------------------------------------------------ replacing
    // Inserts one line of a run at the caret (eslinebox_insert.cpp; flags: the stored bits 0x01
    // may merge and 0x02 join, 0x10 first, 0x20 last, 0x80 same style merges, 0x1000 a
    // replacement). A first line of the caret paragraph's own style replaces an empty exam
    // paragraph; otherwise the first line splits the caret's line and joins the front (or,
    // without 0x01, stands as a paragraph of its own), middle lines stand on their own, and a
    // joining last line goes in front of the split-off tail; a one-line joining run merges at
    // the caret. The box takes the line or its text; the caret ends behind the inserted text, or
    // at the tail's start after the last line. run carries the run's state from its first line
    // to its last.
    void InsertEx(esStyleSheet* sheet, esTextLine* line, esCaret* caret, WORD flags, int keepFonts, esInsertRun& run);
    // Inserts the maker's lines at the caret as a replacement run.
    void InsertReplace(esStyleSheet* sheet, esTextMaker* maker, esCaret* caret);
    // Replaces a found range of the box's lines by the spider's replacement (group 0 quotes the
    // found text); a new selection over the inserted text, which the caller owns, or null when
    // the start line's class makes no lines.
    esSelLine* Replace(esSpider* spider, const eRange& range, esStyleSheet* sheet);

    // Line box editing (eslinebox_paste.cpp): reads a run of stored lines (the lines record
    // from the source type on) and inserts them at the caret. Every line is read before any is
    // inserted: a damaged record raises the memory exception and leaves the box as it was.
    void PastLines(esCaret* caret, zArchive& ar, esStyleSheet* sheet, int merge, int keepFonts);

    // ------------------------------------------------ counting and fonts (esboxcount.cpp)
    // Every line's fonts and objects through the renumbered sheet's use information.
    void ReplaceFontIndex(esFontSheet* fonts);
    // esText::StylizeFonts over each whole line.
    void StylizeFonts(esFontTyper* typer, esUndo* undo);
    // Find and replace and font changes over the box (esFont below); the search is defined with
    // the spider (edit/essearch_boxes.cpp): from a position or the whole box in the spider's
    // direction, then on into the container unless stop is missing; non-zero when it ends here.
    int EnumSearch(esSpider* spider, const std::function<int()>& step, const ePos* from, const esObject* stop);
    // esText::ModifyFonts over each whole line (eslinebox_fonts.cpp).
    void ModifyFonts(const esFont* font, DWORD mask, DWORD value, esFontSheet* sheet, esUndo* undo);
    // Marks the styles of every line, then the role's.
    void CollectStyles(esStyleSheet* sheet, WORD flags) const;
    using esTextObj::CollectStyles;
    // Counts the whole box without a selector; with one, its current item's range (nothing
    // when only the caret stands in it).
    void CountCharacters(esSelector* selector, esCharInfo* info, WORD flags);
    // 0 when either end has no line; 1, changing nothing, when the ends lie on different
    // lines; else the line's own font replacement of the range.
    int ReplaceFont(WORD* fonts, const eRange& range, esFontSheet* sheet, esUnDataRecoder* recorder, int flag);
    // The arrow keys' step at box level; mode 3 enters the box (its last line for the left
    // arrow, else its first), mode 4 leaves it, which a plain box does not do
    // (estextline_caret.cpp).
    virtual void CaretMove(int key, int mode, esCaret* caret);

    // ------------------------------------------------ fan-out
    int OnMessage(esMessage* msg, DWORD pass) override;
    // Stops at and answers 1 on the first line for which fn answers non-zero.
    int EnumAllTextLines(const std::function<int(esTextLine*)>& fn, int) const;
    int GetNextObjID() override { return 0; }
    void Detach() override {}
    int IsBatchble() const override { return 1; }

    // The ends of the chain; lines unlinking themselves (esTextLine::Detach) update them.
    esTextLine* m_pFirst;
    esTextLine* m_pLast;

protected:
    // Links line between prev and next (either may be null).
    void Link(esTextLine* line, esTextLine* prev, esTextLine* next);

    WORD m_wFlags;
    // Borrowed from the sheet's role list.
    esRole* m_pRole;
};
