#pragma once
// The main frame's small services to documents, views and panes that are objects of their own:
// the dimension-mode switch the text controllers tell whether the active text uses a dimension
// style, and the progress reporter the document library drives during long operations. The
// frame's own services (status bar, button values, document tabs, title, view scale) are
// members of epMainFrame, defined in epframeservice.cpp.
#include <afxwin.h>

#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/doc/esautotext.h"
#include "document/edit/estextui.h"

class epMainFrame;
class xBtnInfo;
class xInputModePanel;

// The frame owns one; the panel is borrowed and the entries belong to the command registry.
class epDimenSwitch : public esDimenModeSwitch
{
public:
    epDimenSwitch(xInputModePanel* panel, UINT normalId, UINT dimensionId);
    // The panel shows the dimension command's button while a dimension style is active, else
    // the normal one's; nothing when either command has no entry.
    void OnDimenModeChanged(int active) override;

private:
    xInputModePanel* m_pPanel;
    xBtnInfo* m_pNormal;
    xBtnInfo* m_pDimension;
};

// Progress on the status bar of the application's main frame (none when the main window is no
// epMainFrame). Used on the user-interface thread by the operation that owns it; the status bar
// shows the text with 0 when it goes.
class epProgress : public esProgress
{
public:
    explicit epProgress(const WCHAR* text);
    ~epProgress() override;
    Z_NO_COPY(epProgress);

    void OnProgress(int position) override;

private:
    zwstr m_strText;
    epMainFrame* m_pFrame;
};

// The favourite pen colours, then the favourite brushes, to and from "FavrColors.sav" and
// "FavrBrushs.sav" in the data folder's "prodata". Start-up loads them at its end, shut-down
// saves them; without a data folder neither does anything.
void SaveFavourites();
void LoadFavourites();
