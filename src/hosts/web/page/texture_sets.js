// The texture sets that the site ships, fetched whole when the editor opens:
// their pages as pictures for the picker and the view's keys, and the files
// that the checker and Play read from the engine's working directory.
import { DataFiles } from './engine_runner.js';

const PageSide = 64;  // a page is 64 columns of 64 texels, texel (u, v) at byte u * 64 + v
const PageBytes = PageSide * PageSide;
const PlainName = /^[A-Za-z0-9_-]+$/;

// A 6-bit colour value as 8 bits, its top bits repeated below.
function eightBits(v) {
  return ((v & 63) << 2) | ((v & 63) >> 4);
}

export class TextureSets {
  constructor(runner) {
    this.runner = runner;
    this.sets = new Map();  // name: {files, pages: [Uint8Array], palette}
    this.inPlace = new Map();  // runner: the set in its working directory
    this.pictures = new Map();
  }

  // The sets that textures/names.txt lists, those of them that can be fetched.
  async fetchAll() {
    const listed = await this.runner.fetchBytes('textures/names.txt');
    const names = listed.bytes ? new TextDecoder().decode(listed.bytes).split('\n').filter((n) => PlainName.test(n)) : [];
    if (!names.includes('classic')) names.unshift('classic');
    for (const name of names) {
      const files = await this.runner.fetchSet(name);
      if (files.slice(0, DataFiles.length).some((file) => file.problem)) continue;
      const walls = files[0].bytes;
      const pages = [];
      for (let at = 0; at + PageBytes <= walls.length; at += PageBytes) pages.push(walls.subarray(at, at + PageBytes));
      this.sets.set(name, { files, pages, palette: files[1].bytes });
    }
  }

  names() {
    return [...this.sets.keys()];
  }

  has(name) {
    return this.sets.has(name);
  }

  // The set a level is checked, shown and played with: the one its textures
  // line names when the site has it, else the generated one.
  setFor(level) {
    return this.sets.has(level.textures) ? level.textures : 'classic';
  }

  pageCount(name) {
    return this.sets.get(name)?.pages.length ?? 0;
  }

  // The set's files in the working directory of the runner's engine, for
  // the checker and a run.
  use(name, runner = this.runner) {
    if (this.inPlace.get(runner) === name || !this.sets.has(name)) return;
    runner.putTextureSet(this.sets.get(name).files);
    this.inPlace.set(runner, name);
  }

  // Page n (from 1) of the set as a picture's address, upright (u across,
  // v down), or null for a page the set lacks.
  picture(name, n) {
    const key = `${name}/${n}`;
    if (this.pictures.has(key)) return this.pictures.get(key);
    const set = this.sets.get(name);
    const page = set?.pages[n - 1];
    if (!page) return null;
    const canvas = document.createElement('canvas');
    canvas.width = PageSide;
    canvas.height = PageSide;
    const context = canvas.getContext('2d');
    const image = context.createImageData(PageSide, PageSide);
    for (let u = 0; u < PageSide; ++u) {
      for (let v = 0; v < PageSide; ++v) {
        const colour = page[u * PageSide + v];
        const at = (v * PageSide + u) * 4;
        for (let c = 0; c < 3; ++c) image.data[at + c] = eightBits(set.palette[colour * 3 + c]);
        image.data[at + 3] = 255;
      }
    }
    context.putImageData(image, 0, 0);
    const url = canvas.toDataURL();
    this.pictures.set(key, url);
    return url;
  }
}
