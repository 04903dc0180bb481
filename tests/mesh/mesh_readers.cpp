#include "mesh_readers.h"

#include <admesh/stl.h>
#include <tiny_gltf.h>
#include <tiny_obj_loader.h>

#include <cstring>
#include <filesystem>

namespace {

// The accessor's elements as floats, whatever their stride.
template <std::size_t N>
std::vector<std::array<float, N>> floatsOf(const tinygltf::Model& model, int accessorIndex)
{
    const tinygltf::Accessor& accessor = model.accessors.at(accessorIndex);
    const tinygltf::BufferView& view = model.bufferViews.at(accessor.bufferView);
    const unsigned char* data =
        model.buffers.at(view.buffer).data.data() + view.byteOffset + accessor.byteOffset;
    const int stride = accessor.ByteStride(view);
    std::vector<std::array<float, N>> values(accessor.count);
    for (std::size_t i = 0; i < accessor.count; ++i) {
        std::memcpy(values[i].data(), data + i * static_cast<std::size_t>(stride),
                    sizeof(float) * N);
    }
    return values;
}

std::vector<unsigned> indicesOf(const tinygltf::Model& model, int accessorIndex)
{
    const tinygltf::Accessor& accessor = model.accessors.at(accessorIndex);
    const tinygltf::BufferView& view = model.bufferViews.at(accessor.bufferView);
    const unsigned char* data =
        model.buffers.at(view.buffer).data.data() + view.byteOffset + accessor.byteOffset;
    std::vector<unsigned> values(accessor.count);
    if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
        std::memcpy(values.data(), data, accessor.count * sizeof(unsigned));
    }
    return values;
}

RgbImage rgbOf(const tinygltf::Image& image)
{
    RgbImage rgb;
    rgb.width = image.width;
    rgb.height = image.height;
    const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    for (std::size_t i = 0; i < pixels; ++i) {
        for (int c = 0; c < 3; ++c) {
            rgb.rgb.push_back(image.image[i * image.component + c]);
        }
    }
    return rgb;
}

}  // namespace

ReadMesh readGlb(const std::string& path)
{
    ReadMesh mesh;
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string warning;
    if (!loader.LoadBinaryFromFile(&model, &mesh.problem, &warning, path)) {
        mesh.problem += warning;
        return mesh;
    }
    if (model.meshes.size() != 1 || model.meshes[0].primitives.size() != 1) {
        mesh.problem = "not one mesh of one primitive";
        return mesh;
    }
    const tinygltf::Primitive& primitive = model.meshes[0].primitives[0];
    mesh.positions = floatsOf<3>(model, primitive.attributes.at("POSITION"));
    mesh.normals = floatsOf<3>(model, primitive.attributes.at("NORMAL"));
    mesh.texCoords = floatsOf<2>(model, primitive.attributes.at("TEXCOORD_0"));
    mesh.indices = indicesOf(model, primitive.indices);
    const tinygltf::Material& material = model.materials.at(primitive.material);
    const tinygltf::Texture& texture =
        model.textures.at(material.pbrMetallicRoughness.baseColorTexture.index);
    mesh.texture = rgbOf(model.images.at(texture.source));
    const tinygltf::Sampler& sampler = model.samplers.at(texture.sampler);
    const bool repeated = sampler.wrapS == TINYGLTF_TEXTURE_WRAP_REPEAT &&
                          sampler.wrapT == TINYGLTF_TEXTURE_WRAP_REPEAT;
    if (repeated && sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST &&
        sampler.minFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) {
        mesh.sampling = Sampling::NEAREST;
    } else if (repeated && sampler.magFilter == TINYGLTF_TEXTURE_FILTER_LINEAR &&
               sampler.minFilter == TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR) {
        mesh.sampling = Sampling::TRILINEAR;
    }
    return mesh;
}

ReadMesh readObj(const std::string& path)
{
    ReadMesh mesh;
    tinyobj::ObjReaderConfig config;
    config.triangulate = false;
    config.mtl_search_path = std::filesystem::path(path).parent_path().string();
    tinyobj::ObjReader reader;
    if (!reader.ParseFromFile(path, config) || reader.GetShapes().size() != 1 ||
        reader.GetMaterials().size() != 1) {
        mesh.problem = reader.Error() + reader.Warning() + " (want one shape, one material)";
        return mesh;
    }
    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    for (const tinyobj::index_t& corner : reader.GetShapes()[0].mesh.indices) {
        const auto v = static_cast<std::size_t>(corner.vertex_index);
        const auto n = static_cast<std::size_t>(corner.normal_index);
        const auto t = static_cast<std::size_t>(corner.texcoord_index);
        mesh.indices.push_back(static_cast<unsigned>(mesh.positions.size()));
        mesh.positions.push_back(
            {attrib.vertices[3 * v], attrib.vertices[3 * v + 1], attrib.vertices[3 * v + 2]});
        mesh.normals.push_back(
            {attrib.normals[3 * n], attrib.normals[3 * n + 1], attrib.normals[3 * n + 2]});
        // OBJ's v runs upward from the picture's bottom row.
        mesh.texCoords.push_back({attrib.texcoords[2 * t], 1.0F - attrib.texcoords[2 * t + 1]});
    }
    const std::string texture =
        config.mtl_search_path + "/" + reader.GetMaterials()[0].diffuse_texname;
    if (!readPng(texture, mesh.texture)) {
        mesh.problem = "cannot read the texture " + texture;
    }
    mesh.sampling = Sampling::UNSAID;
    return mesh;
}

ReadMesh readStl(const std::string& path)
{
    ReadMesh mesh;
    stl_file stl = {};
    std::string name = path;
    stl_open(&stl, name.data());
    if (stl_get_error(&stl) != 0) {
        mesh.problem = "ADMesh cannot open " + path;
        stl_close(&stl);
        return mesh;
    }
    for (int f = 0; f < stl.stats.number_of_facets; ++f) {
        const stl_facet& facet = stl.facet_start[f];
        for (const stl_vertex& v : facet.vertex) {
            mesh.indices.push_back(static_cast<unsigned>(mesh.positions.size()));
            mesh.positions.push_back({v.x, v.y, v.z});
            mesh.normals.push_back({facet.normal.x, facet.normal.y, facet.normal.z});
        }
    }
    stl_close(&stl);
    return mesh;
}
