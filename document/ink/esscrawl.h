#pragma once
// Pen and highlighter ink as the filled outline of a stroke whose width follows the pen's speed:
// the accepted samples are nodes with a half-width, each node gives one outline point on either
// side of the path, and each side smooths its points into a chain of cubic Bezier segments.
// Coordinates are the ink builder's units; times are milliseconds.
#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "base/zlock.h"
#include "base/znocopy.h"

class esScript;

// The pen phases of a sample.
enum eTouchInput : int
{
    eTouchDown = 0,
    eTouchMove = 1,
    eTouchUp = 2,
};

struct tag_ESNODE
{
    float x = 0;
    float y = 0;
    float w = 0;
    DWORD time = 0;
    DWORD reserved = 0;
    UINT nLeft = 0;
    UINT nRight = 0;
    Gdiplus::PointF left;
    Gdiplus::PointF right;
};

// One side of the outline: its points (one per node) and their Bezier chain, rebuilt in place
// from the last two points on, so a stroke's cost per sample does not grow with its length.
class esScriptSide
{
public:
    esScriptSide();
    virtual ~esScriptSide() = default;
    virtual void Clear();

    void SetFactors(float f1, float f2);
    // Sets point n - 1 (appending it when the side holds fewer than n) and the tail at the pen.
    void AddSidePoint(int highlighter, UINT n, const Gdiplus::PointF& nodePoint, const Gdiplus::PointF& tail);
    // The chain has 3k + 2 control points.
    int IsReady() const { return m_controls.size() % 3 == 2 ? 1 : 0; }
    // The control-point count when ready (copied into out, reversed when asked), else 0.
    UINT GetPoints(POINT* out, int reversed) const;
    UINT GetSideCount() const { return (UINT)m_points.size(); }
    const std::vector<Gdiplus::PointF>& GetSidePoints() const { return m_points; }
    const std::vector<POINT>& GetControls() const { return m_controls; }
    Gdiplus::PointF GetTail() const { return m_tail; }

private:
    void RebuildControls();

    std::vector<Gdiplus::PointF> m_points;
    Gdiplus::PointF m_tail;
    float m_f1 = 0.35f;
    float m_f2 = 0.65f;
    std::vector<POINT> m_controls;
};

class esScrawl
{
public:
    struct Sample
    {
        float x = 0;
        float y = 0;
        float w = 0;
        DWORD time = 0;
    };

    esScrawl();
    Z_NO_COPY(esScrawl);
    virtual ~esScrawl() = default;
    // Nodes and outline points go; the samples stay so that the next stroke can join this one.
    virtual void Clear();

    void Start(int highlighter, int width);
    int AddPoint(const POINT& p, DWORD time, int phase);
    // The closed outline into the script (kind 4): 1 when both sides were ready.
    int BuildScript(esScript* script);

    UINT GetNodeCount() const { return (UINT)m_nodes.size(); }
    const tag_ESNODE& GetNode(UINT i) const { return m_nodes[i]; }
    const esScriptSide& GetLeft() const { return m_left; }
    const esScriptSide& GetRight() const { return m_right; }
    const Sample& GetLastSample() const { return m_last; }
    float GetMinHalf() const { return m_fMinHalf; }
    float GetStartHalf() const { return m_fStartHalf; }
    float GetMaxHalf() const { return m_fMaxHalf; }
    float GetEndHalf() const { return m_fEndHalf; }
    float GetStep() const { return m_fStep; }
    float GetSpeedLimit() const { return m_fSpeedLimit; }
    float GetMinRatio() const { return m_fMinRatio; }

    // Milliseconds after a lift within which a new pen stroke bridges to the last one: twice
    // the join-up setting, taken when a builder is made.
    static DWORD m_dwJoinWindow;

private:
    float WidthRule() const;
    void BeginStep();
    void MoveStep(float half);
    void AppendNode(const Sample& s);
    double UpdateSides();

    std::vector<tag_ESNODE> m_nodes;
    float m_fSideFactor = 0.75f;
    float m_fMinHalf = 20.0f;
    float m_fStartHalf = 100.0f;
    float m_fMaxHalf = 300.0f;
    float m_fEndHalf = 30.0f;
    float m_fStep = 1.75f * 30;
    float m_fSpeedLimit = 1.75f * 50;
    float m_fMinRatio = 1.0f;
    int m_bHighlighter = 0;
    Sample m_prev;
    Sample m_last;
    Sample m_cur;
    esScriptSide m_left;
    esScriptSide m_right;
    zSection m_lock;
};
