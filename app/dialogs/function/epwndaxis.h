#pragma once
// The preview of the function-curve dialog (epWndAxis): the axes, the curves generated so far and
// the frame that clips the curves being edited. It holds everything the dialog hands back: the
// axis object with its pen, label font and label flags, the kept curve sets and the current one.
//
// Geometry: the origin is the client centre plus the pan offset (kept within ±210 × ±130); curves
// and the frame are in pixels relative to the origin, the axis object in hundredths of a pixel.
// The frame stays within ±420 × ±260 and never thinner than one pixel.
//
// The default axis file ("DefAxisCn.sav" in the data folder's "Prodata") is read into a
// temporary and applied only when every field was read, so that a damaged or foreign file leaves
// the built-in defaults whole; it is written through the atomic save, so that a failed write
// leaves the old file.
#include <afxwin.h>

#include "app/dialogs/function/epstks.h"
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/brushes/espeninfo.h"
#include "document/plots/esaxisobj.h"

class esAxisMetric;
class esFontSheet;
class esPropManager;
class zArchive;

// The toolbar commands.
enum : int
{
    EP_AXCMD_RESET = 2006,
    EP_AXCMD_KEEP = 2007,
    EP_AXCMD_TAKEBACK = 2008,
    EP_AXCMD_CLEAR = 2009,
};

class epWndAxis : public CWnd
{
public:
    epWndAxis();
    // Deletes the kept sets; the current set, pen and axis object go with the members.
    ~epWndAxis() override;
    Z_NO_COPY(epWndAxis);

    // ------------------------------------------------ the default axis file
    void LoadDefaults();
    void SaveDefaults();
    // The file's full path; empty without a data folder.
    static zwstr GetDefaultsPath();
    // The stored form, for the file and its tests: 1 when the archive held a whole version-2
    // record (then applied), else 0 with nothing changed. Damage never escapes.
    int ReadDefaults(zArchive& ar);
    void WriteDefaults(zArchive& ar);

    // ------------------------------------------------ the property bag
    void FillProps(esPropManager* bag);
    void ApplyProps(esPropManager* bag);

    // ------------------------------------------------ message and curves
    // Sets (text) or clears (null) the message, repaints at once and updates the dialog's OK.
    void SetMessage(const WCHAR* text);
    BOOL HasMessage() const { return !m_strMessage.IsEmpty(); }
    const zwstr& GetMessage() const { return m_strMessage; }
    // With reset: a set holding raw curves is cleared; an empty one resets the frame instead.
    epStksSet* GetCurrentSet(BOOL reset);
    void FillMetric(esAxisMetric& metric);
    void GetDefaultRange(double* xmin, double* ymin, double* xmax, double* ymax, esAxisMetric& metric, BOOL scaled);
    // After a successful sampling into the current set.
    void Accept(esAxisMetric& metric, BOOL allowSplit);
    void RebuildCurrent();

    // ------------------------------------------------ toolbar commands
    void RunCommand(int command);
    BOOL IsCommandEnabled(int command);

    // ------------------------------------------------ results
    epStksSet* GetKeptSets() const { return m_pKeptHead; }
    // The axis object with its extent fitted to the kept curves.
    esAxisObj* GetAxisObject(WORD& labelFlags);
    esPenInfo* GetAxisPen(WORD& arrow);
    // The label font as an entry of the sheet (added when new).
    WORD GetFontIndex(esFontSheet* sheet);

    // ------------------------------------------------ geometry
    // The frame zone under a client point: -1 none, 0-3 left, top, right, bottom edge, 4-7 the
    // corners left-top, right-top, right-bottom, left-bottom.
    int HitTestFrame(POINT client);
    POINT GetOrigin();
    // The cursor of a zone (-1 for elsewhere, 8 while panning); drawn here, shared.
    static HCURSOR GetZoneCursor(int zone);
    // The resource id of that cursor.
    static int GetZoneCursorId(int zone);

    // State, read by the dialog and the tests.
    POINT GetPan() const { return POINT{m_nPanX, m_nPanY}; }
    const zRect& GetFrame() const { return m_rcFrame; }
    epStksSet* GetCurrent() { return &m_current; }
    BOOL NeedsAxisInit() const { return m_bInitAxis; }
    DWORD GetLabelColor() const { return m_crLabel; }
    WORD GetLabelFontId() const { return m_wFontID; }
    WORD GetLabelFontSize() const { return m_wFontSize; }
    BYTE GetLabelStyle() const { return m_bFontStyle; }
    WORD GetLabelFlags() const { return m_wLabelFlags; }
    WORD GetArrow() const { return m_wArrow; }
    esAxisObj& Axis() { return m_axis; }
    esPenInfo& Pen() { return m_pen; }
    // The label font as the preview draws it.
    void MakeLabelFont(LOGFONTW& lf) const;

    // The whole picture into dc over rect (also the paint body).
    void DrawBody(CDC* dc, const RECT& rect);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    BOOL HasRawCurves() const { return m_current.raw != nullptr; }
    void ResetFrame();
    void RepaintNow();
    void UpdateOkButton();
    void DragFrameEdge(int zone, POINT point);
    void DragView(POINT point);
    void DrawPlot(CDC* dc, const RECT& rect, POINT origin);
    void DrawFrame(CDC* dc, POINT origin);

    int m_nPanX = 0;
    int m_nPanY = 0;
    zRect m_rcFrame;
    zwstr m_strMessage;
    BOOL m_bInitAxis = TRUE;
    DWORD m_crLabel = 0xFF01;
    WORD m_wFontID = 0;
    WORD m_wFontSize = 900;
    BYTE m_bFontStyle = 0;
    WORD m_wLabelFlags = 6;
    WORD m_wArrow = 0x0302;
    esAxisObj m_axis;
    esPenInfo m_pen;
    epStksSet m_current;
    // Owned, linked through each set's next field.
    epStksSet* m_pKeptHead = nullptr;
    epStksSet* m_pKeptTail = nullptr;
};
