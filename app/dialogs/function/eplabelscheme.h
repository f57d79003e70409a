#pragma once
// Label schemes: named sets of text-label settings (font, size, style, the three check options,
// colours, margin and a palette of 18 symbols) that the label style page applies and saves. One
// list for the program, read from "Sting1.dat" in the data folder's "Data" the first time a label
// dialog opens in a run, written back when it changes.
//
// The file: the active name (archive string), the count (DWORD), then per scheme a version byte
// (1), the name, the font name, size, flags, colour, background, margin (32 bits each) and 30
// symbol code units. It is outside input: counts are capped by the bytes left, strings by a
// length, and a damaged file keeps the schemes read before the damage and is copied to
// "Sting1.dat.bak" before the next write, so that its unread rest is not lost.
#include <windows.h>

#include <memory>
#include <vector>

#include "base/znocopy.h"
#include "base/zstring.h"

class zArchive;
class zStream;

class epLabelScheme
{
public:
    static constexpr int kSymbols = 30, kShownSymbols = 18;
    // Flag bits beside the style index in bits 0-1.
    static constexpr DWORD kStyleBits = 3, kShowPoint = 0x10, kShowBorder = 0x20, kMathType = 0x80;

    epLabelScheme() { Reset(); }

    zwstr m_strName;
    zwstr m_strFontName;
    int m_nSize;
    DWORD m_dwFlags;
    DWORD m_crColor;
    DWORD m_crBack;
    int m_nMargin;
    WORD m_symbols[kSymbols];

    // Empty name and the defaults.
    void Reset();
    void CopyFrom(const epLabelScheme& other);
    // Font name (ignoring case), colours, flags, margin and size equal; names and symbols aside.
    bool SameSettings(const epLabelScheme& other) const;

    // One record as the file holds it; reading raises the memory exception on damage.
    void Write(zStream& out) const;
    void Read(zStream& in);
};

class epLabelSchemeList
{
public:
    // The longest name the file may hold, in code units.
    static constexpr int kMaxString = 1024;
    // The smallest record: a version byte, two empty strings, five numbers, the symbols.
    static constexpr unsigned kMinRecord = 1 + 4 + 4 + 20 + 60;

    epLabelSchemeList() = default;
    Z_NO_COPY(epLabelSchemeList);

    // The program's list and the scheme the label style page edits.
    static epLabelSchemeList& Get();
    static epLabelScheme& Working();

    int GetCount() const { return (int)m_schemes.size(); }
    epLabelScheme* GetAt(int i) const;
    epLabelScheme* Find(const WCHAR* name) const;
    int IndexOf(const epLabelScheme* scheme) const;
    // Takes ownership.
    epLabelScheme* Append(std::unique_ptr<epLabelScheme> scheme);
    // Unlinks and frees it; the active name is emptied when it named this scheme.
    void Remove(epLabelScheme* scheme);
    void RemoveAll() { m_schemes.clear(); }

    const zwstr& GetActiveName() const { return m_strActive; }
    void SetActiveName(const zwstr& name) { m_strActive = name; }
    BOOL IsModified() const { return m_bModified; }
    void SetModified(BOOL modified) { m_bModified = modified; }
    BOOL IsLoaded() const { return m_bLoaded; }
    // Forgets the file was read (tests, and a new data folder).
    void SetLoaded(BOOL loaded) { m_bLoaded = loaded; }

    // The list from a stream: emptied, then the active name and the schemes. FALSE when the
    // stream was damaged; the schemes read before the damage stay.
    BOOL ReadFrom(zArchive& in);
    void WriteTo(zStream& out) const;

    // The file's path, empty without a data folder.
    static zwstr GetFilePath();
    // Once per run: "Load Faild" on damage, which still counts as loaded.
    void ReadSchemeFile();
    // Through the atomic save; "Write Faild" when it fails. A file that was damaged when read
    // is first copied to its ".bak".
    void WriteSchemeFile();

private:
    std::vector<std::unique_ptr<epLabelScheme>> m_schemes;
    BOOL m_bModified = FALSE;
    zwstr m_strActive;
    BOOL m_bLoaded = FALSE;
    // The file read was damaged: its bytes are kept aside before it is overwritten.
    BOOL m_bDamaged = FALSE;
};
