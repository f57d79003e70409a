#pragma once
// The question before a library item is replaced by the clipboard's: the current content and the
// replacement with an arrow between them. Two symbols stand side by side (arrow right); two text
// items are shown as small documents, one above the other (arrow down), each ending in a torn
// edge that stays the same for the dialog's life. An item that cannot be shown shows string 2245;
// OK stays offered. The caller does the replacing.
#include <vector>

#include "ui/controls/xdialog.h"

class epSymbolList;
class esMiniDoc;
class zBaseBuffer;

constexpr UINT IDD_SYMBOLRESET = 1119;
constexpr int IDC_SYMBOLRESET_CURRENT_LABEL = 5524;
constexpr int IDC_SYMBOLRESET_NEW_LABEL = 5525;
constexpr int IDC_SYMBOLRESET_CURRENT = 5466;
constexpr int IDC_SYMBOLRESET_NEW = 5467;

class epDlgSymbolReset : public xDialog
{
    DECLARE_DYNAMIC(epDlgSymbolReset)
public:
    explicit epDlgSymbolReset(CWnd* parent);
    ~epDlgSymbolReset() override;

    // Symbol mode: the lists are borrowed and must outlive the dialog.
    void SetLists(epSymbolList* current, epSymbolList* replacement);
    // Document mode: each buffer holds a library item (kind, version, data).
    void SetDocuments(zBaseBuffer* currentBuffer, zBaseBuffer* newBuffer);
    BOOL OnInitDialog() override;

    // The preview's torn outline for the area (made once), and the arrow for the two areas.
    static std::vector<POINT> MakeEdge(const RECT& area);
    static std::vector<POINT> MakeArrow(const RECT& first, const RECT& second, int down);
    int IsSymbolMode() const { return currentList || newList ? 1 : 0; }

    epSymbolList* currentList = nullptr;
    epSymbolList* newList = nullptr;
    esMiniDoc* currentDoc = nullptr; // owned
    esMiniDoc* newDoc = nullptr;     // owned
    std::vector<POINT> currentEdge;
    std::vector<POINT> newEdge;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    static esMiniDoc* MakePreview(zBaseBuffer* buffer);
    void Rearrange();
    void PaintSymbol(CDC* dc, const RECT& area, epSymbolList* list);
    void PaintDocument(CDC* dc, const RECT& area, esMiniDoc* doc, std::vector<POINT>& edge);
};
