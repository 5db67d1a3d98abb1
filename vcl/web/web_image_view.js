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

  // Rows `top` on of the picture's points on the canvas, one on each of its pixels; `clear`
  // first takes every point off, so that nothing shows where the view is larger than its
  // picture.
  js_put_points__deps: LibraryManager.vclRuntime('$HEAPU8'),
  js_put_points: function(element, clear, rgba, width, top, height) {
    const canvas = Module.vclElements[element];
    const context = canvas.getContext('2d');
    if (clear) context.clearRect(0, 0, canvas.width, canvas.height);
    if (width > 0 && height > 0) {
      const points = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
      context.putImageData(new ImageData(points, width, height), 0, top);
    }
  },
});
