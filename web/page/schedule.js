// The timed waits of a program keep to a schedule: each ends at the end of the one before plus its
// own length, so that an animation of many steps takes its time however long each step's drawing
// took, and a tab whose timers the browser held back (hidden, frozen) catches up instead of
// stretching the animation by the time it was away. A wait for a key starts the schedule afresh:
// the next timed wait counts from the moment the key was taken.
export class Schedule {
  constructor() {
    this.end = null;
  }

  // A key was taken.
  restart() {
    this.end = null;
  }

  // The deadline (in the clock's milliseconds) of a wait of the given seconds begun at `now`.
  deadline(seconds, now) {
    const from = this.end === null ? now : this.end;
    this.end = from + seconds * 1000;
    return this.end;
  }
}
