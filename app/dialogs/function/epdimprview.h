#pragma once
// The sample dimensions the dimension style dialog and manager show: a preview document (its
// own style sheet and a canvas of dimension shapes, made with the program and installed in
// "preview\" beside it) whose dimension styles take the dialog's values and whose canvas is
// drawn scaled into a rectangle of the caller's DC. Nothing reaches a user document; the shared
// dimension text settings of the font sheet are written (SetTextFont).
//
// Preview documents are data the program reads like any file: read whole into memory (at most
// kMaxFileBytes) and parsed inside the exception guard; a damaged one keeps what was read, a
// missing or unreadable one leaves the preview empty (it draws its frame only).
#include <afxwin.h>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zstring.h"

class esCanvas;
class esDimBaseItem;
class esPropManager;
class esStyleSheet;
class zBaseBuffer;

class epDimPrview
{
public:
    static constexpr long kMaxFileBytes = 16L * 1024 * 1024;

    epDimPrview();
    virtual ~epDimPrview();
    Z_NO_COPY(epDimPrview);

    // The preview document of a dimension kind: "prview%d.dt" or the general "prview.dt".
    static const WCHAR* FileOfKind(int kind);
    // Replaces the document with the file name in folder (a complete prefix), or in "preview\"
    // of the program folder without one: 0 when the file does not exist, else 1.
    int Load(const WCHAR* name, const WCHAR* folder = nullptr);
    // The kind's document, falling back to "prview.dt" when the kind's file does not exist.
    void LoadKind(int kind, const WCHAR* folder = nullptr);
    // The document from its bytes (sheet, a WORD, the canvas); what a damaged one read stays.
    void LoadFrom(zBaseBuffer& store);

    // The bag's dimension items into the preview's styles of the kind (every dimension style
    // for kind 0), and the samples rebuilt. Works on a copy of the items: the caller's bag
    // keeps the states its user left, so a write-back after OK writes only what changed.
    void ApplyProp(esPropManager* bag);
    // The dimension text settings of the style entry (null: only the relayout).
    void SetFontMode(esDimBaseItem* item);
    // One shared dimension text setting (items 0x702-0x709) while editing.
    void SetTextFont(UINT id, int value);
    // Frame and samples into rect (stored; null keeps the last one).
    void Draw(CDC* dc, const RECT* rect);

    // Canvas units one device pixel spans for a rectangle of the size.
    static float ScaleFor(int width, int height);

    esCanvas* GetCanvas() const { return m_pCanvas; }
    esStyleSheet* GetSheet() const { return m_pSheet; }
    const zRect& GetRect() const { return m_rect; }

    // The dimension kind of the style being previewed (0 general).
    BYTE m_nKind = 0;

private:
    void Clear();
    void PaintContent(CDC* dc, const zRect& area);
    void Relayout();

    esCanvas* m_pCanvas = nullptr;     // owned
    esStyleSheet* m_pSheet = nullptr;  // owned
    zRect m_rect{0, 0, 0, 0};
};
