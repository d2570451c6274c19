// The page's animation frames per second over `seconds` of real time: the game draws one frame
// on each, so this is the frame rate the player sees.
export function framesPerSecond(page, seconds) {
  return page.evaluate((span) => new Promise((resolve) => {
    let frames = 0;
    const started = performance.now();
    const step = () => {
      ++frames;
      if (performance.now() - started < span * 1000) requestAnimationFrame(step);
      else resolve(frames / ((performance.now() - started) / 1000));
    };
    requestAnimationFrame(step);
  }), seconds);
}
