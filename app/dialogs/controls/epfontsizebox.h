#pragma once
// The size box of the font page: the framework's size combo as it stands, under the name the
// font dialogs know it by.
#include "app/dialogs/text/epfontboxes.h"

class epFontSizeBox : public xFontSizeComboBox
{
public:
    epFontSizeBox() = default;
};
