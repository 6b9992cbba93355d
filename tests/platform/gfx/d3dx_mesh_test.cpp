// The D3DX-style mesh on the null device: the particle system's layout, what it refuses, and
// the device's own buffer failures.
#include "../../engine/particles/NullDeviceRig.h"
#include "platform/gfx/D3DXMesh.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform::gfx;

TEST(D3DXMeshTest, TheParticleLayoutAndItsRefusals) {
    NullDeviceRig rig;
    // Position (0x002), diffuse colour (0x040) and one texture pair (0x100) add up to 0x142. The
    // vertex size follows from the same parts: 12 + 4 + 8 = 24 bytes.
    constexpr DWORD FVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    ASSERT_EQ(FVF, 0x142u);
    auto mesh = D3DXMesh::Create(6000, 12000, D3DXMESH_DYNAMIC, FVF, rig.Device());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetNumFaces(), 6000u);
    EXPECT_EQ(mesh->GetNumVertices(), 12000u);
    EXPECT_EQ(mesh->GetFVF(), 0x142u);
    EXPECT_EQ(mesh->GetNumBytesPerVertex(), 24u);

    // The whole of both buffers is writable and reads back as written.
    BYTE* data = nullptr;
    ASSERT_EQ(mesh->LockVertexBuffer(D3DLOCK_DISCARD, &data), D3D_OK);
    std::memset(data, 0xAB, 12000 * 24);
    mesh->UnlockVertexBuffer();
    ASSERT_EQ(mesh->LockIndexBuffer(D3DLOCK_DISCARD, &data), D3D_OK);
    // Three 16-bit indices a face make 36000 bytes, so 18000 indices. The last one reading 0xCDCD
    // shows that the write reached the very end of the buffer.
    std::memset(data, 0xCD, 6000 * 3 * 2);
    mesh->UnlockIndexBuffer();
    const auto indices = NullDeviceRig::ReadIndices(mesh.get());
    ASSERT_EQ(indices.size(), 18000u);
    EXPECT_EQ(indices.back(), 0xCDCDu);

    struct Case {
        const char* name;
        DWORD faces, vertices, fvf;
        bool device;
    };
    // Each row spoils one argument of the call that succeeded above. A 16-bit index reaches 65535,
    // so 65536 vertices can be addressed and 65537 is the first count past that.
    const Case refused[] = {
        {"no device", 6000, 12000, FVF, false},
        {"no faces", 0, 12000, FVF, true},
        {"no vertices", 6000, 0, FVF, true},
        {"past 16-bit indices", 6000, 65537, FVF, true},
        {"a format part it cannot size", 6000, 12000, FVF | 0x10, true},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(D3DXMesh::Create(c.faces, c.vertices, D3DXMESH_DYNAMIC, c.fvf, c.device ? rig.Device() : nullptr),
                  nullptr)
            << c.name;
    }

    Faults().vertexBuffer = true;
    EXPECT_EQ(D3DXMesh::Create(6000, 12000, D3DXMESH_DYNAMIC, FVF, rig.Device()), nullptr);
    // This is cleared before the index fault is set, so the second refusal can come only from the
    // index buffer.
    Faults().vertexBuffer = false;
    Faults().indexBuffer = true;
    EXPECT_EQ(D3DXMesh::Create(6000, 12000, D3DXMESH_DYNAMIC, FVF, rig.Device()), nullptr);
    Faults().indexBuffer = false;

    // The injected failures of the tests.
    SetD3DXMeshFailures({.lockVertexBuffer = true, .lockIndexBuffer = true});
    // A non-null start value makes the null check below prove that the failed lock itself cleared
    // the pointer.
    data = reinterpret_cast<BYTE*>(1);
    EXPECT_TRUE(FAILED(mesh->LockVertexBuffer(D3DLOCK_DISCARD, &data)));
    EXPECT_EQ(data, nullptr);
    EXPECT_TRUE(FAILED(mesh->LockIndexBuffer(D3DLOCK_DISCARD, &data)));
    SetD3DXMeshFailures({.create = true});
    EXPECT_EQ(D3DXMesh::Create(6000, 12000, D3DXMESH_DYNAMIC, FVF, rig.Device()), nullptr);
    // An empty set turns the injected failures off again, so they don't reach tests that run
    // later.
    SetD3DXMeshFailures({});
}
