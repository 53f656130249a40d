// A browser has OpenAL over Web Audio but no loopback device: opening one fails as a missing
// sound device does, and the run without sound says so.
mergeInto(LibraryManager.library, {
  alcLoopbackOpenDeviceSOFT: function (deviceName) {
    return 0;
  },
  alcRenderSamplesSOFT: function (device, buffer, samples) {},
});
