#pragma once
// Dropping a held native object: releases it when held and forgets it, so a second call is
// harmless.
template <class T> void D2DReleaseOf(T*& object)
{
    if (object) object->Release();
    object = nullptr;
}
