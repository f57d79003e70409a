#pragma once
// The framework's one painter: the source of every interface colour, metric and font, in one
// of three visual styles (0 light grey, 1 light with a blue accent, 2 dark with an orange
// accent). It keeps the colour scheme of the current style, a few layout metrics, the user's
// interface options ("VisualFlags": icon bits 0-2, the rounded look bit 3, the texture option
// in bits 4-5) and an optional background picture.
//
// The manager is also the document library's current esVisualManager: SetAsActiveManager hands
// it to esVisualManager::m_visual_obj, which owns it from then on (and deletes it when another
// manager takes its place). The style itself is esVisualManager::m_nVisualStyle, shared by both
// libraries. Everything runs on the user-interface thread; nothing here is guarded.
//
// This unit holds the state, the scheme and the metrics; the painting operations belong to the
// painter units that build on it.
#include <afxwin.h>
#include "base/zgeometry.h"
#include "base/zstring.h"
#include "base/ztypedmap.h"
#include "document/brushes/esvisualmanager.h"
#include "platform/user/include/winscrollbar.h"

namespace Gdiplus
{
class Bitmap;
class Graphics;
class GraphicsPath;
}

class xToolbarButton;
class xScrollBar;

// The side of a strip a tab object belongs to: 1 a tab; 0 and 2 a selection marker.
typedef int eu_positon;
// A label's alignment: 0 left, 1 centred, 2 right.
typedef int eAlignment;

class xVisualManager : public esVisualManager
{
public:
    xVisualManager();
    ~xVisualManager() override;

    // The current manager; one is made and activated when there is none.
    static xVisualManager* GetInstance();
    // Makes this the current manager of the framework and of the document library (which takes
    // ownership and deletes the manager it held before).
    void SetAsActiveManager();

    // Reads "VisualFlags", "VisualStyle" (0 to 2; other values are ignored) and, once, the
    // background picture "Images/BkMap.png" below the program's folder.
    void LoadState();
    // Writes "VisualStyle" and "VisualFlags".
    void SaveStae();
    // Toggles icon option bit `bit` (taken mod 32), then refreshes the scheme and the images.
    void SetIconOption(DWORD bit);
    // Sets the texture option (bits 4-5); nothing happens when it is already set.
    void SetTextureOption(DWORD option);
    DWORD GetVisualFlags() const { return m_visualFlags; }
    // Style below 2 with texture option 2: hot parts are filled translucent and three colours
    // take their alternative values.
    BOOL IsTransRibbin() const;
    static int IsFlashStyle() { return m_nVisualStyle; }
    int GetHue() const { return m_imageHue; }
    int GetCaptionHue() const { return m_captionHue; }
    // Owned by the manager; null when no picture was found.
    Gdiplus::Bitmap* GetBackroundImage() const { return m_background; }
    // The cached solid brush of clrCtrlBack (forControl) or clrFace, made on first use and owned
    // by the manager; valid until the next scheme change.
    HBRUSH GetBackroundBrush(int forControl);
    COLORREF GetCtrlBackColor(int enabled) { return GetColor(enabled ? 19 : 30); }
    COLORREF GetCtrlTextColor(int enabled) { return GetColor(enabled ? 11 : 7); }
    int GetControlHeight(int tall) const;
    // The interface font height in pixels for size 1 to 4 (12, 16, 20, 25 pt; 10 pt otherwise).
    static int GetFontSize(int size);
    void GetLogFont(LOGFONTW* lf);
    void GetUIFont(zwstr& face);
    // The extent of a label in the interface font. With twoLines the label may hold one
    // backslash that splits it into two lines: the width is the wider part and the height one
    // lineHeight per part (a lineHeight of 0 gives 0).
    static zSize CalcTextSize(const WCHAR* text, int twoLines, int lineHeight);
    // The activation recorded for the window by OnNcActive; 1 for a window never recorded, 0
    // for null or a window without a handle.
    int IsWindowActive(CWnd* window);
    static COLORREF ToARGB(COLORREF colour, DWORD alpha);

    // The virtual interface.
    COLORREF GetColor(int index) override;
    COLORREF GetTBColor(int index) override;
    // Border and fill of an item in state (8 checked, 0x10 hot, 0x20 pressed); untouched when
    // none of these is set.
    virtual void GetSelectColor(int state, COLORREF& border, COLORREF& fill);
    // A hollow frame on the rectangle, a solid pen 2 pixels wide in GetColor(colourIndex):
    // the mark of the current or hot item of a list of pictures.
    virtual void DrawActiveRect(CDC* dc, RECT* rect, int colourIndex);
    virtual int GetMinTouchMenuButtonHeight() const { return 40; }
    virtual int IsSupportShadows() const { return 1; }
    // Metrics 8, 11 and 15 from the primary work area and the width of the frame's layout.
    virtual void InitMetrics(int frameWidth);
    virtual zSize CalcTabTextSize(CString& text, int measure);
    virtual zSize GetButtonExtraBorder() { return zSize(0, 0); }
    virtual int GetMetrics(int metric, int touch) const;
    // Records whether the frame's non-client area is drawn active; 0 for a frame without a
    // window.
    virtual BOOL OnNcActive(CFrameWnd* frame, int active);
    virtual int IsShadowHighlightedImage() const { return m_shadowHighlight; }
    virtual int IsOwnerDrawCaption() const { return 0; }
    // Changes the style and rebuilds the scheme and the button images; nothing for the current
    // style.
    virtual void SwitchTo(int style);
    // A toolbar button's text colour: the disabled colour when the button is disabled (its
    // popup part's bit 0x80000 for a button with a drop-down part, else 0x4), otherwise the
    // alternate or the regular text colour.
    virtual COLORREF GetToolbarButtonTextColor(xToolbarButton* button, int alternate);
    virtual COLORREF get_left_area_color(int hot);
    virtual COLORREF get_right_area_color(int hot);

    // Plain faces the bars' panels draw with until the painter units give each style its own.
    // A tab (xvisualmanager_frame.cpp): nothing when neither active nor hot; a tab for position
    // 1, a selection marker for 0 and 2, nothing for any other.
    virtual void OnDrawTab(CDC* dc, zRect rect, int active, int hot, int rounded, int ignored,
                           eu_positon position);
    // A document tab (xvisualmanager_frame.cpp). Style 0: the active tab framed and filled in
    // its colour, any other through OnDrawTab; styles 1 and 2: only an active or hot tab, with a
    // rounded top-left corner and a slanted right side (a hot one in clrTabHot), the active one
    // outlined in clrTabFrameLight.
    virtual void OnDrawDocTab(CDC* dc, zRect rect, int active, int hot, int ignored, COLORREF tabColour,
                              eu_positon position);
    // A command in a popup menu (xvisualmanager_bars.cpp): separator line, caption band, the
    // pressed face while hot or pressed, else the menu colour; a submenu arrow for a popup button.
    virtual void OnDrawToolbarMenuButton(CDC* dc, xToolbarButton* button, zRect rect, int state);
    // The text deflated by 3 left and right, single line, centred vertically, with end ellipsis.
    virtual void OnDrawMenuText(CDC* dc, zRect rect, CString& text, DWORD ignored);
    // Text in the regular interface font, transparent, word-wrapped unless single line; a colour
    // of -1 is clrText. The DC's font, background mode and text colour are restored.
    virtual void DrawString(CDC* dc, LPCWSTR text, RECT* rect, UINT format, COLORREF colour);
    // One label line in the bold font (bold) or the regular one; without word break it is single
    // line, centred vertically, with end ellipsis. A colour of -1 is clrText.
    virtual void DrawSingleString(CDC* dc, LPCWSTR text, RECT* rect, DWORD format, COLORREF colour, int bold);

    // Plain faces of the toolbar buttons' parts, until the painter units give each style its own.
    // A toolbar button's background for its style word OR-ed with the paint state (button may be
    // null; xvisualmanager_bars.cpp): a separator's line, nothing for a disabled button, the
    // state's fill (rounded with the rounded look, translucent in the transparent ribbon) and frame;
    // a split button lights its main part, or its popup part with 0x8000.
    virtual void OnDrawToolbarButton(CDC* dc, xToolbarButton* button, zRect rect, int state);
    // The drop arrow of a button's arrow part, greyed with 0x4 (0x80000 for a popup part).
    virtual void OnDrawListButton(CDC* dc, zRect rect, int state, int pointDown);
    // The expand arrow of a mother button.
    virtual void OnDrawMotherButton(CDC* dc, zRect rect, int state);
    // A check box by the checked (0x8), indeterminate (0x100000) and disabled (0x4) bits, squared
    // inside the rect less 2 pixels (1 when compact, the list box's form).
    virtual void DrawCheckBox(CDC* dc, zRect rect, DWORD state, int compact);
    // The frame behind the image of a checked menu item.
    virtual void DrawCheckBoxForImage(CDC* dc, zRect rect);
    // Toolbar radio boxes and the container's main-menu button.
    // A radio glyph by the checked (0x8) and disabled (0x4) bits; 0x100000 greys the dot.
    virtual void DrawRidioBox(CDC* dc, zRect rect, DWORD state);
    // The main-menu button's face in the left area's colours: square in style 0, a tab with
    // rounded top corners in styles 1 and 2.
    virtual void DrawMainMenuButton(CDC* dc, zRect rect, int state);
    // An entry of the main menu's left column: the left area's colour, its hot one while hot or
    // pressed.
    virtual void DrawMainMenuItemButton(CDC* dc, zRect rect, DWORD state);
    // A combo-like picker's frame with its drop arrow in the rightmost metric 20.
    virtual void OnDrawComboButton(CDC* dc, zRect rect, int state);
    // A tune button's slider: a 100-pixel track across the centre, the origin mark (50 to the
    // left with bit 0x4000000), five ticks in styles 1 and 2 and, while checked (0x8), the thumb
    // one pixel per step from the origin; greyed with 0x4. A rect without width draws nothing.
    virtual void DrawTuneButton(CDC* dc, zRect rect, int value, int state);

    // Plain faces of the dock bars, docking units, containers and main toolbar pages
    // (xvisualmanager_bars.cpp), until the painter units give each style its own.
    // A background by kind: 3 pressed, 4 dock unit (edges shaded), 7 bar, 8 face, 10 toolbar
    // panel, the others one fill (0 dock shade, 6 red or blue, 9 bar line, 12 menu, 13 window,
    // 14 control, 15 and 16 right and left areas, 18, 19 list, any other the panel colour).
    virtual void OnFillBackground(CDC* dc, const RECT* rect, int code, int param);
    // Paints nothing.
    virtual void OnDrawRibbonPanelBackround(CDC* dc, zRect group, BOOL compact);
    // A group separator: one line, shorter unless full in styles 1 and 2, with a light column.
    virtual void OnDrawPanelSeparator(CDC* dc, zRect strip, BOOL full);
    // Background kind 1 with a docking bit (0xF000) in barStyle, else kind 8.
    virtual void OnDrawContainerBar(CDC* dc, zRect rect, DWORD barStyle);
    // The box's arrow points right for direction 1, left for 0.
    virtual void OnDrawExpandButton(CDC* dc, zRect box, int direction, int hot);
    // A docked unit's edge by its docking bits; two lines thick in styles 1 and 2 when docked.
    virtual void DrawDockUnitEdge(CDC* dc, zRect unit, DWORD barStyle, BOOL floating, int gap);
    virtual void DrawBarCaption(CDC* dc, zRect rect, class xTabObj* tab, DWORD align);
    // The frame's own caption and what it holds, in the same plain faces. The band's background
    // by caption style (bit 2 a bar with its bottom line, bit 1 the bar colour).
    virtual void OnDrawCaptionBar(CDC* dc, zRect rect, UINT flags);
    // One line of title, centred, in white on the accent (onAccent) or in the text colour.
    virtual void DrawDocTitle(CDC* dc, CString& title, zRect rect, int onAccent);
    // The program's logo from the images of commands 9999 and 9998; nothing without the first.
    virtual void OnDrawAppLog(CDC* dc, zRect rect);
    // A window button's face for its state (0x10 hot, 0x20 pressed) and its glyph.
    virtual void OnDrawSystemButton(CWnd* frame, CDC* dc, UINT command, zRect rect, int state);
    // The back button: a ring with a left arrow, filled while hot or pressed.
    virtual void OnDrawReturnButton(CDC* dc, zRect rect, int state);

    // Plain faces of the status bar (xvisualmanager_statusbar.cpp), until the painter units give
    // each style its own.
    // A label in a box as wide as its text plus zPixel(5), centred in it, single line; the colour
    // as given.
    virtual void DrawStringEx(CDC* dc, const zwstr& text, const zRect& rect, COLORREF colour);
    // A bar's background: the left-area colour for a status bar, else the panel colour.
    virtual void OnFillBarBackground(CDC* dc, class xBaseControlPanel* panel, zRect rect, int ignored);
    // A triangle of 2 x 2 dots on a 4-pixel grid in the bottom-right corner.
    virtual void OnDrawStatusBarSizeBox(CDC* dc, zRect rect);
    // A separator at the right of every pane but the last; nothing without borders (0x100).
    virtual void OnDrawStatusBarPaneBorder(CDC* dc, class xStatusBar* bar, zRect rect, UINT id, UINT paneStyle, int last);
    // The part pos / total of the pane from its left, with the percentage over it on request.
    virtual void OnDrawStatusBarProgress(CDC* dc, class xStatusBar* bar, zRect rect, int total, int pos,
                                         COLORREF barColour, COLORREF barColour2, COLORREF textColour, int showText);
    // The zoom scale: track, a tick at one third, the thumb at thumbX, minus and plus signs;
    // hotPart 1 minus, 2 plus, 3 the thumb.
    virtual void DrawScaleBar(CDC* dc, zRect bar, zRect minus, zRect plus, int gap, int thumbX, int hotPart);

    // Painting primitives and text (xvisualmanager_paint.cpp). A colour of -1 switches a fill or
    // an outline off where an operation says so; a null DC paints nothing.
    // The rounded button shape: fill (unless -1), then an outline penWidth wide in pen (in fill
    // when pen is -1).
    virtual void paint_round_rect(CDC* dc, const zRect& rect, int penWidth, COLORREF pen, COLORREF fill);
    virtual void fill_rect(CDC* dc, const zRect& rect, COLORREF colour);
    // A one-pixel frame inside the rectangle.
    virtual void draw_rect(CDC* dc, const zRect& rect, COLORREF colour);
    virtual void draw_round_rect(CDC* dc, const zRect& rect, COLORREF colour);
    virtual void fill_round_rect(CDC* dc, const zRect& rect, COLORREF colour);
    virtual void draw_and_fill_round_rect(CDC* dc, const zRect& rect, COLORREF pen, COLORREF fill, int radius);
    virtual void fill_round_rect_forARGB(CDC* dc, const zRect& rect, DWORD argb);
    // Blends the ARGB colour over what is below.
    virtual void fill_rect_forARGB(CDC* dc, const zRect& rect, DWORD argb);
    // Split at the first line feed: the first line bottom-aligned in the upper half, the rest
    // top-aligned in the lower half; an empty part is not drawn.
    virtual void DrawDoubleString(CDC* dc, const WCHAR* text, RECT* rect, eAlignment alignment, COLORREF colour);
    virtual void DrawMessageString(CDC* dc, const WCHAR* text, RECT* rect, COLORREF colour);
    // Sides: 1 left, 2 top, 4 right (the last column), 8 bottom (the row below the rectangle).
    virtual void Draw3DFrame(CDC* dc, RECT* rect, COLORREF topLeft, COLORREF bottomRight, DWORD sides);
    // A closed rounded rectangle; radius 0 takes half the smaller tenth of the sides.
    static void MackRoundRect(Gdiplus::GraphicsPath& path, const zRect& rect, int radius);
    static void MackRoundButtonRect(Gdiplus::GraphicsPath& path, const zRect& rect);
    // The button radius: min(height / 10, width / 10, zPixel(4)).
    static int GetButtonRadius(const zRect& rect);
    // An open tab outline with rounded top corners; the corner size.
    static int make_round_tab(Gdiplus::GraphicsPath& path, const zRect& rect);
    // Width 0 is one pixel, a negative width device pixels, else 96-dpi pixels.
    static void draw_Path(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, COLORREF colour, float width);
    static void fill_Path(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, COLORREF colour);
    static void fill_Path(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, COLORREF top, COLORREF middle,
                          COLORREF bottom);
    static void draw_line(CDC* dc, COLORREF colour, long x1, long y1, long x2, long y2);
    static void draw_line(Gdiplus::Graphics* graphics, COLORREF colour, long x1, long y1, long x2, long y2);
    // A horizontal band peaking in argb halfway between the fractions from and to of its width.
    static void draw_light(Gdiplus::Graphics* graphics, RECT* rect, DWORD argb, float from, float to, int height);
    static void draw_light_ex(Gdiplus::Graphics* graphics, RECT* rect, DWORD argb, float from, float to, int height);
    static void fill_rect_vert(CDC* dc, RECT* rect, COLORREF top, COLORREF bottom);
    static void fill_rect_vert(CDC* dc, RECT* rect, COLORREF top, COLORREF middle, COLORREF bottom);
    // From the colour shifted by delta (each channel, clamped) at the top to the colour.
    static void fill_rect_vert_up(CDC* dc, RECT* rect, COLORREF colour, int delta);
    static void fill_rect_vert_down(CDC* dc, RECT* rect, COLORREF colour, int delta);
    static COLORREF ShiftColor(COLORREF colour, int delta);

    // Check marks, items and sliders (xvisualmanager_items.cpp).
    // A colour cell's frame: zPixel(1) when selected (the frame's width inside), else 0.
    virtual int DrawColorBox(CDC* dc, zRect rect, int selected);
    // Pressed (0x20) or hot (0x10) fill and frame; nothing otherwise.
    virtual void OnDrawSelectRect(CDC* dc, RECT* rect, UINT state);
    // A list row: its band by state & 0xF (2 hot), the separator pairs unless 0x8000000 (top) or
    // 0x4000000 (bottom).
    virtual void DrawListItem(CDC* dc, RECT rect, int ignored, DWORD state);
    // A role row: bit 1 current, bit 2 no top line and one pixel lower, 0x10 no top line.
    virtual void DrawRoleItem(CDC* dc, zRect rect, int state);
    // An item's box for state 2 or 3 (framed in styles 1 and 2); else the list background.
    virtual void OnDrawItemBox(CDC* dc, zRect rect, DWORD state, int framed);
    // A hollow 2-pixel frame coloured by type (1 glyph, 2 and 3 item borders, 5 accent).
    virtual void OnDrawItemRect(CDC* dc, RECT* rect, DWORD type);
    // The dialog launcher: its state's face, a corner and a diagonal arrow.
    virtual void DrawConerButton(CDC* dc, zRect rect, int state);
    virtual void OnDrawSelectFrame(CDC* dc, zRect rect, DWORD ignored);

    // Toolbars, menus and backgrounds (xvisualmanager_bars.cpp).
    // A 2-pixel-wide frame of lines: vertical ones in styles 1 and 2, a horizontal one in style 0.
    virtual void OnDrawMinGripper(CDC* dc, zRect rect);
    // The main menu's label in the accent text colour, single line, centred vertically.
    virtual void DrawMainMenuText(CDC* dc, zRect rect, const WCHAR* text, UINT format);
    // The caption band of a menu; its text is drawn by the caller.
    virtual void OnDrawMenuCaption(CDC* dc, zRect rect, const WCHAR* text, int ignored);
    // zPixel(1) frames in the menu border colour, then the rest of width in the menu colour.
    virtual void DrawMenuBoder(CDC* dc, zRect rect, int width);
    // A splitter part: 0 box, 1 bar, 2 intersection, 3 border (as 4 unless the view type is 0), 4.
    virtual void OnDrawSplitter(CDC* dc, int type, zRect rect);

    // The bars' shared button image list registers its reset here: it runs whenever the scheme
    // changes, so that the images are rebuilt in the new colours. Borrowed.
    static void (*m_pfnResetImages)();
    // How many times the images were asked to rebuild (for the bars and their tests).
    static int m_nImageResets;

    // Arrow, combo and spin buttons (xvisualmanager_buttons.cpp); a null DC paints nothing.
    // A numeric field's spin pair. Its own bits: 1 disabled, 0x100 / 0x200 upper / lower hot,
    // 0x400 / 0x800 upper / lower pressed, 0x2000 framed.
    virtual void OnDrawSpinButton(CDC* dc, const zRect& rect, DWORD state);
    // An edit-style combo's drop-down part, the rightmost buttonWidth (-1: metric 20). Its own
    // bits: 1 disabled, 2 pressed, 4 hot.
    virtual void OnDrawComboBoxButton(CDC* dc, const zRect& rect, DWORD state, int buttonWidth);
    // A toolbar down-list button: the hot or pressed face and a bar over a down arrow.
    virtual void OnDrawDownListButton(CDC* dc, zRect rect, UINT state);

    // Tabs, captions and the window frame (xvisualmanager_frame.cpp); a null DC paints nothing.
    virtual void OnDrawClientAreaBoder(CDC* dc, zRect rect);
    // The non-client border of a frame that is neither minimized nor maximized, in the active
    // or inactive border colour.
    virtual void OnDrawWindowBoder(CWnd* frame);
    // The glyph of a window button (close, maximize, minimize) in one colour; other commands
    // draw nothing.
    virtual void DrawSysButtonImage(CDC* dc, zRect rect, UINT command, COLORREF colour);

    // Scroll bars (xvisualmanager_status.cpp). Parts: 0 and 1 the arrows, 2 and 3 the tracks, 5
    // the thumb, -1 none.
    // look 1 normal, 2 hot, 3 pressed, 4 disabled; direction 1 left, 2 up, 4 right, 8 down.
    virtual void DrawScrollButton(CDC* dc, RECT* rect, DWORD look, int direction);
    // The flat picture, through a memory DC over barInfo's rcScrollBar moved to the origin.
    virtual void DrawScrollBarForCustom(CDC* dc, COLORREF back, SCROLLINFO* info, SCROLLBARINFO* barInfo, int vertical,
                                        int pressedPart, int hotPart, int ignored);
    // The themed picture of a whole bar (xvisualmanager_scrolltheme.cpp); the flat one without a theme.
    virtual void DrawScrollBarForSystem(CDC* dc, xScrollBar* bar, int pressedPart, int hotPart);

    // The colour scheme, filled by OnUpdateSystemColors for the current style.
    COLORREF clrToolbarPanelBack = 0, clrBarBack = 0, clrFace = 0, clrSeparator = 0, clrPanelBack = 0;
    COLORREF clrBarCaptionBack = 0, clrBarCaptionText = 0, clrMenuBack = 0, clrMenuBorder = 0, clrExtra20 = 0;
    COLORREF clrTextAlt = 0, clrEdge = 0, clrCheckedBorder = 0, clrToolbarSeparator = 0, clrDockShade = 0;
    COLORREF clrTabHot = 0, clrBarLine = 0, clrScrollBorderHot = 0, clrMenuCaptionBack = 0, clrTextDisabled = 0;
    COLORREF clrGlyph = 0, clrGlyphHot = 0, clrCheckedBack = 0, clrCheckedFrame = 0, clrHotBack = 0;
    COLORREF clrPressedBack = 0, clrHotBorder = 0, clrHotFrame = 0, clrAccent = 0, clrCtrlBack = 0;
    COLORREF clrWindowBack = 0, clrExtra35 = 0, clrExtra1 = 0, clrListBack = 0, clrGridLine = 0;
    COLORREF clrScrollBack = 0, clrScrollBackHot = 0, clrRightAreaHot = 0, clrRightArea = 0, clrScrollBorder = 0;
    COLORREF clrExtra5 = 0, clrDockBack = 0, clrCtrlFrame = 0, clrText = 0, clrLeftArea = 0;
    COLORREF clrLeftAreaHot = 0, clrAccentText = 0, clrMainMenuText = 0, clrWindowBorderInactive = 0;
    COLORREF clrWindowBorderActive = 0, clrTabFrameLight = 0, clrTabFrameDark = 0, clrSelBoxText = 0;
    COLORREF clrItemBack2 = 0, clrItemBack3 = 0, clrItemBorder3 = 0, clrItemBorder2 = 0, clrTipBack = 0;
    COLORREF clrTipText = 0;

protected:
    // Empties the activation map.
    virtual void CleanUp();
    // Drops the brushes and refills the scheme, the hues and the rounded-look bit for the style.
    virtual void OnUpdateSystemColors();

private:
    void ResetImages();
    void DeleteBrushes();

    static xVisualManager* m_pInstance; // not owned: m_visual_obj owns the manager

    COLORREF m_panelColor = 0;
    int m_shadowHighlight = 0;
    zTypedMap<HWND, int> m_activation;
    Gdiplus::Bitmap* m_background = nullptr; // owned
    int m_metric9 = 25;
    int m_metric1 = 25;
    int m_metric8 = 100;
    int m_metric11 = 80;
    int m_metric13 = 32;
    int m_metric14 = 18;
    int m_metric15 = 5;
    DWORD m_visualFlags = 16;
    int m_imageHue = 137;
    HBRUSH m_ctrlBrush = nullptr; // owned
    HBRUSH m_faceBrush = nullptr; // owned
    int m_captionHue = 0;
};
