#pragma once
// The base of the character-format dialogs. It edits the font group 0x5000 of a property bag
// that the caller filled from the selection, and shows a live sample of the result.
//
// The sample lives in a private style sheet made without a document: font 0 is the sample font
// (Latin characters) and a registered clone of it draws the Asian characters. The clone carries
// flag bit 31 so that the sheet, which registers fonts by equality, keeps it apart from font 0.
// The sheet and its fonts live as long as the dialog object, so the font GetModifiedFont returns
// may be read until the dialog is destroyed.
#include <afxwin.h>

#include <memory>

#include "base/zstring.h"
#include "ui/controls/xdialog.h"

class esPropManager;
class esPropItem;
class esFont;
class esStyleSheet;
class esEQLine;

// The font group and the items the dialogs read and write.
enum : WORD
{
    EP_FONT_GROUP = 0x5000,
    EP_FI_FACE = 0x5001,
    EP_FI_SIZE = 0x5002,
    EP_FI_COLOR = 0x5003,
    EP_FI_HIGHLIGHT = 0x5004,
    EP_FI_STYLE_APPLIED = 0x5007,
    EP_FI_DSTRIKE = 0x5008,
    EP_FI_STRIKE = 0x5009,
    EP_FI_WIDTH = 0x500A,
    EP_FI_EMPHASIS = 0x500B,
    EP_FI_SHADOW = 0x500C,
    EP_FI_OUTLINE = 0x500D,
    EP_FI_EMBOSS = 0x500E,
    EP_FI_UNDERLINE = 0x5010,
    EP_FI_UNDERLINE_COLOR = 0x5011,
    EP_FI_ASIAN_FACE = 0x5012,
    EP_FI_LATIN_FACE = 0x5013,
    EP_FI_STYLE = 0x5014,
    EP_FI_TEXT_COLOR = 0x5016,
    EP_FI_ENGRAVE = 0x501F,
    EP_FI_SPACING = 0x5022,
    EP_FI_POSITION = 0x5023,
    EP_FI_MARGINS = 0x5024,
    EP_FI_SPACING_KIND = 0x5025,
    EP_FI_POSITION_KIND = 0x5026,
};

// An item's value whatever kind of item holds it (the font model adds some as DWORD and some as
// int; the base item answers 0 for the other kind).
int epFontItemValue(esPropItem* item);

class epDlgFontBase : public xDialog
{
public:
    epDlgFontBase(UINT resourceId, CWnd* parent);
    ~epDlgFontBase() override;

    // Borrowed: the bag must outlive the dialog. Call before DoModal.
    void SetPropManager(esPropManager* manager);
    esPropManager* GetPropManager() const { return m_pPropManager; }
    // An empty text is ignored. Call before SetPropManager.
    void SetSampleText(const WCHAR* text);
    const zwstr& GetSampleText() const { return m_strSample; }

    // The item of group 0x5000 (the group is made when missing); null without a bag.
    esPropItem* FindFontItem(WORD itemId);
    // Font 0 of the private sheet with the group applied; the dialog owns it.
    esFont* BuildSampleFont(DWORD* mask, int maxState, BOOL requested);
    // Writes the items whose state is at most maxState into font; answers the change mask of the
    // font model's write operation, with a bit only for an item the dialog modified (state 0).
    DWORD ApplyItemsToFont(esFont* font, int maxState, BOOL requested);
    void UpdateSampleFont();
    void DrawPreview(CDC* dc, RECT* rect);
    void DrawSample(CDC* dc, RECT* rect);
    // The modified items in requested mode; a modified text colour becomes the applied colour too.
    DWORD ApplyToFont(esFont* font);
    esFont* GetModifiedFont(DWORD& mask) { return BuildSampleFont(&mask, 0, TRUE); }

    // The private sheet, the sample line and the Asian sample index (0xFFFF until set).
    esStyleSheet* GetSampleSheet() const { return m_pSheet.get(); }
    esEQLine* GetSampleLine() const { return m_pLine.get(); }
    WORD GetAsianSampleIndex() const { return m_wAsianFont; }
    WORD GetLatinSampleIndex() const { return m_wLatinFont; }
    int GetPreviewScale() const { return m_nScale; }

protected:
    esPropManager* m_pPropManager = nullptr; // borrowed
    std::unique_ptr<esStyleSheet> m_pSheet;
    std::unique_ptr<esEQLine> m_pLine;
    zwstr m_strSample;
    WORD m_wAsianFont = 0xFFFF;
    WORD m_wLatinFont = 0;
    int m_nScale = 1000;

private:
    // DrawSample's drawing with the area's device pixels moved by origin.
    void DrawSampleAt(HDC hdc, const RECT& rect, POINT origin);
    // The context the sample is measured on and the preview's buffer, kept between drawings:
    // the preview is drawn again at every change in the dialog.
    struct PreviewContexts;
    std::unique_ptr<PreviewContexts> m_pPreview;
};
