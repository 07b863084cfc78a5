// The page's cues, played through Web Audio: part of the page's script,
// which make-page.py puts together from its files in order.

// The cues, through Web Audio. A browser lets a page start sound only in a
// click or a key, so each of them wakes the sound first; a cue asked for
// before that waits for it, and none is lost.
class Cues {
  constructor() {
    this.buffers = new Map();
    this.latest = 0;
  }

  context() {
    this.audio ??= new AudioContext();
    return this.audio;
  }

  wake() {
    if (this.context().state === "suspended") {
      this.context().resume();
    }
  }

  // The file at `path` decoded, once for each version of it.
  decoded(fs, path) {
    const { mtime, size } = fs.stat(path);
    const key = `${path} ${mtime.getTime()} ${size}`;
    if (!this.buffers.has(key)) {
      const bytes = fs.readFile(path);
      this.buffers.set(key, this.context().decodeAudioData(bytes.buffer).catch(() => null));
    }
    return this.buffers.get(key);
  }

  // A new cue cuts off the one still playing; "" is the bell.
  play(fs, path) {
    const cue = ++this.latest;
    const buffer = path ? this.decoded(fs, path) : Promise.resolve(null);
    buffer.then((decoded) => {
      if (cue === this.latest) {
        this.start(decoded);
      }
    });
  }

  start(buffer) {
    const context = this.context();
    this.playing?.stop();
    if (buffer) {
      this.playing = new AudioBufferSourceNode(context, { buffer });
      this.playing.connect(context.destination);
    } else {
      this.playing = this.bell(context);
    }
    this.playing.start();
  }

  bell(context) {
    const tone = new OscillatorNode(context, { frequency: 880 });
    const fade = new GainNode(context, { gain: 0.2 });
    fade.gain.setTargetAtTime(0, context.currentTime, 0.06);
    tone.connect(fade).connect(context.destination);
    tone.stop(context.currentTime + 0.3);
    return tone;
  }
}
