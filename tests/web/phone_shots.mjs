// Screenshots of the site on a phone's screen (390 x 844 CSS pixels at a device pixel ratio of 3) in
// both languages, and the canvas's backing store against its CSS size:
//   node phone_shots.mjs SITE_DIR OUT_DIR
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [siteDir, outDir] = process.argv.slice(2);
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
  const file = path.join(siteDir, name === "/" ? "index.html" : name);
  if (!fs.existsSync(file) || fs.statSync(file).isDirectory()) { res.writeHead(404); res.end(); return; }
  const type = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css" };
  res.writeHead(200, { "Content-Type": type[path.extname(file)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const args = ["--headless", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run", "--no-sandbox"];
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "sprout-phone-"));
const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args, userDataDir: profile });
for (const language of (process.env.LANGUAGES || "1 2").split(" ")) {
  const page = await browser.newPage();
  const logs = [];
  page.on("console", (m) => logs.push(m.text()));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await page.goto(`http://127.0.0.1:${server.address().port}/?language=${language}`, { waitUntil: "load" });
  await page.waitForFunction(() => window.Module && window.Module.calledRun, { timeout: 180000 });
  await new Promise((r) => setTimeout(r, 5000));
  const sizes = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { css: [c.clientWidth, c.clientHeight], backing: [c.width, c.height], dpr: devicePixelRatio };
  });
  console.log(`language ${language}: canvas ${JSON.stringify(sizes)}`);
  for (const l of logs) if (/missing|not come|waits|cannot/.test(l)) console.log("  " + l);
  await page.screenshot({ path: path.join(outDir, `phone-language${language}.png`) });
  await page.close();
}
await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
