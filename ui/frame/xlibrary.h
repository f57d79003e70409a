#pragma once
// The framework library as a whole: what it does when it is loaded into the process and what it
// keeps for the whole process from then on.
//
// Loading: the library-wide objects (the command registry, the highlight record, the update-
// object table, the interface data, the messages below...) are built in one source, in a fixed
// order, and destroyed in reverse at unload; then the entry point joins the library's module
// (its resources) to MFC's chain of extension libraries, so that MFC's resource searches reach
// into it. Code of other libraries reaches these objects at run time, never from initialisers
// of its own.
//
// The lengths that depend on the screen's resolution are computed once per process, on first
// use (xGetLengths), and never again: a change of resolution takes effect at the next start.
//
// xLocalResource selects the library's own resources around one resource load. It changes the
// resource module for every thread while it lives, so it is used on the user-interface thread
// only.
#include <afxwin.h>
#include "base/znocopy.h"

// Registered window messages: each holds what RegisterWindowMessage gave for its name at load.
// Only two have a use: a colour button asks its frame for the document's colours with
// WQM_GETDOCUMENTCOLORS (wParam the button's command id, lParam a zArray<unsigned long>* to fill;
// the answer is not read), and the main frame maps WQM_RESETTOOLBAR to a handler that answers 0.
extern const UINT WQM_CREATETOOLBAR;
extern const UINT WQM_CUSTOMIZEHELP;
extern const UINT WQM_CUSTOMIZETOOLBAR;
extern const UINT WQM_DELETETOOLBAR;
extern const UINT WQM_GETDOCUMENTCOLORS;
extern const UINT WQM_RESETCONTEXTMENU;
extern const UINT WQM_RESETKEYBOARD;
extern const UINT WQM_RESETMENU;
extern const UINT WQM_RESETTOOLBAR;
extern const UINT WQM_SHOWREGULARMENU;
extern const UINT WQM_TOOLBARMENU;

// The library's own registration of "WQTOOLBAR__GETDOCUMENTCOLORS", which the colour button
// sends (the same number as WQM_GETDOCUMENTCOLORS).
UINT xGetDocumentColorsMessage();

// The entry point, called by the library's load hook: process attach initialises the extension
// module with instance and joins it to MFC's chain (FALSE when the module cannot be initialised,
// and the library must not load); process detach leaves the chain. Thread notifications do
// nothing. TRUE otherwise.
BOOL xWidgoraDllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
// The library's module: its resources are registered under it.
HINSTANCE xWidgoraInstance();
// The extension module record the entry point filled.
AFX_EXTENSION_MODULE& xWidgoraModule();

// Selects the library's resources for its lifetime and puts the resource module it found back.
class xLocalResource
{
public:
    xLocalResource();
    virtual ~xLocalResource();
    Z_NO_COPY(xLocalResource);

private:
    HINSTANCE m_hOld;
};

// The resolution-dependent lengths of the bars, each zPixel of its 96-dpi value (in the
// comment). Holders that are classes of their own read theirs from here.
struct xLengths
{
    int tabMargin;          // 5: margin of a panel's tab
    int dockFreeCx;         // 100: client width the dock manager keeps free
    int dockFreeCy;         // 100: and height
    int m_nMiniUnitSize;    // 30: docking unit, collapsed
    int unitWidth;          // 240: default width of a docking unit
    int docTabTextInset;    // 9: document tabs
    int docTabCloseWidth;   // 16
    int docTabLeftMargin;   // 25
    int docTabRightReserve; // 50
    int m_cxOffset;         // 3: dock panel offset
    int dockCaptionHeight;  // 16: a dock panel's group caption
    int statusZoomUnit;     // 4: status bar zoom control unit
    int statusIconGap;      // 2: gap after a pane's icon
    int db_boder;           // 5: form document button
    int db_page_hegith;     // 180
    int db_page_width;      // 180
    int buttonTextGap;      // 2: toolbar buttons, gap before a text
    int buttonLineHeight;   // 13: text line height
    int buttonSideInset;    // 3: side inset with the extra square area
    int m_nButtonSize;      // 22: toolbar container button size
    int containerIconGap;   // 3: toolbar container
    int containerTabInflate;   // 4
    int containerPopoutSpacing; // 6
    int containerTabWidth;      // 80
    int containerTabWidthSmall; // 55
    int containerTabWidthMin;   // 20
    int controlInset;       // 6: font and number buttons' control inset
    int toolbarGap;         // 2: toolbar panel gaps
    int toolbarGapWide;     // 4
    int videoThumbRadius;   // 3: video panel
    int videoGrooveInset;   // 8
    int tipMargin;          // 6: tooltip window
    int tipGap;             // 3
    int splitterWidth;      // 3: splitter window
    int splitterGap;        // 3
    int popupWidth;         // 122: transparent popup window
    int popupHeight;        // 120
    int menuMinWidth;       // 50: a button in menu mode
    int smallImage;         // 16, never below 16
    int largeImage;         // 32
};

// Computed on the first call (thread-safe), then the same record for the process.
const xLengths& xGetLengths();
