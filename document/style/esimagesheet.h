#pragma once
// The style sheet's image list: the pictures that brushes and fills refer to by index, so that a
// picture used by many fills is stored once. Each entry is an esImageObj holding one reference.
#include <windows.h>

#include <memory>
#include <vector>

class esDtImg;
class esImageObj;

class esImageSheet
{
public:
    esImageSheet();
    ~esImageSheet();
    esImageSheet(const esImageSheet&) = delete;
    esImageSheet& operator=(const esImageSheet&) = delete;

    // The index of the picture in the list, added (one reference taken) when it is not there
    // yet; -1 for a null picture.
    int GetImageIndex(esDtImg* image);
    // Null outside the list.
    esDtImg* GetImage(int index) const;
    int GetCount() const { return (int)m_images.size(); }
    // Drops every entry and its reference.
    void Clear();

private:
    std::vector<std::unique_ptr<esImageObj>> m_images;
};
