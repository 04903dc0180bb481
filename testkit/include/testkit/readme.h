// The project's README as the checks that hold it against the program's own
// tables read it.
#pragma once

#include <string>
#include <vector>

namespace readme {

// The whole README.md of the source tree.
std::string text();

// Markdown's code marks out, and runs of blanks and line breaks as one space.
std::string plain(const std::string& text);

// The body rows of the first table under the "## `heading`" section, each
// as "first cell | second cell", in plain text.
std::vector<std::string> tableRows(const std::string& heading);

}  // namespace readme
