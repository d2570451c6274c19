// The node build reads its program from a local path: node's own fetch (which takes only
// addresses) must not be taken for the browser's.
if (typeof process === "object" && typeof globalThis.fetch === "function") {
  globalThis.fetch = undefined;
}
