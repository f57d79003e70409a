#pragma once
// The simple toolbar: a toolbar panel for panes rather than bars. Its buttons stand in lines that
// the caller breaks explicitly (button style 0x200 starts a line after a zPixel(10) gap, 0x100
// starts one without a gap), always measured small and without text, and it can keep extra
// room below its last line. Everything else (the chain, painting, hits, clicks and command
// updates) is the toolbar panel's.
//
// Ownership as the toolbar panel's: the toolbar owns its buttons. User-interface thread only.
#include "ui/frame/xtoolbarpanel.h"
#include "ui/frame/xtoolbarbutton.h"

class xSimpleToolbar : public xToolbarPanel
{
public:
    explicit xSimpleToolbar(panel_mode mode);
    ~xSimpleToolbar() override;

    static const WCHAR* ID() { return u"xSimpleToolbar"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    // "xToolbarPanel": the toolbar is filed with the toolbar panels.
    const WCHAR* className() const override;

    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    // The lines as the buttons break them, the under-space and the margins; the arguments are
    // not used (a pane gives its toolbar the room it asks for).
    zSize CalcSize(int cx, int cy, DWORD flags) override;
    // The panel placed by the panel base (its answer returned), then the buttons line by line
    // from the inside rectangle's corner.
    zRect RecalcLayout(zRect bounds, DWORD flags) override;

    void SetUnderSpace(int cy) { m_nUnderSpace = cy; }
    int GetUnderSpace() const { return m_nUnderSpace; }
    panel_mode GetPanelMode() const { return m_nPanelMode; }

private:
    int m_nUnderSpace = 0;
    panel_mode m_nPanelMode;
};

// The control group: a toolbar panel for captioned groups of controls in a pane. Its buttons
// stand one under the other at the group's full width, or flow into wrapped lines (layout type
// 0x100); a fixed width or height replaces the computed one, and its painting is clipped to its
// inside rectangle. Hidden, it takes no room. Ownership as the toolbar panel's.
class xxControlGroup : public xToolbarPanel
{
public:
    // Aligned to the top.
    xxControlGroup(xBtnInfo* info, BOOL autoDelete);
    ~xxControlGroup() override;

    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    zSize CalcSize(int cx, int cy, DWORD flags) override;
    // Placed by its own alignment (not by flags); answers the bounds less the room it takes.
    zRect RecalcLayout(zRect bounds, DWORD flags) override;

    // -1 keeps the computed value.
    void SetFixedSize(int cx, int cy)
    {
        m_nFixedWidth = cx;
        m_nFixedHeight = cy;
    }
    // Replaces exactly the layout bits (0xF00) of the bar style.
    void SetLayoutType(DWORD type) { m_dwBarStyle = (m_dwBarStyle & ~0xF00u) | (type & 0xF00); }
    DWORD GetLayoutType() const { return m_dwBarStyle & 0xF00; }

private:
    int m_nFixedWidth = -1;
    int m_nFixedHeight = -1;
};
