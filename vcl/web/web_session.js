// The page's side of web_session.cpp.
mergeInto(LibraryManager.library, {
  // The page tells of its going and of a change of density, as a desktop tells of a close and
  // of a move to another screen. A page restored from the browser's cache of pages it left
  // has lost its form, so it starts again.
  js_listen_to_page: function() {
    if (Module.vclListening) return;
    Module.vclListening = true;
    window.addEventListener('pagehide', function() { Module._vcl_web_page_hidden(); });
    window.addEventListener('pageshow', function(event) {
      if (event.persisted) location.reload();
    });
    // A zoom tells through a resize as well, and some ways of changing the density through
    // nothing else.
    let ratio = window.devicePixelRatio;
    const changed = function() {
      if (window.devicePixelRatio === ratio) return;
      ratio = window.devicePixelRatio;
      watch();
      Module._vcl_web_density_changed();
    };
    const watch = function() {
      matchMedia('(resolution: ' + ratio + 'dppx)').addEventListener('change', changed,
                                                                     { once: true });
    };
    watch();
    window.addEventListener('resize', changed);
  },

  // The page's file name without its extension, as a desktop names a program by its file.
  js_page_name__deps: LibraryManager.vclRuntime('$lengthBytesUTF8', '$stringToUTF8', 'malloc'),
  js_page_name: function() {
    const file = decodeURIComponent(location.pathname.split('/').pop() || '');
    const dot = file.lastIndexOf('.');
    const name = (dot > 0 ? file.substring(0, dot) : file) || location.hostname || 'page';
    const size = lengthBytesUTF8(name) + 1;
    const copy = _malloc(size);
    stringToUTF8(name, copy, size);
    return copy;
  },

  // What the browser shows a CSS colour as, for the core's plain colours.
  js_resolve_color__deps: LibraryManager.vclRuntime('$UTF8ToString'),
  js_resolve_color: function(css) {
    const probe = document.createElement('span');
    probe.style.color = UTF8ToString(css);
    probe.hidden = true;
    document.body.appendChild(probe);
    const parts = getComputedStyle(probe).color.split('(')[1].split(',').map(parseFloat);
    probe.remove();
    return parts[0] | (parts[1] << 8) | (parts[2] << 16);
  },
});
