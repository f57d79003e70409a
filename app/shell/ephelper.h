#pragma once
// The program's host objects for the document library: epHelper answers the library's string,
// font and picture questions from the application; epDialogManager shows the library's message
// boxes with the product title as caption, the text set off by four spaces, owned by the main
// frame's top dialog (or the main frame). Each registers itself when constructed and withdraws
// when destroyed, if still registered; the program builds one of each when it loads.
#include "base/znocopy.h"
#include "document/core/eshelper.h"
#include "document/exam/esdialog.h"

// The editing marks' bitmaps (lock, ellipsis, breaks, move) as the program's resources, once;
// what shows them loads them by number.
void epRegisterMarkBitmaps();

class epHelper : public esHelper
{
public:
    epHelper();
    ~epHelper() override;
    Z_NO_COPY(epHelper);

    zwstr* OnGetAppName() override;
    // The application's string table (null without an application or a loaded table).
    const WCHAR* OnLoadString(WORD number) override;
    // Every face the platform lists.
    void OnEnumFonts(esFontList* list) override;
    // The program's "PNG" resource of that number as a new bitmap, the caller's; null when
    // there is none. kPlaceholderIcons gives the placeholders' icon strip drawn at build time
    // ("Images/PlaceholderIcons.png" beside the program).
    Gdiplus::Image* OnLoadImage(int id) override;
    // One line of text in the regular interface font on the context's device.
    void DrawSingleText(GDC* dc, const WCHAR* text, RECT* rect, UINT format, DWORD colour) override;
    HWND GetMessageBoxParent() override;
    // The anchor mark (the locked one with locked set), centred on rect (ephelper_anchor.cpp).
    void DrawAnchor(esRender* render, RECT* rect, int locked) override;
    // The active shape's handles in the rotation mode: points holds the 8 icon places (corners
    // and edge middles), the 8 squares and the frame's closing point (ephelper_handles.cpp);
    // hollow leaves the squares unfilled.
    void DrawHandles(esRender* render, POINT centre, POINT* points, int hollow) override;
    // The editor's other marks (ephelper_marks.cpp), in device pixels of the render. A locked
    // canvas's lock in the rectangle's four corners (the selected look with mode set).
    void DrawLockMark(esRender* render, RECT* rect, int mode) override;
    // A column that runs on out of sight: the mark at the rectangle's bottom-right corner.
    void DrawEllipsisMark(esRender* render, RECT* rect) override;
    // The mark of a paragraph row's end kind (its flags masked with 0xF000) at the point, in the
    // mark colour, while the render shows that kind (other kinds always).
    void DrawBreaks(esRender* render, POINT at, DWORD kind) override;
    // A table's move mark (flag bits 0-1; bit 1 locked) ending at its top-left corner, and its
    // size mark (bit 2) from the bottom-right corner.
    void DrawTableMarks(esRender* render, esDrawInfo* info) override;
    // Cell index of the control points' strip, scaled into rect (document units) without
    // smoothing, its white left out.
    void DrawControlPoint(esRender* render, int index, RECT* rect) override;
    // The presentation transform's frame through the five points of a closed box (top-left
    // first): a solid line alone when hosted, else a dotted line with squares on the corners
    // and half way along, and scaling icons outside (ephelper_handles.cpp).
    void DrawPoints(esRender* render, POINT* points, int hosted) override;

    // The picture placeholder frames show (a "PNG" resource of the program).
    static constexpr int kPlaceholderPicture = 1962;
    // The strip of 40-pixel content icons that empty placeholders offer: the library's handle
    // for them. Not a resource number.
    static constexpr int kPlaceholderIcons = 0x7E01;
    // The formula style page's choice-box strip (PNG 1870), also drawn at build time.
    static constexpr int kFormulaChoicePictures = 1870;

private:
    zwstr m_strAppName;
};

class epDialogManager : public esDialogManager
{
public:
    epDialogManager();
    ~epDialogManager() override;
    Z_NO_COPY(epDialogManager);

    int ShowText(const zwstr& text, UINT type) override;
    int ShowString(WORD stringId, UINT type) override;
};
