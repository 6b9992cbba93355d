// The null device: draws nothing and records every draw call with the states, texture and
// transforms in force, so tests can read what a frame drew.
#include "platform/gfx/DeviceCommon.h"
#include "platform/gfx/GfxDriver.h"

#include <cstring>

namespace platform::gfx::detail {

namespace {

// Nothing is rendered: the state members read in DoDraw are inherited, and their values are copied
// into the shared record as they stand at the moment of the draw.
class NullDevice final : public DeviceBase {
public:
    using DeviceBase::DeviceBase;

protected:
    HRESULT DoDraw(const Draw& d) override {
        NullRecord& r = Recorded();
        DrawCall call;
        call.type = d.type;
        call.primitiveCount = d.primitiveCount;
        call.baseVertex = baseVertex_;
        call.minIndex = d.minIndex;
        call.numVertices = d.numVertices;
        call.startIndex = d.startIndex;
        call.texture = texture_;
        call.fvf = fvf_;
        call.srcBlend = renderStates_[D3DRS_SRCBLEND];
        call.destBlend = renderStates_[D3DRS_DESTBLEND];
        call.alphaBlend = renderStates_[D3DRS_ALPHABLENDENABLE];
        call.zWrite = renderStates_[D3DRS_ZWRITEENABLE];
        call.alphaTest = renderStates_[D3DRS_ALPHATESTENABLE];
        call.colorOp = stageStates_[D3DTSS_COLOROP];
        call.world = world_;
        call.view = view_;
        call.projection = projection_;
        // A stride shorter than Vertex would make the copy run into the next vertex, and past the
        // buffer at the last one. Such draws are still recorded, only without vertices.
        if (r.keepVertices && stride_ >= sizeof(Vertex)) {
            const BYTE* base = stream_->bytes.data();
            auto vertexAt = [&](size_t i) {
                Vertex v;
                // Copied with memcpy because stride_ need not keep every vertex aligned for
                // Vertex.
                std::memcpy(&v, base + i * stride_, sizeof v);
                return v;
            };
            if (d.indexCount) {
                const auto* idx = reinterpret_cast<const uint16_t*>(indices_->bytes.data()) + d.startIndex;
                call.vertices.reserve(d.indexCount);
                // Vertices are stored in draw order, so a shared vertex appears once per index.
                // With baseVertex_ 100 and startIndex 6, a value of 3 in index slot 6 yields
                // vertex 103 first.
                for (UINT i = 0; i < d.indexCount; ++i) call.vertices.push_back(vertexAt(baseVertex_ + idx[i]));
            } else {
                // A draw without indices starts at its own firstVertex; baseVertex_ plays no part.
                for (UINT i = 0; i < d.numVertices; ++i) call.vertices.push_back(vertexAt(d.firstVertex + i));
            }
        }
        r.draws.push_back(std::move(call));
        return D3D_OK;
    }
    // Neither clearing nor presenting touches the record, so draws of successive frames add up
    // until the record is emptied elsewhere.
    HRESULT DoClear(D3DCOLOR) override { return D3D_OK; }
    HRESULT DoPresent() override { return D3D_OK; }
};

class NullAdapter final : public AdapterBase {
protected:
    // Fixed values, so results do not depend on the machine's display.
    D3DDISPLAYMODE DriverDesktop() override {
        D3DDISPLAYMODE m;
        m.Width = 1024;
        m.Height = 768;
        m.RefreshRate = 60;
        m.Format = D3DFMT_X8R8G8B8;
        return m;
    }
    IDirect3DDevice8* MakeDevice(HWND, const D3DPRESENT_PARAMETERS& parameters) override {
        return new NullDevice(parameters);
    }
};

}  // namespace

IDirect3D8* MakeNullAdapter() { return new NullAdapter(); }

}  // namespace platform::gfx::detail

namespace platform::gfx {

IDirect3DDevice8* SharedNullDevice() {
    // Runs once, on the first call; a null result is kept too and not retried. The driver choice
    // and keepVertices are shared settings and stay changed afterwards.
    static IDirect3DDevice8* device = [] {
        SelectDriver(Driver::Null);
        Recorded().keepVertices = false;
        static IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS p;
        p.BackBufferWidth = 800;
        p.BackBufferHeight = 600;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.BackBufferCount = 1;
        p.Windowed = 1;
        IDirect3DDevice8* d = nullptr;
        if (d3d) d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &d);
        return d;
    }();
    return device;
}

}  // namespace platform::gfx
