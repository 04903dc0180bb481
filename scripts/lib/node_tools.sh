# shellcheck shell=bash
# The npm readers the tests hold the exported meshes against (the Khronos
# glTF validator, Manifold), at the versions tests/clients/package-lock.json
# pins, installed into a cache folder outside the work tree and the system:
# ${VASE_NODE_TOOLS:-${XDG_CACHE_HOME:-$HOME/.cache}/vase/node-tools}. The
# build passes the same folder to the tests (tests/CMakeLists.txt).

node_tools_dir() {
  echo "${VASE_NODE_TOOLS:-${XDG_CACHE_HOME:-$HOME/.cache}/vase/node-tools}"
}

# Installs the locked versions into FOLDER unless they are there already.
install_node_tools_into() {
  local folder=$1 clients
  clients=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tests/clients" && pwd)
  if [ -d "$folder/node_modules" ] && cmp -s "$clients/package-lock.json" "$folder/package-lock.json"; then
    return 0
  fi
  echo "Installing the mesh readers from npm into $folder"
  mkdir -p "$folder"
  cp "$clients/package.json" "$clients/package-lock.json" "$folder/"
  (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
}
