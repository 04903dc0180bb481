// The export's files, written through the program's one file writer: each
// a hidden file beside its name until it is whole.
#include "scene/vase_export.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <span>

#include "base/message.h"
#include "base/output_file.h"
#include "mesh/print_figures.h"
#include "mesh/vase_mesh.h"
#include "scene/vase_state.h"
#include "shell/vase_version.h"

namespace {

constexpr auto MESH_FILE_SHORT = numberedNameShort(MESH_FILE_NAME);
constexpr auto PRINT_FILE_SHORT = numberedNameShort(PRINT_FILE_NAME);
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
            .sampling = request.sampling,
            .uSteps = request.uSteps,
            .vSteps = request.vSteps,
            .toleranceMm = request.print.toleranceMm,
            .heightMm = request.print.heightMm,
            .shaping = request.print.shaping,
            .texture = exportTexture(state),
            .wrap = state.scene.textureWrap};
}

// The shape the format needs and the maker's figures, both made before any
// file is opened, so that a shaping that cannot be made leaves nothing.
struct Prepared {
    std::unique_ptr<MeshShape> shape;
    PrintFigures figures;
    MeshTexture texture;
};

using Number = std::array<char, 32>;

Number number(const char* format, double value)
{
    Number text = {};
    std::snprintf(text.data(), text.size(), format, value);
    return text;
}

// When the tolerance asks for more steps than a mesh may have, one line
// says so.
void noteSteps(const MeshShape& shape, double toleranceMm)
{
    const bool around = shape.askedAround > MESH_MAX_STEPS;
    const bool along = shape.askedAlong > MESH_MAX_STEPS;
    if (!around && !along) {
        return;
    }
    const Number tolerance = number("%g", toleranceMm);
    const MessageNumber aroundSteps = messageNumber(shape.askedAround);
    const MessageNumber alongSteps = messageNumber(shape.askedAlong);
    const MessageNumber most = messageNumber(MESH_MAX_STEPS);
    if (around && along) {
        sayProblem({"a tolerance of ", tolerance.data(), " mm asks for ", aroundSteps.data(),
                    " steps around each quarter and ", alongSteps.data(),
                    " along the profile; the export uses ", most.data(), " each way"});
    } else {
        sayProblem({"a tolerance of ", tolerance.data(), " mm asks for ",
                    around ? aroundSteps.data() : alongSteps.data(),
                    around ? " steps around each quarter" : " steps along the profile",
                    "; the export uses ", most.data()});
    }
}

bool prepare(const MeshRequest& mesh, MeshFormat format, const char* shown, Prepared& prepared)
{
    if (const char* const problem = meshRequestProblem(mesh)) {
        sayProblem({"cannot export ", shown, ": ", problem});
        return false;
    }
    prepared.shape.reset(new (std::nothrow) MeshShape);
    if (prepared.shape == nullptr) {
        sayProblem({"cannot export ", shown, ": not enough memory"});
        return false;
    }
    prepared.texture = mesh.texture;
    MeshProblem problem = {};
    if (!buildMeshShape(mesh, format, *prepared.shape, problem) ||
        !measurePrint(mesh, prepared.figures, problem)) {
        sayProblem({"cannot export ", shown, ": ", problem.data()});
        return false;
    }
    if (mesh.sampling == MESH_SAMPLING_ROUND) {
        noteSteps(*prepared.shape, mesh.toleranceMm);
    }
    return true;
}

// The maker's line about the file written, and what a cut would give when
// the vase stands on a point.
void reportFigures(const char* name, const PrintFigures& figures)
{
    sayReport({name, ": ", printFiguresText(figures).data()});
    if (figures.baseMm > 0.0) {
        return;
    }
    const char* const standing = figures.onPoint ? "it stands on a point" : "it stands on an edge";
    if (!figures.hinted) {
        sayProblem({standing});
        return;
    }
    sayProblem({standing, "; --flat-base ", number("%.0f", figures.hintCutMm).data(),
                " gives a base ", number("%.1f", figures.hintBaseMm).data(), " mm across"});
}

// A writer that gave up without a failed write (the PNG encoder, the
// memory) still leaves its file marked as failed.
void noteEncoderFailure(OutputFile& file, bool written)
{
    if (!written) {
        failOutputFile(file, "the file could not be encoded");
    }
}

bool writeOneFile(const Prepared& prepared, MeshFormat format, OutputFile& file)
{
    MeshSink sink = sinkInto(file);
    const Generator generator = generatorName();
    const MeshShape& shape = *prepared.shape;
    noteEncoderFailure(file, format == MESH_FORMAT_GLB
                                 ? writeMeshGlb(shape, prepared.texture, generator.data(), sink)
                                 : writeMeshStl(shape, sink));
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
bool writeObjFiles(const Prepared& prepared, const VaseExport& request)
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
    whole[OBJ_TEXTURE] = writeMeshTexture(prepared.texture, sinks[OBJ_TEXTURE]);
    whole[OBJ_MATERIAL] = writeMeshMaterial(baseName(shown[OBJ_TEXTURE]), sinks[OBJ_MATERIAL]);
    whole[OBJ_MESH] = writeMeshObj(*prepared.shape, baseName(shown[OBJ_MATERIAL]), sinks[OBJ_MESH]);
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
    Prepared prepared = {};
    if (!prepare(sceneRequest(state, request), request.format, request.path, prepared)) {
        return false;
    }
    bool written = false;
    if (request.format == MESH_FORMAT_OBJ) {
        written = writeObjFiles(prepared, request);
    } else {
        OutputFile file = {};
        written = openOutputFile(request.path, file, {.inputs = request.inputs, .mark = nullptr}) &&
                  writeOneFile(prepared, request.format, file);
    }
    if (written) {
        reportFigures(request.path, prepared.figures);
    }
    return written;
}

bool saveVaseExport(const VaseState& state, MeshFormat format)
{
    const bool stl = format == MESH_FORMAT_STL;
    const NumberedName name = stl ? PRINT_FILE_NAME : MESH_FILE_NAME;
    const char* const shown = stl ? PRINT_FILE_SHORT.text() : MESH_FILE_SHORT.text();
    const MeshRequest mesh = sceneRequest(state, {.path = shown,
                                                  .format = format,
                                                  .sampling = MESH_SAMPLING_ROUND,
                                                  .uSteps = 0,
                                                  .vSteps = 0,
                                                  .print = state.print,
                                                  .inputs = {}});
    Prepared prepared = {};
    OutputFile file = {};
    if (!prepare(mesh, format, shown, prepared) || !openNumberedFile(name, file) ||
        !writeOneFile(prepared, format, file)) {
        return false;
    }
    // The figures first: once the name is out, all is said.
    reportFigures(outputFileName(file), prepared.figures);
    saySaved(state.notices, outputFileName(file));
    return true;
}
