#pragma once
// The layout driver as the line composer sees it (esLayouter): the line box of the line being
// built (its left edge, the left indent and the width left to it), the column item the flow is
// in, the line flags, and the decisions the composer asks for: whether a run still fits
// (AppendRun), where anchored objects go, and how a paragraph is begun again after its rows
// were discarded.
//
// This is the composer's share of the driver; the driver itself (paragraph flow, column items,
// wrap regions, rollback) derives from it and gives the decisions their full form. The base
// answers what needs no flow: nothing fits without a driver's answer, objects are left where
// they are, no column item is known.
#include <windows.h>

class esColumn;
class esColumnItem;
class esConner;
class esCvsAnchor;
class esDataTable;
class esPara;
class esStyleSheet;
struct PARA_CACHE;
namespace eg_gui
{
class GDC;
}

class esLayouter
{
public:
    esLayouter() = default;
    // A driver holds the state of one flow: never copied.
    esLayouter(const esLayouter&) = delete;
    esLayouter& operator=(const esLayouter&) = delete;
    virtual ~esLayouter() = default;

    // Whether the composer's pending run goes on the current line (mode 0 a normal run, 1 a
    // drop-cap line, 2 a forced line); non-zero accepts it.
    virtual int AppendRun(esConner* conner, int mode) = 0;
    // The width available to the current line.
    int GetLineWidth() const { return m_nLineWidth; }
    // The item's width between the left and right indents.
    virtual int GetIndentedWidth() const { return m_nLineWidth; }
    // The indent the next line starts at; the line box follows when it changed.
    virtual void SetIndent(int indent)
    {
        if (indent == m_nIndent) return;
        m_nIndent = indent;
        ResetLineBox();
    }
    int GetIndent() const { return m_nIndent; }
    // Recomputes line left, indent left and line width for the current item.
    virtual void ResetLineBox() {}
    // Rolls the flow back to the state before the paragraph.
    virtual void RollbackToPara(esPara*, int, int) {}
    // Prepares the flow for the paragraph's first line.
    virtual void BeginPara(esPara*) {}
    // Places an anchored canvas / table met in the line; non-zero: the flow must be redone
    // (1: from an earlier part, else the line again).
    virtual UINT LayoutCanvasAnchor(esConner*, esCvsAnchor*) { return 0; }
    virtual int LayoutTableAnchor(esConner*, esDataTable*) { return 0; }
    // The item that holds the column, or null.
    virtual esColumnItem* FindColumnItem(esColumn*) { return nullptr; }
    esColumnItem* GetCurItem() const { return m_pCurItem; }

    // The steps of one paragraph (esPara::RebuildParaRows), in their order: breaks before it,
    // the flow's state saved for a rollback, the first line prepared, the rows composed and
    // placed (a paragraph to continue from when the flow must go back), the space below
    // skipped. A hidden paragraph gets LayoutHiddenPara alone.
    virtual int ApplyBreakBefore(esPara*) { return 0; }
    virtual void SaveParaState(esPara*) {}
    virtual esPara* LayoutPara(esPara*) { return nullptr; }
    virtual void SkipSpace(int, int) {}
    virtual void LayoutHiddenPara(esPara*, PARA_CACHE*) {}
    // The flow's style sheet; borrowed, may be null.
    esStyleSheet* GetSheet() const { return m_pSheet; }
    // The measuring device context of the flow; borrowed, may be null.
    eg_gui::GDC* GetDC() const { return m_pDC; }

    // The line box, relative to the current item.
    int m_nLineLeft = 0;
    int m_nIndentLeft = 0;
    int m_nLineWidth = 0;
    // Bit 0x1 a line has been placed; 0x2 the line needs no width test; 0x10 and 0x40 height
    // states of the driver.
    DWORD m_dwLineFlags = 0;

protected:
    int m_nIndent = 0;
    // Borrowed: the item the flow is in.
    esColumnItem* m_pCurItem = nullptr;
    eg_gui::GDC* m_pDC = nullptr;
    esStyleSheet* m_pSheet = nullptr;
};
