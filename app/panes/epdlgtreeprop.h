#pragma once
// The properties of one resource library item: its title (which renames it), type, location,
// size, contents and creation time, and the library file that holds it with the file's
// read-only and hidden attributes. Read-only is the owner's write bit; hidden is the file's
// "user.DOSATTRIB" attribute where the file system keeps attributes, else the box is disabled.
// Every refusal keeps the dialog open.
#include <ctime>

#include <wincommctl.h>

#include "base/zstring.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_TREEPROP = 1100;
constexpr int IDC_TREEPROP_TITLE = 1031;
constexpr int IDC_TREEPROP_ADVANCED = 1033;
constexpr int IDC_TREEPROP_SIZE = 1034;
constexpr int IDC_TREEPROP_TYPE = 1035;
constexpr int IDC_TREEPROP_CONTENTS = 1036;
constexpr int IDC_TREEPROP_READONLY = 1037;
constexpr int IDC_TREEPROP_HIDDEN = 1038;
constexpr int IDC_TREEPROP_FILENAME = 5083;
constexpr int IDC_TREEPROP_FILEFOLDER = 5084;
constexpr int IDC_TREEPROP_LOCATION = 5085;
constexpr int IDC_TREEPROP_CREATED = 5126;

class epResTreeCtrl;

class epDlgTreeProp : public xDialog
{
    DECLARE_DYNAMIC(epDlgTreeProp)
public:
    // The tree is borrowed: it renames the item on OK.
    epDlgTreeProp(CWnd* parent, epResTreeCtrl* tree);
    ~epDlgTreeProp() override = default;

    // "500 byte", "1.50 KB(1536 byte)", "3.00 MB(3145728 byte)".
    static zwstr FormatSize(int size);
    // The file's hidden mark; -1 where the file system keeps no attributes.
    static int GetHidden(const zwstr& path);
    static BOOL SetHidden(const zwstr& path, BOOL hidden);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    int image = 0;
    int size = 0;
    int readOnly = 0;
    int hidden = 0;
    zwstr libraryFile, location, title, type, contents, created;
    std::time_t time = 0;
    zwstr fileName, fileFolder, sizeText;
    epResTreeCtrl* tree;
    HIMAGELIST images = nullptr; // the tree's pictures, borrowed

protected:
    afx_msg void OnAdvanced();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // The figures the controls show, from the file and the fields the tree set.
    void Prepare();
    int hiddenKnown = 1;
};
