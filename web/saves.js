// The saves folder lives in the browser's storage (IndexedDB through emscripten's
// IDBFS). It is read in before the game starts, and written out after each frame
// in which the game changed its files (every write of the store is durable when
// it returns, so a changed file is a durable write) and whenever the page is
// hidden: a tab closed right after a win keeps the win.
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
// The folder's files as of the last write-out: names, sizes and times.
var savesSeen = '';
Module.postMainLoop = function () {
  var now = FS.readdir(savesDir).filter(function (name) { return name !== '.' && name !== '..'; }).map(function (name) {
    var stat = FS.stat(savesDir + '/' + name);
    return name + ':' + stat.size + ':' + stat.mtime.getTime();
  }).join('|');
  if (now === savesSeen) return;
  savesSeen = now;
  Module.keepSaves();
};
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module.keepSaves();
});
addEventListener('pagehide', function () { Module.keepSaves(); });
