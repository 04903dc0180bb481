# shellcheck shell=bash
# Sourced by the scripts that make and run the sanitizer build: its
# configuration, and the settings of AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer, as NAME=VALUE words for env. The end-to-end cases turn leak checking off
# themselves (tests/CMakeLists.txt), so one run takes the whole suite.
# Needs $root, the project folder.

# sanitizer_env is read by the scripts that source this file.
# shellcheck disable=SC2034
sanitizer_env=(
  "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
  "LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
)

# Built with GCC, as the plain build is: the tests' own code and their kit
# are compiled without the sanitizers, the same as there, and a compiler
# cache both builds share (compiler_cache.sh) compiles it once.
# shellcheck disable=SC2034
sanitizer_cmake_flags=(-DVASE_WERROR=ON -DVASE_TESTS=ON -DVASE_SANITIZE=ON)
