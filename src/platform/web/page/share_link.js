// A level in an address: the level file's text, deflated with the browser's
// own compression (CompressionStream 'deflate') and written in base64url,
// after "#level=" of the player page's address. The player page and the
// editor share it.
'use strict';

const roomwalkShareLink = (() => {
  async function through(bytes, stream) {
    const result = new Response(new Blob([bytes]).stream().pipeThrough(stream));
    return new Uint8Array(await result.arrayBuffer());
  }

  // The level text as the DATA of #level=DATA.
  async function encode(text) {
    const packed = await through(new TextEncoder().encode(text), new CompressionStream('deflate'));
    let binary = '';
    for (const byte of packed) binary += String.fromCharCode(byte);
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  // The level text held in DATA; throws when DATA holds none.
  async function decode(data) {
    if (!/^[A-Za-z0-9_-]*$/.test(data)) throw new Error('not base64url');
    const base64 = data.replace(/-/g, '+').replace(/_/g, '/');
    const binary = atob(base64 + '='.repeat((4 - (base64.length % 4)) % 4));
    const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
    return new TextDecoder('utf-8', { fatal: true }).decode(await through(bytes, new DecompressionStream('deflate')));
  }

  // The player page's address (pageUrl, e.g. location.href) that runs the level.
  async function link(pageUrl, text) {
    return `${pageUrl.split('#')[0].split('?')[0]}#level=${await encode(text)}`;
  }

  // The DATA of an address's #level=DATA fragment, or null.
  function dataIn(hash) {
    const found = /^#level=(.*)$/.exec(hash);
    return found ? found[1] : null;
  }

  return { encode, decode, link, dataIn };
})();
