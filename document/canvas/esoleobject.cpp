// Embedded objects: the operations forwarded to the host's hook, the undo exchange of items,
// the cached picture drawn in the editor and loaded into the slideshow scene.
#include "document/canvas/esoleobject.h"

#include <cstdlib>
#include <cstring>

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/canvas/esimage.h"
#include "document/core/esoleimple.h"
#include "document/core/esrender.h"
#include "document/doc/esbasedoc.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/shapes/esshapeole.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

esOleImple* esOleObject::m_pOleImple = nullptr;

esOleObject::esOleObject(void* item) : m_pItem(item) {}

esOleObject::~esOleObject()
{
    if (m_pShape) m_pShape->ForgetOle(this);
    ReleasePicture();
}

void esOleObject::ReleasePicture()
{
    if (m_pPicture) m_pPicture->Release();
    m_pPicture = nullptr;
}

// ---------------------------------------------------------------- forwarded queries

int esOleObject::IsOpen()
{
    return (m_pItem && m_pOleImple) ? m_pOleImple->IsOpen(m_pItem) : 0;
}

void esOleObject::Close()
{
    if (m_pItem && m_pOleImple) m_pOleImple->CloseItem(m_pItem);
}

int esOleObject::GetType()
{
    return m_pOleImple ? m_pOleImple->GetType(m_pItem) : 0;
}

int esOleObject::GetBaseLine()
{
    return m_pOleImple ? m_pOleImple->GetBaseLine(m_pItem) : -1;
}

SIZE esOleObject::GetSize()
{
    SIZE size{0, 0};
    if (m_pOleImple) m_pOleImple->GetExtent(&size, m_pItem);
    return size;
}

BYTE* esOleObject::GetData(int& size)
{
    size = 0;
    if (!m_pItem || !m_pOleImple) return nullptr;
    BYTE* data = m_pOleImple->GetData(m_pItem, &size);
    if (!data || size < 0) size = 0;
    return data;
}

int esOleObject::IsEqual(esOleObject* other)
{
    if (!other) return 0;
    int n1 = 0, n2 = 0;
    BYTE* a = GetData(n1);
    BYTE* b = other->GetData(n2);
    const int equal = a && b && n1 == n2 && (n1 == 0 || memcmp(a, b, (size_t)n1) == 0);
    free(a);
    free(b);
    return equal ? 1 : 0;
}

// ---------------------------------------------------------------- making, storing, copying items

int esOleObject::CreateFromStorage(IStorage* storage, esImageSheetrmation* images, zOleDoc* doc)
{
    if (!m_pOleImple) return 0;
    m_pItem = m_pOleImple->CreateFromStorage(this, storage, images, doc);
    return m_pItem ? 1 : 0;
}

void esOleObject::Serialize(zArchive& ar, esStyleSheet*)
{
    // The item's record is the host's: without the host nothing can write it, nor tell where
    // a stored one ends.
    if (!m_pOleImple) zApiThrowMemoryException();
    if (ar.IsStoring())
        m_pOleImple->SaveItem(m_pItem, ar);
    else
        m_pItem = m_pOleImple->LoadItem(this, ar);
}

esOleObject* esOleObject::Clone(zOleDoc* doc)
{
    if (!m_pOleImple) return nullptr;
    esOleObject* copy = m_pOleImple->CloneItem(this, doc);
    if (!copy || copy == this) return nullptr;
    if (m_pPicture && copy->m_pPicture != m_pPicture)
    {
        copy->ReleasePicture();
        m_pPicture->AddRef();
        copy->m_pPicture = m_pPicture;
    }
    return copy;
}

void* esOleObject::Reset(void* data, int& size)
{
    if (!m_pItem || !m_pOleImple) return data;
    void* item = m_pOleImple->CreateFromData(this, m_pItem, data, size);
    if (!item) return data;
    // The given block stays its owner's (the undo record frees it).
    BYTE* old = GetData(size);
    m_pOleImple->DeleteItem(m_pItem);
    m_pItem = item;
    ReleasePicture();
    return old;
}

void esOleObject::Delete(int self)
{
    // The host clears the item through OnOleDeleted; one that does not is not asked again.
    for (void* item = m_pItem; item && m_pOleImple; item = m_pItem)
    {
        m_pOleImple->DeleteItem(item);
        if (m_pItem == item) break;
    }
    if (self) delete this;
}

void esOleObject::OnChange()
{
    ReleasePicture();
}

// ---------------------------------------------------------------- the picture

esOleImg* esOleObject::GetSafeImage()
{
    if (m_pPicture || !m_pOleImple) return m_pPicture;
    Gdiplus::Metafile* metafile = m_pOleImple->GetMetafile(m_pItem, &m_pictInfo);
    m_pPicture = esOleImg::FormMetaFile(metafile);
    if (m_pPicture) m_pPicture->AddRef();
    return m_pPicture;
}

void esOleObject::Draw(esRender* render, RECT* rect)
{
    if (!render || !rect) return;
    esOleImg* picture = GetSafeImage();
    if (!picture) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    // Signed for the draw, so that the cache cannot free the decoded picture under it.
    esImage handle(picture);
    Gdiplus::Image* image = handle.GetImage();
    if (!image) return;
    eg_graphics::egImage source(image);
    g->DrawImage(&source, (int)rect->left, (int)rect->top, (int)(rect->right - rect->left),
                 (int)(rect->bottom - rect->top));
}

int esOleObject::Load(elfPage* page, elfSubject* subject, RECT* rect)
{
    if (!page || !subject || !rect) return 0;
    esOleImg* picture = GetSafeImage();
    if (!picture || picture->GetWidth() == 0 || picture->GetHeight() == 0) return 0;
    // The scene finds the picture by its digest among the page's image sources when it plays.
    auto* brush = new elfBitmapBrush();
    BYTE digest[16];
    picture->GetMD5().GetDigestBytes(digest);
    brush->SetDigest(digest);
    brush->SetOpacity(255);
    const float placement[6] = {(float)(rect->right - rect->left) / (float)picture->GetWidth(),
                                0,
                                0,
                                (float)(rect->bottom - rect->top) / (float)picture->GetHeight(),
                                (float)rect->left,
                                (float)rect->top};
    brush->SetTransfrom(placement);
    subject->Add(page, brush, 1);
    return 1;
}

// The document's open embedded object, which the drawing holds.
esOleObject* esBaseDoc::GetActiveOleItem()
{
    // Canvases hold no shape that embeds an object of another program yet, so no active shape
    // can be an open one.
    return nullptr;
}

int esBaseDoc::CheckOleClose()
{
    esOleObject* item = GetActiveOleItem();
    if (!item || !item->IsOpen()) return 0;
    item->Close();
    return 1;
}
