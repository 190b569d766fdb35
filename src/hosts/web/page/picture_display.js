//# allFunctionsCalledOnLoad
// The picture on the page's canvas, in one of two ways that show the same
// pixels: the frame's palette indices as an 8-bit texture that a WebGL2
// shader colours through the palette (the GPU does the lookup and the
// scaling), or the engine's RGBA pixels put on a 2D canvas, where WebGL2 is
// missing, fails, or is not wanted.
//
// Both take the picture from the engine module (engine_runner.js) and give it
// back as RGBA rows from the top, for a test or a saved picture.

// The choices of ?display=, the first the default.
export const DisplayChoices = ['webgl2', '2d'];

const VertexShader = `#version 300 es
// One triangle that covers the canvas; no vertex data.
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}`;

// Each pixel of the canvas is one of the frame's: its index, then its colour.
const FragmentShader = `#version 300 es
precision highp float;
precision highp int;
precision highp usampler2D;
uniform usampler2D indices;
uniform sampler2D colours;
uniform int rows;
out vec4 colour;
void main() {
  ivec2 at = ivec2(gl_FragCoord.xy);
  uint index = texelFetch(indices, ivec2(at.x, rows - 1 - at.y), 0).r;
  colour = texelFetch(colours, ivec2(int(index), 0), 0);
}`;

function compile(gl, type, source) {
  const shader = gl.createShader(type);
  gl.shaderSource(shader, source);
  gl.compileShader(shader);
  return shader;
}

function nearestTexture(gl, unit) {
  const texture = gl.createTexture();
  gl.activeTexture(gl.TEXTURE0 + unit);
  gl.bindTexture(gl.TEXTURE_2D, texture);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  return texture;
}

export class PaletteShaderPicture {
  // A WebGL2 picture on canvas, or null where the browser gives no WebGL2.
  // The shaders are compiled at once and their link is asked after only at
  // the first picture, so that the GPU's compiler works while the page loads.
  static open(canvas) {
    let gl = null;
    try {
      gl = canvas.getContext('webgl2', { alpha: false, antialias: false, depth: false, stencil: false,
        preserveDrawingBuffer: true, powerPreference: 'low-power' });
    } catch (error) {
      return null;
    }
    return gl ? new PaletteShaderPicture(canvas, gl) : null;
  }

  constructor(canvas, gl) {
    this.kind = 'webgl2';
    this.canvas = canvas;
    this.gl = gl;
    this.program = gl.createProgram();
    gl.attachShader(this.program, compile(gl, gl.VERTEX_SHADER, VertexShader));
    gl.attachShader(this.program, compile(gl, gl.FRAGMENT_SHADER, FragmentShader));
    gl.linkProgram(this.program);
    this.linked = false;
    this.indices = nearestTexture(gl, 0);
    this.colours = nearestTexture(gl, 1);
    gl.texStorage2D(gl.TEXTURE_2D, 1, gl.RGBA8, 256, 1);
    this.width = 0;
    this.height = 0;
  }

  // False once the context is lost or the shaders failed: the page then
  // shows its pictures another way.
  usable() {
    const gl = this.gl;
    if (gl.isContextLost()) return false;
    if (this.linked) return true;
    if (!gl.getProgramParameter(this.program, gl.LINK_STATUS)) return false;
    this.linked = true;
    gl.useProgram(this.program);
    gl.uniform1i(gl.getUniformLocation(this.program, 'indices'), 0);
    gl.uniform1i(gl.getUniformLocation(this.program, 'colours'), 1);
    this.rows = gl.getUniformLocation(this.program, 'rows');
    gl.disable(gl.DITHER);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    gl.pixelStorei(gl.PACK_ALIGNMENT, 1);
    return true;
  }

  // The texture of indices as large as the canvas.
  fit(width, height) {
    if (this.width === width && this.height === height) return;
    const gl = this.gl;
    gl.activeTexture(gl.TEXTURE0);
    gl.deleteTexture(this.indices);
    this.indices = nearestTexture(gl, 0);
    gl.texStorage2D(gl.TEXTURE_2D, 1, gl.R8UI, width, height);
    this.width = width;
    this.height = height;
  }

  // Shows the engine's picture: false when it could not (the context lost).
  show(engine) {
    if (!this.usable()) return false;
    const gl = this.gl, width = this.canvas.width, height = this.canvas.height;
    const at = engine._roomwalkWebPictureIndices();
    if (!at) return true;
    this.fit(width, height);
    gl.activeTexture(gl.TEXTURE0);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, width, height, gl.RED_INTEGER, gl.UNSIGNED_BYTE, engine.HEAPU8, at);
    gl.activeTexture(gl.TEXTURE1);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, 256, 1, gl.RGBA, gl.UNSIGNED_BYTE, engine.HEAPU8,
      engine._roomwalkWebColours());
    gl.uniform1i(this.rows, height);
    gl.viewport(0, 0, width, height);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
    return !gl.isContextLost();
  }

  // The RGBA pixels of the rectangle shown, rows from the top.
  pixels(x, y, w, h) {
    const gl = this.gl, data = new Uint8Array(w * h * 4), row = w * 4;
    gl.readPixels(x, this.canvas.height - y - h, w, h, gl.RGBA, gl.UNSIGNED_BYTE, data);
    const flipped = new Uint8Array(data.length);
    for (let r = 0; r < h; ++r) flipped.set(data.subarray((h - 1 - r) * row, (h - r) * row), r * row);
    return flipped;
  }
}

export class CanvasPicture {
  constructor(canvas) {
    this.kind = '2d';
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.picture = null;
  }

  show(engine) {
    const width = this.canvas.width, height = this.canvas.height;
    if (!this.picture || this.picture.width !== width || this.picture.height !== height) {
      this.picture = this.context.createImageData(width, height);
    }
    const at = engine._roomwalkWebPicture();
    if (!at) return true;
    this.picture.data.set(engine.HEAPU8.subarray(at, at + this.picture.data.length));
    this.context.putImageData(this.picture, 0, 0);
    return true;
  }

  pixels(x, y, w, h) {
    return new Uint8Array(this.context.getImageData(x, y, w, h).data.buffer);
  }
}
