// What every browser test of the page needs: the Chromium to drive, and the page served as a
// phone would fetch it (web/serve.py on a free port).
import { spawn, execFileSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));

// Quiet, with software rendering: nothing of the browser's own traffic or GPU in the figures.
export const kChromiumArgs = ["--disable-gpu", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic"];

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// BUSGAME_CHROMIUM, else the first Chromium on PATH.
export function findChromium() {
  if (process.env.BUSGAME_CHROMIUM) return process.env.BUSGAME_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no Chromium on PATH (install Debian's chromium, or set BUSGAME_CHROMIUM)");
}

// Serves `pageDir`; resolves with the server and the address it printed once it listens.
export async function startServer(pageDir) {
  const server = spawn("python3", [path.join(here, "..", "serve.py"), pageDir, "--port", "0"], {
    env: { ...process.env, BUSGAME_SERVE_QUIET: "1" },
    stdio: ["ignore", "pipe", "inherit"],
  });
  const address = await new Promise((resolve, reject) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const match = /open (http:\/\/[^ ]+)/.exec(text);
      if (match) resolve(match[1]);
    });
    server.on("exit", (code) => reject(new Error("the server stopped with " + code)));
  });
  return { server, address };
}
