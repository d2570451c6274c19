// What filling the phone's screen costs the browser's software WebGL, apart from the game: frames
// per second of a bare WebGL 2 canvas at the device's pixels that each frame clears and draws
// full-screen layers, or stretches a smaller target over itself by a framebuffer blit or by one
// textured triangle (the two ways of showing a 3D view drawn below full resolution). Run it under
// taskset to hold the browser to a number of cores.
//   node fill_bench.mjs
// PHONE="WIDTHxHEIGHTxRATIO" picks the screen in CSS pixels and its device pixel ratio (default
// 780x360x3: 2340x1080 device pixels).
import { chromium } from "../../web/tests/node_modules/playwright-core/index.mjs";
import { execFileSync } from "node:child_process";
import { framesPerSecond } from "../../web/tests/frames.mjs";

const [cssWidth, cssHeight, ratio] = (process.env.PHONE || "780x360x3").split("x").map(Number);

// Each frame: `layers` full-screen flat quads (`blend` on or off) after a clear, or first a
// target of `scale` times the canvas stretched over it by `stretch` ("blit" or "triangle").
function drawLoop({ layers = 0, blend = true, stretch = null, scale = 0.5 }) {
  const canvas = document.getElementById("canvas");
  canvas.width = Math.round(innerWidth * devicePixelRatio);
  canvas.height = Math.round(innerHeight * devicePixelRatio);
  const gl = canvas.getContext("webgl2", { alpha: false, antialias: false, depth: true, stencil: false });
  const program = (vertex, fragment) => {
    const p = gl.createProgram();
    for (const [type, text] of [[gl.VERTEX_SHADER, vertex], [gl.FRAGMENT_SHADER, fragment]]) {
      const s = gl.createShader(type);
      gl.shaderSource(s, "#version 300 es\nprecision mediump float;\n" + text);
      gl.compileShader(s);
      gl.attachShader(p, s);
    }
    gl.linkProgram(p);
    return p;
  };
  const corner = "vec2 c = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;";
  const flat = program(`void main() { ${corner} gl_Position = vec4(c, 0.0, 1.0); }`,
    "uniform vec4 col; out vec4 o; void main() { o = col; }");
  const textured = program(`out vec2 uv; void main() { ${corner} uv = c * 0.5 + 0.5; gl_Position = vec4(c, 0.0, 1.0); }`,
    "in vec2 uv; uniform sampler2D t; out vec4 o; void main() { o = texture(t, uv); }");
  const colour = gl.getUniformLocation(flat, "col");
  gl.bindVertexArray(gl.createVertexArray());
  const w = Math.round(canvas.width * scale), h = Math.round(canvas.height * scale);
  const target = gl.createFramebuffer();
  const texture = gl.createTexture();
  if (stretch) {
    gl.bindFramebuffer(gl.FRAMEBUFFER, target);
    if (stretch === "blit") {
      const buffer = gl.createRenderbuffer();
      gl.bindRenderbuffer(gl.RENDERBUFFER, buffer);
      gl.renderbufferStorage(gl.RENDERBUFFER, gl.RGBA8, w, h);
      gl.framebufferRenderbuffer(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.RENDERBUFFER, buffer);
    } else {
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texStorage2D(gl.TEXTURE_2D, 1, gl.RGBA8, w, h);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
    }
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
  }
  let frame = 0;
  const draw = () => {
    ++frame;
    if (stretch) {
      gl.bindFramebuffer(gl.FRAMEBUFFER, target);
      gl.viewport(0, 0, w, h);
      gl.clearColor(0.3, 0.2, frame % 2, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.viewport(0, 0, canvas.width, canvas.height);
      if (stretch === "blit") {
        gl.bindFramebuffer(gl.READ_FRAMEBUFFER, target);
        gl.blitFramebuffer(0, 0, w, h, 0, 0, canvas.width, canvas.height, gl.COLOR_BUFFER_BIT, gl.LINEAR);
        gl.bindFramebuffer(gl.READ_FRAMEBUFFER, null);
      } else {
        gl.useProgram(textured);
        gl.drawArrays(gl.TRIANGLES, 0, 3);
      }
    } else {
      gl.viewport(0, 0, canvas.width, canvas.height);
      gl.clearColor(0.1, 0.2, 0.3, 1);
      gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    }
    if (blend) gl.enable(gl.BLEND);
    else gl.disable(gl.BLEND);
    gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
    gl.useProgram(flat);
    for (let i = 0; i < layers; ++i) {
      gl.uniform4f(colour, (frame % 7) / 7, i / layers, 0.5, 0.9);
      gl.drawArrays(gl.TRIANGLES, 0, 3);
    }
    requestAnimationFrame(draw);
  };
  requestAnimationFrame(draw);
}

const kCases = [
  { name: "clear only", layers: 0 },
  { name: "1 blended layer", layers: 1 },
  { name: "2 blended layers", layers: 2 },
  { name: "4 blended layers", layers: 4 },
  { name: "4 opaque layers", layers: 4, blend: false },
  { name: "stretch 0.5 by blit", stretch: "blit" },
  { name: "stretch 0.5 by triangle", stretch: "triangle" },
  { name: "stretch 1 by blit", stretch: "blit", scale: 1 },
  { name: "stretch 1 by triangle", stretch: "triangle", scale: 1 },
];

const chromiumPath = process.env.BUSGAME_CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
});
console.log(`a bare WebGL 2 canvas at ${cssWidth * ratio}x${cssHeight * ratio} device pixels, frames per second:`);
for (const { name, ...setup } of kCases) {
  const context = await browser.newContext({
    viewport: { width: cssWidth, height: cssHeight }, deviceScaleFactor: ratio, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  await page.setContent('<body style="margin:0;overflow:hidden"><canvas id="canvas" style="width:100vw;height:100vh;display:block"></canvas></body>');
  await page.evaluate(drawLoop, setup);
  await page.waitForTimeout(1500);
  console.log(`  ${name.padEnd(26)} ${(await framesPerSecond(page, 4)).toFixed(1)}`);
  await context.close();
}
await browser.close();
