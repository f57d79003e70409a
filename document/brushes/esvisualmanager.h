#pragma once
// The visual manager as the document library sees it: the source of the interface colours that
// page edges and frames are drawn in, and the visual style both libraries share. The framework
// hands its own manager to m_visual_obj; library code asks GetCurrentManager, which falls back
// to a plain manager whose colours are all 0 (black).
#include <windows.h>
#include "base/znocopy.h"

class esVisualManager;

// The holder of the current manager. It owns what it holds: a new manager replaces (and
// deletes) the one held before; the program empties it at exit.
class esVisualObj
{
public:
    esVisualObj() = default;
    ~esVisualObj();
    Z_NO_COPY(esVisualObj);

    // Deletes the held manager, if any, then holds `manager` (null holds nothing).
    void Set(esVisualManager* manager);
    esVisualManager* Get() const { return m_pManager; }

private:
    esVisualManager* m_pManager = nullptr;
};

// The program's view kinds, as its view code writes them; 0 asks the splitter for the plain
// border.
enum eViewType : int
{
};

class esVisualManager
{
public:
    esVisualManager() = default;
    virtual ~esVisualManager() = default;
    Z_NO_COPY(esVisualManager);

    // The held manager; a plain one is made and held when there is none.
    static esVisualManager* GetCurrentManager();
    // The visual style shared by both libraries (0, 1 or 2).
    static int GetVisualStyle() { return m_nVisualStyle; }
    static void SetVisualStyle(int style) { m_nVisualStyle = style; }

    // Interface colour number index as a GDI colour (0x00BBGGRR); 0 here.
    virtual COLORREF GetColor(int index);
    // Toolbar palette colour number index; 0 here.
    virtual COLORREF GetTBColor(int index);

    static int m_nVisualStyle;
    static eViewType m_viewType;
    static esVisualObj m_visual_obj;
};
