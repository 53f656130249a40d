// emscripten's OpenAL plays through Web Audio. Its device pause goes by another name, and
// there is no loopback device: opening one (--audio-out) fails, saying so.
mergeInto(LibraryManager.library, {
  alcDevicePauseSOFT__deps: ['emscripten_alcDevicePauseSOFT'],
  alcDevicePauseSOFT: function (device) {
    _emscripten_alcDevicePauseSOFT(device);
  },
  alcDeviceResumeSOFT__deps: ['emscripten_alcDeviceResumeSOFT'],
  alcDeviceResumeSOFT: function (device) {
    _emscripten_alcDeviceResumeSOFT(device);
  },
  alcLoopbackOpenDeviceSOFT: function (deviceName) {
    return 0;
  },
  alcRenderSamplesSOFT: function (device, buffer, samples) {},
});
