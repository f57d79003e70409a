#pragma once
// The form buttons: the items of forms (xxForm) built of control groups. They share one empty
// command description (so the toolbar machinery hits, paints and updates them) and carry their
// own command id, which a click hands to the nearest enclosing form as OnCommand(button, id).
// Each has four borders that its content keeps clear.
//
// Kinds: a caption that may open and close a group, a document thumbnail with page
// proportions, a file entry with name and path, a push button, and a separator line.
//
// Ownership: the control group owns its buttons; a caption's group and the form are borrowed.
// User-interface thread only.
#include "base/zstring.h"
#include "base/zsystem.h"
#include "ui/frame/xtoolbarbutton.h"

class xxForm;

class xxButton : public xToolbarButton
{
public:
    xxButton(UINT id, DWORD style);

    static const WCHAR* ID() { return u"xxButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // Nothing for id 0; otherwise the nearest form among the panel and its parents is told.
    BOOL OnButtonClicked(xToolbarPanel* panel) override;
    // m_rect less the four borders.
    zRect GetInsideRect() const override;
    void SetBoders(int left, int top, int right, int bottom);
    UINT GetID() const { return m_nID; }

    // The one empty description every form button shares (command id 0).
    static xBtnInfo m_btninfo;

protected:
    virtual void OnBtnClick(xxForm* form);
    // Resolves a colour word: bit 0x1000000 an RGB value in the low 24 bits, else an index.
    static COLORREF ResolveColor(DWORD color);
    // The toolbar face, or the main-menu item face for colour index 18.
    void DrawFace(CDC* dc, int colorIndex, int state);

    UINT m_nID;
    int m_nBorderLeft = 0;
    int m_nBorderRight = 0;
    int m_nBorderTop = 0;
    int m_nBorderBottom = 0;
};

class xxCaptionButton : public xxButton
{
public:
    xxCaptionButton(UINT id, const WCHAR* text, int height, DWORD format);

    static const WCHAR* ID() { return u"xxCaptionButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    void SetFontInfo(DWORD color, BOOL bold, BOOL italic);
    // The group the caption opens and closes (a control group; borrowed); null for none.
    void SetExpandControl(xBaseControlPanel* group) { m_pGroup = group; }
    DWORD GetFontInfo() const { return m_dwFont; }
    DWORD GetFormat() const { return m_nFormat; }

    zSize CalcButtonSize(panel_mode mode) override;
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
    BOOL OnSetCursor(int hitCode) override;
    // Never beyond the measure.
    void SetRect(int x, int y, int cx, int cy) override;

protected:
    void OnBtnClick(xxForm* form) override;
    void get_log_font(LOGFONTW* lf);

    xBaseControlPanel* m_pGroup = nullptr; // borrowed
    DWORD m_dwFont = 11;
    zwstr m_strText;
    DWORD m_nFormat;
    int m_nHeight;
};

class xxDocumentButton : public xxButton
{
public:
    xxDocumentButton(UINT id, const WCHAR* title, int pageWidth, int pageHeight);

    static const WCHAR* ID() { return u"xxDocumentButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The page fitted into the inner square, keeping its proportions.
    static SIZE calc_button_size(int pageWidth, int pageHeight);
    static int get_text_area_height() { return zPixel(18); }
    static int db_boder() { return zPixel(5); }
    static int db_page_width() { return zPixel(180); }
    static int db_page_hegith() { return zPixel(180); }

    zSize CalcButtonSize(panel_mode mode) override;
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
    void SetButtonSize(int cx, int cy) override { m_size = zSize(cx, cy); }
    void SetRect(int x, int y, int cx, int cy) override;
    zRect GetPageRect() const { return m_rectPage; }

protected:
    void OnBtnClick(xxForm* form) override;

    zwstr m_strTitle;
    zRect m_rectPage;
    int m_nPageWidth;
    int m_nPageHeight;
};

class xxFileButton : public xxButton
{
public:
    xxFileButton(UINT id, const WCHAR* name, const WCHAR* path);

    static const WCHAR* ID() { return u"xxFileButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    void SetColor(DWORD color) { m_dwColor = color & 0x1FFFFFF; }
    zSize CalcButtonSize(panel_mode mode) override;
    void DrawButton(CDC* dc, const RECT* clip, int state) override;

protected:
    void OnBtnClick(xxForm* form) override;

    DWORD m_dwColor = 11;
    zwstr m_strName;
    zwstr m_strPath;
};

class xxPushButton : public xxButton
{
public:
    xxPushButton(UINT id, const WCHAR* text, int color, zSize size, int tag);

    static const WCHAR* ID() { return u"xxPushButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    int GetTag() const { return m_nTag; }
    zSize CalcButtonSize(panel_mode mode) override;
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
    // The rectangle is the face, inside the borders.
    void SetRect(int x, int y, int cx, int cy) override;

protected:
    zwstr m_strText;
    int m_nTag;
    int m_nColor;
};

class xxSprator : public xxButton
{
public:
    explicit xxSprator(int color);

    static const WCHAR* ID() { return u"xxSprator"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    zSize CalcButtonSize(panel_mode mode) override;
    void DrawButton(CDC* dc, const RECT* clip, int state) override;

protected:
    int m_nColor;
};

namespace xformpaint
{
// The default file icon of a file entry, centred in the icon column: the large page (40 x 40)
// above 135 DPI, the small one (32 x 32) otherwise, drawn from the library's own icon strip.
void DrawDefaultFileIcon(CDC* dc, const zRect& column);
// The strip itself (69 x 42, a key colour around two page icons), for the tests' pictures.
HBITMAP CreateFileIconStrip();
} // namespace xformpaint
