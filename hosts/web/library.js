// Library functions the game's module must carry though no C++ names them: SDL's audio resumes the
// browser's audio context on the first touch with the one, and the main loop is entered through the
// other; without both the loop never starts.
mergeInto(LibraryManager.library, {
  wavelorn_keep__deps: ['$autoResumeAudioContext', '$dynCall'],
  wavelorn_keep: function () {}
});
