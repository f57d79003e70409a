#pragma once
// The members every back end's pen, brush, font, image and path class declares alike: made from
// its device-independent source, owning a native object (so never copied), naming its device and
// rebuilt in place when the source changes.
#include "base/znocopy.h"
#include "graphics/render/egrender.h"

#define EG_RESOURCE_OVERRIDES(CLASS, SOURCE, DEVICE)                                                         \
    explicit CLASS(eg_gi::SOURCE* source);                                                                   \
    ~CLASS() override;                                                                                       \
    Z_NO_COPY(CLASS);                                                                                        \
    eg_gi::egDeviceType GetDeviceType() override                                                             \
    {                                                                                                        \
        return eg_gi::DEVICE;                                                                                \
    }                                                                                                        \
    void Update(eg_gi::IEsRenderer* renderer) override

// A brush's makers, one for each kind of its source.
#define EG_BRUSH_MAKERS                                                                                      \
    void CreateSolid(eg_gi::IEsRenderer* renderer) override;                                                 \
    void CreateHatch(eg_gi::IEsRenderer* renderer) override;                                                 \
    void CreateTexture(eg_gi::IEsRenderer* renderer) override;                                               \
    void CreateLinearGradient(eg_gi::IEsRenderer* renderer) override;                                        \
    void CreateGradient(eg_gi::IEsRenderer* renderer) override
