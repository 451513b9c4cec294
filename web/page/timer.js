// The window's timer at its period, while the page is seen. A late event
// does not bring the ones it missed, and a hidden page runs no tick at
// all: the race waits, and goes on at its pace where it was once the
// page is seen again. A replay paused holds it as a hidden page does, and
// a replay watched faster divides its period.
const timer = {
  period: 0,
  speed: 1,
  handle: null,
  due: 0,
  hidden: document.hidden,
  // What was left of the wait for the next tick when the page was hidden.
  left: 0,
  step() {
    return this.period / this.speed;
  },
  run(period) {
    if (period === this.period) return;
    this.period = period;
    this.stop();
    this.left = this.step();
    this.go();
  },
  pace(speed) {
    if (speed === this.speed) return;
    this.speed = speed;
    this.left = Math.min(this.left, this.step());
    if (this.handle === null) return;
    this.stop();
    this.go();
  },
  hide(hidden) {
    if (hidden === this.hidden) return;
    this.hidden = hidden;
    if (!hidden) {
      this.go();
    } else if (this.handle !== null) {
      this.left = Math.max(0, this.due - performance.now());
      this.stop();
    }
  },
  stop() {
    clearTimeout(this.handle);
    this.handle = null;
  },
  go() {
    if (!this.period || manual || this.hidden) return;
    this.due = performance.now() + this.left;
    this.arm();
  },
  arm() {
    this.handle = setTimeout(() => this.fire(), Math.max(0, this.due - performance.now()));
  },
  fire() {
    this.handle = null;
    const step = this.step();
    deliverTick();
    if (!this.period || this.handle !== null || this.step() !== step) return;
    const now = performance.now();
    this.due += step;
    if (this.due < now - step) this.due = now + step;
    this.arm();
  },
};

document.addEventListener('visibilitychange', () => timer.hide(document.hidden || replay.paused));
