#pragma once
// The pages of the animation settings dialog. Each edits one property group of the selected
// objects' animation: a value is shown when every object agrees on it, else the control shows
// it as mixed (check boxes indeterminate, combo boxes no selection, edits empty); every change
// is written at once into the group, marked to be applied to all the objects.
#include <afxctrls.h>
#include <afxwin.h>

#include <initializer_list>

#include "app/slideshow/epeffectcatalog.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xtransbutton.h"

class elfXPage;
class esPropGroup;

constexpr UINT IDD_TAB_ACTION_ARRANGE = 1939;
constexpr UINT IDD_TAB_ACTION_POSTURE = 1941;
constexpr UINT IDD_TAB_ACTION_EFFECT = 1942;
constexpr UINT IDD_TAB_ACTION_INTERACTION = 1946;

// The group's value of an item when every object agrees on it, else `mixed`.
int epActionItemValue(esPropGroup* group, WORD id, int mixed);
// The dialog's value for every object: the item (added when missing) is marked to be applied.
void epActionWrite(esPropGroup* group, WORD id, int value);
// Adds the interface strings to the combo box in order.
void epActionAddEntries(CWnd* dialog, int combo, std::initializer_list<UINT> ids);
// A check box of a page and the group item its state goes to.
struct epActionBox
{
    int control;
    WORD item;
};
// A click on one of the page's boxes: its state written; a click that left it mixed unchecks it
// instead, as a user never picks the mixed state. False when the control is none of the boxes.
BOOL epActionClickBox(xDialog* page, esPropGroup* group, UINT control, const epActionBox* boxes, size_t count);
template <size_t N>
BOOL epActionClickBox(xDialog* page, esPropGroup* group, UINT control, const epActionBox (&boxes)[N])
{
    return epActionClickBox(page, group, control, boxes, N);
}

// The pages' check boxes show mixed values; their lists only pick.
constexpr DWORD kActionTriState = WS_TABSTOP | BS_AUTO3STATE;
constexpr DWORD kActionDropList = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

class epTabEffect : public xDialog
{
public:
    epTabEffect(CWnd* context, esPropGroup* group, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    // The chooser's result taken in: id, kind, option and gradient shown and written.
    void ApplyPickedEffect(const tag_ANIMAT_EFFECT& tag);
    void RefreshEffect();

    int GetKind() const { return m_nKind; }
    int GetEffectId() const { return m_nId; }
    int GetOption() const { return m_nOption; }
    int GetGradient() const { return m_nGradient; }

private:
    void LoadItems();
    void OnMoreEffects();
    void OnCheck(UINT control, WORD item, int& state);

    CWnd* m_pContext; // borrowed
    esPropGroup* m_pGroup; // borrowed
    int m_nKind = -1;
    int m_nId = -1;
    int m_nOption = -1;
    int m_nGradient = 2;
    int m_nSmoothStart = 2;
    int m_nSmoothEnd = 2;
    int m_nAfterPlay = -1;
    CComboBox m_option;
    xNumEdit m_repeat;
};

class epTabPosture : public xDialog
{
public:
    epTabPosture(esPropGroup* group, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnChangeNotify(UINT id, long value) override;

private:
    esPropGroup* m_pGroup; // borrowed
    xNumEdit m_revolve;
    xNumEdit m_rotate;
    xTransButton m_alpha;
};

class epTabArrange : public xDialog
{
public:
    epTabArrange(esPropGroup* group, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnChangeNotify(UINT id, long value) override;

    int GetRepeatKind() const { return m_nRepeatKind; }

private:
    void LoadItems();
    void UpdateEnables();
    void OnRepeatKind();

    esPropGroup* m_pGroup; // borrowed
    int m_nRepeatKind = -1;
    xNumEdit m_count;
};

class epTabInteration : public xDialog
{
public:
    epTabInteration(elfXPage* page, esPropGroup* group, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnChangeNotify(UINT id, long value) override;
    BOOL CheckDDX() override;

    int GetSource() const { return m_nSource; }
    int GetDestination() const { return m_nDestination; }

private:
    void FillTargets();
    void LoadItems();
    void UpdateEnables();
    void OnSource();
    void OnDestination();
    // The page or bookmark choice: the first entry when none is selected, written to its item.
    void WriteChoice(UINT combo, WORD item);
    int Selection(UINT combo) const;

    elfXPage* m_pPage; // borrowed
    esPropGroup* m_pGroup; // borrowed
    int m_nSource = -1;
    int m_nDestination = -1;
    int m_nStyle = 0;
    xNumEdit m_number;
    xNumEdit m_delay;
    xNumEdit m_basis;
    xNumEdit m_focus;
    xNumEdit m_duration;
    xTransButton m_alpha;
    xColorButton m_colour;
};
