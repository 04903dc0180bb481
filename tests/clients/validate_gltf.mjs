// The Khronos glTF validator on one file: prints its counts and every issue,
// and ends with status 0 only when it reports no error and no warning.
// Usage: VASE_NODE_TOOLS=FOLDER node validate_gltf.mjs FILE.glb, where
// FOLDER holds the node_modules that scripts/install-deps test installs.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(`${process.env.VASE_NODE_TOOLS}/`);
const validator = require('gltf-validator');

const path = process.argv[2];
const report = await validator.validateBytes(new Uint8Array(readFileSync(path)), {
  uri: path,
  maxIssues: 0,
  // A triangle with a repeated corner is an error here, not a note.
  severityOverrides: { ACCESSOR_INDEX_TRIANGLE_DEGENERATE: 0 },
});
const issues = report.issues;
console.log(`errors ${issues.numErrors} warnings ${issues.numWarnings} ` +
  `infos ${issues.numInfos} hints ${issues.numHints}`);
for (const message of issues.messages) {
  console.log(`${message.severity} ${message.code} ${message.pointer ?? ''} ${message.message}`);
}
process.exit(issues.numErrors === 0 && issues.numWarnings === 0 ? 0 : 1);
