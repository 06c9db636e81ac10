// The page around the game: fits the canvas to the screen at the game's aspect, loads the data
// packages with a progress bar, keeps the data folder on IndexedDB and starts the game.
(function () {
  "use strict";
  var DESIGN_W = 640, DESIGN_H = 1136;
  var params = new URLSearchParams(location.search);
  var language = params.get("language") || localStorage.getItem("sproutLanguage") || "1";
  if (language !== "2") language = "1";
  try { localStorage.setItem("sproutLanguage", language); } catch (e) { /* private window */ }

  var canvas = document.getElementById("canvas");
  var progress = document.getElementById("progress");
  var status = document.getElementById("status");

  // The largest box of the game's aspect inside the viewport; the rest stays black.
  function fit() {
    var vw = window.innerWidth, vh = window.innerHeight;
    var k = Math.min(vw / DESIGN_W, vh / DESIGN_H);
    var w = Math.max(1, Math.floor(DESIGN_W * k)), h = Math.max(1, Math.floor(DESIGN_H * k));
    canvas.style.width = w + "px";
    canvas.style.height = h + "px";
    canvas.style.left = Math.floor((vw - w) / 2) + "px";
    canvas.style.top = Math.floor((vh - h) / 2) + "px";
    return [w, h];
  }
  window.addEventListener("resize", fit);
  var size = fit();

  // No page scrolling or zooming by touch: every touch belongs to the game.
  ["touchstart", "touchmove", "touchend", "gesturestart"].forEach(function (type) {
    document.addEventListener(type, function (e) { if (e.cancelable) e.preventDefault(); }, { passive: false });
  });

  var lasting = true;  // the data folder is kept in IndexedDB
  var syncing = false, syncAgain = false;
  function persist() {
    if (!lasting || !window.Module.FS) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    Module.FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn("saving to IndexedDB failed", err);
      if (syncAgain) { syncAgain = false; persist(); }
    });
  }
  document.addEventListener("visibilitychange", function () { if (document.visibilityState === "hidden") persist(); });
  window.addEventListener("pagehide", persist);

  var startBytes = 0;  // of the packages the title waits for
  function showProgress(loaded) {
    var total = Math.max(startBytes, loaded);
    if (total > 0) progress.style.width = Math.min(100, 100 * loaded / total).toFixed(1) + "%";
    status.textContent = "正在载入… " + (loaded / 1048576).toFixed(1) + " / " + (total / 1048576).toFixed(1) + " MB";
  }

  // Loads a data package's script (which fetches the package); `done` runs once its files are in the
  // content folder.
  var unpacked = null;
  function loadPackage(name, done) {
    unpacked = done;
    var s = document.createElement("script");
    s.src = name + ".js";
    s.onerror = function () { status.textContent = "载入失败：" + name; };
    document.body.appendChild(s);
  }

  var Module = window.Module = {
    canvas: canvas,
    noInitialRun: true,
    preRun: [function () {
      var FS = Module.FS;
      FS.mkdir("/data");
      try {
        if (!window.indexedDB) throw new Error("no IndexedDB");
        FS.mount(Module.IDBFS, {}, "/data");
      } catch (e) {
        lasting = false;
      }
      if (!lasting) return;
      Module.addRunDependency("data-folder");
      FS.syncfs(true, function (err) {
        if (err) {
          lasting = false;
          console.warn("IndexedDB cannot be read; saves last only while the page is open", err);
        }
        Module.removeRunDependency("data-folder");
      });
    }],
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m && !Module.sproutStarted) showProgress(Number(m[1]));
    },
    // Called as the packages' dependencies come and go: none left means the package asked for last
    // is unpacked.
    monitorRunDependencies: function (left) {
      if (left === 0 && unpacked && Module.calledRun) {
        var done = unpacked;
        unpacked = null;
        done();
      }
    },
    onRuntimeInitialized: function () {
      document.getElementById("loading").hidden = true;
      Module.sproutStarted = true;
      Module.sproutLasting = lasting;
      Module.sproutCommitted = persist;
      // The language chosen in the title's settings: the page starts again in it, after the data
      // folder is copied, fetching that language's packages.
      Module.sproutChooseLanguage = function (chosen) {
        try { localStorage.setItem("sproutLanguage", String(chosen)); } catch (e) { /* private window */ }
        var again = function () {
          var url = new URL(location.href);
          url.searchParams.set("language", String(chosen));
          location.replace(url.href);
        };
        if (!lasting) { again(); return; }
        Module.FS.syncfs(false, again);
      };
      canvas.focus();
      Module.callMain(["--data-dir", "/data", "--content", "/content", "--language", language,
                       "--size", size[0] + "x" + size[1]]);
      streamRest();
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); }
  };

  // The packages the title needs, then the game; the rest of the language streams in while she plays,
  // a piece at a time in the order the game first needs them.
  var later = [];
  function streamRest() {
    var next = later.shift();
    if (!next) {
      console.log("every piece of the pack has come");
      return;
    }
    loadPackage(next.name, function () {
      Module.ccall("sprout_files_arrived", null, [], []);
      streamRest();
    });
  }
  fetch("packages.json").then(function (r) { return r.json(); }).then(function (packages) {
    var mine = packages.filter(function (p) { return p.language === "common" || p.language === language; });
    var first = mine.filter(function (p) { return p.start; });
    later = mine.filter(function (p) { return !p.start; });
    first.forEach(function (p) { startBytes += p.bytes; });
    var scripts = first.map(function (p) { return p.name + ".js"; }).concat(["sprout.js"]);
    (function next() {
      var src = scripts.shift();
      if (!src) return;
      var s = document.createElement("script");
      s.src = src;
      s.onload = next;
      s.onerror = function () { status.textContent = "载入失败：" + src; };
      document.body.appendChild(s);
    })();
  }).catch(function (e) { status.textContent = "载入失败：packages.json"; console.warn(e); });

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(function (e) { console.warn("no offline start", e); });
  }
})();
