#pragma once
// The style sheet's image list: the pictures that brushes, fills, bullets and objects refer to
// by index, so that a picture used by many of them is stored once. Each entry is an esImageObj
// holding one reference to its picture.
#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "document/core/esdtimg.h"
#include "document/style/esstylelist.h"

class esImageSheet : public esStyleList<esImageObj>
{
public:
    explicit esImageSheet(esStyleSheet* owner) : esStyleList(owner) {}

    // The index of the picture item in the list, added (one reference taken) when it is not
    // there yet; -1 for a null picture or a full list.
    int GetImageIndex(esDtImg* image);
    // Null outside the list.
    esDtImg* GetImage(int index) const;
    // The first entry that is the same picture; failing that the first that may be (an entry
    // answering neither yes nor no); else -1.
    int Find(esImageObj* image) override;
    // Find-or-add that merges only a picture known to be the same: one whose comparison is
    // undecided is added, so two different pictures never become one.
    int GetIndex(esImageObj* image) override;

private:
    // The entries by their picture's digest, so that a picture read or added is compared only
    // with those that can be the same (a list of thousands compared each to each was slow).
    using Key = std::string;
    static Key KeyOf(const esImageObj* image);
    void SyncDigests();

    std::unordered_map<Key, std::vector<int>> m_byDigest;
    unsigned m_nDigestChanges = ~0u;
};
