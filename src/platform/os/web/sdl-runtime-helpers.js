// SDL2's browser audio calls two of emscripten's runtime helpers from its inline JavaScript,
// which the linker cannot see (emscripten's own SDL2 port adds them the same way); naming them as
// the dependencies of a function the link always keeps brings them in. Without them the first
// sound throws "autoResumeAudioContext is not defined" out of the frame that plays it.
mergeInto(LibraryManager.library, {
  kana_sdl_runtime_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  kana_sdl_runtime_helpers: function() {},
});
