// The browser build in headless Chromium: the page loads, reaches the first level, takes a tap and
// a drag by mouse and by touch, prints the trace events it must, draws the track, and finds its
// stored settings again after a reload.
//   node tests/web/browser_test.mjs SITE_DIR [--expect ev,ev...] [--screenshot FILE]
// Exits 77 (skipped) when there is no web build or no Chromium.
import { spawn, execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "../../scripts/web_server.mjs";
import { decodePng } from "./png.mjs";

const SKIP = 77;
const LOAD_SECONDS = 180;
const EVENT_SECONDS = 30;

function parseArgs(argv) {
  const options = { site: argv[0], expect: ["level_begin", "sound"], screenshot: "" };
  for (let i = 1; i < argv.length; i += 2) {
    if (argv[i] === "--expect") options.expect = argv[i + 1].split(",").filter(Boolean);
    else if (argv[i] === "--screenshot") options.screenshot = argv[i + 1];
    else throw new Error(`unknown option ${argv[i]}`);
  }
  return options;
}

function findChromium() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`])
        .toString()
        .trim();
    } catch {}
  }
  return "";
}

// The DevTools protocol over --remote-debugging-pipe: JSON messages ended by NUL, our requests on
// the browser's fd 3, its answers and events on fd 4.
class DevTools {
  constructor(browser) {
    this.out = browser.stdio[3];
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffered = "";
    browser.stdio[4].on("data", (chunk) => {
      buffered += chunk.toString();
      let end;
      while ((end = buffered.indexOf("\0")) >= 0) {
        this.receive(JSON.parse(buffered.slice(0, end)));
        buffered = buffered.slice(end + 1);
      }
    });
  }

  receive(message) {
    if (message.id === undefined) {
      for (const listener of this.listeners) listener(message);
      return;
    }
    const waiting = this.pending.get(message.id);
    this.pending.delete(message.id);
    if (message.error) waiting.fail(new Error(`${waiting.method}: ${message.error.message}`));
    else waiting.done(message.result);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.out.write(JSON.stringify({ id, method, params, sessionId }) + "\0");
    return new Promise((done, fail) => this.pending.set(id, { done, fail, method }));
  }
}

async function until(what, seconds, test) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const value = await test();
    if (value) return value;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out after ${seconds} s waiting for ${what}`);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Page {
  constructor(devTools, sessionId) {
    this.devTools = devTools;
    this.sessionId = sessionId;
    this.events = [];
    this.console = [];
    devTools.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === "Runtime.exceptionThrown") {
        const details = m.params.exceptionDetails;
        this.console.push(`uncaught: ${details.exception?.description ?? details.text}`);
        return;
      }
      if (m.method !== "Runtime.consoleAPICalled") return;
      const text = m.params.args.map((a) => a.value ?? a.description ?? "").join(" ");
      this.console.push(text);
      if (!text.startsWith("{")) return;
      try {
        this.events.push(JSON.parse(text));
      } catch {}
    });
  }

  send(method, params) {
    return this.devTools.send(method, params, this.sessionId);
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send("Runtime.evaluate", {
      expression,
      returnByValue: true,
      awaitPromise: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  }

  seen(ev) {
    return this.events.find((e) => e.ev === ev);
  }

  mouse(type, x, y) {
    return this.send("Input.dispatchMouseEvent", {
      type,
      x,
      y,
      button: "left",
      buttons: type === "mouseReleased" ? 0 : 1,
      clickCount: 1,
    });
  }

  touch(type, x, y) {
    return this.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }],
    });
  }
}

async function drag(page, kind, from, to) {
  const steps = 12;
  const [down, move, up] =
    kind === "mouse"
      ? ["mousePressed", "mouseMoved", "mouseReleased"]
      : ["touchStart", "touchMove", "touchEnd"];
  const send = (type, x, y) => (kind === "mouse" ? page.mouse(type, x, y) : page.touch(type, x, y));
  await send(down, from.x, from.y);
  for (let i = 1; i <= steps; i++) {
    await send(move, from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await sleep(30);
  }
  await send(up, to.x, to.y);
}

// The track is the lightest warm surface, the ground beside it green: both must show.
function checkDrawing(png) {
  const { width, height, rgba } = decodePng(png);
  let track = 0,
    ground = 0;
  const colours = new Set();
  for (let i = 0; i < width * height; i++) {
    const [r, g, b] = [rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]];
    colours.add((r >> 3) * 1024 + (g >> 3) * 32 + (b >> 3));
    if (r > 200 && g > 170 && b > 110 && b < 220 && r > g && g > b) track++;
    if (g > r + 40 && g > b + 60) ground++;
  }
  const share = (n) => n / (width * height);
  const problems = [];
  if (colours.size < 16) problems.push(`only ${colours.size} colours: the canvas is blank`);
  if (share(track) < 0.05) problems.push(`track colour on ${(100 * share(track)).toFixed(1)}% of the canvas`);
  if (share(ground) < 0.05)
    problems.push(`ground colour on ${(100 * share(ground)).toFixed(1)}% of the canvas`);
  return { problems, width, height, track: share(track), ground: share(ground) };
}

async function measureFrames(page, seconds) {
  const before = await page.send("Performance.getMetrics");
  const frames = await page.evaluate(`new Promise((done) => {
    let n = 0;
    const end = performance.now() + ${seconds * 1000};
    const tick = (t) => { n++; if (t < end) requestAnimationFrame(tick); else done(n); };
    requestAnimationFrame(tick); })`);
  const after = await page.send("Performance.getMetrics");
  const metric = (m, name) => m.metrics.find((x) => x.name === name)?.value ?? 0;
  const script = metric(after, "ScriptDuration") - metric(before, "ScriptDuration");
  return { frameMs: (seconds * 1000) / frames, scriptMs: (script * 1000) / frames };
}

async function loadLevel(page, url) {
  page.events.length = 0;
  const start = Date.now();
  await page.send("Page.navigate", { url });
  await until("level_begin in the page's trace", LOAD_SECONDS, () => page.seen("level_begin"));
  return (Date.now() - start) / 1000;
}

async function run(options) {
  const chromium = findChromium();
  if (!existsSync(join(options.site, "drizzle.wasm"))) {
    console.log(`skipped: no web build in ${options.site} (build it with SERVE=0 bash scripts/web)`);
    return SKIP;
  }
  if (!chromium) {
    console.log("skipped: no Chromium (bash scripts/setup installs it)");
    return SKIP;
  }
  const server = await serve(options.site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), "drizzle-chromium-"));
  const flags = [
    "--headless",
    "--remote-debugging-pipe",
    `--user-data-dir=${profile}`,
    "--window-size=540,960",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    "--no-default-browser-check",
    "about:blank",
  ];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid() === 0) flags.unshift("--no-sandbox");
  // Its own process group, so that its helper processes end with it.
  const browser = spawn(chromium, flags, {
    stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"],
    detached: true,
  });
  let browserLog = "";
  let page = null;
  browser.stderr.on("data", (d) => (browserLog += d.toString()));
  try {
    const devTools = new DevTools(browser);
    const { targetInfos } = await devTools.send("Target.getTargets");
    let target = targetInfos.find((t) => t.type === "page");
    if (!target)
      target = { targetId: (await devTools.send("Target.createTarget", { url: "about:blank" })).targetId };
    const { sessionId } = await devTools.send("Target.attachToTarget", {
      targetId: target.targetId,
      flatten: true,
    });
    page = new Page(devTools, sessionId);
    for (const domain of ["Runtime", "Page", "Performance"]) await page.send(`${domain}.enable`);
    return await play(page, url, options);
  } catch (error) {
    if (page) console.log(`page console:\n${page.console.slice(-60).join("\n")}`);
    console.log(`browser stderr:\n${browserLog.slice(-2000)}`);
    throw error;
  } finally {
    const exited = new Promise((done) => browser.once("exit", done));
    process.kill(-browser.pid, "SIGTERM");
    await exited;
    server.close();
    // A helper can still be writing into the profile for a moment after the browser exits.
    try {
      rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (error) {
      console.log(`warning: ${profile} is left behind: ${error.message}`);
    }
  }
}

async function play(page, url, options) {
  const failures = [];
  const loadSeconds = await loadLevel(page, url);
  // The splash stands over the level for its first seconds.
  await until("the splash to end", EVENT_SECONDS, () =>
    page.events.find((e) => e.ev === "scene_unloaded" && e.scene === "boot"),
  );
  await sleep(1000);
  const rect =
    await page.evaluate(`(() => { const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height }; })()`);
  const at = (u, v) => ({ x: rect.x + rect.width * u, y: rect.y + rect.height * v });
  const centre = at(0.5, 0.7);
  await page.mouse("mousePressed", centre.x, centre.y);
  await page.mouse("mouseReleased", centre.x, centre.y);
  await drag(page, "mouse", centre, at(0.25, 0.7));
  await drag(page, "touch", at(0.25, 0.7), at(0.75, 0.7));
  for (const ev of options.expect) {
    try {
      await until(`a ${ev} event`, EVENT_SECONDS, () => page.seen(ev));
    } catch (error) {
      failures.push(error.message);
    }
  }
  const audio = await page.evaluate(
    `Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"`,
  );
  if (audio !== "running") failures.push(`Web Audio is "${audio}" after the first tap, not "running"`);
  const frames = await measureFrames(page, 3);

  const shot = await page.send("Page.captureScreenshot", { format: "png", clip: { ...rect, scale: 1 } });
  const png = Buffer.from(shot.data, "base64");
  if (options.screenshot) {
    const whole = await page.send("Page.captureScreenshot", { format: "png" });
    writeFileSync(options.screenshot, Buffer.from(whole.data, "base64"));
  }
  const drawing = checkDrawing(png);
  failures.push(...drawing.problems);

  // A second of play has been written to IndexedDB by now; a reload must find it.
  await sleep(1500);
  const stored = await page.evaluate(`FS.readdir("/persist").filter((f) => f !== "." && f !== "..")
    .map((f) => [f, FS.stat("/persist/" + f).size])`);
  await loadLevel(page, url);
  const restored = await page.evaluate(`FS.readdir("/persist").filter((f) => f !== "." && f !== "..")`);
  if (stored.length === 0) failures.push("the game stored nothing under /persist");
  for (const [file] of stored)
    if (!restored.includes(file)) failures.push(`${file} was not restored after the reload`);
  const reset = page.console.find((line) => /starts? from defaults|unreadable/i.test(line));
  if (reset) failures.push(`the stored settings were not read back: ${reset}`);

  const mb = (file) => (statSync(join(options.site, file)).size / 1e6).toFixed(1);
  console.log(
    `web: drizzle.wasm ${mb("drizzle.wasm")} MB, drizzle.data ${mb("drizzle.data")} MB, first level after ` +
      `${loadSeconds.toFixed(1)} s, ${frames.frameMs.toFixed(1)} ms a frame ` +
      `(${frames.scriptMs.toFixed(1)} ms of script), ` +
      `canvas ${drawing.width}x${drawing.height}, track ${(100 * drawing.track).toFixed(0)}%, ground ` +
      `${(100 * drawing.ground).toFixed(0)}%, audio ${audio}, stored ${JSON.stringify(stored)}`,
  );
  for (const failure of failures) console.log(`FAIL: ${failure}`);
  if (failures.length) console.log(`trace seen:\n${page.console.slice(0, 80).join("\n")}`);
  return failures.length ? 1 : 0;
}

run(parseArgs(process.argv.slice(2))).then(
  (code) => process.exit(code),
  (error) => {
    console.log(`FAIL: ${error.stack ?? error}`);
    process.exit(1);
  },
);
