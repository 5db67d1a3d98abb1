// The page's side of web_controls.cpp.
mergeInto(LibraryManager.library, {
  // A click on a button, by the pointer or by Space or Enter while it has the focus, as the
  // browser reports them all.
  js_listen_for_clicks: function(element, native) {
    Module.vclElements[element].addEventListener('click', function() {
      Module._vcl_web_clicked(native);
    });
  },

  js_set_title__deps: LibraryManager.vclRuntime('$UTF8ToString'),
  js_set_title: function(text) {
    document.title = UTF8ToString(text);
  },

  js_set_text__deps: LibraryManager.vclRuntime('$UTF8ToString'),
  js_set_text: function(element, text) {
    const e = Module.vclElements[element];
    if (e.tagName === 'TEXTAREA')
      e.value = UTF8ToString(text);
    else
      e.textContent = UTF8ToString(text);
  },

  js_get_text__deps: LibraryManager.vclRuntime('$lengthBytesUTF8', '$stringToUTF8', 'malloc'),
  js_get_text: function(element) {
    const text = Module.vclElements[element].value;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },

  js_set_font__deps: LibraryManager.vclRuntime('$UTF8ToString'),
  js_set_font: function(element, family, pixels, bold, italic, underline, strikeOut, color) {
    const style = Module.vclElements[element].style;
    style.fontFamily = UTF8ToString(family);
    style.fontSize = pixels / window.devicePixelRatio + 'px';
    style.fontWeight = bold ? 'bold' : 'normal';
    style.fontStyle = italic ? 'italic' : 'normal';
    style.textDecoration = (underline ? 'underline ' : '') + (strikeOut ? 'line-through' : '');
    style.color = UTF8ToString(color);
  },

  js_set_background__deps: LibraryManager.vclRuntime('$UTF8ToString'),
  js_set_background: function(element, color) {
    Module.vclElements[element].style.backgroundColor = UTF8ToString(color);
  },

  // The icon drawn on a canvas and given to the page as a picture of its own.
  js_set_icon__deps: LibraryManager.vclRuntime('$HEAPU8'),
  js_set_icon: function(rgba, width, height) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const points = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4));
    canvas.getContext('2d').putImageData(new ImageData(points, width, height), 0, 0);
    let link = document.querySelector('link[rel=icon]');
    if (!link) {
      link = document.createElement('link');
      link.rel = 'icon';
      document.head.appendChild(link);
    }
    link.href = canvas.toDataURL('image/png');
  },
});
