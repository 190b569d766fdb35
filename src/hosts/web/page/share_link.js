//# allFunctionsCalledOnLoad
// A level held in a page's address: #level=DATA, DATA being the level
// file's text compressed with the browser's own deflate (the zlib format of
// CompressionStream('deflate')) and written in base64url without padding.

const Fragment = '#level=';
// A level file holds at most 1 MiB; inflating stops one byte past that.
export const MaxLevelBytes = 1 << 20;
// Base64url of deflated text is at most about 4/3 of 1 MiB and a little.
const MaxDataLength = 2 * MaxLevelBytes;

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

// The inflated bytes, at most limit + 1 of them: a link of a few kilobytes
// can inflate to gigabytes, so it is read no further than that.
async function inflateBounded(packed, limit) {
  const reader = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate')).getReader();
  const chunks = [];
  let size = 0;
  try {
    while (size <= limit) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value.subarray(0, Math.min(value.length, limit + 1 - size)));
      size += chunks[chunks.length - 1].length;
    }
  } catch (error) {
    throw new Error('it is not deflated text');
  } finally {
    reader.cancel().catch(() => {});
  }
  const bytes = new Uint8Array(size);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

// The level's text; throws an Error that says why for data that holds none.
export async function decodeLevel(data) {
  if (data.length > MaxDataLength) throw new Error('it is larger than 1 MiB');
  const bytes = await inflateBounded(fromBase64Url(data), MaxLevelBytes);
  if (bytes.length > MaxLevelBytes) throw new Error('it is larger than 1 MiB');
  return new TextDecoder().decode(bytes);
}

// A title as a plain name: control characters (a NUL, a line end, an escape)
// would make no file name and no readable message.
export function plainTitle(title) {
  return title.replace(/[\x00-\x1f\x7f]/g, '_');
}

// DATA of an address's fragment (location.hash), or null without one.
export function levelData(hash) {
  return hash.startsWith(Fragment) ? hash.slice(Fragment.length) : null;
}

// The address of page (index.html or edit.html) beside base holding the level.
export async function shareLink(text, page, base) {
  return new URL(page + Fragment + (await encodeLevel(text)), base).href;
}
