#pragma once
// The members every back end's pen, brush, font, image and path class declares alike: made from
// its device-independent source, owning a native object (so never copied), naming its device and
// rebuilt in place when the source changes.
#include "base/znocopy.h"
#include "graphics/render/egrender.h"

#define EG_RESOURCE_OVERRIDES(CLASS, SOURCE, DEVICE)                                                          \
    explicit CLASS(eg_gi::SOURCE* source);                                                                   \
    ~CLASS() override;                                                                                       \
    Z_NO_COPY(CLASS);                                                                                        \
    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::DEVICE; }                                   \
    void Update(eg_gi::IEsRenderer* renderer) override
