#pragma once
// The standard Insert Object dialog: the classes an object can be made of, and the choice
// between a new object and one made from a file. Objects are served in-process only, so the
// classes listed are those the per-user file registry marks insertable ("CLSID\{id}" with an
// "Insertable" key, named by the key's default value) and those the caller adds; whether a class
// can really be made is known only when the item is created.
#include <afxwin.h>
#include <afxdialog.h>
#include <afxole.h>

#include <string>
#include <vector>

// The dialog's flags, as the caller passes them.
#define IOF_SHOWHELP 0x00000001L
#define IOF_SELECTCREATENEW 0x00000002L
#define IOF_SELECTCREATEFROMFILE 0x00000004L
#define IOF_CHECKLINK 0x00000008L
#define IOF_CHECKDISPLAYASICON 0x00000010L
#define IOF_CREATENEWOBJECT 0x00000020L
#define IOF_CREATEFILEOBJECT 0x00000040L
#define IOF_CREATELINKOBJECT 0x00000080L
#define IOF_DISABLELINK 0x00000100L
#define IOF_VERIFYSERVERSEXIST 0x00000200L
#define IOF_DISABLEDISPLAYASICON 0x00000400L

// The dialog's controls, for drivers that play a user in it.
#define IDC_IO_CREATENEW 2100
#define IDC_IO_CREATEFROMFILE 2101
#define IDC_IO_OBJECTTYPELIST 2103
#define IDC_IO_FILE 2104

class COleInsertDialog : public CDialog
{
    DECLARE_DYNAMIC(COleInsertDialog)
public:
    enum Selection
    {
        createNewItem = 0,
        insertFromFile = 1,
        linkToFile = 2
    };

    explicit COleInsertDialog(DWORD flags = IOF_SELECTCREATENEW, CWnd* parent = nullptr);

    // IDOK with a class chosen (or a file named), IDCANCEL otherwise.
    INT_PTR DoModal() override;
    // The chosen class; all zero until the dialog ends with OK on a class.
    REFCLSID GetClassID() const { return m_clsid; }
    UINT GetSelectionType() const { return m_selection; }
    // The file named for creating from a file; empty for a new object.
    CString GetPathName() const { return m_strPath; }

    // Ours: a class listed before the registry's (its display name and class id). A class
    // already listed is not listed twice.
    void PlatformAddClass(LPCWSTR name, REFCLSID clsid);
    // Ours: the classes as listed when the dialog opens (the caller's, then the registry's).
    struct PlatformClass
    {
        std::u16string name;
        CLSID clsid;
    };
    std::vector<PlatformClass> PlatformListedClasses() const;

    DWORD m_dwFlags;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<PlatformClass> m_added;
    std::vector<PlatformClass> m_listed;
    CLSID m_clsid{};
    UINT m_selection = createNewItem;
    CString m_strPath;
};

// The standard Paste Special dialog: the formats the caller offers that the clipboard holds now,
// one listed per entry in the order added, each shown by its name, with the result text of the
// chosen one below. Only the in-process clipboard's formats exist here, and nothing is linked.
#ifndef TYMED_HGLOBAL
#define TYMED_HGLOBAL 1
#define TYMED_FILE 2
#define TYMED_ISTREAM 4
#define TYMED_ISTORAGE 8
#define TYMED_GDI 16
#define TYMED_MFPICT 32
#define TYMED_ENHMF 64
#endif

#define PSF_SHOWHELP 0x00000001L
#define PSF_SELECTPASTE 0x00000002L
#define PSF_SELECTPASTELINK 0x00000004L
#define PSF_CHECKDISPLAYASICON 0x00000008L
#define PSF_DISABLEDISPLAYASICON 0x00000010L

// Entry flags of AddFormat.
#define OLEUIPASTE_ENABLEICON 2048
#define OLEUIPASTE_PASTEONLY 0
#define OLEUIPASTE_PASTE 512

#define IDC_PS_PASTE 500
#define IDC_PS_DISPLAYLIST 504
#define IDC_PS_RESULTTEXT 507

class COleDataObject;

class COlePasteSpecialDialog : public CDialog
{
    DECLARE_DYNAMIC(COlePasteSpecialDialog)
public:
    enum Selection
    {
        pasteLink = 1,
        pasteNormal = 2,
        pasteStatic = 3,
        pasteOther = 4
    };

    // The data object is not read: the clipboard is the source.
    explicit COlePasteSpecialDialog(DWORD flags = PSF_SELECTPASTE, COleDataObject* dataObject = nullptr,
                                    CWnd* parent = nullptr);

    // An entry: the format, its medium, and "name\nresult text" (a string id loaded from the
    // module's strings, or the two texts). An empty name or format 0 adds nothing.
    void AddFormat(UINT format, DWORD tymed, UINT stringId, BOOL enableIcon, BOOL link);
    void AddFormat(UINT format, DWORD tymed, LPCWSTR name, LPCWSTR result, DWORD flags);
    // The embedded object, picture and bitmap formats, named in English.
    void AddStandardFormats(BOOL enableLink = TRUE);

    // IDOK with an entry chosen, IDCANCEL otherwise (also when the clipboard holds none).
    INT_PTR DoModal() override;
    UINT GetSelectionType() const { return m_nSelected >= 0 ? (UINT)pasteNormal : 0; }
    // Ours: the chosen entry's format, 0 until the dialog ends with OK.
    UINT PlatformSelectedFormat() const;
    // Ours: the entries as listed when the dialog opens (those the clipboard holds).
    struct PlatformEntry
    {
        UINT format;
        DWORD tymed;
        std::u16string name;
        std::u16string result;
    };
    std::vector<PlatformEntry> PlatformListedEntries() const;
    const std::vector<PlatformEntry>& PlatformAddedEntries() const { return m_added; }

    DWORD m_dwFlags;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowResultText();

    std::vector<PlatformEntry> m_added;
    std::vector<PlatformEntry> m_listed;
    int m_nSelected = -1;
};
