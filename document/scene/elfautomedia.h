#pragma once
// The media of a play page that start by themselves, in load order. The page's item table owns
// the media; the list only points at them, so it is emptied whenever the items go.
#include <vector>

class elfMedia;

class elfAutoMediaList
{
public:
    elfAutoMediaList() = default;
    // A null media is not listed.
    void Add(elfMedia* media)
    {
        if (media) m_list.push_back(media);
    }
    void RemoveAll() { m_list.clear(); }
    int GetCount() const { return (int)m_list.size(); }
    elfMedia* GetAt(int i) const { return i >= 0 && i < GetCount() ? m_list[(size_t)i] : nullptr; }

private:
    std::vector<elfMedia*> m_list;
};
