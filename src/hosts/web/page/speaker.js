//# allFunctionsCalledOnLoad
// The page's loudspeaker: the engine's mix of every pass, 1,260 stereo
// frames at 44,100 Hz, played through Web Audio one pass after another.
// Browsers let a page make sound only after a key or a click, so the sound
// starts at the first one. The page's own volume and sound switch act here,
// after the mix: the engine's samples stay those of the headless run.

// Ahead of the clock by this much a pass is scheduled, and no further: a
// pass that would lie beyond the last is dropped, so that the sound keeps up
// with the picture.
const LeadSeconds = 0.06;
const MostAheadSeconds = 0.25;

export class Speaker {
  constructor() {
    this.context = null;
    this.gain = null;
    this.next = 0;  // when the next pass's sound starts, on the context's clock
    this.volume = 1;
    this.on = true;
    window.roomwalkSoundScheduled = 0;  // for a test: the passes handed to Web Audio
    window.roomwalkSoundHeard = 0;  // and those of them that are not silent
  }

  // At a key or a click: the browser lets the sound start now.
  start() {
    if (this.context) {
      if (this.context.state === 'suspended') this.context.resume();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      this.context = new Context({ sampleRate: 44100 });
    } catch (error) {
      this.context = new Context();  // one that resamples
    }
    this.gain = this.context.createGain();
    this.gain.connect(this.context.destination);
    this.applyGain();
  }

  setVolume(percent) {
    this.volume = Math.min(Math.max(percent, 0), 100) / 100;
    this.applyGain();
  }

  setOn(on) {
    this.on = on;
    this.applyGain();
  }

  applyGain() {
    if (this.gain) this.gain.gain.value = this.on ? this.volume : 0;
  }

  // One pass's samples, left and right in turn.
  play(samples) {
    const context = this.context;
    if (!context || context.state !== 'running' || !this.on) return;
    const frames = samples.length / 2;
    const now = context.currentTime;
    if (this.next < now + LeadSeconds) this.next = now + LeadSeconds;
    if (this.next > now + MostAheadSeconds) return;
    const buffer = context.createBuffer(2, frames, 44100);
    const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    let heard = 0;
    for (let i = 0; i < frames; ++i) {
      left[i] = samples[2 * i] / 32768;
      right[i] = samples[2 * i + 1] / 32768;
      heard |= samples[2 * i] | samples[2 * i + 1];
    }
    if (heard) window.roomwalkSoundHeard += 1;
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(this.gain);
    source.start(this.next);
    this.next += frames / 44100;
    window.roomwalkSoundScheduled += 1;
  }
}
