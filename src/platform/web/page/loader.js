'use strict';
// Starts the program's module and translates between it and the page. The module holds
// every rule; this script only turns DOM events into its messages and its calls into DOM
// calls. Text goes in and out as text (.value, .textContent), never as markup.
(() => {
  const KIND = { window: 0, edit: 1, button: 2, link: 3 };
  const CLASS_OF_KIND = { [KIND.edit]: 'edit', [KIND.button]: 'button', [KIND.link]: 'link' };
  const MESSAGE = { key: 1, click: 2, edited: 3, activated: 4, deactivated: 5, linkMove: 6, linkPress: 7 };
  const KEY = { Tab: 0, Enter: 1, Escape: 2, F1: 3 };
  const OTHER_KEY = 4;
  const MAILBOX_FIELDS = ['kind', 'id', 'x', 'y', 'key', 'shift', 'ctrl', 'alt', 'result'];

  const form = document.getElementById('form');
  const byId = new Map();
  const idOf = new Map();
  let exports = null;
  let dead = false;
  let rewinding = false;
  let suspension = 0;  // the suspended loop's saved stack
  let busy = false;
  const queue = [];

  class PageEnded extends Error {}

  const memory = () => exports.memory.buffer;
  const units = (pointer, length) => new Uint16Array(memory(), pointer, length);
  const textAt = (pointer, length) => new TextDecoder('utf-16le').decode(units(pointer, length));
  const colour = (rgb) => '#' + rgb.toString(16).padStart(6, '0');

  function endPage() {
    dead = true;
    form.inert = true;
    form.classList.add('ended');
  }

  // The message loop's wait: the module unwinds to the entry point here, and the page
  // rewinds it into the loop when it has a message.
  function waitMessage() {
    if (rewinding) {
      rewinding = false;
      exports.asyncify_stop_rewind();
      return;
    }
    suspension = exports.shiftpad_prepare_suspension();
    exports.asyncify_start_unwind(suspension);
  }

  function runModule() {
    exports.shiftpad_run();
    exports.asyncify_stop_unwind();
  }

  // Hands one message to the loop and returns what the module answered. A message that
  // comes while the module is busy (a DOM call of its own raised the event) waits its turn.
  function deliver(fields) {
    if (dead) return 0;
    if (busy) {
      queue.push(fields);
      return 0;
    }
    busy = true;
    try {
      let answer = send(fields);
      while (queue.length && !dead) send(queue.shift());
      return answer;
    } finally {
      busy = false;
    }
  }

  function send(fields) {
    const mailbox = new Int32Array(memory(), exports.shiftpad_mailbox(), MAILBOX_FIELDS.length);
    MAILBOX_FIELDS.forEach((name, index) => { mailbox[index] = fields[name] | 0; });
    rewinding = true;
    exports.asyncify_start_rewind(suspension);
    try {
      runModule();
    } catch (error) {
      endPage();
      if (!(error instanceof PageEnded)) throw error;
      return 0;
    }
    return new Int32Array(memory(), exports.shiftpad_mailbox(), MAILBOX_FIELDS.length)[8];
  }

  function addControl(id, kind, left, top, width, height, tabStop, textPointer, textLength,
                      namePointer, nameLength) {
    const text = textAt(textPointer, textLength);
    const name = textAt(namePointer, nameLength);
    let element;
    if (kind === KIND.edit) {
      element = document.createElement('input');
      element.type = 'text';
      element.value = text;
      element.setAttribute('aria-label', name);
      for (const [attribute, value] of [['autocomplete', 'off'], ['autocapitalize', 'off'],
        ['autocorrect', 'off'], ['spellcheck', 'false'], ['enterkeyhint', 'done']]) {
        element.setAttribute(attribute, value);
      }
      element.addEventListener('input', () => deliver({ kind: MESSAGE.edited, id }));
    } else if (kind === KIND.button) {
      element = document.createElement('button');
      element.type = 'button';
      element.textContent = text;
      if (name !== text) element.setAttribute('aria-label', name);
      element.addEventListener('click', () => deliver({ kind: MESSAGE.click, id }));
    } else {
      element = document.createElement('span');
      element.setAttribute('role', 'link');
      element.textContent = text;
      if (name !== text) element.setAttribute('aria-label', name);
      watchLink(element, id);
    }
    element.className = CLASS_OF_KIND[kind];
    if (!tabStop && kind !== KIND.link) element.tabIndex = -1;
    Object.assign(element.style, {
      left: left + 'px', top: top + 'px', width: width + 'px', height: height + 'px',
    });
    byId.set(id, element);
    idOf.set(element, id);
    form.append(element);
  }

  // The link sees the pointer in its own pixels. While the module follows the pointer (the
  // desktop's mouse capture), moves anywhere on the page reach it, and leaving the page
  // counts as a move outside.
  function watchLink(element, id) {
    const move = (event) => {
      const box = element.getBoundingClientRect();
      deliver({ kind: MESSAGE.linkMove, id, x: Math.floor(event.clientX - box.left),
        y: Math.floor(event.clientY - box.top) });
    };
    element.addEventListener('mousemove', (event) => { if (!element.following) move(event); });
    element.followMove = move;
    element.leavePage = () => deliver({ kind: MESSAGE.linkMove, id, x: -1, y: -1 });
    element.addEventListener('mousedown', (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      // The second press of a double click does nothing.
      if (event.detail !== 2) deliver({ kind: MESSAGE.linkPress, id });
    });
  }

  function followPointer(id, follow) {
    const link = byId.get(id);
    link.following = follow !== 0;
    if (link.following) {
      document.addEventListener('mousemove', link.followMove);
      document.documentElement.addEventListener('mouseleave', link.leavePage);
    } else {
      document.removeEventListener('mousemove', link.followMove);
      document.documentElement.removeEventListener('mouseleave', link.leavePage);
    }
  }

  function translateKey(event) {
    // A key that an input method composes with belongs to the composition.
    if (event.isComposing || event.keyCode === 229) return;
    const key = Object.hasOwn(KEY, event.key) ? KEY[event.key] : OTHER_KEY;
    const taken = deliver({ kind: MESSAGE.key, key, shift: event.shiftKey,
      ctrl: event.ctrlKey || event.metaKey, alt: event.altKey });
    if (taken) {
      event.preventDefault();
      event.stopPropagation();
    } else if (event.key === 'Enter' && event.target instanceof HTMLButtonElement) {
      // A push button is clicked by the mouse or Space; Enter, which the browser would
      // turn into a click, reaches it as a key without effect.
      event.preventDefault();
    }
  }

  const dom = {
    set_title: (pointer, length) => {
      // The page's title collapses runs of blanks, so every blank after another one goes
      // as a no-break space, which it keeps.
      document.title = textAt(pointer, length).replace(/(?<= ) /g, '\u00a0');
    },
    set_edit_colours: (text, background) => {
      form.style.setProperty('--edit-text', colour(text));
      form.style.setProperty('--edit-background', colour(background));
    },
    set_client_size: (width, height) => {
      Object.assign(form.style, { width: width + 'px', height: height + 'px' });
    },
    add_control: addControl,
    show: () => { form.hidden = false; },
    remove: () => { form.replaceChildren(); form.hidden = true; },
    text_length: (id) => byId.get(id).value.length,
    read_text: (id, pointer, length) => {
      const value = byId.get(id).value;
      const into = units(pointer, length);
      for (let index = 0; index < length; index++) into[index] = value.charCodeAt(index);
    },
    write_text: (id, pointer, length) => { byId.get(id).value = textAt(pointer, length); },
    focus: (id) => { byId.get(id).focus(); },
    focused: () => idOf.get(document.activeElement) ?? 0,
    // Forward, so that the box scrolls to the caret at the end as the desktop boxes do.
    select_all: (id) => {
      const box = byId.get(id);
      box.setSelectionRange(0, box.value.length, 'forward');
    },
    show_focus_cues: () => { form.classList.add('cues'); },
    paint_link: (id, rgb) => { byId.get(id).style.color = colour(rgb); },
    follow_pointer: followPointer,
    open_address: (pointer, length) => {
      const address = new TextDecoder().decode(new Uint8Array(memory(), pointer, length));
      try {
        window.open(address, '_blank', 'noopener,noreferrer');
        return 1;
      } catch {
        return 0;
      }
    },
    show_fatal_message: (pointer, length) => {
      const message = document.getElementById('fatal');
      message.textContent = textAt(pointer, length);
      message.hidden = false;
    },
    end_process: (code) => { endPage(); throw new PageEnded(String(code)); },
    wait_message: waitMessage,
  };

  // The C library's few system calls: output goes nowhere, and an exit ends the page.
  const ENOSYS = 52;
  const system = {
    proc_exit: (code) => { endPage(); throw new PageEnded(String(code)); },
    random_get: (pointer, length) => {
      crypto.getRandomValues(new Uint8Array(memory(), pointer, length));
      return 0;
    },
    fd_write: (fd, vectors, count, written) => {
      const view = new DataView(memory());
      let total = 0;
      for (let index = 0; index < count; index++) total += view.getUint32(vectors + index * 8 + 4, true);
      view.setUint32(written, total, true);
      return 0;
    },
    environ_sizes_get: (count, size) => {
      const view = new DataView(memory());
      view.setUint32(count, 0, true);
      view.setUint32(size, 0, true);
      return 0;
    },
    environ_get: () => 0,
  };

  function importsOf(module) {
    const imports = { dom, wasi_snapshot_preview1: {} };
    for (const entry of WebAssembly.Module.imports(module)) {
      if (entry.module === 'wasi_snapshot_preview1') {
        imports.wasi_snapshot_preview1[entry.name] = system[entry.name] ?? (() => ENOSYS);
      }
    }
    return imports;
  }

  function bytesOfModule() {
    const text = atob(document.getElementById('module').textContent.trim());
    const bytes = new Uint8Array(text.length);
    for (let index = 0; index < text.length; index++) bytes[index] = text.charCodeAt(index);
    return bytes;
  }

  function listen() {
    document.addEventListener('keydown', translateKey, true);
    window.addEventListener('focus', () => deliver({ kind: MESSAGE.activated }));
    window.addEventListener('blur', () => deliver({ kind: MESSAGE.deactivated }));
    // A press on the form between its controls leaves the focus where it is, as on the
    // desktop, where the window's background never takes the focus.
    form.addEventListener('mousedown', (event) => {
      if (event.target === form) event.preventDefault();
    });
  }

  const module = new WebAssembly.Module(bytesOfModule());
  exports = new WebAssembly.Instance(module, importsOf(module)).exports;
  exports._initialize?.();
  listen();
  try {
    busy = true;
    runModule();
  } catch (error) {
    endPage();
    if (!(error instanceof PageEnded)) throw error;
  } finally {
    busy = false;
  }
  while (queue.length && !dead) deliver(queue.shift());
  document.documentElement.dataset.ready = dead ? 'ended' : 'yes';
  performance.mark('shiftpad-ready');
})();
