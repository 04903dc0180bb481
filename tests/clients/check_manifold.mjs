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
// Corners joined by their exact bits, in an open-addressing table: a Map of
// strings takes tens of seconds over a million facets.
let capacity = 1;
while (capacity < 6 * facets) capacity *= 2;
const slots = new Int32Array(capacity).fill(-1);
const vertexBits = new Uint32Array(3 * 3 * facets);
let vertices = 0;
const triangles = new Uint32Array(3 * facets);
const words = new DataView(bytes.buffer, bytes.byteOffset, bytes.length);
for (let f = 0; f < facets; ++f) {
  for (let corner = 0; corner < 3; ++corner) {
    const at = 84 + 50 * f + 12 + 12 * corner;
    const x = words.getUint32(at, true);
    const y = words.getUint32(at + 4, true);
    const z = words.getUint32(at + 8, true);
    let slot = (Math.imul(x, 73856093) ^ Math.imul(y, 19349663) ^ Math.imul(z, 83492791)) &
      (capacity - 1);
    for (;;) {
      const found = slots[slot];
      if (found < 0) {
        slots[slot] = vertices;
        vertexBits.set([x, y, z], 3 * vertices);
        triangles[3 * f + corner] = vertices++;
        break;
      }
      if (vertexBits[3 * found] === x && vertexBits[3 * found + 1] === y &&
          vertexBits[3 * found + 2] === z) {
        triangles[3 * f + corner] = found;
        break;
      }
      slot = (slot + 1) & (capacity - 1);
    }
  }
}
const positions = new Float32Array(vertexBits.buffer, 0, 3 * vertices);
const wasm = await Module();
wasm.setup();
const mesh = new wasm.Mesh({
  numProp: 3, vertProperties: positions.slice(), triVerts: triangles,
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
