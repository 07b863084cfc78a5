// Where a quiz the user opens comes from, in the browser: part of the
// page's script, which make-page.py puts together from its files in order.

// Where a quiz came from: its folder's name when the browser gives one, its
// files, and whether they can be read again (F5).
function source(folder, list, again) {
  return { folder, list, again };
}

function inputSource(input) {
  const files = [...input.files];
  const inFolder = files.length > 0 && files[0].webkitRelativePath.includes("/");
  const folder = inFolder ? files[0].webkitRelativePath.split("/")[0] : "";
  const atTop = files.filter((file) => !inFolder || file.webkitRelativePath.split("/").length === 2);
  return source(folder, async () => atTop, false);
}

function handleSource(handles) {
  const list = async () => Promise.all(handles.map((handle) => handle.getFile()));
  return source("", list, true);
}

function directorySource(directory) {
  const list = async () => {
    const files = [];
    for await (const entry of directory.values()) {
      if (entry.kind === "file") {
        files.push(await entry.getFile());
      }
    }
    return files;
  };
  return source(directory.name, list, true);
}

function entrySource(entry) {
  const list = async () => {
    const reader = entry.createReader();
    const entries = [];
    for (;;) {
      const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
      if (batch.length === 0) {
        break;
      }
      entries.push(...batch.filter((found) => found.isFile));
    }
    return Promise.all(entries.map((found) => new Promise((resolve, reject) => found.file(resolve, reject))));
  };
  return source(entry.name, list, false);
}

// What a drop brings: one folder, or files. Every handle and entry has to
// be asked for while the drop event lasts; where the browser gives no
// handle, the dropped files themselves, read once.
function droppedSource(transfer) {
  const items = [...transfer.items].filter((item) => item.kind === "file");
  const handles = items.map((item) => item.getAsFileSystemHandle?.());
  const entries = items.map((item) => item.webkitGetAsEntry?.());
  const files = [...transfer.files];
  const folderAt = entries.findIndex((entry) => entry?.isDirectory);
  const once = folderAt >= 0 ? entrySource(entries[folderAt]) : source("", async () => files, false);
  if (handles.length === 0 || !handles.every((handle) => handle)) {
    return once;
  }
  const dropped = source(once.folder, async () => {
    const resolved = await Promise.all(handles.map((handle) => handle.catch(() => null)));
    if (!resolved.every((handle) => handle)) {
      dropped.again = false;
      return once.list();
    }
    const directory = resolved.find((handle) => handle.kind === "directory");
    return directory ? directorySource(directory).list() : handleSource(resolved).list();
  }, true);
  return dropped;
}

function reasonOf(error) {
  return error?.message || String(error);
}
