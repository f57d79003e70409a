#pragma once
// Ours (not a platform API): an embedded object as this platform keeps it. No other program
// serves objects here, so an object is what its program left behind: its class, its own data
// (kept and handed on, never interpreted), its extent and the picture it was copied with. On
// the clipboard it travels as one block under "Embed Source" (or "Embedded Object"):
//
//   signature "VOBJ", version DWORD 1, the class id (DWORD, WORD, WORD, 8 bytes), the extent
//   in HIMETRIC (two 32-bit values, each 1 to kPlatformMaxObjectExtent), the data's length
//   DWORD and its bytes, the picture's length DWORD and its bytes (an enhanced metafile; none
//   when 0), all little-endian.
//
// The block may come from another process (through the X clipboard): the reader checks every
// length against the block before it takes anything.
#include "platform/ole/include/comobject.h"
#include "platform/ole/include/oleidl.h"

#include <string>
#include <vector>

// The largest side of an object's extent, in HIMETRIC: ten metres.
const LONG kPlatformMaxObjectExtent = 1000000;

struct PlatformEmbeddedObject
{
    CLSID clsid{};
    SIZE extent{0, 0};         // HIMETRIC
    std::vector<BYTE> data;    // the object's own
    std::vector<BYTE> picture; // enhanced-metafile bytes, empty for none
};

// The block of an object (GlobalAlloc, the caller's); null when memory runs out or the object
// breaks the rules above.
HGLOBAL PlatformWriteEmbeddedObject(const PlatformEmbeddedObject& object);
// The object a block holds: FALSE, and `object` untouched, for a block that is short, too long
// for its lengths, of another signature or version, of an extent out of range, or whose picture
// is no enhanced metafile.
BOOL PlatformReadEmbeddedObject(const void* block, SIZE_T size, PlatformEmbeddedObject& object);

// The object a client item holds: the stored object and the names its container gave it.
class PlatformStoredObject : public ole::ComObject<IOleObject>
{
public:
    // Made with one reference, the creator's.
    static PlatformStoredObject* Create(PlatformEmbeddedObject object);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR containerApp, LPCOLESTR containerObj) override;

    const PlatformEmbeddedObject& Object() const { return m_object; }
    const std::u16string& HostApp() const { return m_app; }
    const std::u16string& HostDocument() const { return m_document; }

private:
    explicit PlatformStoredObject(PlatformEmbeddedObject object) : m_object(std::move(object)) {}
    ~PlatformStoredObject() override = default;

    PlatformEmbeddedObject m_object;
    std::u16string m_app;
    std::u16string m_document;
};
