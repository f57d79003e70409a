#pragma once
// The style sheet of a document. Its first part is the font sheet, so that a pointer to the
// sheet also addresses the fonts. This share holds the link to its document, the clone mode
// that is on while objects are copied between documents, and the serialization pass: the mode
// and version every reader and writer of the document consults between BeginSerilize and
// EndSerilize. It also holds the image list of the fills.
//
// The sheet's own stream carries its section flags and then one section per style list. No
// style list is kept in this share yet: a sheet writes its flags with no section set, and a
// stream that announces a section is refused as damaged rather than read wrongly.
#include <windows.h>
#include "document/style/esfontsheet.h"
#include "document/style/esimagesheet.h"

class zArchive;
class esBaseDoc;

// The serialization modes: 1 storing for transfer, 2 reading a transfer, 3 storing a file,
// 4 reading a file.
typedef int enmSMode;

class esStyleSheet : public esFontSheet
{
public:
    // The document is borrowed: it owns the sheet.
    explicit esStyleSheet(esBaseDoc* doc)
        : m_pDocument(doc), m_nCloneMode(0), m_nSerialMode(0), m_dwVersion(kCurrentVersion), m_dwSFlags(0)
    {
    }
    esStyleSheet(const esStyleSheet&) = delete;
    esStyleSheet& operator=(const esStyleSheet&) = delete;
    ~esStyleSheet() override {}

    esBaseDoc* GetEpDocument() const { return m_pDocument; }
    // Switches clone mode on (nonzero) or off and returns the previous mode.
    int SetAsCloneMode(int mode);
    int IsCloneMode() const { return m_nCloneMode; }
    esImageSheet* GetImageSheet() { return &m_images; }

    // 0 in clone mode or while a pass is running; else enters the mode for data of version.
    int BeginSerilize(enmSMode mode, DWORD version);
    // Ends the pass: the version returns to the current one.
    void EndSerilize();
    int IsLocked() const { return m_nSerialMode != 0; }
    enmSMode GetSerialMode() const { return m_nSerialMode; }
    // The version being read or written; the current one outside a pass.
    DWORD version() const { return m_dwVersion; }
    // The version of a null sheet is the current one.
    static DWORD version(const esStyleSheet* sheet) { return sheet ? sheet->m_dwVersion : kCurrentVersion; }

    // Writes the section flags (twice) and the sections the allow mask and the content select;
    // reading takes the stored flags (equal twice, else the memory exception).
    void Serialize(zArchive& ar, DWORD allow);
    // Marks the styles the sheet's own members use; nothing to mark in this share.
    void CollectDocStyles(DWORD which);

    // Set while a file is read with the correction switch held down.
    static int m_bCorrectMode;
    static const DWORD kCurrentVersion = 0x02000837;

private:
    esBaseDoc* m_pDocument;
    int m_nCloneMode;
    esImageSheet m_images;
    enmSMode m_nSerialMode;
    DWORD m_dwVersion;
    DWORD m_dwSFlags;
};
