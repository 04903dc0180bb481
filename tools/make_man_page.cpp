// Writes the program's manual page, vase.1, from the same tables as --help.
//
// Usage: make_man_page OUTPUT.1
#include <array>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "picture/raw_texture.h"
#include "scene/controls.h"
#include "shell/option_table.h"
#include "shell/program_texts.h"
#include "shell/vase_version.h"

namespace {

// A character as UTF-8 bytes and the roff escape that stands for it in the page.
struct Special {
    const char* utf8;
    const char* roff;
};

// The characters of the tables that need a name in roff, so that the page
// reads the same on a terminal that has no UTF-8.
constexpr std::array<Special, 10> SPECIALS = {{
    {"←", "\\(<-"},
    {"→", "\\(->"},
    {"↑", "\\(ua"},
    {"↓", "\\(da"},
    {"°", "\\(de"},
    {"×", "\\(mu"},
    {"÷", "\\(di"},
    {"−", "\\(mi"},
    {"±", "\\(+-"},
    {"-", "\\-"},
}};

// `text` as roff running text: named specials, escaped backslashes, and no
// line starting with a control character.
std::string roff(const char* text)
{
    // A line of roff that starts with a dot or an apostrophe is read as a request; the zero-width
    // \& in front makes it text.
    std::string out = (*text == '.' || *text == '\'') ? "\\&" : "";
    while (*text != '\0') {
        const Special* match = nullptr;
        // Entries are tried in table order, and the first whose bytes match at this point wins; a
        // plain hyphen becomes \-, so option names print as typed minus signs.
        for (const Special& special : SPECIALS) {
            if (std::strncmp(text, special.utf8, std::strlen(special.utf8)) == 0) {
                match = &special;
                break;
            }
        }
        if (match != nullptr) {
            out += match->roff;
            text += std::strlen(match->utf8);
        } else if (*text == '\\') {
            // \e is roff's printable backslash; a lone backslash would start an escape.
            out += "\\e";
            ++text;
        } else {
            // Any other byte, including UTF-8 the table does not name, is copied as it is.
            out += *text++;
        }
    }
    return out;
}

// Writes a .TP paragraph, with the tag on its own line and the body indented beneath it. Only the
// body passes through roff here, so callers hand in a tag that is already escaped.
void tagged(std::FILE* out, const std::string& tag, const char* body)
{
    std::fprintf(out, ".TP\n%s\n%s\n", tag.c_str(), roff(body).c_str());
}

// "-h, --help" in bold, a value's name in italics; the picture, a name
// itself, in italics.
std::string optionTag(const OptionRow& row)
{
    if (row.kind == OPTION_PICTURE) {
        return "\\fI" + roff(row.spelling) + "\\fR";
    }
    // For an alias "-h" and a spelling "--help" this gives \fB\-h\fR, \fB\-\-help\fR, followed by
    // the value's name in italics when the row has one.
    std::string tag = "\\fB";
    if (row.alias != nullptr) {
        tag += roff(row.alias) + "\\fR, \\fB";
    }
    tag += roff(row.spelling) + "\\fR";
    if (row.value != nullptr) {
        tag += " \\fI" + roff(row.value) + "\\fR";
    }
    return tag;
}

void options(std::FILE* out, std::span<const OptionRow> rows)
{
    for (const OptionRow& row : rows) {
        tagged(out, optionTag(row), row.meaning);
    }
}

void keysRefused(std::FILE* out)
{
    std::fputs(".SS Keys that \\-\\-keys refuses\n", out);
    for (int i = 0; i < controlCount(programControls()); ++i) {
        const ControlBinding& row = controlAt(programControls(), i);
        // Only controls with a refusal text are listed, with that text in place of their effect.
        if (row.offscreenRefusal != nullptr) {
            tagged(out, roff(row.input), row.offscreenRefusal);
        }
    }
}

void files(std::FILE* out)
{
    // .I sets the file's name in italics as the tag of its paragraph.
    std::fprintf(out, ".SH FILES\n.TP\n.I %s\n", roff(RAW_TEXTURE_FILE).c_str());
    for (const char* sentence : TEXTURE_FILE_PARAGRAPH) {
        std::fprintf(out, "%s\n", roff(sentence).c_str());
    }
    std::fputs(
        ".TP\n.I vase\\-001.png\n"
        "and the following numbers: pictures saved with F12 in the working folder.\n",
        out);
    std::fputs(".TP\n.I vase\\-profile\\-001.txt\n", out);
    for (const char* sentence : PROFILE_FILE_PARAGRAPH) {
        std::fprintf(out, "%s\n", roff(sentence).c_str());
    }
}

void exitStatuses(std::FILE* out)
{
    std::fputs(".SH EXIT STATUS\n", out);
    for (const ExitStatusRow& row : EXIT_STATUSES) {
        tagged(out, "\\fB" + std::to_string(row.status) + "\\fR", row.meaning);
    }
}

void writePage(std::FILE* out)
{
    // Gives the title, section 1, an empty date, the program's version as the source and the
    // manual's name.
    std::fprintf(out, ".TH VASE 1 \"\" \"vase %s\" \"User Commands\"\n", VASE_VERSION);
    // File names stay whole: no hyphenation.
    std::fputs(".nh\n", out);
    std::fputs(".SH NAME\nvase \\- interactive viewer of a textured vase of revolution\n", out);
    std::fprintf(out, ".SH SYNOPSIS\n%s\n", roff(PROGRAM_SYNOPSIS).c_str());
    std::fputs(
        ".SH DESCRIPTION\n"
        "Opens a window showing a vase modelled as a surface of revolution, textured\n"
        "with a picture and lit by one light.\n"
        "Mouse drags with modifier keys turn, roll, zoom and pan it; keys turn it,\n"
        "snap it to preset orientations and change how it is drawn.\n"
        "The profile panel (e) shows the curve the vase is turned from; dragging its points, or\n"
        "moving them with keys, shapes the vase, and the profile is saved and read as a file.\n",
        out);
    std::fputs(".SH OPTIONS\n", out);
    options(out, programOptions());
    // The refused keys come as a subsection of OPTIONS, between the program's options and the
    // window options.
    keysRefused(out);
    std::fputs(
        ".SS Window options\nAs X programs take them. The program checks these, reads "
        "\\-geometry itself and hands the others on to GLUT; what follows \\-\\- is never one of "
        "them.\n",
        out);
    options(out, glutOptions());
    std::fputs(".SH CONTROLS\n", out);
    // Each control is listed with its input as the tag and its effect as the body.
    for (int i = 0; i < controlCount(programControls()); ++i) {
        const ControlBinding& row = controlAt(programControls(), i);
        tagged(out, roff(row.input), row.effect);
    }
    files(out);
    exitStatuses(out);
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit status 2 is kept for wrong usage, and 1 for a file that cannot be opened or written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.1\n", argv[0]);
        return 2;
    }
    std::FILE* const out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    writePage(out);
    // Writes are buffered, so a failure to write can first show when the file is closed; perror
    // reports it with the file's name.
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
