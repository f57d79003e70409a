#pragma once
// The ruler strips of the editor view. This share is the ruler as the view agent constructs it,
// with the ruler width every ruler shares; its marks, drawing and dragging build on it.
#include <windows.h>

#include "base/zgeometry.h"

class epUIAgent;

class epRuler
{
public:
    // The agent is borrowed: it owns the ruler.
    explicit epRuler(epUIAgent* agent);
    epRuler(const epRuler&) = delete;
    epRuler& operator=(const epRuler&) = delete;
    ~epRuler() = default;

    // The width of the strips in pixels, always odd (23 at 96 dpi); 0 before the first ruler.
    static int GetWidth() { return m_nWidth; }
    epUIAgent* GetAgent() const { return m_pAgent; }
    double GetWidthRatio() const { return m_dWidthRatio; }

private:
    static int m_nWidth;
    epUIAgent* m_pAgent;
    zRect m_rcArea;
    zRect m_rcExtent;
    double m_dWidthRatio;
};
