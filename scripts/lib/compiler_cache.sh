# shellcheck shell=bash
# Sourced by the scripts that make both the plain build and the sanitizer
# build: ccache, in a folder of the project's own, compiles once what the
# two builds compile alike (the tests, their kit and the build's tools, the
# greater part of either), and the second build takes it from there. Paths
# under the project are hashed relative to the build folder, which is the
# same for both folders; GoogleTest's precompiled header is taken as ccache
# takes GCC's. In depend mode ccache learns a compilation's headers from
# the compiler's own list of them (the -MD file Ninja asks for) and never
# runs the preprocessor: on a fresh clone, where the first build misses
# every time, that took 5 % of its processor time.

# compiler_cache_flags is read by the scripts that source this file.
# shellcheck disable=SC2034
compiler_cache_flags=()
# Usage: use_compiler_cache PROJECT_FOLDER
use_compiler_cache() {
  local project=$1
  compiler_cache_flags=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_DIR=$project/build-ccache
  export CCACHE_BASEDIR=$project
  export CCACHE_NOHASHDIR=true
  export CCACHE_DEPEND=true
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
}
