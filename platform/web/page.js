// SPDX-License-Identifier: Zlib
// The page's side of the browser backend (web/WebPage.h), as an emscripten
// JavaScript library: what emscripten/html5.h has no call for.
mergeInto(LibraryManager.library, {
  // Resumes the suspended program. When it ends before it waits again,
  // its exit comes out here, as the end it is, not as an error.
  $sferonResume: function (wakeUp, answer) {
    try {
      wakeUp(answer);
    } catch (e) {
      if (!(e instanceof ExitStatus)) throw e;
    }
  },

  // The right button drags the view: no menu.
  $sferonNoMenu: function (canvas) {
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  },

  // Canvases sit in the page's element of id "sferon" when it has one, else
  // in the body; they are placed from its top left corner.
  sferon_make_canvas__deps: ['$sferonNoMenu'],
  sferon_make_canvas: function (id) {
    const canvas = document.createElement('canvas');
    canvas.id = UTF8ToString(id);
    canvas.className = 'sferon-window';
    canvas.style.position = 'absolute';
    canvas.style.display = 'none';
    canvas.style.touchAction = 'none';
    canvas.style.outline = 'none';
    sferonNoMenu(canvas);
    (document.getElementById('sferon') || document.body).appendChild(canvas);
  },

  // The browser's first WebGL context takes the longest to make. Our page
  // (shell.html) makes one on a canvas of its own while the program loads
  // (Module.sferonSpareCanvas); the program's first context takes it when
  // it asks for what that one has, else it makes its own.
  sferon_spare_context_fits: function (alpha, depth, stencil) {
    const spare = Module.sferonSpareCanvas;
    const gl = spare && spare.getContext('webgl');
    const has = gl && !gl.isContextLost() && gl.getContextAttributes();
    return has && has.alpha === !!alpha && has.depth === !!depth && has.stencil === !!stencil &&
      !has.antialias && !has.premultipliedAlpha && !has.preserveDrawingBuffer ? 1 : 0;
  },

  // The spare canvas takes the place of the program's (which has no context
  // yet), with its id, class, style and size.
  sferon_adopt_spare_context__deps: ['$sferonNoMenu'],
  sferon_adopt_spare_context: function (id) {
    const canvas = document.getElementById(UTF8ToString(id));
    const spare = Module.sferonSpareCanvas;
    Module.sferonSpareCanvas = null;
    if (!canvas || !spare) return;
    for (const a of canvas.attributes) spare.setAttribute(a.name, a.value);
    sferonNoMenu(spare);
    canvas.replaceWith(spare);
  },

  // The shader program the page made while the program loaded (shell.html),
  // for our GL layer, when it was made in the context current now from the
  // sources given: registered as glCreateProgram and glLinkProgram register
  // the programs they make and link. 0 when there is none such.
  sferon_take_spare_program__deps: ['$GL'],
  sferon_take_spare_program: function (vertex, fragment) {
    const spare = Module.sferonSpareProgram;
    if (!spare || spare.gl !== GLctx || GLctx.isContextLost() || spare.vertex !== UTF8ToString(vertex) ||
        spare.fragment !== UTF8ToString(fragment))
      return 0;
    Module.sferonSpareProgram = null;
    const program = spare.program;
    const id = GL.getNewId(GL.programs);
    program.name = id;
    program.maxUniformLength = program.maxAttributeLength = program.maxUniformBlockNameLength = 0;
    program.uniformIdCounter = 1;
    program.uniformLocsById = 0;
    program.uniformSizeAndIdsByName = {};
    GL.programs[id] = program;
    return id;
  },

  sferon_place_canvas: function (id, left, top, cssWidth, cssHeight, pixelsWide, pixelsHigh) {
    const canvas = document.getElementById(UTF8ToString(id));
    if (!canvas) return;
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    // Setting the size clears the picture: only when it changes.
    if (canvas.width !== pixelsWide) canvas.width = pixelsWide;
    if (canvas.height !== pixelsHigh) canvas.height = pixelsHigh;
  },

  sferon_show_canvas: function (id, visible) {
    const canvas = document.getElementById(UTF8ToString(id));
    if (canvas) canvas.style.display = visible ? 'block' : 'none';
  },

  sferon_raise_canvas: function (id) {
    const canvas = document.getElementById(UTF8ToString(id));
    if (canvas) canvas.parentNode.appendChild(canvas);
  },

  sferon_remove_canvas: function (id) {
    const canvas = document.getElementById(UTF8ToString(id));
    if (canvas) canvas.remove();
  },

  sferon_canvas_origin: function (id, x, y) {
    const canvas = document.getElementById(UTF8ToString(id));
    const r = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0 };
    HEAP32[x >> 2] = Math.round(r.left);
    HEAP32[y >> 2] = Math.round(r.top);
  },

  // The page's performance timeline gets a mark when the program's first
  // frame is in a shown canvas, for measuring how long a page takes to
  // show its picture.
  sferon_mark_first_frame: function () {
    if (performance.getEntriesByName('sferon-first-frame').length === 0) performance.mark('sferon-first-frame');
  },

  sferon_set_title: function (utf8) {
    document.title = UTF8ToString(utf8);
  },

  sferon_viewport_size: function (width, height) {
    HEAP32[width >> 2] = window.innerWidth;
    HEAP32[height >> 2] = window.innerHeight;
  },

  // Suspends the program (Asyncify) until `ms` have passed (0: until the
  // browser has had its turn, negative: until woken), or it is woken. A
  // message through a MessageChannel comes after the browser's pending work
  // but without the 4 ms that nested timeouts are held back. Woken from the
  // program's own event handler (sferon_wake), it resumes only once that
  // handler has returned: the program is never resumed inside itself.
  sferon_wait__deps: ['$sferonResume'],
  sferon_wait: function (ms) {
    return Asyncify.handleSleep((wakeUp) => {
      let timer = null;
      let finished = false;
      const done = () => {
        if (finished) return;
        finished = true;
        if (timer !== null) clearTimeout(timer);
        if (Module.sferonWake === done) Module.sferonWake = null;
        queueMicrotask(() => sferonResume(wakeUp));
      };
      Module.sferonWake = done;
      if (ms === 0) {
        const channel = new MessageChannel();
        channel.port1.onmessage = done;
        channel.port2.postMessage(0);
      } else if (ms > 0) {
        timer = setTimeout(done, ms);
      }
    });
  },

  // A change of the page's pixel ratio (zoom, another screen) wakes the
  // program, which gives its canvases their new number of pixels. Zooming
  // resizes the page's viewport too, which some browsers say only so.
  sferon_watch_pixel_ratio: function () {
    window.addEventListener('resize', () => {
      if (Module.sferonWake) Module.sferonWake();
    });
    const watch = () => {
      const query = matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
      query.addEventListener('change', () => {
        if (Module.sferonWake) Module.sferonWake();
        watch();
      }, { once: true });
    };
    watch();
  },

  sferon_wake: function () {
    if (Module.sferonWake) Module.sferonWake();
  },

  // A modal <dialog>: its buttons come as "answer label" lines; Enter
  // presses the focused one, Esc the cancelling one.
  sferon_dialog__deps: ['$sferonResume'],
  sferon_dialog: function (text, title, buttons, focus, cancel, icon) {
    return Asyncify.handleSleep((wakeUp) => {
      const rows = UTF8ToString(buttons).split('\n').map((line) => {
        const space = line.indexOf(' ');
        return { answer: Number(line.slice(0, space)), label: line.slice(space + 1) };
      });
      const dialog = document.createElement('dialog');
      dialog.className = 'sferon-box';
      dialog.dataset.icon = UTF8ToString(icon);
      const heading = document.createElement('h2');
      heading.textContent = UTF8ToString(title);
      const body = document.createElement('p');
      body.style.whiteSpace = 'pre-line';
      body.textContent = UTF8ToString(text);
      const row = document.createElement('div');
      row.className = 'sferon-box-buttons';
      dialog.append(heading, body, row);
      const finish = (answer) => {
        dialog.close();
        dialog.remove();
        sferonResume(wakeUp, answer);
      };
      const pressed = rows.map((b) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = b.label;
        button.dataset.answer = String(b.answer);
        button.addEventListener('click', () => finish(b.answer));
        row.appendChild(button);
        return button;
      });
      dialog.addEventListener('cancel', (e) => {
        e.preventDefault();
        finish(rows[cancel].answer);
      });
      document.body.appendChild(dialog);
      dialog.showModal();
      pressed[focus].focus();
    });
  },

  sferon_set_status: function (utf8) {
    let line = document.getElementById('sferon-status');
    if (!line) {
      line = document.createElement('p');
      line.id = 'sferon-status';
      document.body.appendChild(line);
    }
    line.textContent = UTF8ToString(utf8);
    line.hidden = line.textContent.length === 0;
  },
});
