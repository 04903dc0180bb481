# Reads CMake's compile_commands.json and writes it again for clang-tidy,
# with each batch of a unity build (a generated file that #includes several
# sources) replaced by a batch file of the same sources in the folder
# `batches`: clang then reads the headers a batch shares once, as the build
# does, and reports on every source in it. The sources a batch takes are
# listed, one a line, in batches/batched-sources.
#
# Usage: awk -v batches=FOLDER -f tidy_database.awk build/compile_commands.json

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

# A batch includes its sources by their paths, which is what the build's
# batches are made for; clang-tidy would call each of those includes
# suspicious.
function write_batch(unity,    batch, line, source) {
  batch = batches "/batch-" ++batch_count ".cpp"
  print "// NOLINTBEGIN(bugprone-suspicious-include)" > batch
  while ((getline line < unity) > 0) {
    if (line ~ /^#include "/) {
      print line > batch
      source = line
      sub(/^#include "/, "", source)
      sub(/"$/, "", source)
      print source > (batches "/batched-sources")
    }
  }
  close(unity)
  print "// NOLINTEND(bugprone-suspicious-include)" > batch
  close(batch)
  return batch
}

BEGIN { print "[" }
/^  "directory": / { directory = value($0) }
/^  "command": / { command = value($0) }
/^  "file": / { file = value($0) }
/^}/ {
  if (file ~ /\/Unity\/unity_[0-9]+_cxx\.cxx$/) {
    batch = write_batch(file)
    emit(batch, replaced(command, file, batch))
  } else {
    emit(file, command)
  }
}
END {
  close(batches "/batched-sources")
  print "\n]"
}
