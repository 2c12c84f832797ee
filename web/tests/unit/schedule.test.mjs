// The waits' schedule and the announcements, under Node.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { newRows } from '../../page/announce.js';
import { Schedule } from '../../page/schedule.js';

test('each wait ends at the end of the one before plus its length; a key starts afresh', () => {
  const schedule = new Schedule();
  assert.equal(schedule.deadline(2, 1000), 3000);
  assert.equal(schedule.deadline(2, 3150), 5000, 'the drawing after a wait does not stretch the next');
  assert.equal(schedule.deadline(0.15, 20000), 5150, 'after timers held back, the next deadlines are past: caught up');
  schedule.restart();
  assert.equal(schedule.deadline(1, 30000), 31000, 'after a key, from the moment the key was taken');
});

test('what is new on the screen: the changed rows, without blanks, empty rows left out', () => {
  const before = ['ВВЕДИТЕ I', '  ? 30', '', 'old'];
  const now = ['ВВЕДИТЕ I', '  ? 30', '  ВВЕДИТЕ U   ', '', 'x'];
  assert.equal(newRows(before, now), 'ВВЕДИТЕ U\nx');
  assert.equal(newRows([], ['a', '', ' b ']), 'a\nb');
  assert.equal(newRows(now, now), '');
});
