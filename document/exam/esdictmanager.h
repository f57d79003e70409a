#pragma once
// The user's set of phrase dictionaries and the font table their phrases share, with the two
// files of the data folder that keep them: "Dict1_Cn.sav" (a header of five section offsets and
// sizes, the directory, the font table, the active dictionaries' bodies, a reserved DWORD and a
// sorted index of every active entry, laid out for a reader that maps the file) and
// "Dict2_Cn.sav" (the inactive bodies). Export files are the main layout without the last two
// sections.
//
// The files are outside input: every count and size is checked against the bytes there before
// it is used, and a file that does not parse leaves the set empty and marked damaged, so that
// the dialogs never write a damaged user's file over with less.
#include <windows.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "base/znocopy.h"
#include "base/zstring.h"

class esDict;

// Font names of up to 31 units, referred to by index from phrase records.
class esFontManager
{
public:
    static constexpr int kMaxFontUnits = 31;
    int GetCount() const { return (int)m_fonts.size(); }
    // The name for an index, null outside the table.
    const WCHAR* GetFont(int index) const;
    // The index of a name (A-Z without case), appended when new; 0 for null.
    WORD GetFontIndex(const WCHAR* name);
    // Registers the fonts the dictionary's entries use in the other table.
    void Append(const esFontManager* from, const esDict* dict);
    // The marked fonts as DWORD m and m names; each mark becomes the font's new index.
    void Write(std::vector<BYTE>& file, std::vector<WORD>* marks) const;
    // Replaces the table; FALSE for a damaged one (the table is then empty).
    BOOL Read(const BYTE* file, size_t size, size_t& pos);
    void Empty() { m_fonts.clear(); }

private:
    std::vector<zwstr> m_fonts;
};

class esDictManager
{
public:
    // The largest dictionary file that is read: far above any the dialogs write.
    static constexpr size_t kMaxFileBytes = 64u << 20;

    esDictManager();
    ~esDictManager();
    Z_NO_COPY(esDictManager);

    int GetCount() const { return (int)m_dicts.size(); }
    esDict* GetAt(int index) const;
    esFontManager* GetFonts() { return &m_fonts; }
    // The index of the dictionary with exactly this name, else -1.
    int Find(const WCHAR* name) const;
    // Takes the dictionary; one named like an existing one is deleted and that index returned.
    int Append(esDict* dict, const esFontManager* fonts);
    int AddNew(const WCHAR* name, BYTE type, WORD flags);
    // 1 when the index was in the set and its dictionary is gone.
    int Delete(int index);
    // Takes the dictionary in place of the one at index (destroyed); FALSE (and the dictionary
    // destroyed) for an index outside the set.
    BOOL Replace(int index, esDict* dict);
    void Empty();

    // Mode 1: the pair in the data folder "prodata" (path unused); other modes one file at path
    // holding the dictionaries whose flags share a bit with the mode. 1 written, else 0.
    int Write(WORD mode, const WCHAR* path);
    // 1 also for a missing main file (nothing loaded); 0 after message 3069 when a file exists
    // but cannot be opened.
    int Read(WORD mode, const WCHAR* path);
    // Whether the last Read met a file it could not accept.
    BOOL IsDamaged() const { return m_bDamaged; }

    // The files' bytes (second only in mode 1, may be null otherwise).
    std::vector<BYTE> BuildFiles(WORD mode, std::vector<BYTE>* second);
    // The main or export file; 0 when it is refused (damaged, or an empty directory for an
    // empty set, which alone is not damage).
    int LoadProA(const BYTE* file, size_t size, WORD mode);
    // The second file; 0 when it is refused.
    int LoadProB(const BYTE* file, size_t size);
    // The file offsets of every active entry in key order, after the bodies were saved.
    void LoadAndSortTable(std::vector<DWORD>& out, int total) const;

    // The standard pair's paths; empty without a data folder.
    static zwstr MainPath();
    static zwstr SecondPath();

private:
    // Marks the file damaged; 0.
    int Refuse()
    {
        m_bDamaged = TRUE;
        return 0;
    }

    std::vector<std::unique_ptr<esDict>> m_dicts;
    esFontManager m_fonts;
    BOOL m_bDamaged = FALSE;
};
