#pragma once
// The program's host objects for the document library: epHelper answers the library's string,
// font and picture questions from the application; epDialogManager shows the library's message
// boxes with the product title as caption, the text set off by four spaces, owned by the main
// frame's top dialog (or the main frame). Each registers itself when constructed and withdraws
// when destroyed, if still registered; the program builds one of each when it loads.
#include "document/core/eshelper.h"
#include "document/exam/esdialog.h"

class epHelper : public esHelper
{
public:
    epHelper();
    ~epHelper() override;
    epHelper(const epHelper&) = delete;
    epHelper& operator=(const epHelper&) = delete;

    zwstr* OnGetAppName() override;
    // The application's string table (null without an application or a loaded table).
    const WCHAR* OnLoadString(WORD number) override;
    // Every face the platform lists.
    void OnEnumFonts(esFontList* list) override;
    // Pictures come with the icon sets; none until they are loaded.
    Gdiplus::Image* OnLoadImage(int id) override;
    HWND GetMessageBoxParent() override;
    // The anchor mark (the locked one with locked set), centred on rect (ephelper_anchor.cpp).
    void DrawAnchor(esRender* render, RECT* rect, int locked) override;
    // The active shape's handles in the rotation mode: points holds the 8 icon places (corners
    // and edge middles), the 8 squares and the frame's closing point (ephelper_handles.cpp);
    // hollow leaves the squares unfilled.
    void DrawHandles(esRender* render, POINT centre, POINT* points, int hollow) override;

private:
    zwstr m_strAppName;
};

class epDialogManager : public esDialogManager
{
public:
    epDialogManager();
    ~epDialogManager() override;
    epDialogManager(const epDialogManager&) = delete;
    epDialogManager& operator=(const epDialogManager&) = delete;

    int ShowText(const zwstr& text, UINT type) override;
    int ShowString(WORD stringId, UINT type) override;
};
