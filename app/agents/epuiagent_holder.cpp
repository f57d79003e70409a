// A placeholder turned into the content its pressed icon names: a picture from a file or a
// table of the size the user asks for, each as one undo step that leaves the holder selected.
// The picture file is outside input: whatever the file holds, the answer is a picture or a
// message naming the file, never a half-made holder.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>

#include "app/dialogs/page/epdlgaddtable.h"
#include "app/shell/epfiledialog.h"
#include "app/shell/epmainframe.h"
#include "document/canvas/escanvas.h"
#include "document/core/ephost.h"
#include "document/core/esdtimg.h"
#include "document/core/eshelper.h"
#include "document/segments/essegplaceholder.h"
#include "document/shapes/esshapeholder.h"

namespace
{
// The undo step of a converted placeholder.
const int kUndoConvertHolder = 321;
// The placeholder's items.
const int kItemTable = 0x100;
const int kItemPicture = 0x200;
// The canvas type that selects a converted holder.
const WORD kCanvasCode = 0x2020;
// The table the dialog proposes.
const int kProposedColumns = 5;
const int kProposedRows = 5;
// The picture filter of the open dialog, and the message for a file without a picture.
const WORD kPictureFilter = 2318;
const WORD kNoPictureInFile = 2671;
// Read-only box hidden, overwrite prompt.
const DWORD kPictureDialogFlags = 6;
} // namespace

esDtImg* epUIViewAgent::OpenImageFile()
{
    SetActiveTool(0, 1);
    const eString filter(kPictureFilter);
    epFileDialog dialog(TRUE, nullptr, nullptr, kPictureDialogFlags, filter.GetString(), GetMainFrame());
    if (DoModal(&dialog, 0) != IDOK) return nullptr;
    const CString path = dialog.GetPathName();
    if (path.IsEmpty() || !epFileExist(path, 1)) return nullptr;
    esDtImg* image = esDtImg::FromFile(path, 0);
    if (!image)
    {
        const eString format(kNoPictureInFile);
        zwstr text;
        text.Format(format.GetString(), (const WCHAR*)path);
        esMsgBox(text, MB_ICONINFORMATION);
    }
    return image;
}

int epUIViewAgent::ConvertHolder()
{
    esObject* active = esSegPlaceHolder::GetActiveHolder(this);
    const int item = esSegPlaceHolder::GetActiveHolderType(this);
    esObject* parent = active ? active->GetParent() : nullptr;
    if (!parent || !parent->isKindOf(esShapeHolder::ID()) || item == -1) return 0;
    esSegPlaceHolder::SetActiveHolder(this, nullptr, -1, nullptr);
    auto* holder = static_cast<esShapeHolder*>(parent);
    int changed = 0;
    if (item == kItemPicture)
    {
        esDtImg* image = OpenImageFile();
        if (!image) return 0;
        // Held here until the holder takes its own reference (or the step is refused).
        esImageObj keep(image);
        if (!OnBeginModify(kUndoConvertHolder)) return 0;
        holder->ConvertToImage(image, GetStyleSheet());
        changed = OnEndModify(1, 0);
    }
    else if (item == kItemTable)
    {
        epDlgAddTable dialog(GetMainFrame(), kProposedColumns, kProposedRows);
        if (DoModal(&dialog, 0) != IDOK || !OnBeginModify(kUndoConvertHolder)) return 0;
        // The dialog's word marks a table size in bit 31; the table reads columns from bit 16.
        const DWORD size = dialog.GetTableSize() & 0x00FFFFFF;
        holder->ConvertToTable(size, GetStyleSheet());
        changed = OnEndModify(1, 0);
    }
    if (!changed) return 0;
    esObject* above = holder->GetParent();
    if (above && above->type() == kCanvasCode && above->isKindOf(esCanvas::ID()))
        static_cast<esCanvas*>(above)->SetSelObj(holder, 3);
    return 1;
}
