// The page's side of failing_copy_page.cpp: the failure its address asks for, as
//   failing_copy_page.html?fail=<what>&view=<Image1 or Image2>&times=<n>[&after=<k>]
// n times in a row that the view's copy is made (for paint, put on its canvas), after k that
// pass (on the canvas only):
//   memory   the copy in the module's memory cannot be allocated;
//   context  the canvas gives no context, as a browser without memory for it;
//   points   the points of the picture's size cannot be made (RangeError);
//   refused  the canvas throws as points are put on it, as Firefox's of a size it refused;
//   paint    the same, once a copy was made, as its points are put in a paint.
// The browser's own functions are wrapped before the form is shown, from inside the page,
// since not every driver runs a script before the page's own.
mergeInto(LibraryManager.library, {
  // Arms the failure for the view whose picture is width x height points, where the address
  // names it; returns how many of its copies in the module's memory are to fail.
  js_arm_failures__deps: LibraryManager.vclRuntime('$UTF8ToString'),
  js_arm_failures: function(view, width, height) {
    const asked = new URLSearchParams(location.search);
    const name = UTF8ToString(view);
    if (asked.get('view') !== name) return 0;
    const what = asked.get('fail');
    let left = Number(asked.get('times'));
    let passing = Number(asked.get('after'));
    const failing = function() {
      if (passing > 0) {
        --passing;
        return false;
      }
      if (left === 0) return false;
      --left;
      return true;
    };
    const ofView = function(canvas) { return canvas.getAttribute('aria-label') === name; };
    if (what === 'memory') return left;
    if (what === 'context') {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function(...args) {
        return ofView(this) && failing() ? null : getContext.apply(this, args);
      };
    } else if (what === 'points') {
      window.ImageData = new Proxy(ImageData, {
        construct: function(target, args, newTarget) {
          if (args.length === 2 && args[0] === width && args[1] === height && failing())
            throw new RangeError('Out of memory at ImageData creation');
          return Reflect.construct(target, args, newTarget);
        },
      });
    } else if (what === 'refused' || what === 'paint') {
      const putImageData = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function(...args) {
        // A paint puts the rectangle it repaints; the copy's making puts all its points.
        if (ofView(this.canvas) && (what === 'refused' || args.length > 3) && failing())
          throw new DOMException('The object is in an invalid state.', 'InvalidStateError');
        return putImageData.apply(this, args);
      };
    } else {
      throw new Error('no such failure: ' + what);
    }
    return 0;
  },
});
