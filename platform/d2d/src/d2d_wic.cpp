// The imaging factory and its registration as the in-process server of its class.
#include "platform/d2d/include/wincodec.h"
#include "platform/d2d/src/d2d_internal.h"

const CLSID CLSID_WICImagingFactory2 = {0x317d06e8, 0x5f24, 0x433d, {0xbd, 0xf7, 0x79, 0xce, 0x68, 0xd8, 0xab, 0xc2}};
const IID IID_IWICImagingFactory = {0xec5ec8a9, 0xc395, 0x4314, {0x9c, 0x77, 0x54, 0xd7, 0xa9, 0x35, 0xff, 0x70}};
const IID IID_IWICImagingFactory2 = {0x7b816b45, 0x1996, 0x4476, {0xb1, 0x32, 0xde, 0x9e, 0x24, 0x7c, 0x8a, 0xf0}};

namespace d2d_impl
{
namespace
{

class ImagingFactory : public Com<IWICImagingFactory2>
{
protected:
    void* Query(REFIID riid) override
    {
        if (riid == IID_IWICImagingFactory) return static_cast<IWICImagingFactory*>(this);
        if (riid == IID_IWICImagingFactory2) return static_cast<IWICImagingFactory2*>(this);
        return Com<IWICImagingFactory2>::Query(riid);
    }
};

HRESULT CreateImagingFactory(REFIID iid, void** object)
{
    auto* made = new ImagingFactory();
    const HRESULT hr = made->QueryInterface(iid, object);
    made->Release();
    return hr;
}

// This library serves the class from the moment it is loaded, as an installed server would.
const struct Registration
{
    Registration() { PlatformCoRegisterInprocServer(CLSID_WICImagingFactory2, CreateImagingFactory); }
} g_registration;

} // namespace
} // namespace d2d_impl
