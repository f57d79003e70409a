#pragma once
// The content drawers of a symbol button grid: the abstract drawer the grid calls for each
// button, and the drawer of single glyphs of the program's symbol face, two thirds of the button
// high in the button-text colour.
#include <afxwin.h>

#include <vector>

// The default font of kind 1 in the program's symbol face (in no script of its own), at the given
// pixel height.
LOGFONTW epSymbolFaceFont(int height);

class epButtonContextDrawer
{
public:
    virtual ~epButtonContextDrawer() = default;
    // Draws item index into rect; state is the grid's button state (1 disabled, 2 selected,
    // 4 hot, 16 outside the grid).
    virtual void DrawButton(CDC* dc, const RECT* rect, int index, int state) = 0;
    int GetCount() const { return m_nCount; }

protected:
    int m_nCount = 0;
};

class epCharButtonDrawer : public epButtonContextDrawer
{
public:
    // Copies count codes; the old ones go.
    void SetChars(const WCHAR* chars, int count);
    WCHAR GetChar(int index) const { return index >= 0 && index < m_nCount ? m_chars[(size_t)index] : 0; }
    // The state is ignored: a disabled grid keeps its glyphs in the button-text colour.
    void DrawButton(CDC* dc, const RECT* rect, int index, int state) override;

private:
    std::vector<WCHAR> m_chars;
};
