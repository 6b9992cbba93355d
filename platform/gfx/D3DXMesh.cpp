/*
 * Builds a mesh as a matched pair of device buffers and gives out whole-buffer locks on them.
 * Create derives the vertex size from the format, asks the device for the vertex buffer and then
 * the index buffer, and moves both into the mesh. The failure switches are shared by the whole
 * process and read again at every lock, so they also affect meshes made before they were set.
 */
#include "platform/gfx/D3DXMesh.h"

#include <utility>

namespace {
D3DXMeshFailures injected;
}

void SetD3DXMeshFailures(const D3DXMeshFailures& failures) { injected = failures; }

int FvfVertexSize(DWORD fvf) {
    if (fvf & ~(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1)) return 0;
    // All three parts together give 12 + 4 + 8 = 24 bytes.
    int size = 0;
    if (fvf & D3DFVF_XYZ) size += 12;
    if (fvf & D3DFVF_DIFFUSE) size += 4;
    if (fvf & D3DFVF_TEX1) size += 8;
    return size;
}

std::unique_ptr<D3DXMesh> D3DXMesh::Create(DWORD faces, DWORD vertices, DWORD options, DWORD fvf,
                                           IDirect3DDevice8* device) {
    if (injected.create || !device) return nullptr;
    const int vertexSize = FvfVertexSize(fvf);
    // 16-bit indices reach 65536 vertices; three indices per face.
    if (faces == 0 || vertices == 0 || vertices > 0x10000 || faces > 0x1000000 || vertexSize == 0) return nullptr;
    // Either bit of D3DXMESH_DYNAMIC is enough, and both buffers get the same usage.
    const DWORD usage = (options & D3DXMESH_DYNAMIC) ? (D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY) : D3DUSAGE_WRITEONLY;
    D3DPtr<IDirect3DVertexBuffer8> vb;
    if (FAILED(device->CreateVertexBuffer(vertices * static_cast<UINT>(vertexSize), usage, fvf, D3DPOOL_DEFAULT,
                                          vb.Out())))
        return nullptr;
    D3DPtr<IDirect3DIndexBuffer8> ib;
    // Indices take 2 bytes, so 100 faces need 600. The face cap keeps the product at 100,663,296
    // or less, within 32 bits.
    if (FAILED(device->CreateIndexBuffer(faces * 3 * 2, usage, D3DFMT_INDEX16, D3DPOOL_DEFAULT, ib.Out())))
        return nullptr;
    return std::unique_ptr<D3DXMesh>(
        new D3DXMesh(faces, vertices, fvf, static_cast<UINT>(vertexSize), std::move(vb), std::move(ib)));
}

D3DXMesh::D3DXMesh(DWORD faces, DWORD vertices, DWORD fvf, UINT vertexSize, D3DPtr<IDirect3DVertexBuffer8> vb,
                   D3DPtr<IDirect3DIndexBuffer8> ib)
    : faces_(faces),
      vertices_(vertices),
      fvf_(fvf),
      vertexSize_(vertexSize),
      vertexBuffer_(std::move(vb)),
      indexBuffer_(std::move(ib)) {}

HRESULT D3DXMesh::LockVertexBuffer(DWORD flags, BYTE** data) {
    // A forced failure never reaches the buffer, so no unlock is owed.
    if (injected.lockVertexBuffer) {
        if (data) *data = nullptr;
        return D3DERR_INVALIDCALL;
    }
    return vertexBuffer_->Lock(0, 0, data, flags);
}

HRESULT D3DXMesh::UnlockVertexBuffer() { return vertexBuffer_->Unlock(); }

HRESULT D3DXMesh::LockIndexBuffer(DWORD flags, BYTE** data) {
    if (injected.lockIndexBuffer) {
        if (data) *data = nullptr;
        return D3DERR_INVALIDCALL;
    }
    return indexBuffer_->Lock(0, 0, data, flags);
}

HRESULT D3DXMesh::UnlockIndexBuffer() { return indexBuffer_->Unlock(); }
