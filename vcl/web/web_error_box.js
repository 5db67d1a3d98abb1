// The page's side of web_error_box.cpp.
mergeInto(LibraryManager.library, {
  // A modal dialog: the rest of the page is inert while it is open. Its OK button has the
  // focus, so Enter closes it, and Escape closes a modal dialog by itself. It is no part of
  // the session, so that a failure before the loop leaves it on the page when the session
  // closes.
  js_show_error__deps: LibraryManager.vclRuntime('$UTF8ToString'),
  js_show_error: function(caption, message) {
    const dialog = document.createElement('dialog');
    dialog.className = 'error-box';
    const title = document.createElement('h1');
    Module.vclErrorBoxes = (Module.vclErrorBoxes || 0) + 1;
    title.id = 'error-box-caption-' + Module.vclErrorBoxes;
    title.textContent = UTF8ToString(caption);
    dialog.setAttribute('aria-labelledby', title.id);
    const text = document.createElement('p');
    text.textContent = UTF8ToString(message);
    const form = document.createElement('form');
    form.method = 'dialog';
    const ok = document.createElement('button');
    ok.textContent = 'OK';
    ok.autofocus = true;
    form.appendChild(ok);
    dialog.append(title, text, form);
    dialog.addEventListener('close', function() { dialog.remove(); });
    // As a desktop's message box, it keeps the focus on OK while open, so that Enter still
    // closes it after a click beside it, which gives the focus to the dialog or to nothing.
    const keepFocus = function() {
      setTimeout(function() {
        if (dialog.open && document.activeElement !== ok) ok.focus();
      });
    };
    dialog.addEventListener('focusin', keepFocus);
    dialog.addEventListener('focusout', keepFocus);
    document.body.appendChild(dialog);
    dialog.showModal();
    ok.focus();
  },
});
