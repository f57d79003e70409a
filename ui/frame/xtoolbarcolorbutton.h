#pragma once
// The toolbar's colour picker button: a split button whose face applies the current colour
// again and whose arrow opens the colour panel ("ui/frame/xcolorpanel.h"), with, by the options
// the creator switches on, an automatic colour, no colour, more colours (the colour dialog),
// other effects, the document's colours, the favourites of a style list and extra commands
// appended at the end. The panel reports back through OnFinishPopup with 7 (no colour), 8 (more
// colours), 9 (other effects) or an appended command id; a chosen swatch comes through
// OnColorSel and a favourite through OnFavorite. The image carries a swatch of the value.
//
// The value and the favourites list are borrowed; they must outlive the button. User-interface
// thread only.
#include <vector>

#include "ui/frame/xpopupbutton.h"

class xFavoriteStyleManager;

class xToolbarColorButton : public xToolbarPopupButton
{
public:
    // Option bits.
    enum : BYTE
    {
        kOptionNone = 0x01,
        kOptionAuto = 0x02,
        kOptionOther = 0x04,
        kOptionEffect = 0x08,
        kOptionDocument = 0x10,
        kOptionTransparent = 0x80,
    };

    // Only the drop-arrow part.
    xToolbarColorButton();
    // Also the more-colours item (option 0x04, text 2508).
    xToolbarColorButton(xBtnInfo* info, DWORD style);

    static const WCHAR* ID() { return u"xToolbarColorButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The swatch over the base look.
    void DrawButton(CDC* dc, const RECT* clip, int state) override;
    // The arrow opens the panel (the favourites' transparency following option 0x80); the face
    // records the value as applied and posts the button's command.
    BOOL OnButtonClicked(xToolbarPanel* panel) override;
    // The popup button's answer, with bit 1 when the value differs from the one last drawn.
    UINT OnUpdateCmdUI(CWnd* target) override;
    BOOL IsHasImageArea() const override { return TRUE; }
    // A new auto-delete colour panel; null without a dock site of the toolbar or a value.
    xBasePopupPanel* GetPopupPanel(xToolbarPanel* toolbar) override;

    // The panel's entries: each with the string id of its text (0 when off).
    void EnableAutoButton(BOOL on, UINT textId);
    void EnableNoneButton(BOOL on, UINT textId);
    // The third argument switches the item; the text id is kept only when on.
    void EnableOtherButton(UINT textId, BOOL dialog, BOOL on);
    void EnableOtherEffect(UINT textId, BOOL on);
    void EnableTransparent(BOOL on) { SetOption(kOptionTransparent, on); }
    // Recorded only: the panel asks the frame for the document's colours in every case.
    void EnableDocumentColors(BOOL on) { SetOption(kOptionDocument, on); }
    void EnableFavoriteButton(xFavoriteStyleManager* list) { m_pFavorites = list; }
    // A command item after the panel's own.
    void AppendCommand(UINT id) { m_commands.push_back(id); }
    // Stored; the panel does not use it.
    void SetColumnsNumber(int columns) { m_nColumns = columns; }

    BYTE GetOptions() const { return m_nOptions; }
    BOOL IsTransparentEnabled() const { return (m_nOptions & kOptionTransparent) != 0; }
    BOOL IsAutoButton() const { return (m_nOptions & kOptionAuto) != 0; }
    BOOL IsNoneButton() const { return (m_nOptions & kOptionNone) != 0; }
    BOOL IsOtherButton() const { return (m_nOptions & kOptionOther) != 0; }
    BOOL IsOtherEffect() const { return (m_nOptions & kOptionEffect) != 0; }
    BOOL IsDocumentColors() const { return (m_nOptions & kOptionDocument) != 0; }
    UINT GetOtherTextID() const { return m_nOtherTextID; }
    int GetColumnsNumber() const { return m_nColumns; }
    xFavoriteStyleManager* GetFavorites() const { return m_pFavorites; }
    const std::vector<UINT>& GetAppendedCommands() const { return m_commands; }

    // The panel's answers, each ending with the button's command posted to wnd when the value
    // changed. A favourite: the list applies it to the value (TRUE when it did). A swatch: the
    // value becomes the colour (made opaque without option 0x80). 7: no colour; 8: the colour
    // dialog; an appended command above 50 is posted as it is; 9 is left to derived buttons.
    virtual BOOL OnFavorite(CWnd* wnd, int index);
    virtual void OnColorSel(CWnd* wnd, DWORD colour);
    // The swatch of the value: opaque colours filled, others over a checkerboard (large
    // buttons) with their transparency, no colour as an outline (small buttons).
    virtual void OnDrawColor(CDC* dc, RECT* rect);
    virtual void OnFinishPopup(CWnd* wnd, int result);

protected:
    // WM_COMMAND with the button's command id to wnd; nothing without either.
    void PostButtonCommand(CWnd* wnd);
    // The value's applied value becomes its current one, with the change flags.
    void RecordChange(DWORD flags);
    void SetOption(BYTE bit, BOOL on) { m_nOptions = on ? (BYTE)(m_nOptions | bit) : (BYTE)(m_nOptions & ~bit); }

    std::vector<UINT> m_commands;
    xFavoriteStyleManager* m_pFavorites = nullptr;
    int m_nColumns = 10;
    DWORD m_dwShownColor = 0;
    BYTE m_nOptions = 0;
    WORD m_nAutoTextID = 0;
    WORD m_nNoneTextID = 0;
    WORD m_nOtherTextID = 0;
    WORD m_nEffectTextID = 0;
    // The panel the last opening built, until the popup takes it.
    xBasePopupPanel* m_pOpening = nullptr;
};
