// The pixel ratio the page's canvas is sized by (SDL asks emscripten for it): the device's, but
// at most 2. The game draws only where a frame changed, but the browser still composites and, where
// it draws WebGL on the CPU, reads back every pixel of the canvas each frame; at a phone's ratio
// of 3 the canvas has 2.25 times the pixels of a ratio of 2, for edges and texts only a little
// sharper. The browser scales the canvas to the screen.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    return Math.min((typeof devicePixelRatio == "number" && devicePixelRatio) || 1, 2);
  }
});
