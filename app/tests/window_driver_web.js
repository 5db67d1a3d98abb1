// The page's side of window_driver_web.cpp: what a user does, as DOM events on the page's
// elements (the backend's table, web_dom.js), and what the page shows, read back from them.
// The functions that wait do so through Asyncify (the program's ASYNCIFY_IMPORTS): the suite's
// stack is kept while the browser delivers the events, each in a task of its own as input
// comes, and the paints they asked for (web_image_view.js), which run before the wait ends.
mergeInto(LibraryManager.library, {
  // Runs `work` in a task of its own; resolves once the microtasks it queued have run too.
  $windowDriverTask: function(work) {
    return new Promise(function(resolve) {
      setTimeout(function() {
        work();
        resolve();
      });
    });
  },

  // A pointer's click in the middle of `element`, delivered to whatever the page shows
  // there, as a pointer would be: a modal box over it takes the click.
  $windowDriverClick: function(element) {
    const box = element.getBoundingClientRect();
    const x = box.left + box.width / 2;
    const y = box.top + box.height / 2;
    const target = document.elementFromPoint(x, y);
    const init = { bubbles: true, cancelable: true, composed: true, view: window, button: 0,
                   clientX: x, clientY: y, isPrimary: true, pointerType: 'mouse' };
    target.dispatchEvent(new PointerEvent('pointerdown', init));
    target.dispatchEvent(new MouseEvent('mousedown', init));
    target.dispatchEvent(new PointerEvent('pointerup', init));
    target.dispatchEvent(new MouseEvent('mouseup', init));
    target.dispatchEvent(new MouseEvent('click', init));
  },

  // The error box opened last and still open.
  $windowDriverErrorBox: function() {
    const open = document.querySelectorAll('dialog.error-box[open]');
    return open[open.length - 1];
  },

  $windowDriverCopyOut__deps: LibraryManager.vclRuntime('$lengthBytesUTF8', '$stringToUTF8',
                                                         'malloc'),
  $windowDriverCopyOut: function(text) {
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },

  // As UTF-16, JavaScript's own strings, ending in 0.
  $windowDriverCopyOutUtf16__deps: LibraryManager.vclRuntime('$HEAPU16', 'malloc'),
  $windowDriverCopyOutUtf16: function(text) {
    const copy = _malloc((text.length + 1) * 2);
    for (let i = 0; i <= text.length; ++i)
      HEAPU16[(copy >> 1) + i] = i < text.length ? text.charCodeAt(i) : 0;
    return copy;
  },

  // A CSS colour as the browser computes it, 'rgb(r, g, b)', as 0xRRGGBB.
  $windowDriverRgb: function(css) {
    const [r, g, b] = css.match(/[\d.]+/g).map(Number);
    return ((r << 16) | (g << 8) | b) >>> 0;
  },

  js_click__deps: ['$windowDriverTask', '$windowDriverClick'],
  js_click: function(element) {
    return Asyncify.handleAsync(function() {
      return windowDriverTask(function() { windowDriverClick(Module.vclElements[element]); });
    });
  },

  // Each character typed at the end of the selection, a line break for "\n", each telling
  // the text box of its input as typing does.
  js_type__deps: LibraryManager.vclRuntime('$UTF8ToString').concat(['$windowDriverTask']),
  js_type: function(element, text) {
    return Asyncify.handleAsync(async function() {
      const box = Module.vclElements[element];
      box.focus();
      for (const character of UTF8ToString(text)) {
        await windowDriverTask(function() {
          const lineBreak = character === '\n';
          box.setRangeText(character, box.selectionStart, box.selectionEnd, 'end');
          box.dispatchEvent(new InputEvent('input', {
            bubbles: true, inputType: lineBreak ? 'insertLineBreak' : 'insertText',
            data: lineBreak ? null : character }));
        });
      }
    });
  },

  // A key pressed as the user presses it. Key events the page makes itself do nothing a key
  // does (no focus moves, no button clicks), so the test's browser driver presses it, asked
  // through Module.windowSuite.key (window_suite_test.js); the wait ends once the paints the
  // key brought have run.
  js_press__deps: LibraryManager.vclRuntime('$UTF8ToString').concat(['$windowDriverTask']),
  js_press: function(key) {
    const name = UTF8ToString(key);
    return Asyncify.handleAsync(async function() {
      await new Promise(function(resolve) {
        Module.windowSuite.key = { name: name, pressed: resolve };
      });
      await windowDriverTask(function() {});
    });
  },

  // The page's element that has the focus, -1 where none of them has: the document's own body
  // is among the elements (the forms' parent), and has the focus where no element of it has.
  js_focused_element: function() {
    const e = document.activeElement;
    return document.hasFocus() && e && e !== document.body ? Module.vclElements.indexOf(e) : -1;
  },

  // Where Tab has taken the focus out of the page, to the browser's own controls, the user's
  // next Tab brings it back at the page's start, Shift+Tab at its end: the page's body takes
  // the focus, as the document does as it comes back. (Not every driver's browser brings the
  // focus back by itself: Firefox's over BiDi leaves its window without it.)
  js_focus_page_start: function() {
    window.focus();
    const body = document.body;
    body.tabIndex = -1;
    body.focus({ preventScroll: true });
    body.removeAttribute('tabindex');
  },

  js_takes_focus: function(element) {
    const e = Module.vclElements[element];
    return e.tabIndex >= 0 && !e.disabled;
  },

  js_font_family__deps: ['$windowDriverCopyOut'],
  js_font_family: function(element) {
    return windowDriverCopyOut(getComputedStyle(Module.vclElements[element]).fontFamily);
  },

  // The font's size, the height of a character without internal leading, in device pixels.
  js_font_pixels: function(element) {
    const size = parseFloat(getComputedStyle(Module.vclElements[element]).fontSize);
    return Math.round(size * window.devicePixelRatio);
  },

  // The element's background, then its text's colour.
  js_colours_shown__deps: LibraryManager.vclRuntime('$HEAPU32').concat(['$windowDriverRgb']),
  js_colours_shown: function(element, colours) {
    const style = getComputedStyle(Module.vclElements[element]);
    HEAPU32[colours >> 2] = windowDriverRgb(style.backgroundColor);
    HEAPU32[(colours >> 2) + 1] = windowDriverRgb(style.color);
  },

  // The role a screen reader announces, as ARIA names it: the element's own, else its tag's. A
  // form's element lies in the page, the form's window.
  js_role__deps: ['$windowDriverCopyOut'],
  js_role: function(element) {
    const e = Module.vclElements[element];
    const implicit = { BUTTON: 'button', TEXTAREA: 'textbox' };
    return windowDriverCopyOut(e.parentElement === document.body ? 'window'
        : e.getAttribute('role') || implicit[e.tagName] || '');
  },

  // The name a screen reader announces: the page's title for a form, else the element's label
  // or, where it has none, its text.
  js_accessible_name__deps: ['$windowDriverCopyOutUtf16'],
  js_accessible_name: function(element) {
    const e = Module.vclElements[element];
    return windowDriverCopyOutUtf16(e.parentElement === document.body ? document.title
        : e.getAttribute('aria-label') || e.textContent);
  },

  // The user leaves the page, which is how a page's window is closed.
  js_close_page__deps: ['$windowDriverTask'],
  js_close_page: function() {
    return Asyncify.handleAsync(function() {
      return windowDriverTask(function() {
        window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false }));
      });
    });
  },

  // How many times points have been put on the canvas since the driver first asked: all that
  // one task or microtask puts is one paint. The canvas's context counts for as long as the
  // canvas lives.
  js_paints: function(element) {
    const context = Module.vclElements[element].getContext('2d');
    if (context.windowDriverPaints === undefined) {
      context.windowDriverPaints = 0;
      let counted = false;
      for (const method of ['putImageData', 'clearRect']) {
        const original = context[method];
        context[method] = function(...args) {
          if (!counted) {
            counted = true;
            ++context.windowDriverPaints;
            queueMicrotask(function() { counted = false; });
          }
          return original.apply(context, args);
        };
      }
    }
    return context.windowDriverPaints;
  },

  js_canvas_width: function(element) {
    return Module.vclElements[element].width;
  },

  js_canvas_height: function(element) {
    return Module.vclElements[element].height;
  },

  // The canvas's points as the screen shows them: over its form's colour, which shows where
  // the canvas is transparent. Read through a copy of their own, which the browser expects
  // to be read, so that it warns of nothing.
  js_read_points__deps: LibraryManager.vclRuntime('$HEAPU8'),
  js_read_points: function(element, rgba) {
    const canvas = Module.vclElements[element];
    const copy = new OffscreenCanvas(canvas.width, canvas.height)
                     .getContext('2d', { willReadFrequently: true });
    copy.fillStyle = getComputedStyle(canvas.parentElement).backgroundColor;
    copy.fillRect(0, 0, canvas.width, canvas.height);
    copy.drawImage(canvas, 0, 0);
    HEAPU8.set(copy.getImageData(0, 0, canvas.width, canvas.height).data, rgba);
  },

  // As UTF-16, JavaScript's own strings, ending in 0: a form's text is the page's title, a
  // text box's its value.
  js_text_shown__deps: ['$windowDriverCopyOutUtf16'],
  js_text_shown: function(element) {
    const e = Module.vclElements[element];
    return windowDriverCopyOutUtf16(e.parentElement === document.body ? document.title
        : e.tagName === 'TEXTAREA' ? e.value : e.textContent);
  },

  // The element's box in device pixels: a form's on the page, a control's in its form's
  // client area, as left, top, width and height.
  js_bounds_shown__deps: LibraryManager.vclRuntime('$HEAP32'),
  js_bounds_shown: function(element, bounds) {
    const e = Module.vclElements[element];
    const box = e.getBoundingClientRect();
    let left = box.left + scrollX;
    let top = box.top + scrollY;
    if (e.parentElement !== document.body) {
      const form = e.parentElement;
      const client = form.getBoundingClientRect();
      left = box.left - client.left - form.clientLeft;
      top = box.top - client.top - form.clientTop;
    }
    const ratio = window.devicePixelRatio;
    [left, top, box.width, box.height].forEach(function(length, i) {
      HEAP32[(bounds >> 2) + i] = Math.round(length * ratio);
    });
  },

  js_visible: function(element) {
    const e = Module.vclElements[element];
    return !e.closest('[hidden]') && e.getClientRects().length > 0;
  },

  js_error_boxes_open: function() {
    return document.querySelectorAll('dialog.error-box[open]').length;
  },

  // The last box's caption ('h1') or message ('p').
  js_error_box_text__deps:
      LibraryManager.vclRuntime('$UTF8ToString').concat(['$windowDriverErrorBox',
                                                         '$windowDriverCopyOut']),
  js_error_box_text: function(part) {
    return windowDriverCopyOut(windowDriverErrorBox().querySelector(UTF8ToString(part))
                                   .textContent);
  },

  // A click on the last box's OK, which returns once the box has closed.
  js_press_error_box_ok__deps: ['$windowDriverTask', '$windowDriverClick',
                                '$windowDriverErrorBox'],
  js_press_error_box_ok: function() {
    return Asyncify.handleAsync(async function() {
      const box = windowDriverErrorBox();
      const closed = new Promise(function(resolve) {
        box.addEventListener('close', resolve, { once: true });
      });
      await windowDriverTask(function() { windowDriverClick(box.querySelector('button')); });
      await closed;
    });
  },
});
