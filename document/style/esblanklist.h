#pragma once
// Answer-space schemes: named presets for the blank space left after an exam question (its best
// and minimum height, in hundredths of a line of the question's font, and layout options). The
// program-wide list lives in the global sheet; the first scheme of a list is the default one and
// has no name. A list holds at most 20 schemes.
//
// A stored list is outside input: its count is checked against the bytes left and the limit
// before room is made, and reading always ends with the unnamed default scheme first (a full
// stored list whose first scheme has a name loses its last one to it).
#include <windows.h>
#include <functional>
#include <memory>
#include <vector>
#include "base/znocopy.h"
#include "base/zstring.h"

class zArchive;

// Scheme options.
enum : DWORD
{
    ES_BLANK_SHARE_SURPLUS = 0x1,
    ES_BLANK_ACROSS_PAGES = 0x2,
    ES_BLANK_WITH_QUESTION = 0x4,
};

class esBlankScheme
{
public:
    esBlankScheme() = default;
    esBlankScheme(const esBlankScheme& other) { CopyFrom(&other); }
    esBlankScheme& operator=(const esBlankScheme& other)
    {
        CopyFrom(&other);
        return *this;
    }

    void CopyFrom(const esBlankScheme* other);
    // Names exactly, options and both heights.
    int IsEqual(const esBlankScheme* other) const;
    DWORD option(DWORD mask) const { return m_dwOptions & mask; }
    // The name (archive string), DWORD options, WORD best and WORD minimum height.
    void Serialize(zArchive& ar);

    zwstr m_strName;
    DWORD m_dwOptions = 0;
    WORD m_wBestHeight = 100;
    WORD m_wMinHeight = 100;
};

class esBlankList
{
public:
    enum : int
    {
        ES_MAX_SCHEMES = 20,
    };

    esBlankList() = default;
    // Owns its schemes: copied only by CopyFrom.
    Z_NO_COPY(esBlankList);
    virtual ~esBlankList() { Clear(); }

    void Clear() { m_schemes.clear(); }
    // A deep copy of every scheme of source, in order.
    void CopyFrom(const esBlankList* source);
    esBlankScheme* Find(const zwstr& name) const;
    // A scheme of the same name is overwritten when confirm(existing) agrees (else null); a full
    // list calls confirm(nullptr) and answers null; otherwise a copy is appended. The scheme
    // kept is answered; the list owns it.
    esBlankScheme* Add(const esBlankScheme* scheme, const std::function<int(esBlankScheme*)>& confirm);
    // 0 when the scheme is not in the list.
    int Delete(const esBlankScheme* scheme);
    // Swap with the neighbour before (after); 0 where there is none or the scheme is not listed.
    int MoveUp(const esBlankScheme* scheme);
    int MoveDown(const esBlankScheme* scheme);
    void EnumItems(const std::function<void(const esBlankScheme*)>& visit) const;
    int IsEqual(const esBlankList* other) const;
    // Storing: int count and each scheme. Reading (into this list, emptied first): a count
    // below 1 gives one default scheme; a first stored scheme with a name gets the unnamed
    // default put in front of it. A count beyond the bytes left raises the memory exception.
    void Serialize(zArchive& ar);

    int GetCount() const { return (int)m_schemes.size(); }
    // Null out of range.
    esBlankScheme* GetAt(int i) const { return i >= 0 && i < GetCount() ? m_schemes[i].get() : nullptr; }
    esBlankScheme* GetFirst() const { return GetAt(0); }
    esBlankScheme* GetLast() const { return GetAt(GetCount() - 1); }
    esBlankScheme* GetDefaulScheme() const { return GetFirst(); }

private:
    int IndexOf(const esBlankScheme* scheme) const;

    std::vector<std::unique_ptr<esBlankScheme>> m_schemes;
};
