// Template 1836 of the small font dialogs.
#include "app/dialogs/text/epminifonttemplate.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
constexpr DWORD kMftOwnerDrawn = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

#include "app/dialogs/text/epminifonttemplate.dlg.h"
} // namespace

void epRegisterMiniFontTemplate()
{
    epRegisterDialogTemplateOnce<kMftTemplate>(IDD_MINIFONT);
}
