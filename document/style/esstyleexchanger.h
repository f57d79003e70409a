#pragma once
// The index translator that copying code carries from one document into another: every object's
// CopyFrom(const esObject*, esStyleExchanger*) asks it for the destination index of each style
// index it holds, and for copies of the few records that are not shared by index (animation
// roles, exam questions).
//
// It keeps no state of its own beyond the two sheets, the receiving OLE document and the fixed
// flag: the translation rules are the destination sheet's Convert*Index operations, which clone
// the source style and find or add it there. A null destination means the copy stays in the
// source document, and every index passes unchanged; 0xFFFF (no style) always does.
#include <windows.h>

class esStyleSheet;
class esBultStyle;
class esImageObj;
class esRole;
class esQues;
class esPara;
class zOleDoc;

class esStyleExchanger
{
public:
    // All three are borrowed (their documents own them) and may be null but the source. Note the
    // order: source first.
    esStyleExchanger(esStyleSheet* source, esStyleSheet* destination, zOleDoc* oleDoc)
        : m_pOleDoc(oleDoc), m_bFixed(0), m_pSrcSheet(source), m_pDestSheet(destination)
    {
    }
    // Copies share the borrowed pointers.
    esStyleExchanger(const esStyleExchanger&) = default;
    esStyleExchanger& operator=(const esStyleExchanger&) = default;

    esStyleSheet* GetSrcSheet() const { return m_pSrcSheet; }
    // The destination, or the source when the copy stays in its document.
    esStyleSheet* GetDestSheet() const { return m_pDestSheet ? m_pDestSheet : m_pSrcSheet; }
    zOleDoc* GetOleDoc() const { return m_pOleDoc; }
    int IsFixed() const { return m_bFixed; }
    // From now on the copy carries no animation role (clipboard pictures of a selection).
    void SetAsFixed() { m_bFixed = 1; }

    // Source index to destination index, by style kind.
    WORD GetFontIdx(WORD index) const;
    // The paragraph style with its nested indent, tab, bullet, drop-cap and block styles.
    WORD GetParaIdx(WORD index) const;
    WORD GetCellIdx(WORD index) const;
    WORD GetBoxIdx(WORD index) const;
    WORD GetStringIdx(WORD index) const;
    WORD GetImageIdx(WORD index) const;
    WORD GetDimeIdx(WORD index) const;

    // Takes the style over (the caller built or cloned it): its font and edge indexes are
    // translated, then the destination's bullet list finds or adds it and may destroy it. The
    // index it ends under.
    WORD GetBltIdx(esBultStyle* style) const;
    // The picture entry the source index names in the destination; null for 0xFFFF or an empty
    // list.
    esImageObj* GetImage(WORD index) const;
    // A new role copied from role, which the caller attaches and owns; null on a fixed exchanger
    // or for a null role.
    esRole* CopyRole(const esRole* role) const;
    // A copy of the question record appended to the destination's question list (which owns it)
    // and bound to para; null for a null record or a full list.
    esQues* CopyExam(esPara* para, const esQues* exam) const;

private:
    // Borrowed.
    zOleDoc* m_pOleDoc;
    int m_bFixed;
    esStyleSheet* m_pSrcSheet;
    esStyleSheet* m_pDestSheet;
};
