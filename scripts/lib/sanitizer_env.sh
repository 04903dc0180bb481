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

# Built with clang, which compiles the instrumented tests in two thirds of
# GCC's time; the plain build is GCC's, as Debian builds the package. A
# folder configured with another compiler is configured afresh.
# shellcheck disable=SC2034
sanitizer_cmake_flags=(-DVASE_WERROR=ON -DVASE_TESTS=ON -DVASE_SANITIZE=ON
  -DCMAKE_C_COMPILER=clang-22 -DCMAKE_CXX_COMPILER=clang++-22)
