#pragma once
// Panels for the panel tests: a panel that records what reaches it and answers as told, a list
// that claims to be a dock bar (the two-pass painting is a dock bar's), and a host window.
#include <ostream>
#include <string>
#include <vector>
#include "ui/frame/xpanellist.h"

// Rectangles and sizes in failure messages.
inline void PrintTo(const zRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const zSize& s, std::ostream* os)
{
    *os << "(" << s.cx << ", " << s.cy << ")";
}

namespace uitest
{
// What a recording panel saw, in order.
struct PanelCall
{
    std::string what;
    DWORD flags;
    POINT point;
};

class RecordingPanel : public xBaseControlPanel
{
public:
    explicit RecordingPanel(int* deleted = nullptr) : m_deleted(deleted) {}
    ~RecordingPanel() override
    {
        if (m_deleted) ++*m_deleted;
    }

    void SetMin(int cx, int cy) { m_szMin = zSize(cx, cy); }
    void SetRect(const zRect& rect) { m_rect = rect; }
    void Record(const char* what, DWORD flags = 0, POINT point = POINT{0, 0})
    {
        calls.push_back(PanelCall{what, flags, point});
    }
    int Count(const std::string& what) const
    {
        int n = 0;
        for (const PanelCall& c : calls)
            n += c.what == what;
        return n;
    }

    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override
    {
        Record("paint", flags);
        if (paintBase) xBaseControlPanel::DoPaint(dc, clip, flags);
    }
    BOOL OnXMessage(WORD code, DWORD, DWORD) override
    {
        Record("xmessage", code);
        return answer;
    }
    zSize CalcSize(int, int, DWORD) override { return size; }
    BOOL OnMouseMove(UINT, CPoint p) override
    {
        Record("move", 0, p);
        return answer;
    }
    BOOL OnLButtonDown(UINT, CPoint p) override
    {
        Record("down", 0, p);
        return answer;
    }
    BOOL OnLButtonUp(UINT, CPoint p) override
    {
        Record("up", 0, p);
        return answer;
    }
    BOOL OnLButtonDblClk(UINT, CPoint p) override
    {
        Record("dblclk", 0, p);
        return answer;
    }
    BOOL OnRButtonUp(UINT, CPoint p) override
    {
        Record("rup", 0, p);
        return answer;
    }

    std::vector<PanelCall> calls;
    BOOL answer = 1;
    BOOL paintBase = FALSE;
    zSize size;

private:
    int* m_deleted;
};

// A list that is a dock bar by name, recording its background pattern pass.
class DockBarList : public xPanelList
{
public:
    int isKindOf(const WCHAR* name) const override
    {
        return zObject::IsSameName(name, u"xDockBar") || xPanelList::isKindOf(name);
    }
    void OnDrawBackroundPattern(CDC*, const RECT*, DWORD flags) override { patterns.push_back(flags); }
    std::vector<DWORD> patterns;
};

// A visible top-level window to host panels and their windows.
class HostWnd : public CWnd
{
public:
    BOOL Open(int width = 200, int height = 100)
    {
        return CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height),
                        nullptr, 0);
    }
};
} // namespace uitest
