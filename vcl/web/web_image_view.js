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

  // What a view's canvas holds beside the copy in the module's memory: the canvas's context
  // and the points it takes them through, at the picture's size. A canvas with none shows
  // nothing, so the form's colour shows through it.
  js_let_canvas_copy_go: function(element) {
    const canvas = Module.vclElements[element];
    (Module.vclCanvasCopies || (Module.vclCanvasCopies = []))[element] = null;
    canvas.width = 0;
    canvas.height = 0;
  },

  // Whether the canvas, sized as its view in device pixels, takes points for a copy of
  // `copyWidth` x `copyHeight`. A browser that has no memory for them returns no context,
  // throws making the points, or throws as they are first put where it refused the canvas's
  // size (Firefox; Chromium and WebKit then silently show nothing). Where it fails, the canvas
  // is let go again, so that nothing stale shows.
  js_make_canvas_copy__deps: ['js_let_canvas_copy_go'],
  js_make_canvas_copy: function(element, canvasWidth, canvasHeight, copyWidth, copyHeight) {
    const canvas = Module.vclElements[element];
    try {
      canvas.width = canvasWidth;
      canvas.height = canvasHeight;
      const context = canvas.getContext('2d');
      if (context === null || (context.isContextLost && context.isContextLost()))
        throw new RangeError('no context');
      const points = new ImageData(copyWidth, copyHeight);
      context.putImageData(points, 0, 0);
      Module.vclCanvasCopies[element] = { context: context, points: points };
      return true;
    } catch (failure) {
      _js_let_canvas_copy_go(element);
      return false;
    }
  },

  // The points from `left`, `top` up to `right`, `bottom` of the copy (web_image_view.cpp) on
  // the canvas, one on each of its pixels; beyond the copy's current points nothing shows,
  // where the view is larger than its picture, nor on a canvas without a copy. The copy's
  // rows go into the canvas's points, which needs no memory; a canvas that throws all the same
  // is let go, and the view told.
  js_put_points__deps: LibraryManager.vclRuntime('$HEAPU8', 'js_let_canvas_copy_go'),
  js_put_points: function(element, rgba, copyWidth, currentWidth, currentHeight,
                          left, top, right, bottom) {
    const copy = (Module.vclCanvasCopies || [])[element];
    if (!copy) return true;
    try {
      if (right > currentWidth || bottom > currentHeight) {
        copy.context.clearRect(left, top, right - left, bottom - top);
      }
      const width = Math.min(right, currentWidth) - left;
      const height = Math.min(bottom, currentHeight) - top;
      if (width > 0 && height > 0) {
        const rows = top * copyWidth * 4;
        copy.points.data.set(HEAPU8.subarray(rgba + rows, rgba + rows + copyWidth * height * 4),
                             rows);
        copy.context.putImageData(copy.points, 0, 0, left, top, width, height);
      }
      return true;
    } catch (failure) {
      _js_let_canvas_copy_go(element);
      return false;
    }
  },
});
