// The page's side of web_image_view.cpp.
mergeInto(LibraryManager.library, {
  // Paints once the current event has returned, before the browser's next frame, however
  // many views asked.
  js_request_paint: function() {
    if (Module.vclPaintRequested) return;
    Module.vclPaintRequested = true;
    queueMicrotask(function() {
      Module.vclPaintRequested = false;
      Module._vcl_web_paint();
    });
  },

  // The points from `left`, `top` up to `right`, `bottom` of the copy (web_image_view.cpp) on
  // the canvas, one on each of its pixels; beyond the copy's current points nothing shows,
  // where the view is larger than its picture.
  js_put_points__deps: LibraryManager.vclRuntime('$HEAPU8'),
  js_put_points: function(element, rgba, copyWidth, currentWidth, currentHeight,
                          left, top, right, bottom) {
    const canvas = Module.vclElements[element];
    const context = canvas.getContext('2d');
    if (right > currentWidth || bottom > currentHeight) {
      context.clearRect(left, top, right - left, bottom - top);
    }
    const width = Math.min(right, currentWidth) - left;
    const height = Math.min(bottom, currentHeight) - top;
    if (width > 0 && height > 0) {
      const points = new Uint8ClampedArray(HEAPU8.buffer, rgba + top * copyWidth * 4,
                                           copyWidth * height * 4);
      context.putImageData(new ImageData(points, copyWidth, height), 0, top, left, 0, width,
                           height);
    }
  },
});
