#pragma once
// The document's registry of auto texts, and the progress reporter the host implements.
//
// Auto texts are in-text objects showing a document value (title, author...). The document
// registers every one it holds, so that a change of its information refreshes them together.
// An auto text and its item know each other: deleting the text removes the item, removing the
// item clears the text's link. The registry is used on the editing thread only and takes no
// lock.
#include <windows.h>
#include "base/zlist.h"
#include "base/znocopy.h"

class esAutoText;
class esBaseDoc;

class esAutoTextItem : public zItem<esAutoTextItem>
{
public:
    // The text is borrowed.
    explicit esAutoTextItem(esAutoText* text) : m_pAutoText(text) {}
    Z_NO_COPY(esAutoTextItem);
    ~esAutoTextItem() override {}

    // The text takes its value from the document; 1 when it changed, 0 without a text.
    int Update(esBaseDoc* doc);
    // Leaves the list, clears the text's link and deletes the item.
    void Remove();
    esAutoText* GetAutoText() const { return m_pAutoText; }

private:
    esAutoText* m_pAutoText;
};

class esAutoTextList : public zList<esAutoTextItem>
{
public:
    esAutoTextList() = default;
    ~esAutoTextList() override { RemoveAll(); }

    // Every item is asked, also after one changed; true when any did.
    int UpdateAll(esBaseDoc* doc);
    void RemoveAll();
};

// Reports the progress of a long job; the host shows it.
class esProgress
{
public:
    esProgress() : m_nFrom(0), m_nTo(100) {}
    esProgress(const esProgress&) = default;
    esProgress& operator=(const esProgress&) = default;
    virtual ~esProgress() {}

    void Initialzie(int from, int to)
    {
        m_nFrom = from;
        m_nTo = to;
    }
    virtual void OnProgress(int position) = 0;

protected:
    // The percentage of the range reached (not clamped: a position before an ascending range
    // gives a positive value); 100 at or past the end, and always for an empty range.
    int CalcProgress(int position) const;

    int m_nFrom;
    int m_nTo;
};
