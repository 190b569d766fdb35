// A level held in a page's address: #level=DATA, DATA being the level
// file's text compressed with the browser's own deflate (the zlib format of
// CompressionStream('deflate')) and written in base64url without padding.

const Fragment = '#level=';

async function throughStream(bytes, stream) {
  const piped = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(piped).arrayBuffer());
}

function toBase64Url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(data) {
  if (!/^[A-Za-z0-9_-]*$/.test(data) || data.length % 4 === 1) throw new Error('it is not base64url');
  const binary = atob(data.replace(/-/g, '+').replace(/_/g, '/') + '='.repeat((4 - (data.length % 4)) % 4));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

export async function encodeLevel(text) {
  return toBase64Url(await throughStream(new TextEncoder().encode(text), new CompressionStream('deflate')));
}

// The level's text; throws an Error that says why for data that holds none.
export async function decodeLevel(data) {
  const packed = fromBase64Url(data);
  let bytes;
  try {
    bytes = await throughStream(packed, new DecompressionStream('deflate'));
  } catch (error) {
    throw new Error('it is not deflated text');
  }
  return new TextDecoder().decode(bytes);
}

// DATA of an address's fragment (location.hash), or null without one.
export function levelData(hash) {
  return hash.startsWith(Fragment) ? hash.slice(Fragment.length) : null;
}

// The address of page (index.html or edit.html) beside base holding the level.
export async function shareLink(text, page, base) {
  return new URL(page + Fragment + (await encodeLevel(text)), base).href;
}
