#pragma once
// Pictures of the document model. esDtImg is a stored picture (the graphics layer's picture
// item with the document's own stored form); esImageObj is the picture object of a canvas, so
// far only what the settings need of it (the fill picture they own).
#include <windows.h>
#include "graphics/render/egimagecache.h"

class zArchive;

// Reference-counted like every picture item: AddRef on taking, Release on dropping; never
// deleted directly.
class esDtImg : public eg_gi::eg_orgimg
{
public:
    // Takes the block of encoded bytes (movable global memory) and decodes it.
    explicit esDtImg(HGLOBAL data, DWORD kind = 0);

    // A new picture (reference count 0: the taker adds the first) read from the stored form of
    // version; raises the memory exception when the archive ends early.
    static esDtImg* FromArchive(zArchive& ar, DWORD version);
    // Version 129 or below: a marker (0xFFFFFFFF for kind 2, else 0) and the bytes. Later ones:
    // the kind, the 16-byte format identifier, width, height, the digest and the bytes. Writing
    // only; reading goes through FromArchive.
    void Serialize(zArchive& ar, DWORD version);
    // 1 when both hold the same bytes (by digest and size) of the same kind.
    int IsEqual(esDtImg* other);

    DWORD GetKind() const { return m_dwKind; }

private:
    ~esDtImg() override = default;
    DWORD m_dwKind;
};

class esImageObj
{
public:
    // Takes one reference to the picture (may be null).
    explicit esImageObj(esDtImg* image);
    esImageObj(const esImageObj&) = delete;
    esImageObj& operator=(const esImageObj&) = delete;
    virtual ~esImageObj();
    esDtImg* GetImage() const { return m_pImage; }
    // A heap copy holding its own reference, outside any list.
    esImageObj* Clone() const { return new esImageObj(m_pImage); }
    // 1 for the same picture item, else the pictures' own comparison (same bytes and kind).
    int IsEqual(const esImageObj* other) const;

    // Own index in the style sheet's image list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;

private:
    esDtImg* m_pImage;
};
