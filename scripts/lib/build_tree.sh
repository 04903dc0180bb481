# shellcheck shell=bash
# Sourced by the scripts that configure a build folder. A new folder is made
# for Ninja, which keeps both cores busier than make; a folder made earlier
# keeps the generator it was made with.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
