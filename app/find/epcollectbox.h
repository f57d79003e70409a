#pragma once
// The favourites list of the find panel: saved search texts with their option words, checked
// to be searched together. It is kept in "myfinds.dat" of the data folder: a 32-bit count, then
// each row as xListItemData stores it (the text, the 32-bit data, the checked flag).
//
// A change is not saved at once: the list notes the time of its last change and a one-second
// timer (202) saves it once ten seconds have passed without another change, so a burst of
// moves makes one save. The save replaces the file atomically; a save that fails keeps the
// change pending so that the next tick tries again, and it is reported as a diagnostics line.
// A list still holding a change is saved when its window goes.
//
// The file is outside input: its count and every string are bounded by the bytes the file
// holds, and a damaged or truncated file loads an empty list.
#include <vector>
#include "ui/controls/xlistbox.h"

class zBaseBuffer;

class epCollectBox : public xListBox
{
    DECLARE_DYNAMIC(epCollectBox)
public:
    epCollectBox() = default;

    static constexpr UINT kSaveTimer = 202;
    static constexpr DWORD kSaveDelay = 10000;

    // The rows of a stored list; empty for a count of 0x10000 or more and for any damage.
    static std::vector<xListItemData> ReadItems(zBaseBuffer& store);
    // The rows in the stored form.
    static void WriteItems(const std::vector<xListItemData>& items, zBaseBuffer& store);
    // The four-letter option column: 'C', 'W', 'E', 'R' for bits 1, 2, 4, 8, '-' for a clear bit.
    static zwstr OptionCode(DWORD options);

    // "myfinds.dat" of the data folder unless a path was set.
    zwstr GetFilePath() const;
    void SetFilePath(const WCHAR* path) { m_strPath = path; }
    // Replaces the rows with the file's (none for a missing or damaged file); nothing pending.
    void Load();
    // Writes the rows; 1 when the file was replaced, else 0 with the change still pending.
    int Save();
    int IsModified() const { return m_bModified; }
    // The timer's check at time now (program clock): saves once the last change is more than
    // the delay old, and then stops the timer.
    void OnSaveTick(DWORD now);

protected:
    void OnDrawItem(CDC* dc, int index, zRect rect) const override;
    void OnContentChanged() override;

    // A double click on a row puts its search into the panel.
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    zwstr m_strPath;
    DWORD m_dwChanged = 0;
    int m_bModified = 0;
    int m_bTimer = 0;
};
