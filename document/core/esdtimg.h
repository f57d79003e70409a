#pragma once
// Pictures of the document model. esDtImg is a stored picture: the picture's encoded bytes,
// kept as they came (or as re-encoded once at creation), with the decoded picture made from
// them on demand. esImageObj is an entry of the style sheet's image list: a counted reference
// to a picture plus its description number.
//
// Stored pictures are outside input. A record's byte count is checked against the bytes the
// archive still holds before anything is allocated, and a record's stored digest is never
// trusted: the digest is that of the bytes read, so that a forged digest cannot make one
// picture pass for another. Damaged records raise the memory exception.
#include <windows.h>
#include <gdiplus.h>
#include "base/znocopy.h"
#include "graphics/render/egimagecache.h"

class zArchive;
class esStyleSheet;

// Record versions of a picture: 129 is the old form (kind marker and bytes), 130 adds the
// type, format, size and digest.
const DWORD ES_IMAGE_RECORD_OLD = 129;
const DWORD ES_IMAGE_RECORD = 130;
// Files larger than this are refused before reading: no picture a document holds is that big.
const LONGLONG ES_IMAGE_FILE_LIMIT = 512LL * 1024 * 1024;

// Reference-counted like every picture item: AddRef on taking, Release on dropping; never
// deleted directly. Creators return a new object with reference count 0, or null.
class esDtImg : public eg_gi::eg_orgimg
{
public:
    // Takes the block of encoded bytes (movable global memory) and decodes it. kind is the
    // stored type (1 bitmap, 2 metafile) used until the bytes decode.
    explicit esDtImg(HGLOBAL data, DWORD kind = 0);
    // Takes the block and the picture already decoded from it (both owned from here on).
    esDtImg(HGLOBAL data, const GUID& format, Gdiplus::Image* image);
    Z_NO_COPY(esDtImg);

    ZOBJECT_IDENTITY_DECL(esDtImg);

    // The file's picture. Messages when the file is missing (2585, only with showMessages),
    // cannot be opened (3802), or is empty, too large or cannot be held in memory (2593, only
    // with showMessages); null then.
    static esDtImg* FromFile(const WCHAR* path, int showMessages);
    // Takes the block in every case (freed on failure). A Windows metafile becomes an enhanced
    // one; a large opaque bitmap becomes JPEG when that is smaller. Null when the bytes are no
    // picture.
    static esDtImg* FromData(HGLOBAL data);
    // Takes the picture in every case (deleted on failure); encodes it in its own format when
    // that is GIF, JPEG, TIFF or PNG (metafiles as enhanced metafiles), else as JPEG.
    static esDtImg* FromImage(Gdiplus::Image* image);
    // The same, encoded in format.
    static esDtImg* FromImage(Gdiplus::Image* image, GUID& format);
    // A picture read from its record of that version; raises the memory exception when the
    // record is damaged or the archive ends early.
    static esDtImg* FromArchive(zArchive& ar, DWORD version);
    // Writes the record of that version (129 or below: old form; later: the full form).
    void Serialize(zArchive& ar, DWORD version);
    // 1 for the same object, or for pictures whose digests, byte counts and bytes are equal.
    int IsEqual(esDtImg* other);

    // 1 when every pixel is opaque, or when the bits cannot be read.
    static int IsOpacityBitmap(Gdiplus::Bitmap* bitmap);

    // The picture's type (1 bitmap, 2 metafile); the stored kind while the bytes do not decode.
    DWORD GetKind() const;
    // The number of encoded bytes.
    SIZE_T GetDataSize();

protected:
    ~esDtImg() override = default;
    // The byte block of a record: INT32 n then n bytes. Reading checks n against the bytes
    // left before allocating and returns a new fixed block.
    static HGLOBAL ReadBlock(zArchive& ar);
    void WriteBlock(zArchive& ar);

private:
    DWORD m_dwKind;
};

class esImageObj
{
public:
    esImageObj() : esImageObj(nullptr) {}
    // Takes one reference to the picture (may be null).
    explicit esImageObj(esDtImg* image);
    Z_NO_COPY(esImageObj);
    virtual ~esImageObj();

    esDtImg* GetImage() const { return m_pImage; }
    esDtImg* GetDtImg() const { return m_pImage; }
    // 1 bitmap, 2 metafile, 0 without a picture.
    int GetType() const;
    int GetImageDesc() const { return m_nImageDesc; }
    // Where an inline picture's text base line lies above its bottom; -1 for none (the value is
    // kept and copied, never stored).
    int GetBaseLine() const { return m_nReserved; }
    void SetImageDesc(int desc) { m_nImageDesc = desc; }

    // A heap copy holding its own reference, outside any list, with the same description.
    esImageObj* Clone() const;
    // 1 for the same picture item, else the pictures' own comparison (same bytes).
    int IsEqual(const esImageObj* other) const;
    // 1 when the two pictures have the same size, pixel format and type and encode to the same
    // bytes.
    static int IsEqualImage(Gdiplus::Image* a, Gdiplus::Image* b);

    // The list entry's record: the picture (version 130 for sheets of version 0x02000938 or
    // later, else 129) and the description (read only from sheets after 0x0106070A). Reading
    // raises the memory exception on a damaged record.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);
    // The entry a stored WORD index names: through the sheet's index translation, or without a
    // sheet in the image list of the open undo history's sheet. Null for 0xFFFF and for an
    // index outside the list.
    static esImageObj* Read(zArchive& ar, esStyleSheet* sheet);
    // Hands obj to the sheet's image list: the entry equal to it (obj deleted), or obj added.
    static esImageObj* SafeAdd(esStyleSheet* sheet, esImageObj* obj);

    // Own index in the style sheet's image list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;

private:
    void Attach(esDtImg* image);

    int m_nReserved = -1;
    int m_nImageDesc = -1;
    esDtImg* m_pImage = nullptr;
};
