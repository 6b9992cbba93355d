#pragma once
// The D3DX-style mesh the particle system draws from: one vertex buffer and one 16-bit index
// buffer made together on a device for a vertex format, both dynamic (locked with discard
// and rewritten whole). The buffers are the device's own, so they draw like any other.

#include "platform/gfx/D3D8.h"

#include <memory>

inline constexpr DWORD D3DXMESH_DYNAMIC = 0x0600;  // vertex and index buffers both dynamic

// Bytes per vertex of a format made of XYZ, DIFFUSE and TEX1 (the only parts used here);
// 0 for a format with anything else.
int FvfVertexSize(DWORD fvf);

class D3DXMesh {
public:
    // Null without a device, for sizes of 0 or past 16-bit indexing, an unsupported format,
    // or when the device cannot make a buffer.
    static std::unique_ptr<D3DXMesh> Create(DWORD faces, DWORD vertices, DWORD options, DWORD fvf,
                                            IDirect3DDevice8* device);
    D3DXMesh(const D3DXMesh&) = delete;
    D3DXMesh& operator=(const D3DXMesh&) = delete;

    HRESULT LockVertexBuffer(DWORD flags, BYTE** data);
    HRESULT UnlockVertexBuffer();
    HRESULT LockIndexBuffer(DWORD flags, BYTE** data);
    HRESULT UnlockIndexBuffer();

    IDirect3DVertexBuffer8* GetVertexBuffer() const { return vertexBuffer_.Get(); }
    IDirect3DIndexBuffer8* GetIndexBuffer() const { return indexBuffer_.Get(); }
    DWORD GetFVF() const { return fvf_; }
    DWORD GetNumFaces() const { return faces_; }
    DWORD GetNumVertices() const { return vertices_; }
    UINT GetNumBytesPerVertex() const { return vertexSize_; }

private:
    D3DXMesh(DWORD faces, DWORD vertices, DWORD fvf, UINT vertexSize, D3DPtr<IDirect3DVertexBuffer8> vb,
             D3DPtr<IDirect3DIndexBuffer8> ib);

    DWORD faces_;
    DWORD vertices_;
    DWORD fvf_;
    UINT vertexSize_;
    D3DPtr<IDirect3DVertexBuffer8> vertexBuffer_;
    D3DPtr<IDirect3DIndexBuffer8> indexBuffer_;
};

// Test hooks: while set, mesh creation or the mesh's locks fail (on any device).
struct D3DXMeshFailures {
    bool create = false;
    bool lockVertexBuffer = false;
    bool lockIndexBuffer = false;
};
void SetD3DXMeshFailures(const D3DXMeshFailures& failures);
