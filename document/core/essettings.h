#pragma once
// The library's application-wide settings: a class of static members that the whole system
// reads and the program fills from its profile at start-up. Initialize runs once on the
// start-up task (font list, option words, default fonts, the clipboard formats of the system's
// own data); Release once at exit. Also here: the colour-code conversion for older documents,
// the glyph alphabets of the numbering styles and the label strings of property items.
#include <windows.h>
#include "base/zgeometry.h"
#include "base/zstring.h"

class esFontList;
class esImageObj;
struct esPenInfo;

struct tag_OPTIONS
{
    DWORD Options1; // bit 0x1: automatic backup
    DWORD Options2;
    DWORD BackupTimeOffset; // milliseconds between automatic backups
};

class esSetting
{
public:
    esSetting() = delete;

    // 0 (nothing set, no format registered) when the font list cannot be built.
    static int Initialize();
    // Frees the fill picture and the font list; harmless twice.
    static void Release();
    static int options1(DWORD mask) { return (m_Options.Options1 & mask) ? 1 : 0; }
    static int options2(DWORD mask) { return (m_Options.Options2 & mask) ? 1 : 0; }
    // A colour value read from a document of file version (major, minor, build, revision
    // bytes) as the current colour code.
    static DWORD ToEpColor(DWORD colour, DWORD version, WORD flags);

    // Owned here between Initialize and Release.
    static esFontList* m_pFontList;
    static esImageObj* m_pFillImage;
    static tag_OPTIONS m_Options;
    static LOGFONTW m_defFont;
    // The character window's rectangle; empty until it is shown.
    static zRect m_rcCharWnd;
    // Non-zero for the flat window look (buttons framed, not raised); 0 at start.
    static int m_nWindowMode;
    // The pen new lines and shapes start with.
    static esPenInfo m_def_pen;
    // The arrows new lines start with: byte 0 end-arrow style, 1 its size, 2 start-arrow style,
    // 3 its size.
    static DWORD m_dwDefArrow;
    // The colour (an ep colour) and line style a new document's guide lines start with.
    static DWORD m_crDefRefline;
    static WORD m_wDefReflineStyle;
    // The slideshow's keys: what Backspace, Enter, Space, Page Up, Page Down and the arrows do
    // on release (0 previous step, 1 next step, 2 previous page, 3 next page, else nothing).
    static WORD m_key_back;
    static WORD m_key_return;
    static WORD m_key_space;
    static WORD m_key_pgup;
    static WORD m_key_pgdn;
    static WORD m_key_left;
    static WORD m_key_up;
    static WORD m_key_right;
    static WORD m_key_down;
    // The show's options word ("PlayOptions"): bits 24-25 remember what to do with the ink a show
    // left on the pages (1 keep, 2 clear, 0 ask).
    static DWORD m_play_option;
    // The show's pens: the pen's width, its hardness (0 to 100), the time window (ms) in which
    // strokes join up, the highlighter's width, and the colour and width of drawn lines.
    static int m_pen_width;
    static int m_pen_hardness;
    static int m_pen_joinup;
    static int m_hpen_width;
    static DWORD m_crLine;
    static int m_line_width;
    // The show's buttons: shadow, glass look, border and behaviour switches, their opacity (0 to
    // 255), the common buttons shown, and their six colours (RGB).
    static int m_bShadow;
    static int m_bCrystal;
    static int m_nBoder;
    static int m_nBehave;
    static WORD m_wBtnOpacity;
    static WORD m_wCommonBtns;
    static DWORD m_cr_btn[6];
    // Ripples under the pointer (bit 0x1 for tool 5, 0x2 for tool 6), their colour and the
    // pointer's (ARGB).
    static WORD m_wRipple;
    static DWORD m_crRipple;
    static DWORD m_crCursor;
    // The palettes of the show's pens and highlighters (ARGB); entry 7 is the default of each.
    static DWORD m_cr_pen[8];
    static DWORD m_cr_ltr[8];
    // The eraser's style while the program runs (not stored): 0-2 squares of 15, 10 and 5
    // pixels, 3 a bar 2 wide and 15 high, 4 a bar 15 wide and 2 high.
    static int m_nCurClsStyle;

    // Registered clipboard formats; 0 before Initialize or when registration failed.
    // Initialize registers them; a reader without the rest of the settings may register them alone.
    static void RegisterClipboardFormats();
    static UINT m_nClipFormat_Html;
    static UINT YGK_Text;
    static UINT YGK_Grap;
    static UINT YGK_Symbols;
    static UINT YGK_Folder;
    static UINT YGK_ResItem;
    static UINT YGK_SnglExamData;
    static UINT YGK_MultExamData;
    static UINT YGK_ExamItem;
    static UINT YGK_DocItem;
    static UINT YGK_MathTypeZQ;
};

// out = the glyph alphabet of numbering style (4, 5, 8-11, 13-16); 0 and out untouched for
// any other style.
int epGetNumberString(int style, zwstr& out);
// out = the label string of property label kind 1-34; 0 and out untouched otherwise.
int epGetPropLableString(UINT kind, zwstr& out);
