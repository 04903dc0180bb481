// The export's files, written through the program's one file writer: each
// a hidden file beside its name until it is whole.
#include "scene/vase_export.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <span>

#include "base/message.h"
#include "base/output_file.h"
#include "mesh/vase_mesh.h"
#include "scene/vase_state.h"
#include "shell/vase_version.h"

namespace {

constexpr auto MESH_FILE_SHORT = numberedNameShort(MESH_FILE_NAME);
constexpr std::size_t ENDING_LENGTH = 4;  // ".obj"

using Generator = std::array<char, 32>;

Generator generatorName()
{
    Generator name = {};
    std::snprintf(name.data(), name.size(), "vase %s", VASE_VERSION);
    return name;
}

bool writeToFile(void* context, std::span<const std::uint8_t> bytes)
{
    return writeOutputBytes(*static_cast<OutputFile*>(context), bytes);
}

MeshSink sinkInto(OutputFile& file) { return {.context = &file, .write = writeToFile}; }

MeshRequest sceneRequest(const VaseState& state, const VaseExport& request)
{
    return {.profile = profilePoints(state.editor.working),
            .uSteps = request.uSteps,
            .vSteps = request.vSteps,
            .heightMm = request.heightMm,
            .texels = std::span<const std::uint8_t>(state.texture)};
}

// The window's steps have no limit of their own: past the export's, the
// file takes the export's, and says so.
void sayStepsCapped(const char* name, const SceneState& scene)
{
    const MessageNumber most = messageNumber(MESH_MAX_STEPS);
    const MessageNumber around = messageNumber(scene.uSteps);
    const MessageNumber along = messageNumber(scene.vSteps);
    if (scene.uSteps > MESH_MAX_STEPS && scene.vSteps > MESH_MAX_STEPS) {
        sayProblem({name, ": ", around.data(), " steps around and ", along.data(),
                    " along are more than the export's ", most.data(), "; exported at ",
                    most.data()});
    } else if (scene.uSteps > MESH_MAX_STEPS) {
        sayProblem({name, ": ", around.data(), " steps around is more than the export's ",
                    most.data(), "; exported at ", most.data()});
    } else if (scene.vSteps > MESH_MAX_STEPS) {
        sayProblem({name, ": ", along.data(), " steps along is more than the export's ",
                    most.data(), "; exported at ", most.data()});
    }
}

// A writer that gave up without a failed write (the PNG encoder, the
// memory) still leaves its file marked as failed.
void noteEncoderFailure(OutputFile& file, bool written)
{
    if (!written) {
        failOutputFile(file, "the file could not be encoded");
    }
}

bool writeOneFile(const MeshRequest& mesh, MeshFormat format, OutputFile& file)
{
    MeshSink sink = sinkInto(file);
    const Generator generator = generatorName();
    noteEncoderFailure(file, format == MESH_FORMAT_GLB ? writeMeshGlb(mesh, generator.data(), sink)
                                                       : writeMeshStl(mesh, sink));
    return finishOutputFile(file);
}

using PathText = std::array<char, PATH_MAX>;

// The OBJ's companions: the same name with another ending.
bool companionName(const char* path, const char* ending, PathText& name)
{
    const std::size_t stem = std::strlen(path) - ENDING_LENGTH;
    const int written =
        std::snprintf(name.data(), name.size(), "%.*s%s", static_cast<int>(stem), path, ending);
    return written > 0 && static_cast<std::size_t>(written) < name.size();
}

const char* baseName(const char* path)
{
    const char* const slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

enum ObjPart : int { OBJ_MESH = 0, OBJ_MATERIAL, OBJ_TEXTURE, OBJ_PARTS };

OutputMark outputMark(const MeshMark& mark) { return {.offset = mark.offset, .bytes = mark.bytes}; }

// Opens the three (the name given first, so that a folder that is not there
// is said of it), writes the three, and only then renames them into place,
// the mesh last: a failure anywhere leaves none of them behind. The user
// named the mesh, which may replace anything but an input; the material and
// the texture replace only what an earlier export wrote.
bool writeObjFiles(const MeshRequest& mesh, const VaseExport& request)
{
    const char* const path = request.path;
    std::array<PathText, OBJ_PARTS> names = {};
    if (!companionName(path, ".mtl", names[OBJ_MATERIAL]) ||
        !companionName(path, ".png", names[OBJ_TEXTURE])) {
        sayProblem({"cannot write ", path, ": the name is too long"});
        return false;
    }
    std::array<const char*, OBJ_PARTS> shown = {path, names[OBJ_MATERIAL].data(),
                                                names[OBJ_TEXTURE].data()};
    const OutputMark material = outputMark(meshMaterialMark());
    const OutputMark texture = outputMark(meshTextureMark());
    const std::array<OutputRules, OBJ_PARTS> rules = {
        {{.inputs = request.inputs, .mark = nullptr},
         {.inputs = request.inputs, .mark = &material},
         {.inputs = request.inputs, .mark = &texture}}};
    std::array<OutputFile, OBJ_PARTS> files = {};
    int opened = 0;
    while (opened < OBJ_PARTS && openOutputFile(shown[opened], files[opened], rules[opened])) {
        ++opened;
    }
    if (opened < OBJ_PARTS) {
        for (int part = 0; part < opened; ++part) {
            abandonOutputFile(files[part]);
        }
        return false;
    }
    std::array<MeshSink, OBJ_PARTS> sinks = {
        sinkInto(files[OBJ_MESH]), sinkInto(files[OBJ_MATERIAL]), sinkInto(files[OBJ_TEXTURE])};
    std::array<bool, OBJ_PARTS> whole = {};
    whole[OBJ_TEXTURE] = writeMeshTexture(mesh, sinks[OBJ_TEXTURE]);
    whole[OBJ_MATERIAL] = writeMeshMaterial(baseName(shown[OBJ_TEXTURE]), sinks[OBJ_MATERIAL]);
    whole[OBJ_MESH] = writeMeshObj(mesh, baseName(shown[OBJ_MATERIAL]), sinks[OBJ_MESH]);
    // Renamed into place in the order written, the mesh last, only when all
    // three are whole; otherwise the first that failed says why (finishing
    // it removes it) and none is kept.
    const bool allWhole = std::ranges::all_of(whole, [](bool part) { return part; });
    bool finishing = allWhole;
    bool reported = allWhole;
    for (int part = OBJ_PARTS - 1; part >= 0; --part) {
        noteEncoderFailure(files[part], whole[part]);
        if (finishing) {
            finishing = finishOutputFile(files[part]);
        } else if (!reported && !whole[part]) {
            finishOutputFile(files[part]);
            reported = true;
        } else {
            abandonOutputFile(files[part]);
        }
    }
    const bool written = allWhole && finishing;
    return written;
}

}  // namespace

bool exportVase(const VaseState& state, const VaseExport& request)
{
    const MeshRequest mesh = sceneRequest(state, request);
    if (const char* const problem = meshRequestProblem(mesh)) {
        sayProblem({"cannot export ", request.path, ": ", problem});
        return false;
    }
    if (request.format == MESH_FORMAT_OBJ) {
        return writeObjFiles(mesh, request);
    }
    OutputFile file = {};
    if (!openOutputFile(request.path, file, {.inputs = request.inputs, .mark = nullptr})) {
        return false;
    }
    return writeOneFile(mesh, request.format, file);
}

bool saveVaseExport(const VaseState& state)
{
    const SceneState& scene = state.scene;
    const MeshRequest mesh = sceneRequest(state, {.path = MESH_FILE_SHORT.text(),
                                                  .format = MESH_FORMAT_GLB,
                                                  .uSteps = std::min(scene.uSteps, MESH_MAX_STEPS),
                                                  .vSteps = std::min(scene.vSteps, MESH_MAX_STEPS),
                                                  .heightMm = MESH_DEFAULT_HEIGHT_MM,
                                                  .inputs = {}});
    if (const char* const problem = meshRequestProblem(mesh)) {
        sayProblem({"cannot export: ", problem});
        return false;
    }
    OutputFile file = {};
    if (!openNumberedFile(MESH_FILE_NAME, file)) {
        return false;
    }
    if (!writeOneFile(mesh, MESH_FORMAT_GLB, file)) {
        return false;
    }
    sayStepsCapped(outputFileName(file), scene);
    saySaved(state.notices, outputFileName(file));
    return true;
}
