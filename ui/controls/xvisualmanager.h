#pragma once
// The framework's one painter, as far as the panels of the bars use it so far: the visual flags
// (with the texture option in bits 4 and 5 that decides whether dock bars paint their children
// in two passes), the colours of text, tabs and child controls, text measuring in the interface
// font, and the tab, menu-entry and menu-text faces in one plain look. The colour scheme of the
// three visual styles and the full set of painters belong to the visual manager's own work;
// here every colour is that of the default style. One instance, made by the first GetInstance
// and kept for the process; user-interface thread only.
#include <afxwin.h>
#include "base/zgeometry.h"
#include "document/brushes/esvisualmanager.h"

class xBaseControlPanel;
class xToolbarButton;

// The side of a strip a tab object belongs to: 1 a tab; 0 and 2 a selection marker.
typedef int eu_positon;

class xVisualManager : public esVisualManager
{
public:
    xVisualManager() = default;
    ~xVisualManager() override;

    // The active manager; the first call makes it.
    static xVisualManager* GetInstance();

    // Bits 0-2 icon options, 3 the rounded look, 4-5 the texture option (16 at construction).
    DWORD GetVisualFlags() const { return m_dwVisualFlags; }
    // Replaces bits 4 and 5 with option * 16.
    void SetTextureOption(DWORD option);

    DWORD GetColor(int index) override;
    COLORREF GetCtrlTextColor(int enabled) { return GetColor(enabled ? 11 : 7); }
    COLORREF GetCtrlBackColor(int enabled) { return GetColor(enabled ? 19 : 30); }
    // The cached solid brush of the control (non-zero) or face (zero) colour; owned here.
    HBRUSH GetBackroundBrush(int forControl);

    // (0, 0) for an empty text; with measure the text's extent in the interface font, else
    // zPixel(80) square.
    virtual zSize CalcTabTextSize(CString& text, int measure);
    // The extent of a label in the interface font; with twoLines the text breaks at its first
    // backslash, each line lineHeight high. (0, 0) for an empty text.
    static zSize CalcTextSize(const WCHAR* text, int twoLines, int lineHeight);

    // A tab's face for position 1 (filled, framed; the active one in the face colour).
    virtual void OnDrawTab(CDC* dc, zRect rect, int active, int hot, int rounded, int ignored,
                           eu_positon position);
    // A menu entry's background: the hot fill and frame for the hot and pressed states (0x10, 0x20).
    virtual void OnDrawToolbarMenuButton(CDC* dc, xToolbarButton* button, zRect rect, int state);
    // The text deflated by 3 left and right, single line, centred vertically, with end ellipsis.
    virtual void OnDrawMenuText(CDC* dc, zRect rect, CString& text, DWORD ignored);

    xVisualManager(const xVisualManager&) = delete;
    xVisualManager& operator=(const xVisualManager&) = delete;

private:
    DWORD m_dwVisualFlags = 16;
    HBRUSH m_hCtrlBrush = nullptr; // owned
    HBRUSH m_hFaceBrush = nullptr; // owned
};
