// The page's side of web_dom.cpp: the table of the elements the backend made, slot 0 the
// page's body; a removed element's slot stays empty.
mergeInto(LibraryManager.library, {
  js_create_element__deps: LibraryManager.vclRuntime('$UTF8ToString'),
  js_create_element: function(tag, parent, role, label) {
    const table = Module.vclElements || (Module.vclElements = [document.body]);
    const element = document.createElement(UTF8ToString(tag));
    element.hidden = true;
    const roleText = UTF8ToString(role);
    const labelText = UTF8ToString(label);
    if (roleText) element.setAttribute('role', roleText);
    if (labelText) element.setAttribute('aria-label', labelText);
    table[parent].appendChild(element);
    table.push(element);
    return table.length - 1;
  },

  js_remove_element: function(element) {
    Module.vclElements[element].remove();
    Module.vclElements[element] = null;
  },

  // A canvas's box on the page is its view's size in CSS pixels; its own size, the same in
  // device pixels, is given with its copy (web_image_view.js), which may not be made.
  js_place_element: function(element, left, top, width, height) {
    const e = Module.vclElements[element];
    const ratio = window.devicePixelRatio;
    e.style.left = left / ratio + 'px';
    e.style.top = top / ratio + 'px';
    e.style.width = width / ratio + 'px';
    e.style.height = height / ratio + 'px';
  },

  js_set_visible: function(element, visible) {
    Module.vclElements[element].hidden = !visible;
  },

  js_move_after: function(element, next) {
    Module.vclElements[element].after(Module.vclElements[next]);
  },

  // The page's viewport, which a desktop browser ignores, is the form's width: a phone's own
  // width would cut the form, and its default, wider than most screens, leaves a margin.
  js_fit_page_to: function(form) {
    const e = Module.vclElements[form];
    if (!e.hidden)
      document.querySelector('meta[name=viewport]').content = 'width=' + Math.ceil(parseFloat(e.style.width));
  },

  js_device_pixel_ratio: function() {
    return window.devicePixelRatio;
  },
});
