#!/usr/bin/python3
"""The report of a session made on an assignment, its check against the assignment, and the class's
table, from the built programs.

Each example assignment's session, run with --assignment, gives a report whose section "Задание"
(valid HTML, html5lib strict) scores 100 with every goal met and keeps the file; --check confirms it
and says so; the example session typed on the assignment is another variant's data; a goal missed is
said with its value; a report edited in its section is "не совпадает"; a report made on another
edition or variant of the file is said to be; scripts/class-results.sh tabulates a folder of mixed
reports.

    assignment_report_test.py BIN_DIR SOURCE_DIR [unittest options]
"""
import base64
import csv
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import tomllib
import unittest

import html5lib

BIN = SOURCE = None
PROGRAMS = ['videoamp', 'pushpull', 'secamcoder', 'secamdecoder']
NOT_CHECKED = 'имя, группа, вариант и время не проверяются'


def source_file(*parts):
    with open(os.path.join(SOURCE, *parts), 'rb') as f:
        return f.read()


def example_assignment(program):
    return os.path.join(SOURCE, program, 'example-assignment.toml')


def assignment_of(path):
    with open(path, 'rb') as f:
        return tomllib.load(f)


def text_in(value, language):
    """A text of the file in a language, as the programs take it: the other language's where the
    file has none in this one."""
    if isinstance(value, str):
        return value
    return value.get(language) or value.get('en' if language == 'ru' else 'ru')


def stream_env(language='ru'):
    env = {k: v for k, v in os.environ.items() if not k.startswith('TVLAB_')}
    env['TVLAB_DISPLAY'] = 'stream'
    env['TVLAB_LANG'] = language
    return env


def make_report(program, path, keys, assignment=None, language='ru', student='Иванова А. С.', status=0):
    arguments = [os.path.join(BIN, program), '--report', path, '--student', student]
    if assignment:
        arguments += ['--assignment', assignment]
    run = subprocess.run(arguments, input=keys, capture_output=True, env=stream_env(language))
    assert run.returncode == status, run.stderr.decode()
    return path


def check(program, *arguments, language='ru'):
    run = subprocess.run([os.path.join(BIN, program), '--check', *arguments], capture_output=True,
                         env=stream_env(language))
    return run.returncode, run.stdout.decode('utf-8'), run.stderr.decode('utf-8')


def text_of(element):
    return ''.join(element.itertext())


def section_of(html):
    """The report's section "Задание" from a strict parse (any parse error fails), with what a reader
    of its data takes from it, and the order of the report's parts."""
    document = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(html)
    [section] = [e for e in document.iter('section') if e.get('id') == 'assignment']
    goals = [{'number': row.get('data-goal'), 'met': row.get('data-met'), 'key': row.get('data-key'),
              'value': row.get('data-value'), 'cells': [text_of(td) for td in row.iter('td')]}
             for row in section.iter('tr') if row.get('data-goal')]
    [kept] = [a for a in section.iter('a') if a.get('download')]
    results = {row.get('data-result'): row.get('data-value') for row in document.iter('tr') if row.get('data-result')}
    order = [e.get('id') for e in document.iter() if e.get('id') in ('head', 'assignment', 'results-section', 'contents')]
    titled = {e.get('data-assignment'): text_of(e) for e in section.iter() if e.get('data-assignment')}
    [contents] = [e for e in document.iter('nav') if e.get('id') == 'contents']
    return {
        'score': section.get('data-score'), 'passed': section.get('data-passed'), 'given': section.get('data-given'),
        'heading': text_of(next(section.iter('h2'))), 'title': titled['title'], 'variant': titled['variant'],
        'text': [text_of(p) for p in section.iter('p') if p.get('class') == 'assignment-text'],
        'goals': goals, 'kept': kept.get('href'), 'kept_name': kept.get('download'), 'results': results,
        'order': order, 'contents': [a.get('href') for a in contents.iter('a')],
        'score_line': text_of(next(p for p in section.iter('p') if p.get('class') == 'score')),
    }


def data_bytes(address):
    head, _, data = address.partition(',')
    assert head.endswith(';base64'), head
    return base64.b64decode(data, validate=True)


def confirmed_line(name, title, variant, score, passed, missed=''):
    """The line of a confirmed report checked against an assignment, any count of frames."""
    return re.compile(re.escape(f'{name}: подтверждён, ') + r'\d+ кадр\w*' +
                      re.escape(f'; задание «{title}», вариант {variant}: {score} из 100, {passed}{missed}; {NOT_CHECKED}') +
                      r'\n$')


class Assignments(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.made = {}
        for program in PROGRAMS:
            keys = source_file(program, 'example-assignment-session.txt')
            for language in ('ru', 'en'):
                cls.made[program, language] = make_report(
                    program, cls.path(f'{program}-{language}.html'), keys, example_assignment(program), language)
            # The program's example session, whose data are another variant's, on the assignment and
            # without it.
            example = source_file(program, 'example-session.txt')
            cls.made[program, 'other'] = make_report(program, cls.path(f'{program}-other.html'), example,
                                                     example_assignment(program))
            cls.made[program, 'plain'] = make_report(program, cls.path(f'{program}-plain.html'), example)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    @classmethod
    def path(cls, name):
        return os.path.join(cls.folder.name, name)

    def html(self, program, kind='ru'):
        with open(self.made[program, kind], 'rb') as f:
            return f.read()

    def written(self, name, data):
        path = self.path(name)
        with open(path, 'wb') as f:
            f.write(data if isinstance(data, bytes) else data.encode('utf-8'))
        return path

    def test_each_example_assignment_scores_100_is_kept_and_is_confirmed(self):
        for program in PROGRAMS:
            file = assignment_of(example_assignment(program))
            for language in ('ru', 'en'):
                with self.subTest(program=program, language=language):
                    s = section_of(self.html(program, language))
                    self.assertEqual(s['heading'], 'Задание' if language == 'ru' else 'Assignment')
                    self.assertEqual((s['score'], s['passed'], s['given']), ('100', 'true', 'given'))
                    self.assertEqual((s['title'], s['variant']), (text_in(file['title'], language), str(file['variant'])))
                    paragraphs = [p.strip() for p in text_in(file['text'], language).strip().split('\n\n')]
                    self.assertEqual(s['text'], paragraphs)
                    # Every goal met, by a value the results table holds under the key it names.
                    self.assertEqual(len(s['goals']), len(file['goal']))
                    for goal, written in zip(s['goals'], file['goal']):
                        self.assertEqual(goal['met'], 'true', goal)
                        self.assertRegex(goal['key'], '^' + re.escape(written['result'].split('#')[0]) + r'(#\d+)?$')
                        self.assertEqual(goal['value'], s['results'][goal['key']], goal)
                    # After the head, before the results; in the contents; the file kept byte for byte.
                    self.assertEqual(s['order'], ['head', 'assignment', 'results-section', 'contents'])
                    self.assertIn('#assignment', s['contents'])
                    self.assertEqual(data_bytes(s['kept']), source_file(program, 'example-assignment.toml'))
                    self.assertEqual(s['kept_name'], f'{program}-assignment.toml')
            title, variant = text_in(file['title'], 'ru'), file['variant']
            ru = self.made[program, 'ru']
            for arguments in ([ru], ['--assignment', example_assignment(program), ru]):
                status, out, err = check(program, *arguments)
                self.assertEqual((status, err), (0, ''))
                self.assertRegex(out, confirmed_line(ru, title, variant, 100, 'зачтено'))
            en = self.made[program, 'en']
            status, out, _ = check(program, en, language='en')
            self.assertEqual(status, 0)
            self.assertRegex(out, re.escape(f'{en}: confirmed, ') + r'\d+ frames' + re.escape(
                f'; assignment “{text_in(file["title"], "en")}”, variant {variant}: 100 of 100, passed; '
                'the name, group, variant and times are not checked\n') + '$')

    def test_the_example_session_is_another_variants_data(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                file = assignment_of(example_assignment(program))
                given = set(file['given']) - {'points', 'bars'}
                given |= {p['figure'] + (f'#{p["series"]}' if p.get('series', 1) > 1 else '')
                          for p in file['given'].get('points', [])}
                given |= {f'{c}{i}' for i in range(1, len(file['given'].get('bars', [])) + 1) for c in ('ER', 'EG', 'EB')}
                if 'bars' in file['given']:
                    given.add('bars')
                self.assertEqual(section_of(self.html(program, 'other'))['given'], 'other')
                title, variant = text_in(file['title'], 'ru'), file['variant']
                for report, none in ((self.made[program, 'other'], ''), (self.made[program, 'plain'], ' (в отчёте задания не было)')):
                    status, out, _ = check(program, '--assignment', example_assignment(program), report)
                    self.assertEqual(status, 1, out)
                    found = re.fullmatch(re.escape(f'{report}: подтверждён, ') + r'\d+ кадр\w*' + re.escape(
                        f'; задание «{title}», вариант {variant}{none}: данные не варианта {variant}: ') +
                        r'(\S+)' + re.escape(f'; {NOT_CHECKED}\n'), out)
                    self.assertTrue(found, out)
                    self.assertIn(found.group(1), given)

    def test_a_goal_missed_is_said_with_the_value_reached(self):
        # secamdecoder's tuned circuit leaves M = 0.0221238 (computed independently in
        # docs/assignments.md): a goal of at most 0.02 is missed with 0.022 shown, and the score is
        # the weights met, 2 + 1 + 1 of 6: 67, still passed at 60.
        source = source_file('secamdecoder', 'example-assignment.toml').decode('utf-8')
        strict = self.written('strict.toml', source.replace('at_most = 0.03', 'at_most = 0.02'))
        report = make_report('secamdecoder', self.path('strict.html'),
                             source_file('secamdecoder', 'example-assignment-session.txt'), strict)
        with open(report, 'rb') as f:
            s = section_of(f.read())
        self.assertEqual((s['score'], s['passed']), ('67', 'true'))
        self.assertEqual([g['met'] for g in s['goals']], ['true', 'false', 'true', 'true'])
        missed = s['goals'][1]
        self.assertEqual(missed['key'], 'M#2')
        self.assertAlmostEqual(float(missed['value']), 0.0221238, places=6)
        self.assertEqual(missed['cells'][1], 'M <= 0.02')
        self.assertEqual(missed['cells'][-2:], ['0.022 (M#2)', 'не выполнено'])
        self.assertEqual(s['score_line'], 'Оценка: 67 из 100, зачёт с 60: зачтено.')
        status, out, _ = check('secamdecoder', report)
        self.assertEqual(status, 0)
        self.assertRegex(out, confirmed_line(report, 'Расстроенный корректор ВЧ предыскажений', 5, 67, 'зачтено',
                                             ' (не выполнено: M)'))
        # A session that ended before the data were entered (its input ran out): said, and a genuine
        # report (status 0).
        short = make_report('secamdecoder', self.path('short.html'), b'\n\n', example_assignment('secamdecoder'),
                            status=3)
        status, out, _ = check('secamdecoder', short)
        self.assertEqual(status, 0, out)
        self.assertIn(': 0 из 100, не зачтено (не выполнено: M, tau, Kvkl), исходные данные введены не все: нет Q;', out)

    def test_a_report_made_on_another_file_says_which(self):
        report = self.made['secamdecoder', 'ru']
        source = source_file('secamdecoder', 'example-assignment.toml').decode('utf-8')
        cases = [
            ('variant = "5"', 'variant = "6"',
             'задание «Расстроенный корректор ВЧ предыскажений», вариант 5, а не вариант 6'),
            ('title.ru = "Расстроенный корректор ВЧ предыскажений"', 'title.ru = "Корректор"',
             'задание «Расстроенный корректор ВЧ предыскажений», вариант 5, а не «Корректор», вариант 5'),
            ('pass = 60', 'pass = 70',
             'задание «Расстроенный корректор ВЧ предыскажений», вариант 5 в другой редакции файла'),
        ]
        for old, new, said in cases:
            with self.subTest(new):
                other = self.written('another.toml', source.replace(old, new))
                status, out, _ = check('secamdecoder', '--assignment', other, report)
                self.assertEqual(status, 1)
                self.assertRegex(out, re.escape(f'{report}: подтверждён, ') + r'\d+ кадр\w*' +
                                 re.escape(f'; {said}; {NOT_CHECKED}\n') + '$')

    def test_a_report_edited_in_its_section_does_not_match(self):
        html = self.html('secamdecoder').decode('utf-8')
        easier = source_file('secamdecoder', 'example-assignment.toml').replace(b'pass = 60', b'pass = 10')
        kept = re.search(r'href="data:application/toml;charset=utf-8;base64,([^"]*)"', html).group(1)
        cases = [
            ('the score raised', html.replace('data-score="100"', 'data-score="90"', 1)),
            ('a goal met', html.replace('data-met="true"', 'data-met="false"', 1)),
            ('a value reached', html.replace('<td class="value">0.022 (', '<td class="value">0.021 (', 1)),
            ('the words of the score', html.replace('Оценка: 100 из 100', 'Оценка: 99 из 100', 1)),
            ('another file kept', html.replace(kept, base64.b64encode(easier).decode('ascii'), 1)),
            ('a kept file that is no base64', html.replace(kept, '@@', 1)),
            ('a kept file of another program', html.replace(
                kept, base64.b64encode(source_file('videoamp', 'example-assignment.toml')).decode('ascii'), 1)),
        ]
        for what, edited in cases:
            with self.subTest(what):
                self.assertNotEqual(edited, html)
                name = self.written('edited.html', edited)
                self.assertEqual(check('secamdecoder', name)[:2], (1, f'{name}: не совпадает: задание\n'))
                status, out, _ = check('secamdecoder', '--assignment', example_assignment('secamdecoder'), name)
                self.assertEqual((status, out), (1, f'{name}: не совпадает: задание\n'))
        # The section of one report pasted into another's session: the section is made again there.
        plain = self.html('secamdecoder', 'plain').decode('utf-8')
        section = re.search(r'<section id="assignment".*?</section>\n', html, re.S).group(0)
        forged = plain.replace('<section id="results-section"', section + '<section id="results-section"', 1)
        name = self.written('forged.html', forged)
        self.assertEqual(check('secamdecoder', name)[:2], (1, f'{name}: не совпадает: задание\n'))

    def test_a_wrong_assignment_file_stops_the_check_with_its_line_and_column(self):
        report = self.made['secamdecoder', 'ru']
        broken = self.written('broken.toml', 'program = "secamdecoder"\ntitle = "T"\nvariant = [\n')
        status, out, err = check('secamdecoder', '--assignment', broken, report)
        self.assertEqual((status, out), (2, ''))
        self.assertRegex(err, '^' + re.escape(broken) + r':\d+:\d+: не читается как TOML: .*\n$')
        for file in (example_assignment('videoamp'), self.path('none.toml')):
            status, out, err = check('secamdecoder', '--assignment', file, report)
            self.assertEqual((status, out), (2, ''), file)
            self.assertEqual(err.count('\n'), 1, err)
            self.assertIn(file, err)


class ClassTable(unittest.TestCase):
    """scripts/class-results.sh ASSIGNMENT REPORT...: a folder of mixed reports as one table."""

    def test_a_folder_of_mixed_reports(self):
        program = 'secamdecoder'
        assignment = example_assignment(program)
        file = assignment_of(assignment)
        with tempfile.TemporaryDirectory() as folder:
            keys = source_file(program, 'example-assignment-session.txt')
            student = 'Петров, "Пётр"'
            good = make_report(program, os.path.join(folder, 'a-good.html'), keys, assignment, student=student)
            formula = make_report(program, os.path.join(folder, 'b-formula.html'), keys, assignment, student='=1+2')
            with open(good, encoding='utf-8') as f:
                html = f.read()
            edited = os.path.join(folder, 'c-edited.html')
            with open(edited, 'w', encoding='utf-8') as f:
                f.write(html.replace('<td class="value">0.022 (', '<td class="value">0.012 (', 1))
            other = make_report(program, os.path.join(folder, 'd-other.html'), source_file(program, 'example-session.txt'),
                                assignment)
            videoamp = make_report('videoamp', os.path.join(folder, 'e-videoamp.html'),
                                   source_file('videoamp', 'example-session.txt'))
            reports = [good, formula, edited, other, videoamp]
            script = os.path.join(SOURCE, 'scripts', 'class-results.sh')
            env = {**stream_env(), 'TVLAB_BIN': BIN}
            run = subprocess.run([script, assignment, *reports], capture_output=True, env=env)
            self.assertEqual(run.returncode, 2, run.stderr)  # another program's report
            self.assertIn(b'\r\n', run.stdout)
            rows = list(csv.reader(io.StringIO(run.stdout.decode('utf-8'), newline='')))
            goals = [g['result'] for g in file['goal']]
            header = rows[0]
            self.assertEqual(header[:7], ['файл', 'студент', 'группа', 'вариант', 'проверка', 'задание отчёта',
                                          'исходные данные'])
            self.assertEqual(len(header), 7 + len(goals) + 3)
            for condition, name in zip(header[7:], goals):
                self.assertTrue(condition.startswith(name + ' ') or condition.endswith(' ' + name), condition)
            self.assertEqual(header[-3:], ['баллы', 'зачтено', 'строка проверки'])
            by_file = {row[0]: dict(zip(header, row)) for row in rows[1:]}
            self.assertEqual(list(by_file), reports)
            title = f'{text_in(file["title"], "ru")}, вариант {file["variant"]}'
            row = by_file[good]
            self.assertEqual([row['студент'], row['проверка'], row['задание отчёта'], row['исходные данные']],
                             [student, 'подтверждён', title, 'введены'])
            self.assertTrue(all(row[c].endswith(', выполнено') for c in header[7:7 + len(goals)]), row)
            self.assertEqual((row['баллы'], row['зачтено']), ('100', 'да'))
            # A name that a spreadsheet would compute stays a text.
            self.assertEqual(by_file[formula]['студент'], "'=1+2")
            row = by_file[edited]
            self.assertEqual((row['проверка'], row['баллы'], row['строка проверки']),
                             ('не совпадает', '', 'не совпадает: задание'))
            # The example session: another variant's data, and by docs/assignments.md a score of 50.
            row = by_file[other]
            self.assertEqual(row['проверка'], 'подтверждён')
            self.assertTrue(row['исходные данные'].startswith('не варианта: '), row)
            self.assertEqual((row['баллы'], row['зачтено']), ('50', 'нет'))
            row = by_file[videoamp]
            self.assertEqual((row['студент'], row['проверка'], row['строка проверки']),
                             ('Иванова А. С.', 'не проверен', 'отчёт программы videoamp, а не secamdecoder'))

            # --table: the same cells, each column starting at one place on every line.
            run = subprocess.run([script, '--table', assignment, good, other], capture_output=True, env=env)
            self.assertEqual(run.returncode, 1, run.stderr)
            lines = run.stdout.decode('utf-8').splitlines()
            self.assertEqual(len(lines), 3)
            column = lines[0].index('проверка')
            self.assertEqual([line[column:].split('  ')[0] for line in lines], ['проверка', 'подтверждён', 'подтверждён'])
            self.assertTrue(lines[1].startswith(good + ' '))

            # The program found on the PATH where no TVLAB_BIN is set and the tree has no build.
            tree = os.path.join(folder, 'tree')
            os.makedirs(os.path.join(tree, 'scripts'))
            for name in ('class-results.sh', 'programs.sh'):
                shutil.copy(os.path.join(SOURCE, 'scripts', name), os.path.join(tree, 'scripts', name))
            shutil.copy(os.path.join(SOURCE, 'programs.txt'), tree)
            env = {**stream_env(), 'PATH': BIN + os.pathsep + os.environ['PATH']}
            run = subprocess.run([os.path.join(tree, 'scripts', 'class-results.sh'), assignment, good],
                                 capture_output=True, env=env)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(len(run.stdout.split(b'\r\n')), 3)

    def test_an_assignment_of_no_program_is_refused(self):
        script = os.path.join(SOURCE, 'scripts', 'class-results.sh')
        with tempfile.NamedTemporaryFile('w', suffix='.toml') as f:
            f.write('title = "T"\nvariant = 1\n')
            f.flush()
            run = subprocess.run([script, f.name, 'a.html'], capture_output=True, env={**stream_env(), 'TVLAB_BIN': BIN})
        self.assertEqual((run.returncode, run.stdout), (2, b''))
        self.assertIn(b'names no program of the suite', run.stderr)
        run = subprocess.run([script, example_assignment('videoamp')], capture_output=True)
        self.assertEqual(run.returncode, 2)
        self.assertIn(b'usage:', run.stderr)


if __name__ == '__main__':
    BIN, SOURCE = sys.argv[1:3]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
