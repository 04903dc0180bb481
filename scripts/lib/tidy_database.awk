# Reads CMake's compile_commands.json and writes it again for clang-tidy,
# with the sources of each target read as one: a batch file in the folder
# `batches` that #includes them. clang then parses the headers a target's
# sources share once, as the build's unity batches do, and reports on every
# source in the batch as on a file it was handed.
#
# - The sources are grouped by their compile command with the file's own
#   name taken out (its path, and its object's name below the target's
#   folder): the same flags in the same target. A group of two or more
#   becomes a batch file; a source alone in its group stays as it is, and so
#   does a source the build generates (not ours; the check never reads it).
# - The batches of a unity build (generated files that #include several
#   sources) are grouped so too: a target's batches become one batch file
#   of all their sources, but for the sources the build generates: the
#   window's icon, a megabyte of numbers, took nine tenths of its batch's
#   time, and the check reports on nothing there.
#
# The sources the batches take are listed, one a line, in
# batches/batched-sources.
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

# The command with the file's own name taken out: without its path, and with
# its object's path cut after the target's folder (CMakeFiles/NAME.dir/).
function group_of(command, file,    object, target) {
  if (!match(command, / -o [^ ]+/)) {
    return replaced(command, file, "")
  }
  object = substr(command, RSTART + 4, RLENGTH - 4)
  target = object
  if (match(object, /^.*\.dir\//)) {
    target = substr(object, 1, RLENGTH)
  }
  return replaced(replaced(command, " -o " object, " -o " target), file, "")
}

function emit(file, command) {
  printf "%s{\n  \"directory\": \"%s\",\n  \"command\": \"%s\",\n  \"file\": \"%s\"\n}", \
    (entries++ ? ",\n" : ""), directory, command, file
}

# A batch includes its sources by their paths, which is what the build's
# batches are made for; clang-tidy would call each of those includes
# suspicious.
function write_batch(sources, count,    batch, i) {
  batch = batches "/batch-" ++batch_count ".cpp"
  print "// NOLINTBEGIN(bugprone-suspicious-include)" > batch
  for (i = 1; i <= count; i++) {
    print "#include \"" sources[i] "\"" > batch
    print sources[i] > (batches "/batched-sources")
  }
  print "// NOLINTEND(bugprone-suspicious-include)" > batch
  close(batch)
  return batch
}

# Adds the sources a unity batch of the build includes, in its order, to
# `sources`, which holds `count` already, but those generated in the build
# folder `built`; returns the new count.
function add_unity_sources(unity, built, sources, count,    line) {
  while ((getline line < unity) > 0) {
    if (line ~ /^#include "/) {
      sub(/^#include "/, "", line)
      sub(/"$/, "", line)
      if (index(line, built "/") != 1) {
        sources[++count] = line
      }
    }
  }
  close(unity)
  return count
}

function is_unity(file) {
  return file ~ /\/Unity\/unity_[0-9]+_cxx\.cxx$/
}

/^  "directory": / { directory = value($0) }
/^  "command": / { command = value($0) }
/^  "file": / { file = value($0) }
/^}/ {
  n++
  directories[n] = directory
  files[n] = file
  commands[n] = command
  if (!is_unity(file) && index(file, directory "/") == 1) {
    groups[n] = ""
  } else {
    groups[n] = group_of(command, file)
    members[groups[n]]++
  }
}

END {
  print "["
  for (i = 1; i <= n; i++) {
    directory = directories[i]
    if (groups[i] == "" || (members[groups[i]] < 2 && !is_unity(files[i]))) {
      emit(files[i], commands[i])
    } else if (!(groups[i] in written)) {
      written[groups[i]] = 1
      count = 0
      for (j = i; j <= n; j++) {
        if (groups[j] != groups[i]) {
          continue
        }
        if (is_unity(files[j])) {
          count = add_unity_sources(files[j], directories[j], sources, count)
        } else {
          sources[++count] = files[j]
        }
      }
      batch = write_batch(sources, count)
      emit(batch, replaced(commands[i], files[i], batch))
    }
  }
  close(batches "/batched-sources")
  print "\n]"
}
