// Plays the browser build's site in Debian's headless chromium:
//   node browser_test.mjs SITE_DIR GOLDEN_DIR
// the title comes with the first packages (at most 15 MB gzip) while the later pieces are held back, and
// the naming waits for them; a touch tap on 新游戏 starts a new game; mouse clicks go through the opening and the naming to the hub
// (story events answered as the driver's finish-events does); the game is saved to slot 1; after a
// reload the slot still holds that month, loading it brings back the hub, and the hub matches its golden
// within the golden tolerance.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const [siteDir, goldenDir] = process.argv.slice(2);
const W = 640, H = 1136;  // the canvas then is the game's window at its default size
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css",
                ".png": "image/png", ".webmanifest": "application/manifest+json", ".data": "application/octet-stream" };

function fail(message) {
  console.error("FAIL " + message);
  process.exitCode = 1;
  throw new Error(message);
}

// The site on 127.0.0.1. While `pieces.held`, the pack's later pieces (data-*-NN.data) wait to be sent
// until pieces.release(); `served` lists the files sent.
const pieces = { held: true, waiting: [], served: [],
                 release() { this.held = false; this.waiting.splice(0).forEach((send) => send()); } };
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(dir, name === "/" ? "index.html" : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const send = () => {
      pieces.served.push(file);
      res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" });
      fs.createReadStream(file).pipe(res);
    };
    if (pieces.held && /^data-.*-\d+\.data$/.test(path.basename(file))) pieces.waiting.push(send);
    else send();
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// RGBA rows of an 8-bit RGB or RGBA PNG (what the goldens and chromium's screenshots are).
function decodePng(buffer) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString("ascii", pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) fail("PNG: only 8-bit, not interlaced");
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) fail("PNG: colour type " + data[9]);
    } else if (type === "IDAT") {
      idat.push(data);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 4; k++) out[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
    }
    prev = line;
  }
  return { width, height, rgba: out };
}

// The frame at half size (2x2 means), as the goldens are kept, against the golden: fails when more than
// one pixel in ten thousand differs by more than 16 levels. `leaveOut` lists rectangles [x, y, w, h] of
// the half-size picture to skip; `share` is the part of the pixels that may differ.
function compareWithGolden(frame, golden, name, leaveOut, share = 1 / 10000) {
  if (frame.width !== golden.width * 2 || frame.height !== golden.height * 2)
    fail(`${name}: frame ${frame.width}x${frame.height}, golden ${golden.width}x${golden.height} at half size`);
  let differ = 0;
  for (let y = 0; y < golden.height; y++) {
    for (let x = 0; x < golden.width; x++) {
      if (leaveOut.some(([lx, ly, lw, lh]) => x >= lx && x < lx + lw && y >= ly && y < ly + lh)) continue;
      for (let k = 0; k < 3; k++) {
        let sum = 0;
        for (const [dx, dy] of [[0, 0], [1, 0], [0, 1], [1, 1]])
          sum += frame.rgba[((2 * y + dy) * frame.width + 2 * x + dx) * 4 + k];
        if (Math.abs(Math.round(sum / 4) - golden.rgba[(y * golden.width + x) * 4 + k]) > 16) {
          differ++;
          break;
        }
      }
    }
  }
  const allowed = Math.floor(golden.width * golden.height * share);
  console.log(`${name}: ${differ} of ${golden.width * golden.height} pixels differ (allowed ${allowed})`);
  if (differ > allowed) {
    const kept = path.join(os.tmpdir(), `${name.replace(/ /g, "_")}-browser.png`);
    return { ok: false, kept };
  }
  return { ok: true };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  const server = await serve(path.resolve(siteDir));
  const origin = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "sprout-chromium-"));
  const args = ["--headless", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--autoplay-policy=no-user-gesture-required", `--window-size=${W},${H}`];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args,
                                           userDataDir: profile, defaultViewport: null });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: W, height: H, deviceScaleFactor: 1, hasTouch: true });
    const logs = [];
    page.on("console", (m) => logs.push(m.text()));
    page.on("pageerror", (e) => logs.push("page error: " + e.message));

    // The longest frame the page had since `since` (performance.now() ms), from a recorder the page
    // runs on every animation frame.
    await page.evaluateOnNewDocument(() => {
      window.sproutFrames = [];
      const tick = (t) => { window.sproutFrames.push(t); requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    const longestFrame = () => page.evaluate(() => {
      const f = window.sproutFrames.slice(-600);
      let worst = 0;
      for (let i = 1; i < f.length; i++) worst = Math.max(worst, f[i] - f[i - 1]);
      return worst;
    });
    const probe = (fn, types, values) =>
      page.evaluate((fn, types, values) => window.Module && window.Module.calledRun
        ? window.Module.ccall(fn, fn === "sprout_probe_answer_event" ? "number" : "string", types, values) : null,
      fn, types, values);
    const button = async (picture, n = 1) => {
      const at = await probe("sprout_probe_button", ["string", "number"], [picture, n]);
      return at ? at.split(" ").map(Number) : null;
    };
    const canvasAt = async ([x, y]) => {
      const box = await (await page.$("#canvas")).boundingBox();
      return [box.x + x, box.y + y];
    };
    const waitButton = async (picture, seconds, n = 1) => {
      for (let t = 0; t < seconds * 10; t++) {
        const at = await button(picture, n);
        if (at) return at;
        await sleep(100);
      }
      fail(`no button ${picture} after ${seconds} s; log:\n` + logs.slice(-20).join("\n"));
    };
    const click = async (picture, seconds = 30, n = 1) => {
      const [x, y] = await canvasAt(await waitButton(picture, seconds, n));
      await page.mouse.click(x, y);
      await sleep(300);
    };
    // Story events answered until the hub shows with none left.
    const toHub = async (seconds) => {
      let quiet = 0;
      for (let t = 0; t < seconds * 5; t++) {
        const answered = await probe("sprout_probe_answer_event", [], []);
        const hub = await button("button_main_setup1.png");
        quiet = !answered && hub ? quiet + 1 : 0;
        if (quiet >= 10) return;
        await sleep(200);
      }
      fail(`no hub after ${seconds} s; log:\n` + logs.slice(-20).join("\n"));
    };
    const slotMonth = async () => {
      const texts = (await probe("sprout_probe_texts", [], [])) || "";
      const m = /第\d+年\d+月/.exec(texts);
      return m ? m[0] : null;
    };

    // The title comes with the first packages alone; the opening, whose pictures come later, waits
    // for them.
    await page.goto(origin, { waitUntil: "load" });
    const [nx, ny] = await canvasAt(await waitButton("button_newgame.png", 180));
    const firstFiles = [...new Set(pieces.served)];
    const firstGzip = firstFiles.reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(f), { level: 6 }).length, 0);
    console.log(`the title shows after ${(firstGzip / 1e6).toFixed(1)} MB (gzip), the later pieces held back`);
    if (firstGzip > 15e6) fail(`the title needed ${firstGzip} bytes (gzip), more than 15 MB`);
    if (process.env.SPROUT_TEST_MOUSE) await page.mouse.click(nx, ny); else await page.touchscreen.tap(nx, ny);
    await waitButton("button_skip.png", 10).catch(() => fail("a touch tap on 新游戏 did nothing"));
    console.log("a touch tap starts a new game");
    await click("button_skip.png");
    await sleep(3000);
    if (await button("button_next.png")) fail("the naming opened before its pictures came");
    if (!logs.some((l) => /screen "naming" waits for \d+ files/.test(l)))
      fail("the naming does not say it waits; log:\n" + logs.slice(-20).join("\n"));
    pieces.release();
    await click("button_next.png", 60);
    console.log("the naming waited for its pictures, then opened");
    await click("button_done.png");
    await toHub(240);
    console.log("the opening leads to the hub");

    await click("button_main_setup1.png");
    await sleep(1000);
    await click("button_main_slots1.png");
    await click("button_slot_save.png");
    const saved = await slotMonth();
    if (!saved) fail("slot 1 shows no month after saving");
    console.log("saved to slot 1: " + saved);
    await sleep(2000);  // the data folder's copy into IndexedDB

    await page.reload({ waitUntil: "load" });
    await click("button_slots.png", 180);
    await sleep(500);
    const kept = await slotMonth();
    if (kept !== saved) fail(`after a reload slot 1 holds ${kept}, saved ${saved}`);
    await click("button_slot_load.png");
    if (await button("button_yes.png")) await click("button_yes.png");
    await toHub(60);
    console.log("after a reload slot 1 continues at " + kept);

    // A long track starting at the hub decodes in slices: the frames go on meanwhile.
    await sleep(2000);
    const quiet = await longestFrame();
    await page.evaluate(() => {
      window.sproutFrames.length = 0;
      window.Module.ccall("sprout_probe_play_music", null, ["string"], ["music_19.mp3"]);
    });
    await sleep(3000);
    const starting = await longestFrame();
    console.log(`longest frame: ${quiet.toFixed(0)} ms at the hub, ${starting.toFixed(0)} ms while a 2 MB track starts`);
    // A track decoded whole before it plays holds a frame for the best part of a second.
    if (starting > Math.max(500, 2 * quiet)) fail(`a frame of ${starting.toFixed(0)} ms while a track started`);

    // The golden's script in the page: its clock, a fresh generator and a new game, the hub, three
    // seconds of frames. The frame as the game's software renderer draws it (what the goldens hold) goes
    // to the golden comparison, and the canvas (drawn with WebGL, whose edges differ a little) must show
    // the same picture.
    await page.evaluate(() => window.Module.ccall("sprout_probe_fresh_random", null, [], []));
    const script = "clock 1800000000\nnew-game\ngoto hub\nadvance 3\nscreenshot /tmp/hub.png";
    const ran = await probe("sprout_probe_run", ["string"], [script]);
    if (!ran || !ran.startsWith("ok screenshot")) fail(`the golden's script in the page: ${ran}`);
    await sleep(500);
    const drawn = Buffer.from(await page.evaluate(() => Array.from(window.Module.FS.readFile("/tmp/hub.png"))));
    const golden = decodePng(fs.readFileSync(path.join(goldenDir, "hub.png")));
    const result = compareWithGolden(decodePng(drawn), golden, "hub", []);
    if (!result.ok) {
      fs.writeFileSync(result.kept, drawn);
      fail(`the hub differs from its golden; this frame: ${result.kept}`);
    }
    const canvas = decodePng(Buffer.from(await (await page.$("#canvas")).screenshot({ type: "png" })));
    const shown = compareWithGolden(canvas, golden, "hub on the canvas", [], 0.1);
    if (!shown.ok) {
      fs.writeFileSync(shown.kept, Buffer.from(await (await page.$("#canvas")).screenshot({ type: "png" })));
      fail(`the canvas does not show the hub; the canvas: ${shown.kept}`);
    }

    // The title's settings offer the other language: the page starts again in it and fetches its
    // packages, which nothing fetched before.
    const fetched = () => pieces.served.map((f) => path.basename(f));
    if (fetched().some((n) => n.startsWith("data-language2")))
      fail("language 2's packages came before it was chosen");
    await page.reload({ waitUntil: "load" });
    await click("button_setup.png", 180);
    const choice = await probe("sprout_probe_text_button", ["string"], ["繁体中文"]);
    if (!choice) fail("the title's settings offer no 繁体中文");
    const [lx, ly] = await canvasAt(choice.split(" ").map(Number));
    await Promise.all([page.waitForNavigation({ waitUntil: "load" }), page.mouse.click(lx, ly)]);
    await waitButton("button_newgame_ft.png", 180);
    if (!page.url().includes("language=2")) fail("the page did not start again in language 2: " + page.url());
    if (!fetched().includes("data-language2-start.data")) fail("language 2's packages were not fetched");
    await sleep(2000);
    const [tx, ty] = await canvasAt(await waitButton("button_newgame_ft.png", 10));
    await page.mouse.click(tx, ty);
    await sleep(1000);
    if (await button("button_yes_ft.png")) await click("button_yes_ft.png");  // over the saved game
    await waitButton("button_skip_ft.png", 60).catch(() =>
      fail("新遊戲 in language 2 did nothing; texts:\n" + logs.slice(-30).join("\n")));
    console.log("chosen in the title's settings, language 2 plays, its packages fetched then");

    // Without IndexedDB (a private window) the title's own notice says saves are not kept, in the
    // language played, and the game plays on.
    const privatePage = await browser.newPage();
    await privatePage.setViewport({ width: W, height: H, deviceScaleFactor: 1, hasTouch: true });
    await privatePage.evaluateOnNewDocument(() => {
      Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true });
    });
    await privatePage.goto(origin + "?language=1", { waitUntil: "load" });
    let notice = "";
    for (let t = 0; t < 600 && !notice.includes("存不了档"); t++) {
      notice = (await privatePage.evaluate(() => window.Module && window.Module.calledRun
        ? window.Module.ccall("sprout_probe_texts", "string", [], []) : "")) || "";
      await sleep(200);
    }
    if (!notice.includes("存不了档")) fail("no notice that saves are not kept; texts:\n" + notice);
    if (await privatePage.$eval("body", (b) => b.innerText.includes("存档"))) fail("the page shows a banner of its own");
    console.log("without IndexedDB the title says saves are not kept");
    await privatePage.close();
    console.log("1 passed, 0 failed");
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  if (!process.exitCode) console.error("FAIL " + (e && e.stack || e));
  process.exitCode = 1;
});
