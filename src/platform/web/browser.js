// The page's side of the game: local storage, fetch, opening addresses and Web Audio. Linked
// into runner.js by emscripten (--js-library); the C++ side declares these as extern "C".
mergeInto(LibraryManager.library, {
  $copyToHeap: function (text) {
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  },

  browser_storage_available: function () {
    try {
      return typeof localStorage !== 'undefined' && localStorage !== null ? 1 : 0;
    } catch (e) {
      return 0;  // storage switched off for the page
    }
  },

  browser_storage_get__deps: ['$copyToHeap'],
  browser_storage_get: function (key) {
    try {
      const value = localStorage.getItem(UTF8ToString(key));
      return value === null ? 0 : copyToHeap(value);
    } catch (e) {
      return 0;
    }
  },

  browser_storage_set: function (key, value) {
    try {
      localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 1;
    } catch (e) {
      return 0;  // full, or switched off
    }
  },

  // Ends with browser_fetch_done(id, status, kind, body, length, message); kinds: 0 done,
  // 1 network, 2 timeout, 3 HTTP status, 4 too large.
  browser_fetch__deps: ['$copyToHeap'],
  browser_fetch: function (id, url, timeoutMs, maxBytes) {
    if (typeof fetch !== 'function' || typeof AbortController !== 'function') return 0;
    const address = UTF8ToString(url);
    const abort = new AbortController();
    let timedOut = false;
    const timer = setTimeout(function () { timedOut = true; abort.abort(); }, timeoutMs);
    const done = function (status, kind, bytes, message) {
      clearTimeout(timer);
      let body = 0;
      if (bytes && bytes.length) {
        body = _malloc(bytes.length);
        HEAPU8.set(bytes, body);
      }
      _browser_fetch_done(id, status, kind, body, bytes ? bytes.length : 0, message ? copyToHeap(message) : 0);
    };
    (async function () {
      try {
        const response = await fetch(address, { signal: abort.signal, credentials: 'omit', cache: 'no-store' });
        if (!response.ok) {
          abort.abort();
          return done(response.status, 3, null, null);
        }
        const announced = response.headers.get('content-length');
        if (announced !== null && Number(announced) > maxBytes) {
          abort.abort();
          return done(response.status, 4, null, null);
        }
        const reader = response.body.getReader();
        const parts = [];
        let total = 0;
        for (;;) {
          const { done: end, value } = await reader.read();
          if (end) break;
          total += value.length;
          if (total > maxBytes) {
            abort.abort();
            return done(response.status, 4, null, null);
          }
          parts.push(value);
        }
        const bytes = new Uint8Array(total);
        let at = 0;
        for (const part of parts) { bytes.set(part, at); at += part.length; }
        done(response.status, 0, bytes, null);
      } catch (e) {
        done(0, timedOut ? 2 : 1, null, timedOut ? 'timed out after ' + timeoutMs + ' ms' : 'fetch failed: ' + e.message);
      }
    })();
    return 1;
  },

  // A new tab, with no way back to this page from it.
  browser_open_url: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  },

  browser_in_page: function () {
    return typeof window !== 'undefined' && typeof document !== 'undefined' ? 1 : 0;
  },

  // Web Audio pulling the mix: a script processor calls browser_audio_mix for each block.
  $runnerAudio: { context: null, refused: false },
  browser_audio_open__deps: ['$runnerAudio', '$copyToHeap'],
  browser_audio_open: function (rate) {
    const Context = window.AudioContext || window.webkitAudioContext;
    const refuse = function (why) {
      const text = copyToHeap(why);
      _browser_audio_refused(text);
      _free(text);
      return 0;
    };
    if (!Context) return refuse('this browser has no Web Audio');
    let context;
    try {
      context = new Context({ sampleRate: rate });
    } catch (e) {
      try { context = new Context(); } catch (e2) { return refuse(e2.message); }
    }
    const frames = 1024;
    const block = _malloc(frames * 2 * 4);
    const node = context.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = function (event) {
      _browser_audio_mix(block, frames);
      const mix = HEAPF32.subarray(block >> 2, (block >> 2) + frames * 2);
      const left = event.outputBuffer.getChannelData(0);
      const right = event.outputBuffer.getChannelData(1);
      for (let i = 0; i < frames; ++i) {
        left[i] = mix[2 * i];
        right[i] = mix[2 * i + 1];
      }
    };
    node.connect(context.destination);
    runnerAudio.context = context;
    return context.sampleRate;
  },

  browser_audio_unlock__deps: ['$runnerAudio', '$copyToHeap'],
  browser_audio_unlock: function () {
    const context = runnerAudio.context;
    if (!context || context.state !== 'suspended' || runnerAudio.paused) return;
    context.resume().catch(function (e) {
      if (runnerAudio.refused) return;
      runnerAudio.refused = true;
      const text = copyToHeap(e.message || 'the browser refused');
      _browser_audio_refused(text);
      _free(text);
    });
  },

  browser_audio_pause__deps: ['$runnerAudio'],
  browser_audio_pause: function (paused) {
    runnerAudio.paused = paused !== 0;
    const context = runnerAudio.context;
    if (!context) return;
    if (paused) context.suspend();
    else context.resume().catch(function () {});
  },
});
