// The shell's picture prompt.
#include "app/shell/services/eppicturefile.h"

#include <afxdlgs.h>

#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"

namespace
{
constexpr WORD kPicturePromptFilter = 2318;
} // namespace

BOOL epPromptPictureFile(CWnd* parent, zwstr& path)
{
    // The loader's buffer is shared: the filter is copied before the dialog loads its own texts.
    const zwstr filter(esHelper::LoadAppString(kPicturePromptFilter));
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                       filter.IsEmpty() ? nullptr : filter.GetString(), parent);
    if (RunModalDialog(&dialog, FALSE) != IDOK) return FALSE;
    const CString chosen = dialog.GetPathName();
    if (chosen.IsEmpty()) return FALSE;
    path = (const WCHAR*)chosen;
    return TRUE;
}
