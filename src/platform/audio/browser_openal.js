// emscripten's OpenAL plays through Web Audio. Its device pause goes by another name, and
// there is no loopback device: opening one (--audio-out) fails, saying so.
//
// A browser lets a page start its sound only in a touch's end, a click or a key, not at a
// touch's start, where emscripten's OpenAL waits for one: so the sound starts at the first of
// them, unless the game has paused it by then.
mergeInto(LibraryManager.library, {
  $startSoundOnTouch__deps: ['$AL'],
  $startSoundOnTouch__postset: 'startSoundOnTouch();',
  $startSoundOnTouch: function () {
    function start() {
      if (AL.paused) return;
      for (var id in AL.contexts) {
        var context = AL.contexts[id].audioCtx;
        if (context.state === 'suspended') context.resume();
      }
    }
    ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (name) {
      document.addEventListener(name, start, true);
    });
  },
  alcDevicePauseSOFT__deps: ['emscripten_alcDevicePauseSOFT'],
  alcDevicePauseSOFT: function (device) {
    _emscripten_alcDevicePauseSOFT(device);
  },
  // Every build links this (the sound output resumes its device), so it brings the start along.
  alcDeviceResumeSOFT__deps: ['emscripten_alcDeviceResumeSOFT', '$startSoundOnTouch'],
  alcDeviceResumeSOFT: function (device) {
    _emscripten_alcDeviceResumeSOFT(device);
  },
  alcLoopbackOpenDeviceSOFT: function (deviceName) {
    return 0;
  },
  alcRenderSamplesSOFT: function (device, buffer, samples) {},
});
