# shellcheck shell=bash
# Sourced by the scripts that run the sanitizer build's tests: the settings
# of AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, as
# NAME=VALUE words for env. The end-to-end cases turn leak checking off
# themselves (tests/CMakeLists.txt), so one run takes the whole suite.
# Needs $root, the project folder.

# sanitizer_env is read by the scripts that source this file.
# shellcheck disable=SC2034
sanitizer_env=(
  "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
  "LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
)
