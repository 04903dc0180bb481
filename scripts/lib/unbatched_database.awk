# Reads CMake's compile_commands.json and writes it again with each batch of
# a unity build (a generated file that #includes several sources) replaced by
# one entry per source, with the batch's command: clang-tidy then reads every
# source as a file of its own.
#
# Usage: awk -f unbatched_database.awk build/compile_commands.json

# The text between the first ": \"" and the last "\"" of a JSON line.
function value(line) {
  sub(/^[^:]*: "/, "", line)
  sub(/",?$/, "", line)
  return line
}

# `text` with every `from` replaced by `to`, taken literally.
function replaced(text, from, to,    at, out) {
  out = ""
  while ((at = index(text, from)) > 0) {
    out = out substr(text, 1, at - 1) to
    text = substr(text, at + length(from))
  }
  return out text
}

function emit(file, command) {
  printf "%s{\n  \"directory\": \"%s\",\n  \"command\": \"%s\",\n  \"file\": \"%s\"\n}", \
    (entries++ ? ",\n" : ""), directory, command, file
}

BEGIN { print "[" }
/^  "directory": / { directory = value($0) }
/^  "command": / { command = value($0) }
/^  "file": / { file = value($0) }
/^}/ {
  if (file ~ /\/Unity\/unity_[0-9]+_cxx\.cxx$/) {
    while ((getline line < file) > 0) {
      if (line ~ /^#include "/) {
        source = line
        sub(/^#include "/, "", source)
        sub(/"$/, "", source)
        emit(source, replaced(command, file, source))
      }
    }
    close(file)
  } else {
    emit(file, command)
  }
}
END { print "\n]" }
