#include "platform/gfx/D3DXMesh.h"

namespace {
D3DXMeshFailures injected;
}

void SetD3DXMeshFailures(const D3DXMeshFailures& failures) { injected = failures; }

int FvfVertexSize(DWORD fvf) {
    if (fvf & ~(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1)) return 0;
    int size = 0;
    if (fvf & D3DFVF_XYZ) size += 12;
    if (fvf & D3DFVF_DIFFUSE) size += 4;
    if (fvf & D3DFVF_TEX1) size += 8;
    return size;
}

std::unique_ptr<D3DXMesh> D3DXMesh::Create(DWORD faces, DWORD vertices, DWORD options, DWORD fvf) {
    if (injected.create) return nullptr;
    const int vertexSize = FvfVertexSize(fvf);
    if (faces == 0 || vertices == 0 || vertices > 0x10000 || faces > 0x1000000 || vertexSize == 0)
        return nullptr;
    return std::unique_ptr<D3DXMesh>(new D3DXMesh(faces, vertices, options, fvf, vertexSize));
}

D3DXMesh::D3DXMesh(DWORD faces, DWORD vertices, DWORD options, DWORD fvf, int vertexSize)
    : faces_(faces),
      vertices_(vertices),
      options_(options),
      fvf_(fvf),
      vertexSize_(vertexSize),
      vertexData_(static_cast<size_t>(vertices) * static_cast<size_t>(vertexSize)),
      indexData_(static_cast<size_t>(faces) * 3) {}

D3DXMesh::~D3DXMesh() = default;

bool D3DXMesh::LockVertexBuffer(DWORD flags, void** data) {
    if (injected.lockVertexBuffer || vertexLocked_) return false;
    vertexLocked_ = true;
    *data = vertexData_.data();
    return true;
}

void D3DXMesh::UnlockVertexBuffer() { vertexLocked_ = false; }

bool D3DXMesh::LockIndexBuffer(DWORD flags, uint16_t** data) {
    if (injected.lockIndexBuffer || indexLocked_) return false;
    indexLocked_ = true;
    *data = indexData_.data();
    return true;
}

void D3DXMesh::UnlockIndexBuffer() { indexLocked_ = false; }
