// The resource item properties dialog.
#include "app/panes/epdlgtreeprop.h"
#include "app/shell/services/epdialogtemplate.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/panes/eprestreectrl.h"
#include "base/zfile.h"
#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"
#include "platform/win32/include/winfile.h"
#include "ui/controls/xzfile.h"

// Shows a library item's properties and applies changes to its title and to its file's attributes.
// Prepare turns the file's state and the fields set beforehand into display text, and
// DoDataExchange moves that text to and from the controls. OnOK applies the file attributes first
// and the title second, and closes the dialog only when it gets through both.
IMPLEMENT_DYNAMIC(epDlgTreeProp, xDialog)

BEGIN_MESSAGE_MAP(epDlgTreeProp, xDialog)
ON_BN_CLICKED(IDC_TREEPROP_ADVANCED, OnAdvanced)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace
{
const WORD kTpCreated = 2241;
const WORD kTpReadOnlyFile = 2534;
const char kTpAttribute[] = "user.DOSATTRIB";
const DWORD kTpHiddenBit = 2;

#include "app/panes/epdlgtreeprop.dlg.h"

// The cast through unsigned char stops sign extension: a byte 0xE9 becomes 0x00E9 and not 0xFFE9.
zwstr TpAscii(const std::string& text)
{
    zwstr out;
    for (char c : text) out += (WCHAR)(unsigned char)c;
    return out;
}

// The attribute's value: Samba's text form "0x<hex>".
long TpReadAttribute(const std::string& native, bool& supported)
{
    char value[64] = {};
    // One byte less than the buffer is read, so the zeroed last byte ends the text for strtol.
    const ssize_t n = ::getxattr(native.c_str(), kTpAttribute, value, sizeof value - 1);
    supported = true;
    // Base 0 lets strtol accept the 0x prefix: "0x22" gives 34, which has the hidden bit set.
    if (n >= 0) return std::strtol(value, nullptr, 0);
    // Other errors, such as the attribute not being there yet, count as value 0 on a file system
    // that does support attributes.
    if (errno == ENOTSUP) supported = false;
    return 0;
}
} // namespace

epDlgTreeProp::epDlgTreeProp(CWnd* parent, epResTreeCtrl* owner) : xDialog(IDD_TREEPROP, parent), tree(owner)
{
    epRegisterDialogTemplate(IDD_TREEPROP, kTreePropTemplate);
}

// The unit is chosen before rounding, so 1048575 bytes is still shown as "1024.00 KB(1048575
// byte)".
zwstr epDlgTreeProp::FormatSize(int bytes)
{
    const double x = (double)bytes;
    char text[96];
    if (x >= 1048576.0)
        std::snprintf(text, sizeof text, "%.2f MB(%d byte)", x / 1048576.0, bytes);
    else if (bytes >= 1024)
        std::snprintf(text, sizeof text, "%.2f KB(%d byte)", x / 1024.0, bytes);
    else
        std::snprintf(text, sizeof text, "%d byte", bytes);
    return TpAscii(text);
}

int epDlgTreeProp::GetHidden(const zwstr& path)
{
    bool supported = true;
    const long value = TpReadAttribute(PlatformNativePath(path), supported);
    if (!supported) return -1;
    return (value & kTpHiddenBit) ? 1 : 0;
}

BOOL epDlgTreeProp::SetHidden(const zwstr& path, BOOL hide)
{
    const std::string native = PlatformNativePath(path);
    bool supported = true;
    long value = TpReadAttribute(native, supported);
    if (!supported) return FALSE;
    // Changes the hidden bit alone and keeps the others: hiding turns 0x21 into 0x23, and showing
    // turns it back.
    value = hide ? (value | (long)kTpHiddenBit) : (value & ~(long)kTpHiddenBit);
    char text[32];
    const int n = std::snprintf(text, sizeof text, "0x%lx", value);
    // The text is stored without its terminating zero. Flag 0 creates the attribute or replaces an
    // existing one.
    return ::setxattr(native.c_str(), kTpAttribute, text, (size_t)n, 0) == 0;
}

void epDlgTreeProp::Prepare()
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesExW(libraryFile, GetFileExInfoStandard, &data))
    {
        // Only for image 5 is the size taken from the file; otherwise size stays as it was set
        // before the dialog opened.
        if (image == 5) size = (int)data.nFileSizeLow;
        readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 1 : 0;
        const int mark = GetHidden(libraryFile);
        hiddenKnown = mark >= 0;
        hidden = mark > 0 ? 1 : 0;
    }
    int slash = -1;
    for (int i = 0; i < libraryFile.GetLength(); ++i)
        if (libraryFile[(unsigned)i] == u'\\' || libraryFile[(unsigned)i] == u'/') slash = i;
    // For "lib/a.dat" slash is 3, giving the name "a.dat" and the folder "lib". Without a
    // separator slash stays -1, so the whole path is the name and the folder is empty.
    fileName = libraryFile.Mid((unsigned)(slash + 1), (unsigned)(libraryFile.GetLength() - slash - 1));
    fileFolder = slash >= 0 ? libraryFile.Left((unsigned)slash) : zwstr();
    sizeText = FormatSize(size);
    created.Empty();
    // A stream without a valid header has no time: the text stays blank.
    if (time != 0)
    {
        std::tm local{};
        localtime_r(&time, &local);
        eString format(kTpCreated);
        // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
        created.Format(format.GetString(), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec);
    }
}

void epDlgTreeProp::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    auto text = [dx](int id, zwstr& value) {
        CString s((const WCHAR*)value);
        DDX_Text(dx, id, s);
        value = (LPCWSTR)s;
    };
    text(IDC_TREEPROP_TITLE, title);
    text(IDC_TREEPROP_TYPE, type);
    text(IDC_TREEPROP_LOCATION, location);
    text(IDC_TREEPROP_SIZE, sizeText);
    text(IDC_TREEPROP_CONTENTS, contents);
    text(IDC_TREEPROP_CREATED, created);
    text(IDC_TREEPROP_FILENAME, fileName);
    text(IDC_TREEPROP_FILEFOLDER, fileFolder);
    DDX_Check(dx, IDC_TREEPROP_READONLY, readOnly);
    DDX_Check(dx, IDC_TREEPROP_HIDDEN, hidden);
    // EM_LIMITTEXT restricts typing but not text set by the program, so a longer title that was
    // loaded into the control is cut here.
    if (dx->m_bSaveAndValidate && title.GetLength() > 50) title = title.Left(50);
}

BOOL epDlgTreeProp::OnInitDialog()
{
    // The fields must be filled before UpdateData copies them to the controls, and hiddenKnown
    // before the hidden box is enabled or disabled.
    Prepare();
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    UpdateData(FALSE);
    if (CWnd* edit = GetDlgItem(IDC_TREEPROP_TITLE)) edit->SendMessage(EM_LIMITTEXT, 50, 0);
    EnableDlgItem(IDC_TREEPROP_HIDDEN, hiddenKnown);
    EnableDlgItem(IDC_TREEPROP_ADVANCED, epResTreeCtrl::CanShowFileProperties());
    return TRUE;
}

void epDlgTreeProp::OnOK()
{
    if (!xzFileExist(libraryFile, 1)) return;
    // The old values are saved first because UpdateData overwrites the members.
    const int oldReadOnly = readOnly, oldHidden = hidden;
    const zwstr oldTitle = title;
    if (!UpdateData(TRUE)) return;
    if (readOnly != oldReadOnly || hidden != oldHidden)
    {
        const DWORD attributes = ::GetFileAttributesW(libraryFile);
        if (attributes == INVALID_FILE_ATTRIBUTES) return;
        // Writing a user attribute needs write permission on the file, so read-only is lifted
        // before SetHidden. The last call of this block then sets the state the user chose.
        if ((attributes & FILE_ATTRIBUTE_READONLY) && !::SetFileAttributesW(libraryFile, attributes & ~FILE_ATTRIBUTE_READONLY))
            return;
        if (hidden != oldHidden && hiddenKnown && !SetHidden(libraryFile, hidden)) return;
        if (!::SetFileAttributesW(libraryFile, readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL)) return;
    }
    if (title.Compare(oldTitle) != 0)
    {
        // Read again after the block above, so the new setting counts: clearing read-only and
        // renaming work in one OK, while ticking read-only together with a new title refuses the
        // rename. Attributes already applied stay applied.
        const DWORD attributes = ::GetFileAttributesW(libraryFile);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        {
            esMsgBox(eString(kTpReadOnlyFile), MB_ICONINFORMATION);
            title = oldTitle;
            UpdateData(FALSE);
            return;
        }
        // A failed rename puts the old title back in the control, so that the dialog keeps showing
        // the item's real name.
        if (!tree || !tree->RenameItem(tree->GetSelectedItem(), title))
        {
            title = oldTitle;
            UpdateData(FALSE);
            return;
        }
    }
    EndDialog(IDOK);
}

void epDlgTreeProp::OnAdvanced()
{
    epResTreeCtrl::ShowFileProperties(libraryFile, m_hWnd);
}

void epDlgTreeProp::OnPaint()
{
    CPaintDC paint(this);
    // The item's picture from the tree's strip, where the tree has one.
    if (images) ImageList_Draw(images, image, paint.GetSafeHdc(), 25, 18, ILD_TRANSPARENT);
}
