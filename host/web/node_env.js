// Under node the game sees the process's environment (SDL's drivers, the store's fault hooks, the
// golden diffs' folder), as the desktop game does.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Object.assign(ENV, process.env);
});
