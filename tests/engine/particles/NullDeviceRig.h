/*
 * Sets up a Direct3D 8 device on the null driver for tests that need real mesh and device objects.
 * The constructor selects the driver and clears old faults and recordings before it creates
 * anything, and it throws if the interface or the device cannot be had, so a finished rig has a
 * device. The static readers work on any mesh and return copies of its buffers. Driver choice,
 * faults and mesh failures are global, not per rig.
 */
#pragma once
// A recording null device for the particle tests: no window, nothing drawn, every draw kept.

#include "platform/gfx/D3D8.h"
#include "platform/gfx/D3DXMesh.h"
#include "platform/gfx/GfxDriver.h"

#include <cstring>
#include <stdexcept>
#include <vector>

class NullDeviceRig {
public:
    NullDeviceRig() {
        platform::gfx::SelectDriver(platform::gfx::Driver::Null);
        platform::gfx::ClearFaults();
        platform::gfx::ClearRecorded();
        d3d_ = D3DPtr<IDirect3D8>(Direct3DCreate8(D3D_SDK_VERSION));
        if (!d3d_) throw std::runtime_error("no null adapter");
        D3DPRESENT_PARAMETERS p;
        p.BackBufferWidth = 800;
        p.BackBufferHeight = 600;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.BackBufferCount = 1;
        p.SwapEffect = D3DSWAPEFFECT_COPY;
        p.Windowed = 1;
        if (FAILED(d3d_->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p,
                                      device_.Out())))
            throw std::runtime_error("no null device");
    }
    // Failures that a test switched on are global and would otherwise reach the next test.
    ~NullDeviceRig() {
        SetD3DXMeshFailures({});
        platform::gfx::ClearFaults();
    }

    IDirect3DDevice8* Device() const { return device_.Get(); }

    // The mesh's contents as last written.
    template <class T>
    static std::vector<T> ReadVertices(D3DXMesh* mesh) {
        return Read<T>(mesh->GetVertexBuffer(), mesh->GetNumVertices());
    }
    static std::vector<uint16_t> ReadIndices(D3DXMesh* mesh) {
        // Each face is a triangle with three 16-bit indices.
        return Read<uint16_t>(mesh->GetIndexBuffer(), mesh->GetNumFaces() * 3);
    }

private:
    template <class T, class Buffer>
    static std::vector<T> Read(Buffer* buffer, size_t count) {
        std::vector<T> out(count);
        BYTE* data = nullptr;
        // A failed lock gives an empty vector and not count zeroed elements, so a size check
        // notices it.
        if (FAILED(buffer->Lock(0, 0, &data, D3DLOCK_READONLY)) || !data) return {};
        std::memcpy(out.data(), data, count * sizeof(T));
        buffer->Unlock();
        return out;
    }

    // Members are destroyed in reverse order, so the device is released before the interface that
    // created it.
    D3DPtr<IDirect3D8> d3d_;
    D3DPtr<IDirect3DDevice8> device_;
};
