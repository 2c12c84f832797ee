// The files an address may name for the page to fetch (?assignment=): only files of its own site.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { siteFile } from '../../page/site-file.js';

test('a file of the site is one inside the page\'s folder on its origin', () => {
  const page = 'https://courses.example.org/tvlab/secamdecoder.html?assignment=x#keys=y';
  const cases = [
    ['assignments/variant3.toml', 'https://courses.example.org/tvlab/assignments/variant3.toml'],
    ['gallery/secamdecoder/example-assignment.toml', 'https://courses.example.org/tvlab/gallery/secamdecoder/example-assignment.toml'],
    ['./a.toml', 'https://courses.example.org/tvlab/a.toml'],
    ['a/../b.toml', 'https://courses.example.org/tvlab/b.toml'],
    ['/tvlab/c.toml', 'https://courses.example.org/tvlab/c.toml'],
    ['d.toml#part', 'https://courses.example.org/tvlab/d.toml'],
    ['%2e%2e/e.toml', null],  // a folder above, written in its escaped form
    ['../other/a.toml', null],
    ['/a.toml', null],
    ['/tvlab', null],
    ['./', null],
    ['https://elsewhere.example.org/tvlab/a.toml', null],
    ['//elsewhere.example.org/tvlab/a.toml', null],
    ['http://courses.example.org/tvlab/a.toml', null],  // another origin: the scheme differs
    ['https://courses.example.org:8443/tvlab/a.toml', null],
    ['data:text/plain,program%20%3D%20%22x%22', null],
    ['javascript:alert(1)', null],
    ['https://user@courses.example.org/tvlab/a.toml', null],
  ];
  for (const [name, expected] of cases) {
    const found = siteFile(name, page);
    assert.equal(found ? found.href : null, expected, name);
  }
});

test('a page opened from disk names the files of its folder only', () => {
  const page = 'file:///home/student/tvlab/secamdecoder.html';
  assert.equal(siteFile('a.toml', page).href, 'file:///home/student/tvlab/a.toml');
  assert.equal(siteFile('../a.toml', page), null);
  assert.equal(siteFile('file:///etc/passwd', page), null);
});
