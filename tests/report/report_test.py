#!/usr/bin/python3
"""The report the built programs write with --report FILE, read as a browser would read it.

Each example session's report is valid HTML (html5lib, strict) whose frames decode to the gallery's
pixels with the gallery's text rows (compared by the gallery's own comparer, gallery_compare), whose
session text is the kept transcript and whose key log replays the session; a session that a signal
ends in the terminal display leaves a report just as complete, and no other file beside it.

    report_test.py BIN_DIR SOURCE_DIR GALLERY_COMPARE [unittest options]
"""
import base64
import fcntl
import os
import pty
import re
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest
import urllib.parse
import zlib

import html5lib

BIN = SOURCE = COMPARE = None
# The screen's 16 colours as a report prints them: black white, light grey and white black, dark grey
# a mid grey; yellow, light green and light cyan, which would not show on white, darker shades of
# their own; the others as they are.
PAPER_PALETTE = ['ffffff', '0000aa', '00aa00', '00aaaa', 'aa0000', 'aa00aa', 'aa5500', '000000',
                 '606060', '5555ff', '40b040', '0095c8', 'ff5555', 'ff55ff', 'a08800', '000000']
TITLES = {'videoamp': 'Видеоусилительный каскад', 'pushpull': 'Двухтактный каскад',
          'secamcoder': 'Кодер СЕКАМ', 'secamdecoder': 'Декодер СЕКАМ'}


def data_bytes(address):
    """The bytes of a base64 data address."""
    head, _, data = address.partition(',')
    assert head.endswith(';base64'), head
    return base64.b64decode(data, validate=True)


def palette_png(png):
    """The palette and the pixels (palette indices, row by row) of a PNG of palette indices of up to 8
    bits, not interlaced: the snapshots' and the report's pictures."""
    assert png[:8] == b'\x89PNG\r\n\x1a\n'
    at, chunks = 8, {}
    while at < len(png):
        length = struct.unpack('>I', png[at:at + 4])[0]
        kind = png[at + 4:at + 8]
        chunks[kind] = chunks.get(kind, b'') + png[at + 8:at + 8 + length]
        at += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', chunks[b'IHDR'])
    assert colour == 3 and interlace == 0 and depth <= 8
    palette = [chunks[b'PLTE'][i:i + 3].hex() for i in range(0, len(chunks[b'PLTE']), 3)]
    raw = zlib.decompress(chunks[b'IDAT'])
    stride = (width * depth + 7) // 8
    rows, previous = [], bytes(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 1] if i else 0
            up, corner = previous[i], previous[i - 1] if i else 0
            if kind == 1: line[i] = (line[i] + left) & 255
            elif kind == 2: line[i] = (line[i] + up) & 255
            elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                nearest = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - corner), 2, corner))[2]
                line[i] = (line[i] + nearest) & 255
        previous = bytes(line)
        per = 8 // depth
        rows.append([(line[x // per] >> (8 - depth * (x % per + 1))) & ((1 << depth) - 1) for x in range(width)])
    return palette, rows


def write_palette_png(palette, rows):
    """A PNG of 4-bit palette indices (the pixels row by row), unfiltered."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    raw = b''.join(b'\0' + bytes(r[x] << 4 | r[x + 1] for x in range(0, len(r), 2)) for r in rows)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', len(rows[0]), len(rows), 4, 3, 0, 0, 0)) +
            chunk(b'PLTE', b''.join(bytes.fromhex(c) for c in palette)) + chunk(b'IDAT', zlib.compress(raw)) +
            chunk(b'IEND', b''))


def text_of(element):
    return ''.join(element.itertext())


def read_report(html):
    """The report's parts, from a strict parse: any parse error fails the test."""
    document = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(html)
    def by_class(tag, name, under=document):
        return [e for e in under.iter(tag) if name in (e.get('class') or '').split()]
    def by_id(name):
        found = [e for e in document.iter() if e.get('id') == name]
        assert len(found) == 1, name
        return found[0]
    frames = []
    for section in by_class('section', 'frame'):
        [image] = by_class('img', 'screen', section)
        [paper] = by_class('img', 'paper', section)
        [rows] = by_class('pre', 'rows', section)
        frames.append({
            'id': section.get('id'),
            'heading': text_of(next(section.iter('h2'))),
            'png': data_bytes(image.get('src')),
            'paper': data_bytes(paper.get('src')),
            'size': (image.get('width'), image.get('height')),
            'rows': text_of(rows),
            'answers': [text_of(p) for p in by_class('p', 'answer', section)],
        })
    [keys_link] = [a for a in by_id('keys').iter('a') if a.get('download')]
    results = []
    for table in (e for e in document.iter('table') if e.get('id') == 'results'):
        for row in table.iter('tr'):
            if row.get('data-result'):
                cells = [text_of(td) for td in row.iter('td')]
                results.append({'key': row.get('data-result'), 'value': row.get('data-value'), 'cells': cells})
    [contents_list] = by_id('contents').iter('ol')
    facts = {dd.get('data-fact'): dd for dd in document.iter('dd') if dd.get('data-fact')}
    figures = []
    svg = lambda tag: '{http://www.w3.org/2000/svg}' + tag  # a drawing's elements are SVG's
    for figure in by_class('figure', 'plot'):
        [drawing] = figure.iter(svg('svg'))
        figures.append({
            'name': figure.get('data-figure'),
            'caption': text_of(next(figure.iter('figcaption'))),
            'series': [len(list(g)) for g in by_class(svg('g'), 'points', drawing)],
            'lines': len(list(drawing.iter(svg('polyline')))),
            'legend': [text_of(t) for g in by_class(svg('g'), 'legend', drawing) for t in g.iter(svg('text'))],
        })
    return {
        'document': document,
        'title': text_of(next(document.iter('title'))),
        'program': text_of(by_class('p', 'program')[0]),
        'contents': [a.get('href') for a in by_id('contents').iter('a')],
        'entries': [text_of(a) for a in contents_list.iter('a')],
        'results': results,
        'figures': figures,
        'facts': {name: text_of(dd) for name, dd in facts.items()},
        'times': {name: next(dd.iter('time')).get('datetime') for name, dd in facts.items() if list(dd.iter('time'))},
        'blank': [name for name, dd in facts.items() if 'blank' in (dd.get('class') or '').split()],
        'frames': frames,
        'transcript': text_of(by_class('pre', 'transcript')[0]),
        'keys': data_bytes(keys_link.get('href')),
        'keys_name': keys_link.get('download'),
    }


def kept_transcript(program):
    with open(os.path.join(SOURCE, 'docs', 'gallery', program, 'transcript.txt'), encoding='utf-8', newline='') as t:
        return t.read()


def gallery_differences(program, frames, first=None):
    """What differs between the gallery of `program` (its first `first` frames, or all) and the
    report's frames: the gallery keeps each picture once, the first time the session shows it, so
    the report's frames are taken the same way (by their PNG files, which one encoder writes alike
    for alike pictures). Empty when they agree."""
    kept_folder = os.path.join(SOURCE, 'docs', 'gallery', program)
    kept_names = sorted(n for n in os.listdir(kept_folder) if re.fullmatch(r'\d\d\.(png|txt)', n))
    with tempfile.TemporaryDirectory() as kept, tempfile.TemporaryDirectory() as fresh:
        for name in kept_names[:2 * first if first else None]:
            with open(os.path.join(kept_folder, name), 'rb') as f, open(os.path.join(kept, name), 'wb') as g:
                g.write(f.read())
        seen = set()
        for frame in frames:
            if frame['png'] in seen:
                continue
            seen.add(frame['png'])
            name = os.path.join(fresh, f'{len(seen):02d}')
            with open(name + '.png', 'wb') as f:
                f.write(frame['png'])
            with open(name + '.txt', 'w', encoding='utf-8', newline='') as f:
                f.write(frame['rows'])
        compared = subprocess.run([COMPARE, kept, fresh], capture_output=True, text=True)
        return compared.stdout + compared.stderr if compared.returncode else ''


def numbered(found):
    """The results' keys as the report writes them: a name seen again gets its repeat's number."""
    seen = {}
    out = []
    for name, shown in found:
        seen[name] = seen.get(name, 0) + 1
        out.append((name if seen[name] == 1 else f'{name}#{seen[name]}', shown))
    return out


def typed(line):
    """The items of a line typed after a question's "? "."""
    return [item.strip() for item in line[2:].split(',')]


def results_in_transcript(program, transcript):
    """What the report's table must hold, read off the kept transcript (whose values were checked by
    hand): every result the session printed, in order, as (key, value as shown)."""
    lines = transcript.split('\n')
    found = []
    if program in ('videoamp', 'pushpull'):
        for i, line in enumerate(lines):
            labelled = re.findall(r'(?:^| )(A\d|B\d|R\d|Kn|Ku|Rin|IBdc|UI|UIdc|Ik|Iв|Uв)= ?([-.\d]\S*)', line)
            found += [({'Iв': 'IB', 'Uв': 'U'}.get(name, name), value) for name, value in labelled]
            if 'IK min' in line:
                found += list(zip(['IKmin', 'IKmax'], typed(lines[i + 1])))
            if 'СОПРОТИВЛЕНИЕ В кОм' in line and program == 'videoamp':
                found += list(zip(['Rk', 'Re'], typed(lines[i + 1])))
            if re.search(r'Eсм|Есм', line):
                found.append(('Esm', typed(lines[i + 1])[0]))
            if re.search(r'кОм *$', line) and program == 'pushpull':
                found.append(('Re', typed(lines[i + 1])[0]))
            row = re.fullmatch(r' +(-?\d+\.\d{3}) +(-?\d+\.\d{3}) +(-?\d+\.\d{3}) ', line)
            if row:
                found += list(zip(['Uin', 'Ie', 'dI'], row.groups()))
    elif program == 'secamcoder':
        bar, line_kind, primaries = 0, '', []
        for i, line in enumerate(lines):
            if line.startswith('на интервале строки  ? ') and 'Н Е  Б О Л Е Е' not in lines[i + 1]:
                found.append(('bars', line.split('? ')[1]))
            heading = re.fullmatch(r' +П  О  Л  О  С  А +(\d) ', line)
            if heading:
                bar, primaries = int(heading.group(1)), []
            primary = re.fullmatch(r'Величина +сигнала +(красного|зеленого|синего)= (.*)', line)
            if primary:
                name = {'красного': 'ER', 'зеленого': 'EG', 'синего': 'EB'}[primary.group(1)]
                primaries.append((f'{name}{bar}', primary.group(2)))
                if name == 'EB':
                    found += primaries
            signal = re.fullmatch(r' *(EY|DR|DB)\'=(.*)', line)
            if signal and bar:
                line_kind = signal.group(1)
                found.append((f'{line_kind}{bar}', signal.group(2).strip()))
            carrier = re.fullmatch(r'(Девиация   частоты|Частота поднесущей|Размах  поднесущей)= *(\S+)( кГц)?', line)
            if carrier and line_kind:
                name = {'Девиация   частоты': 'dev', 'Частота поднесущей': 'f', 'Размах  поднесущей': 'swing'}
                found.append((f'{name[carrier.group(1)]}{line_kind}{bar}', carrier.group(2)))
            if line.startswith('Амплитуда поднесущей  А='):
                line_kind = ''  # the explorer's frequency is its own result
                found.append(('A', line.split('=')[1]))
                found.append(('f', re.fullmatch(r'Частота поднесущей=(\S+) кГц', lines[i + 1]).group(1)))
    else:
        for line in lines:
            for pattern, name in [(r'Теперь  Q=(\S+)', 'Q'), (r'Fрез= (\S+)', 'Fres'),
                                  (r'остаточной модуляции= (\S+)', 'M'), (r'постоянная времени =(\S+) мкс', 'tau'),
                                  (r'Теперь коэффициент включения=(\S+)', 'Kvkl')]:
                match = re.search(pattern, line)
                if match:
                    found.append((name, match.group(1)))
    return numbered(found)


def session(program):
    with open(os.path.join(SOURCE, program, 'example-session.txt'), 'rb') as f:
        return f.read()


def programs():
    """The programs of the suite, as programs.txt lists them."""
    with open(os.path.join(SOURCE, 'programs.txt'), encoding='utf-8') as f:
        return [n for n in (line.split('#')[0].strip() for line in f) if n]


def stream_env():
    env = {k: v for k, v in os.environ.items() if not k.startswith('TVLAB_')}
    env['TVLAB_DISPLAY'] = 'stream'
    return env


class ExampleSessions(unittest.TestCase):
    """Each example session on the stream display, with its report."""

    def test_each_report_holds_the_gallery_the_transcript_and_the_keys(self):
        version = None
        for program in programs():
            with self.subTest(program=program), tempfile.TemporaryDirectory() as folder:
                binary = os.path.join(BIN, program)
                version = subprocess.run([binary, '--version'], capture_output=True, text=True).stdout.split()[-1]
                report_file = os.path.join(folder, 'report.html')
                run = subprocess.run([binary, '--report', report_file], input=session(program),
                                     capture_output=True, env=stream_env())
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(os.listdir(folder), ['report.html'])
                with open(report_file, 'rb') as f:
                    html = f.read()
                self.assertLess(len(html), 2_000_000, 'small enough to mail')
                report = read_report(html)

                self.assertIn(TITLES[program], report['title'])
                self.assertEqual(report['program'], f'{TITLES[program]} ({program})')
                self.assertIn(version, text_of(report['document']))
                # Every frame in order, each once where the screen showed it again unchanged.
                frames = report['frames']
                for i in range(1, len(frames)):
                    self.assertFalse(frames[i]['png'] == frames[i - 1]['png'] and frames[i]['rows'] == frames[i - 1]['rows'],
                                     f'frame {i + 1} repeats the frame before it')
                self.assertEqual(gallery_differences(program, frames), '')
                for frame in report['frames']:
                    self.assertEqual(frame['size'], ('640', '480'), 'shown at 4:3')
                # Each picture also in the colours for paper: the same pixels, the black background
                # white, the white and grey text black, the others kept or a darker shade of their own.
                for frame in report['frames'][:3] + report['frames'][-2:]:
                    screen, paper = palette_png(frame['png']), palette_png(frame['paper'])
                    self.assertEqual(screen[1], paper[1])
                    self.assertEqual(paper[0], PAPER_PALETTE[:len(paper[0])])
                self.assertEqual(report['contents'][:len(report['frames'])],
                                 ['#' + f['id'] for f in report['frames']])
                self.assertEqual(report['transcript'], kept_transcript(program))
                # The key log is the session's own keys, and typed again it is the same session.
                self.assertEqual(report['keys_name'], f'{program}-keys.txt')
                self.assertEqual(report['keys'], session(program))
                replay = subprocess.run([binary], input=report['keys'], capture_output=True, env=stream_env())
                self.assertEqual(replay.stdout.decode('utf-8'), kept_transcript(program))

    def test_each_report_holds_who_made_it_the_results_the_transcript_shows_and_names_its_frames(self):
        # A name full of markup and quotes is text: the strict parse reads it back as it was given.
        student = 'Иванова <script>alert("1")</script> & \'Петров\''
        for program in programs():
            expected = results_in_transcript(program, kept_transcript(program))
            for language in ('ru', 'en'):
                with self.subTest(program=program, language=language), tempfile.TemporaryDirectory() as folder:
                    report_file = os.path.join(folder, 'report.html')
                    run = subprocess.run([os.path.join(BIN, program), '--report', report_file, '--student', student,
                                          '--group=ТВ-31', '--variant', 'вариант 7'], input=session(program),
                                         capture_output=True, env={**stream_env(), 'TVLAB_LANG': language})
                    self.assertEqual(run.returncode, 0, run.stderr)
                    self.assertEqual(run.stdout.decode('utf-8'), kept_transcript(program) if language == 'ru' else
                                     kept_transcript(f'en/{program}'), 'the head is for the report only')
                    with open(report_file, 'rb') as f:
                        report = read_report(f.read())
                    self.assertEqual({k: report['facts'][k] for k in ('student', 'group', 'variant')},
                                     {'student': student, 'group': 'ТВ-31', 'variant': 'вариант 7'})
                    self.assertEqual(report['blank'], [])
                    self.assertNotIn(student.encode('utf-8'), report['keys'])
                    # The English edition shows the same numbers under its own words.
                    self.assertEqual([(r['key'], r['cells'][2]) for r in report['results']], expected)
                    for r in report['results']:
                        # The program's number is the one shown, to the digits shown.
                        self.assertEqual(r['cells'][0], r['key'])
                        shown, value = r['cells'][2], float(r['value'])
                        decimals = len(shown.split('.')[1]) if '.' in shown and 'E' not in shown else 0
                        self.assertAlmostEqual(value, float(shown), delta=0.5 * 10 ** -decimals + 1e-6 * abs(value), msg=r)
                    # No two entries of the contents are named alike where their frames differ, and
                    # none is an axis label.
                    frames = report['frames']
                    for i, a in enumerate(report['entries']):
                        for j in range(i):
                            if report['entries'][j] == a:
                                self.assertEqual((frames[i]['png'], frames[i]['rows']),
                                                 (frames[j]['png'], frames[j]['rows']), f'entries {j + 1} and {i + 1}: {a}')
                    self.assertNotIn('Fob For Частота', report['entries'])
                    self.assertNotIn('Fob For Frequency', report['entries'])

    def test_units_and_named_frames(self):
        # The units as the screens state them, or as the student typed them (said under the table);
        # the results frames and a bar's frames named so.
        cases = {
            'videoamp': ({'Kn': '', 'Rin': 'сопротивление*', 'IBdc': 'ток*', 'A1': 'напряжение*'},
                         ['Результаты расчёта каскада', 'Результаты расчёта каскада (2)']),
            'pushpull': ({'Ie': 'ток*', 'Esm': 'напряжение*', 'A4': ''}, ['Результаты: проходная характеристика']),
            'secamcoder': ({'fDR2': 'кГц', 'swingDB3': '', 'f': 'кГц'}, ['Полоса 3', 'Результаты: сигналы полос']),
            'secamdecoder': ({'Fres': 'кГц', 'tau': 'мкс', 'M': ''}, ['Результат: коэффициент остаточной модуляции']),
        }
        for program, (units, entries) in cases.items():
            with self.subTest(program=program), tempfile.TemporaryDirectory() as folder:
                report_file = os.path.join(folder, 'report.html')
                subprocess.run([os.path.join(BIN, program), '--report', report_file], input=session(program),
                               capture_output=True, env=stream_env(), check=True)
                with open(report_file, 'rb') as f:
                    html = f.read()
                report = read_report(html)
                unit_of = {r['key']: r['cells'][3] for r in report['results']}
                self.assertEqual({key: unit_of[key] for key in units}, units)
                typed_note = 'в единицах введённых данных' in html.decode('utf-8')
                self.assertEqual(typed_note, program in ('videoamp', 'pushpull'))
                for entry in entries:
                    self.assertIn(entry, report['entries'])

    def test_the_calculators_reports_draw_each_characteristic_the_student_entered(self):
        # The points as the example sessions type them (one marker each), the fitted curve of each
        # characteristic with its equation, and push-pull's transfer characteristic, a series for
        # each case computed (3 typed values, a sweep of 10 rows and one of 5).
        expected = {
            'videoamp': [('input', [3], 1, ['U = 0.6 + 0.05049·ln I']), ('output', [3], 1, ['Iв = 0.01025·Iк^0.9852'])],
            'pushpull': [('input', [3, 3], 2, ['Uбэ = 0.6 + 0.03·ln Iб', 'Uбэ = 0.61 + 0.03·ln Iб']),
                         ('output', [3, 3], 2, ['Ik = 40·Ib^1.1', 'Ik = 38·Ib^1.2']),
                         ('transfer', [3, 10, 5], 3, ['1: Eсм=1.2, Rэ=0.1', '2: Есм=1.2, Rэ=0.1', '3: Есм=1.3, Rэ=0.2'])],
            'secamcoder': [],
            'secamdecoder': [],
        }
        for program, figures in expected.items():
            with self.subTest(program=program), tempfile.TemporaryDirectory() as folder:
                report_file = os.path.join(folder, 'report.html')
                subprocess.run([os.path.join(BIN, program), '--report', report_file], input=session(program),
                               capture_output=True, env=stream_env(), check=True)
                with open(report_file, 'rb') as f:
                    report = read_report(f.read())
                self.assertEqual([f['name'] for f in report['figures']], [name for name, *_ in figures])
                for figure, (name, points, lines, legend) in zip(report['figures'], figures):
                    self.assertEqual(figure['series'], points, name)
                    self.assertEqual(figure['lines'], lines, name)
                    for text, equation in zip(figure['legend'], legend):
                        self.assertTrue(text.endswith(equation), f'{name}: {text}')
                    self.assertRegex(figure['caption'], r'^Рисунок \d\. \w')

    def test_the_head_gives_the_times_with_their_zone_and_leaves_lines_for_who_made_it(self):
        with tempfile.TemporaryDirectory() as folder:
            report_file = os.path.join(folder, 'r.html')
            # POSIX TZ: a zone 3 hours east of UTC, which needs no time zone data.
            run = subprocess.run([os.path.join(BIN, 'videoamp'), '--report', report_file], input=session('videoamp'),
                                 capture_output=True, env={**stream_env(), 'TZ': 'MSK-3'})
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(report_file, 'rb') as f:
                report = read_report(f.read())
            for name in ('began', 'written'):
                self.assertRegex(report['times'][name], r'^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+03:00$')
                self.assertRegex(report['facts'][name], r'^\d{4}-\d\d-\d\d \d\d:\d\d \(UTC\+03:00\)$')
            self.assertEqual(sorted(report['blank']), ['group', 'student', 'variant'])

    def test_a_session_continued_keeps_when_it_began_beside_its_record(self):
        keys = session('videoamp')
        half = keys.index(b'\n', len(keys) // 2) + 1
        binary = os.path.join(BIN, 'videoamp')
        with tempfile.TemporaryDirectory() as folder:
            record = os.path.join(folder, 'keys.txt')
            first, second = os.path.join(folder, 'first.html'), os.path.join(folder, 'second.html')
            run = subprocess.run([binary, '--record', record, '--report', first], input=keys[:half],
                                 capture_output=True, env=stream_env())
            self.assertEqual(run.returncode, 3, run.stderr)  # the input ended at a question
            with open(record + '.began') as f:
                began = f.read()
            with open(first, 'rb') as f:
                self.assertEqual(read_report(f.read())['times']['began'] + '\n', began)
            # The record stays a plain key log that replays, the time beside it.
            with open(record, 'rb') as f:
                self.assertEqual(f.read(), keys[:half])
            self.assertEqual(sorted(os.listdir(folder)), ['first.html', 'keys.txt', 'keys.txt.began'])
            # Continued another day: the report says when the session began, not when it went on.
            with open(record + '.began', 'w') as f:
                f.write('2020-01-02T03:04:05+03:00\n')
            run = subprocess.run([binary, '--keys', record, '--record', record, '--report', second],
                                 input=keys[half:], capture_output=True, env=stream_env())
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(second, 'rb') as f:
                report = read_report(f.read())
            self.assertEqual(report['facts']['began'], '2020-01-02 03:04 (UTC+03:00)')
            self.assertEqual(report['keys'], keys)
            # Keys replayed without the time beside them: when their session began is not known.
            os.unlink(record + '.began')
            run = subprocess.run([binary, '--keys', record, '--report', second], input=b'', capture_output=True,
                                 env=stream_env())
            with open(second, 'rb') as f:
                self.assertEqual(read_report(f.read())['facts']['began'], 'не известно')

    def test_a_value_of_the_head_that_is_not_one_short_line_is_refused_before_anything_is_shown(self):
        for value in ['ж' * 81, 'Иванова\nПетров', 'a\tb']:
            with self.subTest(value=value), tempfile.TemporaryDirectory() as folder:
                report_file = os.path.join(folder, 'r.html')
                run = subprocess.run([os.path.join(BIN, 'pushpull'), '--report', report_file, '--student', value],
                                     input=session('pushpull'), capture_output=True, env=stream_env())
                self.assertEqual(run.returncode, 2)
                self.assertEqual(run.stdout, b'')
                self.assertIn(b"'--student' takes", run.stderr)
                self.assertEqual(os.listdir(folder), [])

    def test_answers_stand_by_the_frames_they_answer(self):
        # videoamp's first frames ask for the number of points, then the first point.
        with tempfile.TemporaryDirectory() as folder:
            report_file = os.path.join(folder, 'r.html')
            run = subprocess.run([os.path.join(BIN, 'videoamp'), f'--report={report_file}'],
                                 input=b'3\n1,0.6\n2,0.635\n4,0.67\n', capture_output=True, env=stream_env())
            self.assertEqual(run.returncode, 3, 'the input ends at the next question')
            with open(report_file, 'rb') as f:
                frames = read_report(f.read())['frames']
            self.assertEqual([f['answers'] for f in frames[:5]],
                             [['Введено: 3'], ['Введено: 1,0.6'], ['Введено: 2,0.635'], ['Введено: 4,0.67'], []])


def frame_section(html, n):
    """Where frame n's section lies in the report: its start and end."""
    start = html.index(f'<section class="frame" id="frame-{n}"'.encode())
    return start, html.index(b'</section>\n', start) + len(b'</section>\n')


def changed_after(html, marker, old, new):
    """The report with the first `old` after `marker` changed to `new`."""
    at = html.index(old, html.index(marker))
    return html[:at] + new + html[at + len(old):]


def check(program, *reports, language=None):
    env = stream_env() if language is None else {**stream_env(), 'TVLAB_LANG': language}
    run = subprocess.run([os.path.join(BIN, program), '--check', *reports], capture_output=True, env=env)
    return run.returncode, run.stdout.decode('utf-8'), run.stderr.decode('utf-8')


class Check(unittest.TestCase):
    """--check REPORT...: each report's keys replayed and compared with what it holds."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.reports = {}
        for program in programs():
            for language in ('ru', 'en'):
                name = os.path.join(cls.folder.name, f'{program}-{language}.html')
                subprocess.run([os.path.join(BIN, program), '--report', name, '--student', 'Иванова А. С.'],
                               input=session(program), capture_output=True, check=True,
                               env={**stream_env(), 'TVLAB_LANG': language})
                cls.reports[program, language] = name

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def edited(self, name, html):
        path = os.path.join(self.folder.name, name)
        with open(path, 'wb') as f:
            f.write(html)
        return path

    def original(self, program, language='ru'):
        with open(self.reports[program, language], 'rb') as f:
            return f.read()

    def test_every_untouched_report_is_confirmed_in_the_language_of_the_run(self):
        frames = {'videoamp': 20, 'pushpull': 39, 'secamcoder': 71, 'secamdecoder': 35}
        for program in programs():
            ru, en = self.reports[program, 'ru'], self.reports[program, 'en']
            status, out, err = check(program, ru, en)
            self.assertEqual((status, err), (0, ''))
            n = frames[program]
            form = 'кадр' if n % 10 == 1 and n % 100 != 11 else 'кадров'
            self.assertEqual(out, f'{ru}: подтверждён, {n} {form}; имя, группа, вариант и время не проверяются\n'
                                  f'{en}: подтверждён, {n} {form}; имя, группа, вариант и время не проверяются\n')
            status, out, _ = check(program, en, language='en')
            self.assertEqual(out, f'{en}: confirmed, {n} frames; the name, group, variant and times are not checked\n')

    def test_what_a_replay_cannot_prove_is_not_checked(self):
        html = self.original('videoamp')
        html = html.replace('Иванова А. С.'.encode(), 'Петров <b>&amp;</b>'.encode())
        html = re.sub(rb'(<dd data-fact="began"><time datetime=")[^"]*', rb'\g<1>2001-02-03T04:05:06+03:00', html)
        status, out, _ = check('videoamp', self.edited('name.html', html))
        self.assertEqual(status, 0, out)

    def test_a_change_anywhere_a_replay_shows_is_found_where_it_is(self):
        va = self.original('videoamp')
        frame11 = va[slice(*frame_section(va, 11))].decode('utf-8')
        rows = frame11[frame11.index('<pre class="rows">\n') + 19:].split('\n')
        row = next(i for i, r in enumerate(rows) if 'Kn= .2975014' in r) + 1
        results = va[va.index(b'<table id="results"'):va.index(b'</table>')].split(b'\n')
        result_row = next(i for i, r in enumerate(r for r in results if r.startswith(b'<tr data-result=')) if b'"Kn"' in r) + 1
        transcript = kept_transcript('videoamp').split('\n')
        text_line = next(i for i, line in enumerate(transcript) if 'Kn= .2975014' in line) + 1
        cases = [
            ('a digit of a frame row', changed_after(va, b'id="frame-11"', b'Kn= .2975014', b'Kn= .2975015'),
             f'не совпадает: кадр 11, строка {row}'),
            ('a digit of the results', changed_after(va, b'<tr data-result="Kn"', b'.2975014', b'.2975015'),
             f'не совпадает: результаты, строка {result_row}'),
            ('a digit of the session text', changed_after(va, b'<pre class="transcript">', b'Kn= .2975014', b'Kn= .2975015'),
             f'не совпадает: протокол сеанса, строка {text_line}'),
            ('an answer', changed_after(va, b'id="frame-2"', b'<kbd>1,0.6</kbd>', b'<kbd>1,0.7</kbd>'),
             'не совпадает: кадр 2, ответы'),
            ('a name in the contents', changed_after(va, b'<nav id="contents"', b'\xd0\x92\xd1\x8b\xd1\x87', b'\xd0\x92\xd1\x8b\xd1\x85'),
             'не совпадает: содержание'),
            ('a frame removed', va[:frame_section(va, 17)[0]] + va[frame_section(va, 17)[1]:], 'не совпадает: нет кадра 17'),
        ]
        for what, html, line in cases:
            with self.subTest(what):
                name = self.edited('changed.html', html)
                status, out, _ = check('videoamp', name)
                self.assertEqual((status, out), (1, f'{name}: {line}\n'))

    def test_a_changed_pixel_and_an_edited_key_log_are_found(self):
        sc = self.original('secamcoder')
        start, end = frame_section(sc, 5)
        section = sc[start:end].decode('ascii', 'replace')
        for kind, where in (('screen', 'рисунок'), ('paper', 'рисунок для печати')):
            with self.subTest(kind):
                prefix = f'<img class="{kind}" width="640" height="480" alt="'
                at = sc.index(b'base64,', sc.index(prefix.encode(), start)) + 7
                stop = sc.index(b'"', at)
                palette, rows = palette_png(base64.b64decode(sc[at:stop]))
                rows[200][300] = (rows[200][300] + 1) % 16  # one pixel
                png = base64.b64encode(write_palette_png(palette, rows))
                name = self.edited('pixel.html', sc[:at] + png + sc[stop:])
                status, out, _ = check('secamcoder', name)
                self.assertEqual((status, out), (1, f'{name}: не совпадает: кадр 5, {where}\n'))
                # The same picture written anew by another encoder is the same picture.
                palette, rows = palette_png(base64.b64decode(sc[at:stop]))
                name = self.edited('same.html', sc[:at] + base64.b64encode(write_palette_png(palette, rows)) + sc[stop:])
                self.assertEqual(check('secamcoder', name)[0], 0)
        # The keys: a bar's red value typed as 0 where it was 0.75 (bar 2, after the refused 1.2).
        link = b'href="data:text/plain;charset=cp866;base64,'
        at = sc.index(link) + len(link)
        stop = sc.index(b'"', at)
        keys = base64.b64decode(sc[at:stop])
        self.assertEqual(keys, session('secamcoder'))
        edited = keys.replace(b'1.2\n0.75\n', b'1.2\n0\n', 1)
        name = self.edited('keys.html', sc[:at] + base64.b64encode(edited) + sc[stop:])
        status, out, _ = check('secamcoder', name)
        # The replay answers bar 2's repeated question (frame 12) otherwise than the report says.
        self.assertEqual((status, out), (1, f'{name}: не совпадает: кадр 12, ответы\n'))
        # Keys that are no key log at all, or a log longer than any session's.
        name = self.edited('broken.html', sc[:at] + b'@@@' + sc[stop:])
        self.assertEqual(check('secamcoder', name)[:2], (1, f'{name}: не совпадает: ввод сеанса испорчен\n'))
        name = self.edited('long.html', sc[:at] + base64.b64encode(b'\n' * (16 * 65536 + 1)) + sc[stop:])
        self.assertEqual(check('secamcoder', name)[:2], (1, f'{name}: не совпадает: ввод сеанса испорчен\n'))

    def test_what_is_no_report_of_this_program_is_refused_naming_it(self):
        folder = self.folder.name
        other = self.reports['videoamp', 'ru']
        plain = self.edited('plain.html', b'<!doctype html>\n<html lang="ru"><title>x</title></html>\n')
        status, out, _ = check('secamcoder', self.reports['secamcoder', 'ru'], other, plain,
                               os.path.join(folder, 'none.html'), folder)
        lines = out.split('\n')
        self.assertEqual(status, 2)
        self.assertTrue(lines[0].startswith(self.reports['secamcoder', 'ru'] + ': подтверждён'))
        self.assertEqual(lines[1:], [f'{other}: отчёт программы videoamp, а не secamcoder',
                                     f'{plain}: не отчёт программ tvlab',
                                     f'{folder}/none.html: не прочитан: No such file or directory',
                                     f'{folder}: не прочитан: Is a directory', ''])
        status, out, _ = check('secamcoder', other, language='en')
        self.assertEqual(out, f'{other}: a report of videoamp, not of secamcoder\n')

    def test_a_report_of_another_version_whose_frames_differ_says_the_versions_differ(self):
        dec = self.original('secamdecoder').replace(b'<meta name="generator" content="tvlab ', b'<meta name="generator" content="tvlab 0.9.')
        # Made by another version, showing what this one shows: confirmed.
        self.assertEqual(check('secamdecoder', self.edited('older.html', dec))[0], 0)
        older = changed_after(dec, b'id="frame-11"', b'0.022', b'0.021')
        name = self.edited('older.html', older)
        status, out, _ = check('secamdecoder', name)
        version = re.search(rb'content="tvlab 0\.9\.([^"]*)"', older).group(1).decode()
        self.assertEqual(status, 1)
        self.assertRegex(out, rf'^{re.escape(name)}: не совпадает: кадр 11, строка \d+; отчёт сделан версией 0\.9\.'
                              rf'{re.escape(version)}, проверка - версией {re.escape(version)}\n$')


class Signals(unittest.TestCase):
    """A session that a signal ends on the terminal display: the report is complete."""

    def run_on_terminal(self, report_file, lines, end):
        pid, master = pty.fork()
        if pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack('HHHH', 30, 100, 0, 0))
            env = {k: v for k, v in os.environ.items()
                   if not k.startswith('TVLAB_') and k not in ('DISPLAY', 'WAYLAND_DISPLAY')}
            env.update(TVLAB_DISPLAY='terminal', TERM='xterm', TVLAB_SIXEL='0')
            binary = os.path.join(BIN, 'videoamp')
            os.execve(binary, [binary, '--report', report_file], env)
        def drain(quiet):
            # Reads what the program draws until it has been quiet for `quiet` seconds.
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline:
                ready, _, _ = select.select([master], [], [], quiet)
                if not ready:
                    return
                try:
                    if not os.read(master, 65536):
                        return
                except OSError:
                    return
        drain(0.5)
        for line in lines:
            os.write(master, line)
            drain(0.5)
        end(pid, master)
        drain(0.2)
        _, status = os.waitpid(pid, 0)
        os.close(master)
        return status

    def test_a_report_after_each_terminating_signal(self):
        ends = [
            ('Ctrl-C', signal.SIGINT, lambda pid, master: os.write(master, b'\x03')),
            ('termination', signal.SIGTERM, lambda pid, master: os.kill(pid, signal.SIGTERM)),
            ('hang-up', signal.SIGHUP, lambda pid, master: os.kill(pid, signal.SIGHUP)),
        ]
        kept = kept_transcript('videoamp')
        for name, number, end in ends:
            with self.subTest(end=name), tempfile.TemporaryDirectory() as folder:
                report_file = os.path.join(folder, 'report.html')
                status = self.run_on_terminal(report_file, [b'3\r', b'1,0.6\r'], end)
                self.assertTrue(os.WIFSIGNALED(status) and os.WTERMSIG(status) == number,
                                f'ended by {name}: status {status}')
                self.assertEqual(os.listdir(folder), ['report.html'], 'the report alone, whole')
                with open(report_file, 'rb') as f:
                    html = f.read()
                self.assertTrue(html.endswith(b'</html>\n'))
                report = read_report(html)
                # The three frames up to the question that the signal interrupted.
                frames = report['frames']
                self.assertEqual(len(frames), 3)
                self.assertEqual(gallery_differences('videoamp', frames, first=3), '')
                self.assertEqual([f['answers'] for f in frames], [['Введено: 3'], ['Введено: 1,0.6'], []])
                self.assertTrue(kept.startswith(report['transcript']))
                self.assertTrue(report['transcript'].endswith('ТОЧКИ  2 \n? '), report['transcript'][-80:])
                self.assertEqual(report['keys'], b'3\n1,0.6\n')


if __name__ == '__main__':
    BIN, SOURCE, COMPARE = sys.argv[1:4]
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)
