// Under node the game sees the process's environment (SDL's drivers, the store's fault hooks, the
// golden diffs' folder), as the desktop game does.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Object.assign(ENV, process.env);
});
// SDL's game controllers ask the browser's navigator for gamepads and listen on its window for them;
// under node there are none and nothing to listen to.
if (typeof navigator === "undefined") globalThis.navigator = { getGamepads: function () { return []; } };
if (typeof window === "undefined") {
  globalThis.window = { addEventListener: function () {}, removeEventListener: function () {} };
}
