#pragma once
// The ink input state machine: pen, touch and mouse events of the slideshow become pen and
// highlighter ink or hand-drawn shapes with editable handles. It keeps one working script that
// it rebuilds through the shape fitter after every event; the player hands that script to the
// shared stroke once per frame, and the page's scrawl layer receives each finished script.
// Vertices and scripts are in builder units (view pixels times the scale) until a script is
// mapped to page units. Times come from the program's millisecond clock (GetTickCount).
#include <windows.h>

#include <memory>
#include <vector>

#include "base/zlock.h"
#include "base/znocopy.h"
#include "document/brushes/esscript.h"
#include "document/ink/escalligraph.h"
#include "document/ink/eseraserarea.h"
#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/esstage.h"

class elfLamp;
class elfTabula;
class esShapePath;

class esScriptBuilder : public esInkInput, public zSection
{
public:
    explicit esScriptBuilder(esScriptWorkshop* host);
    Z_NO_COPY(esScriptBuilder);
    ~esScriptBuilder() override;

    void OnPreWrite(elfLamp* presenter) override;
    // Binds a layer directly, with the page-to-view matrix (tests and hosts without a presenter).
    void BindLayer(elfTabula* layer, const D2DMatrix& pageToView, float scale = 50.0f);
    void DownEvent(float x, float y, DWORD ms) override;
    void MoveEvent(float x, float y, DWORD ms) override;
    void UpEvent(float x, float y, DWORD ms) override;
    int OnTimer() override;
    int CheckConvert(int timed) override;
    int CancelScript(int make) override;
    int UpdateStroke() override;
    int IsActive() override;
    int IsWritting() const override;
    void OnLineColorChange(DWORD argb) override;
    void OnLineWidthChange(int width) override;

    int IsHoldble(int tool) const override { return tool == m_nMode && (m_wFlags & 0x0200) ? 1 : 0; }
    int IsTypeOf(int tool) const override { return tool == m_nMode ? 1 : 0; }
    int GetGlyphType() const override { return m_calligraph.GetType(); }
    int GetScriptType() const override { return m_nMode; }
    int OnHittest(const zPoint& point) override;
    esScript* GetScript() { return &m_script; }
    int IsFirstPoint() const override { return m_nCount == 1 && m_calligraph.GetType() == 5 ? 1 : 0; }
    int GetVertexCount() const { return m_nCount; }
    POINT GetVertex(int i) const { return m_v[i]; }
    int GetActiveVertex() const { return m_nActive; }
    WORD GetFlags() const { return m_wFlags; }
    elfTabula* GetLayer() const { return m_pLayer; }
    float GetScale() const { return m_fScale; }

    // The eraser's footprint at p: a block of 2 size by 4 size / 3 turned by 45 degrees, its
    // first corner repeated in out[4].
    static void GetEreaserRect(POINT p, int size, POINT* out);
    void GetEraserOutline(POINT p, int size, POINT* out) const override { GetEreaserRect(p, size, out); }
    // Adds a position to the eraser's area (in page units): 1 when the area changed.
    int UpdateEraserArea(POINT p);
    // Sweeps the scripts the sweeper's footprint touches on its way to p: the layer's answer;
    // the working script is cleared when it swept.
    int OnSweep(POINT p);
    // Applies the eraser's area to the layer, simplified first for pen widths of 20 and more.
    void EraseArea();
    // The pen-up of the eraser and the sweeper.
    void OnTouchUpForEraser(POINT p, DWORD ms);
    // The small sweeper (radius 400 whatever the sweeper's size), bound to the layer already.
    void StartMiniSweep(float x, float y) override;
    const esShapePath* GetEraserArea() const { return m_pArea.get(); }
    const std::vector<POINT>& GetTrack() const { return m_track; }

    POINT DPtoLP(float x, float y) const;
    int DtoL(int v) const { return (int)(v * m_fScale + 0.5f); }
    int LtoD(int v) const override { return (int)(v / m_fScale); }
    int GetHitRadius() const;
    int GetCurrentToler() const;

private:
    // ---- events (esscriptbuilder.cpp)
    void ShapeTouchDown(POINT p);
    void OnTouchUpForWriting(POINT p, DWORD ms);
    void OnTouchUpForShape(POINT p, DWORD ms);
    void CompleteScript(DWORD ms);
    int MakeShape(DWORD ms);
    void BuildShapeScript();
    int HittestVertex(POINT p) const;
    // Elapsed since the pen-down: more than n ms, or the clock went back.
    int Elapsed(DWORD n) const;
    void ResetShape();
    void ClearWorkingScript();
    // Resets the shared stroke under its lock, setting its active vertex first when active >= -1.
    void ResetSharedStroke(int active);
    void SetSharedActive(int index);

    // ---- shape drags (esscriptbuilder_shape.cpp)
    void OnBeginMoveVector(POINT p);
    void OnTouchMoveForShape(POINT p);
    void MoveVectorFor2Pt(POINT p);
    void MoveVectorFor3Pt(POINT p);
    void MoveVectorFor4Pt(POINT p);
    void MoveArcHandle(POINT q);
    void GiveHandles();
    int SnapPoint(POINT& p);
    int SnapToAngle(int i, int j, int step);
    int AlignToAngle(int i, int j, int step);
    void SnapToSquare(int i, int j);

    int m_nMode = 0;
    POINT m_v[5]{};
    double m_dArc[2]{};
    int m_nActive = -1;
    int m_nCount = 0;
    esScript m_script;
    esCalligraph m_calligraph;
    WORD m_wFlags = 0;
    float m_downX = 0;
    float m_downY = 0;
    DWORD m_dwDown = 0;
    DWORD m_dwMove = 0;
    elfTabula* m_pLayer = nullptr;
    esScriptWorkshop* m_pHost;
    std::vector<POINT> m_track;
    std::unique_ptr<esShapePath> m_pArea;
    // The polygons of m_pArea while it is set.
    esEraserArea m_areaForm;
    float m_fScale = 50.0f;
    D2DMatrix m_toPage;
    D2DMatrix m_toBuilder;
};
