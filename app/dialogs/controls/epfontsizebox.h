#pragma once
// The size box of the font dialogs: the framework's size combo that keeps the last valid size
// typed, and puts it back when the field is left holding no size.
#include "app/dialogs/text/epfontboxes.h"

class epFontSizeBox : public xFontSizeComboBox
{
    DECLARE_DYNAMIC(epFontSizeBox)
public:
    epFontSizeBox() = default;
    // A typed size (hundredths of a point) becomes the last valid one, and with selectEntry its
    // entry is selected; letters that name no size bring the last valid size back once the
    // field is left (an empty field and a number out of range are the dialog's to judge).
    void ApplySize(BOOL selectEntry);
    int GetLastValidSize() const { return m_nLastValid; }
    // Enter applies the typed size and is kept.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    afx_msg BOOL OnSetFocusReflect();
    afx_msg BOOL OnEditUpdateReflect();
    afx_msg BOOL OnKillFocusReflect();
    DECLARE_MESSAGE_MAP()

private:
    int m_nLastValid = -1;
};
