// Manifold's judgement of a binary STL: the facets' corners are joined only
// where they are the same floats (no merging of near points, which would
// hide a seam that does not meet), then Manifold builds the solid. Prints
// its status, volume, genus and triangle count; status 0 only for a
// manifold solid.
// Usage: VASE_NODE_TOOLS=FOLDER node check_manifold.mjs FILE.stl, where
// FOLDER holds the node_modules that scripts/install-deps test installs.
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const { default: Module } = await import(
  pathToFileURL(`${process.env.VASE_NODE_TOOLS}/node_modules/manifold-3d/manifold.js`).href);

const bytes = readFileSync(process.argv[2]);
const facets = bytes.readUInt32LE(80);
if (bytes.length !== 84 + 50 * facets) {
  console.log(`length ${bytes.length} does not hold ${facets} facets`);
  process.exit(1);
}
const index = new Map();
const positions = [];
const triangles = new Uint32Array(3 * facets);
for (let f = 0; f < facets; ++f) {
  for (let corner = 0; corner < 3; ++corner) {
    const at = 84 + 50 * f + 12 + 12 * corner;
    const key = bytes.toString('hex', at, at + 12);
    let vertex = index.get(key);
    if (vertex === undefined) {
      vertex = index.size;
      index.set(key, vertex);
      positions.push(bytes.readFloatLE(at), bytes.readFloatLE(at + 4), bytes.readFloatLE(at + 8));
    }
    triangles[3 * f + corner] = vertex;
  }
}
const wasm = await Module();
wasm.setup();
const mesh = new wasm.Mesh({
  numProp: 3, vertProperties: new Float32Array(positions), triVerts: triangles,
});
let solid;
try {
  solid = new wasm.Manifold(mesh);
} catch (error) {
  console.log(`status ${error}`);
  process.exit(1);
}
const status = solid.status();
console.log(`status ${status} volume ${solid.volume()} genus ${solid.genus()} ` +
  `triangles ${solid.numTri()} vertices ${solid.numVert()}`);
process.exit(status === 'NoError' && solid.genus() === 0 ? 0 : 1);
