// Functions of the emscripten runtime that the game's page needs linked in:
// audio resumed by the first touch, and calls back into the game from events.
mergeInto(LibraryManager.library, {
  quorvel_page_runtime__deps: ["$autoResumeAudioContext", "$dynCall"],
  quorvel_page_runtime: function () {},
});
