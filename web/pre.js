// Inside the game's module, before it starts: the profile folder kept in the
// browser's IndexedDB (read back before the game starts, written back after
// every save and whenever the page is hidden), and the page's view of frames.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  FS.mkdir("/profile");
  FS.mount(IDBFS, {}, "/profile");
  addRunDependency("profile");
  FS.syncfs(true, function (error) {
    if (error) err("profile: cannot read the browser's storage: " + error);
    removeRunDependency("profile");
  });
  if (Module["frameStats"]) ENV["QUORVEL_FRAME_STATS"] = "1";
  if (Module["timeScale"]) ENV["QUORVEL_TIME_SCALE"] = String(Module["timeScale"]);
  if (Module["renderDriver"]) ENV["SDL_RENDER_DRIVER"] = Module["renderDriver"];
  if (Module["renderDriver"] === "software") ENV["SDL_FRAMEBUFFER_ACCELERATION"] = "0";
});

(function () {
  var writing = false;
  var again = false;
  Module["quorvelProfileSaves"] = 0;
  // One copy at a time; a save made meanwhile is copied right after.
  function keepProfile() {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) err("profile: cannot write the browser's storage: " + error);
      else Module["quorvelProfileSaves"]++;
      if (again) {
        again = false;
        keepProfile();
      }
    });
  }
  Module["quorvelProfileWritten"] = keepProfile;
  document.addEventListener("visibilitychange", function () {
    if (document.hidden) keepProfile();
  });
  window.addEventListener("pagehide", keepProfile);
})();
