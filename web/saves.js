// The saves folder lives in the browser's storage (IndexedDB through emscripten's
// IDBFS). It is read in before the game starts, and written out after every
// durable write of the game's and whenever the page is hidden: a tab closed
// right after a win keeps the win.
var savesDir = '/home/web_user/.local/share/tapkitchen';
Module.preRun = [].concat(Module.preRun || [], function () {
  FS.mkdirTree(savesDir);
  FS.mount(IDBFS, {}, savesDir);
  addRunDependency('saves');
  FS.syncfs(true, function (error) {
    if (error) console.error('tapkitchen: the saved game could not be read from the browser (' + error + ')');
    removeRunDependency('saves');
  });
});

// One write-out at a time; a write asked for meanwhile follows it.
var savesWriting = false, savesAgain = false;
Module.keepSaves = function () {
  if (savesWriting) { savesAgain = true; return; }
  savesWriting = true;
  FS.syncfs(false, function (error) {
    savesWriting = false;
    if (error) console.error('tapkitchen: the browser did not keep the saved game (' + error + ')');
    if (savesAgain) { savesAgain = false; Module.keepSaves(); }
  });
};
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module.keepSaves();
});
addEventListener('pagehide', function () { Module.keepSaves(); });
