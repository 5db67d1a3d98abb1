// The page's side of bare_page.cpp.
mergeInto(LibraryManager.library, {
  bare_put_points__deps: LibraryManager.vclRuntime('$HEAPU8'),
  bare_put_points: function(canvas, rgba, width, height) {
    const points = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    document.querySelectorAll('canvas')[canvas].getContext('2d')
        .putImageData(new ImageData(points, width, height), 0, 0);
  },
});
