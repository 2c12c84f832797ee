// The programs of the suite, as programs.txt lists them (one name a line, '#' starts a comment).
import { readFileSync } from 'node:fs';

export const programs = readFileSync(new URL('../programs.txt', import.meta.url), 'utf8')
  .split('\n')
  .map((line) => line.replace(/#.*/, '').trim())
  .filter((name) => name !== '');
