#pragma once
// The D3DX-style mesh the particle system draws from: one vertex buffer and one 16-bit
// index buffer made together for a vertex format, both dynamic (locked with discard and
// rewritten whole).

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

inline constexpr DWORD D3DXMESH_DYNAMIC = 0x0600;  // vertex and index buffers both dynamic
inline constexpr DWORD D3DFVF_XYZ = 0x002;
inline constexpr DWORD D3DFVF_DIFFUSE = 0x040;
inline constexpr DWORD D3DFVF_TEX1 = 0x100;
inline constexpr DWORD D3DLOCK_DISCARD = 0x2000;

// Bytes per vertex of a format made of XYZ, DIFFUSE and TEX1 (the only parts used here);
// 0 for a format with anything else.
int FvfVertexSize(DWORD fvf);

class D3DXMesh {
public:
    // Null when the sizes are 0, exceed 16-bit indexing, or the format is not supported.
    static std::unique_ptr<D3DXMesh> Create(DWORD faces, DWORD vertices, DWORD options, DWORD fvf);
    ~D3DXMesh();
    D3DXMesh(const D3DXMesh&) = delete;
    D3DXMesh& operator=(const D3DXMesh&) = delete;

    // False when already locked (or a failure was injected); the contents are undefined
    // after a discard lock until written.
    bool LockVertexBuffer(DWORD flags, void** data);
    void UnlockVertexBuffer();
    bool LockIndexBuffer(DWORD flags, uint16_t** data);
    void UnlockIndexBuffer();

    DWORD GetFVF() const { return fvf_; }
    DWORD GetNumFaces() const { return faces_; }
    DWORD GetNumVertices() const { return vertices_; }
    int GetVertexSize() const { return vertexSize_; }

    // The contents as last unlocked.
    const uint8_t* VertexData() const { return vertexData_.data(); }
    const uint16_t* IndexData() const { return indexData_.data(); }

private:
    D3DXMesh(DWORD faces, DWORD vertices, DWORD options, DWORD fvf, int vertexSize);

    DWORD faces_;
    DWORD vertices_;
    DWORD options_;
    DWORD fvf_;
    int vertexSize_;
    std::vector<uint8_t> vertexData_;
    std::vector<uint16_t> indexData_;
    bool vertexLocked_ = false;
    bool indexLocked_ = false;
};

// Test hooks: make the next mesh creations or locks fail.
struct D3DXMeshFailures {
    bool create = false;
    bool lockVertexBuffer = false;
    bool lockIndexBuffer = false;
};
void SetD3DXMeshFailures(const D3DXMeshFailures& failures);
