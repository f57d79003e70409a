#pragma once
// The colour picker's popup: under a caption item per section it shows the automatic colours,
// the ten standard colours, the favourites and the document's colours as grids of windowless
// boxes, then the command items (no colour 7, more colours 8, more effects 9, appended ids). A
// pick is reported after the popup window is gone: to the colour button that opened it, or,
// without one, as WM_USER + 1 (result, value) posted to the owner. Results: 10 a colour box
// (value its colour), 6 a favourite (value its index), else the item's command id.
//
// Ownership: the panel owns its box managers, which own their boxes; the favourite style
// manager is borrowed and must outlive the panel. Built for one opening by the colour button
// (auto-delete, deleted by its popup window). User-interface thread only.
#include "base/zarray.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpopuppanel.h"

class xFavoriteStyleManager;

// One box: its value (a colour-set colour, or a favourite's index), the name shown for it and
// where it stands. The manager links and owns the boxes.
class xColorBox : public zObject
{
public:
    // A null name becomes "RGB(r, g, b)" of the colour as the colour set resolves it.
    xColorBox(DWORD colour, const WCHAR* name);
    Z_NO_COPY(xColorBox);

    static const WCHAR* ID() { return u"xColorBox"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    DWORD m_dwColor;
    zwstr m_strName;
    zRect m_rect;
    xColorBox* m_pNext = nullptr; // the manager's chain
};

// The boxes of one section, laid out in rows under its caption.
class xColorBoxManager
{
public:
    // Boxes of zPixel(13), ten columns.
    xColorBoxManager();
    // Deletes every box.
    virtual ~xColorBoxManager();
    Z_NO_COPY(xColorBoxManager);

    // Each box filled with its colour, then the visual manager's frame (hot: the hit box).
    virtual void DrawButtons(CDC* dc, void* hot);
    // The highlight code of this section's boxes.
    virtual DWORD GetHitCode() const { return 9; }

    xColorBox* AddColor(DWORD colour, const WCHAR* name);
    // The first box whose rectangle, inflated by zPixel(1), holds pt; null when none.
    xColorBox* HitTest(CPoint pt) const;
    // Rows of the column count from (x, y + zPixel(4)) spread over width; the height used, 0
    // without boxes. Fewer than two columns count as two, so the spacing never divides by 0.
    int Layout(int x, int y, int width);
    void RemoveAll();
    BOOL Contains(const xColorBox* box) const;

    int GetCount() const { return m_nCount; }
    xColorBox* GetFirst() const { return m_pFirst; }
    xColorBox* GetAt(int index) const;
    int GetBoxSize() const { return m_nBoxSize; }
    int GetColumns() const { return m_nColumns; }

protected:
    void Append(xColorBox* box);

    int m_nCount = 0;
    int m_nBoxSize;
    int m_nColumns = 10;
    xColorBox* m_pFirst = nullptr; // owned, with the whole chain
    xColorBox* m_pLast = nullptr;
};

// The favourites' boxes: box i stands for favourite i, the style manager decides how many
// (one past the last adds a favourite) and draws them.
class xFavoriteBoxPnael : public xColorBoxManager
{
public:
    xFavoriteBoxPnael() = default;
    ~xFavoriteBoxPnael() override = default;

    void DrawButtons(CDC* dc, void* hot) override;
    DWORD GetHitCode() const override { return 14; }

    // Keeps the manager and lets it fill the boxes.
    void Initialize(xFavoriteStyleManager* favorites);
    // With a manager: all boxes removed and filled again.
    void Reset();
    void SetReplaceInfo(int boxSize, int columns)
    {
        m_nBoxSize = boxSize;
        m_nColumns = columns;
    }
    xColorBox* AddBox(int index);
    // The manager's favourite count; 0 without one.
    int GetFavoriteCount() const;
    xFavoriteStyleManager* GetStyleManager() const { return m_pFavorites; }

private:
    xFavoriteStyleManager* m_pFavorites = nullptr; // borrowed
};

class xColorPanel : public xBasePopupPanel
{
public:
    // Empty sections, nothing picked.
    xColorPanel();
    // The sections the arguments ask for (info, the button's description, is not shown); the
    // panel is auto-delete.
    xColorPanel(xBtnInfo* info, DWORD colour, BYTE options, const zwstr& autoText, const zwstr& noneText,
                const zwstr& otherText, const zwstr& effectText, zArray<DWORD>& documentColors,
                xFavoriteStyleManager* favorites);
    Z_NO_COPY(xColorPanel);
    ~xColorPanel() override;

    static const WCHAR* ID() { return u"xColorPanel"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    void DoPaint(CDC* dc, const RECT* clip, DWORD flags) override;
    BOOL OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnLButtonUp(UINT flags, CPoint point) override;
    // Items F = 10s + 9g + 2p wide, each section's grid under its caption.
    zSize AdjustLocation(int x, int y, panel_mode mode) override;
    // A text item (style | 0x80); the minimum sizes are ignored.
    xToolbarButton* add_button(xBtnInfo* info, DWORD style, int minCx, int minCy) override;
    BOOL OnButtonClicked(xToolbarButton* button) override;
    void OnSubmit() override;

    // Every item takes the frame's accelerator text.
    void Initialize(CFrameWnd* frame);
    // Highlights the box of boxes under pt; whether there was one.
    BOOL HitTestColorButton(xColorBoxManager* boxes, CPoint pt);

    DWORD GetColor() const { return m_dwColor; }
    BYTE GetOptions() const { return m_nOptions; }
    int GetResult() const { return m_nResult; }
    xColorBoxManager& GetStandardBoxes() { return m_standardBoxes; }
    xColorBoxManager& GetAutoBoxes() { return m_autoBoxes; }
    xColorBoxManager& GetDocumentBoxes() { return m_documentBoxes; }
    xFavoriteBoxPnael& GetFavoriteBoxes() { return m_favoriteBoxes; }

    // The ten standard colours and their names.
    static const DWORD kStandardColors[10];
    static const WCHAR* const kStandardNames[10];

private:
    // The next embedded description as item id with label, added as a caption (0x4080) or a
    // text item (0x80).
    void AddSectionItem(int id, const WCHAR* label, DWORD style);
    // The section a caption item heads; null for other items.
    xColorBoxManager* SectionOf(xToolbarButton* item);

    DWORD m_dwColor = 0;
    BYTE m_nOptions = 0;
    int m_nResult = 0;
    xBtnInfo m_infos[10];
    int m_nInfos = 0;
    xColorBoxManager m_standardBoxes;
    xColorBoxManager m_autoBoxes;
    xColorBoxManager m_documentBoxes;
    xFavoriteBoxPnael m_favoriteBoxes;
};
