# shellcheck shell=bash
# Sourced by the scripts that build what the Debian package ships: the
# compiler and linker flags of a Debian build with every hardening option,
# as CMake arguments in debian_cmake_flags. The suite's build/ takes them
# too, so that the program the tests run is the one the package ships.
# dpkg-buildflags maps the folder it runs in out of the debugging
# information: every caller gives the project folder, so that the flags are
# the same whoever asks.

# debian_cmake_flags is read by the scripts that source this file.
# shellcheck disable=SC2034
debian_cmake_flags=()
# Usage: set_debian_cmake_flags PROJECT_FOLDER
set_debian_cmake_flags() {
  local project=$1 cxx linker
  cxx=$(cd "$project" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)
  cxx+=" $(cd "$project" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)"
  linker=$(cd "$project" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)
  debian_cmake_flags=(-DCMAKE_CXX_FLAGS="$cxx" -DCMAKE_EXE_LINKER_FLAGS="$linker")
}
