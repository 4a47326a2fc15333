// node tools/web/run-node.mjs WEB_DIR [GAME ARGS...]: the browser build (WEB_DIR/tangent.js,
// the very files the page loads) run under Node, headless, with the game's command line. The
// machine's folders appear inside the game under /host, so paths given as absolute paths
// (--script, --out-dir, --data-dir) are rewritten to their /host twins. Exits with the game's code.
import { createRequire } from "node:module";
import path from "node:path";

const [webDir, ...gameArgs] = process.argv.slice(2);
if (!webDir) {
  console.error("usage: node tools/web/run-node.mjs WEB_DIR [GAME ARGS...]");
  process.exit(2);
}
const require = createRequire(import.meta.url);
const createTangent = require(path.resolve(webDir, "tangent.js"));
// SDL asks the browser for the player's languages; Node 20 has no navigator. The languages are
// the machine's, as the desktop build reads them (LANG), so both builds start in the same one.
if (typeof globalThis.navigator === "undefined") {
  const lang = (process.env.LANG || "en_US").split(".")[0].replace("_", "-");
  globalThis.navigator = { language: lang, languages: [lang], userAgent: "Node.js" };
}
const args = gameArgs.map((a) => (path.isAbsolute(a) ? "/host" + a : a));
createTangent({
  arguments: args,
  locateFile: (file) => path.resolve(webDir, file),
  preRun: [(Module) => {
    Module.FS.mkdir("/host");
    Module.FS.mount(Module.NODEFS, { root: "/" }, "/host");
  }],
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
}).catch((err) => {
  console.error("run-node: the game could not start:", err);
  process.exit(1);
});
