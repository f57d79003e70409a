#pragma once
// Picture attributes of the scene: elfImage puts a page picture's Direct2D bitmap into the
// pass's image slot for the contents after it. It carries the picture's digest (elfSource) and
// finds the page's source by it; the rendition it takes is the source's for its attributes, so
// items of one picture and equal attributes share one rendition and one bitmap.
#include "document/scene/elfscene.h"
#include "graphics/render/egmd5.h"

// An attribute that names a page picture by its digest: unset (all zero) after construction.
class elfSource : public elfAttribute
{
public:
    ELF_ITEM_IDENTITY(elfSource, elfAttribute)
    elfSource() = default;

    // Set when any of the four words is nonzero.
    int IsSet() const { return m_code.a || m_code.b || m_code.c || m_code.d ? 1 : 0; }
    void Clear() { m_code = eg_gi::es_md5_code{0, 0, 0, 0}; }
    void SetDigest(const eg_gi::es_md5_code& code) { m_code = code; }
    const eg_gi::es_md5_code& GetDigest() const { return m_code; }

protected:
    explicit elfSource(WORD kind) : elfAttribute(kind) {}
    eg_gi::es_md5_code m_code{0, 0, 0, 0};
};

// A page picture for the Direct2D pass's image slot. Copies share the rendition, which the
// page's source owns.
class elfImage : public elfSource
{
public:
    ELF_ITEM_IDENTITY(elfImage, elfSource)
    // Either may be null: the attributes are copied when given (else the default record); a
    // source gives its digest and its rendition for the item's attributes.
    explicit elfImage(srcImage* image = nullptr, const ES_IMAGE_ATTRIB* attrib = nullptr);

    // 1 with a rendition; 0 for an unset digest; otherwise looks the picture up on the page
    // and takes its rendition when found, answering 1 either way.
    int OnLoad(elfPage* page) override;
    // Nothing: the GDI+ path has no image slot.
    void GetAttribute(elfPage*, esPainter*, GDIP_SOURCES*, DWORD, DWORD) override {}
    // The rendition's bitmap for the target (null without a target) in the image slot; without
    // a rendition the slot keeps what it holds.
    void GetAttribute(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,
                      DWORD replacement) override;

    srcImgItem* GetImgItem() const { return m_pItem; }
    const ES_IMAGE_ATTRIB& GetImageAttrib() const { return m_attrib; }

private:
    srcImgItem* m_pItem = nullptr;
    ES_IMAGE_ATTRIB m_attrib;
};
