// In a web page the data folder (the store, the game service's records, the analytics file,
// the debug log) lives in IndexedDB: it is read in before the game starts, and every file
// written there is copied back once the code that wrote it returns to the page, so a closed
// tab loses nothing that was flushed.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/libsdl';  // SDL's per-user data folder in a browser
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);

  var copying = false;
  var again = false;
  function copyOut() {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.error('slingbound: cannot keep the saves in the browser: ' + error);
      if (again) {
        again = false;
        copyOut();
      }
    });
  }

  // The debug log alone does not start a copy: it is written often and rides along with the rest.
  var pending = false;
  function changed(path) {
    if (pending || !path || path.indexOf(folder + '/') !== 0 || /\.log$/.test(path)) return;
    pending = true;
    queueMicrotask(function () {
      pending = false;
      copyOut();
    });
  }
  // Watches the writes once the saved files are read in (reading them in writes them too).
  function watchWrites() {
    var fileOps = MEMFS.ops_table.file.stream;
    var write = fileOps.write;
    fileOps.write = function (stream) {
      changed(stream.path);
      return write.apply(this, arguments);
    };
    var dirOps = MEMFS.ops_table.dir.node;
    var rename = dirOps.rename;
    dirOps.rename = function (node, newDir, newName) {
      changed(FS.getPath(newDir) + '/' + newName);
      return rename.apply(this, arguments);
    };
    var unlink = dirOps.unlink;
    dirOps.unlink = function (parent, name) {
      changed(FS.getPath(parent) + '/' + name);
      return unlink.apply(this, arguments);
    };
  }

  addRunDependency('saved data');
  FS.syncfs(true, function (error) {
    if (error) console.error('slingbound: the browser keeps no saves (' + error + '); this visit plays from a fresh start');
    watchWrites();
    removeRunDependency('saved data');
  });
});
