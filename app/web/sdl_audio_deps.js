// SDL's own audio code (built from Debian's source, not Emscripten's SDL port) calls these
// helpers of Emscripten's runtime, which only the port would pull in.
mergeInto(LibraryManager.library, {
  ko_web_sdl_audio_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  ko_web_sdl_audio_deps: function() {},
});
