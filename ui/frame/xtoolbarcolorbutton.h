#pragma once
// The toolbar's colour picker button: a popup button whose value is a colour word and whose
// picker offers, by the options the creator switches on, an automatic colour, no colour, more
// colours (the colour dialog), other effects, the document's colours, the favourites of a
// style list and extra commands appended at the end. The picker reports back through
// OnFinishPopup with 7 (no colour), 8 (more colours), 9 (other effects) or an appended command
// id; a chosen swatch comes through OnColorSel and a favourite through OnFavorite.
//
// The picker panel itself belongs to the framework's colour panels, which are not here yet:
// GetPopupPanel opens none, so the button's value changes only through these calls. The value
// and the favourites list are borrowed; they must outlive the button. User-interface thread only.
#include <vector>

#include "ui/frame/xpopupbutton.h"

class xFavoriteStyleManager;

class xToolbarColorButton : public xToolbarPopupButton
{
public:
    xToolbarColorButton(xBtnInfo* info, DWORD style);

    static const WCHAR* ID() { return u"xToolbarColorButton"; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The picker's entries: each with the string id of its text.
    void EnableAutoButton(BOOL on, UINT textId);
    void EnableNoneButton(BOOL on, UINT textId);
    void EnableOtherButton(UINT textId, BOOL on, BOOL dialog);
    void EnableOtherEffect(UINT textId, BOOL on);
    void EnableTransparent(BOOL on) { m_bTransparent = on; }
    void EnableDocumentColors(BOOL on) { m_bDocumentColors = on; }
    void EnableFavoriteButton(xFavoriteStyleManager* list) { m_pFavorites = list; }
    // A command entry after the picker's own.
    void AppendCommand(UINT id) { m_commands.push_back(id); }

    BOOL IsTransparentEnabled() const { return m_bTransparent; }
    BOOL IsAutoButton() const { return m_bAuto; }
    BOOL IsNoneButton() const { return m_bNone; }
    BOOL IsOtherButton() const { return m_bOther; }
    BOOL IsOtherEffect() const { return m_bOtherEffect; }
    BOOL IsDocumentColors() const { return m_bDocumentColors; }
    xFavoriteStyleManager* GetFavorites() const { return m_pFavorites; }
    const std::vector<UINT>& GetAppendedCommands() const { return m_commands; }

    // The picker's answers, each ending with the button's command posted to wnd when the value
    // changed. A favourite: the list applies it to the value (TRUE when it did). A swatch: the
    // value word becomes the colour. 7: the value word becomes 0; an appended command is posted
    // as it is; 8 and 9 need a program's dialog and do nothing here.
    virtual BOOL OnFavorite(CWnd* wnd, int index);
    virtual void OnColorSel(CWnd* wnd, DWORD colour);
    // The swatch of the value word (a colour with its alpha byte, opaque when the byte is 0).
    virtual void OnDrawColor(CDC* dc, RECT* rect);
    virtual void OnFinishPopup(CWnd* wnd, int result);

protected:
    // WM_COMMAND with the button's command id to wnd; nothing without either.
    void PostButtonCommand(CWnd* wnd);

    BOOL m_bAuto = FALSE;
    BOOL m_bNone = FALSE;
    BOOL m_bOther = FALSE;
    BOOL m_bOtherEffect = FALSE;
    BOOL m_bTransparent = FALSE;
    BOOL m_bDocumentColors = FALSE;
    UINT m_nAutoText = 0;
    UINT m_nNoneText = 0;
    UINT m_nOtherText = 0;
    UINT m_nEffectText = 0;
    xFavoriteStyleManager* m_pFavorites = nullptr;
    std::vector<UINT> m_commands;
};
