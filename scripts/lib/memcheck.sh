# shellcheck shell=bash
# Sourced by the memcheck scripts: the valgrind options both runs share.
# Needs $root, the project folder.
# memcheck_options is read by the scripts that source this file.
# shellcheck disable=SC2034
memcheck_options=(
  --tool=memcheck --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite
  --show-leak-kinds=definite --keep-debuginfo=yes --num-callers=40
  --suppressions="$root/tests/memcheck/valgrind.supp"
)
