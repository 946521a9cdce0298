#!/usr/bin/env python3
"""Checks a PDF manual printed from its help page: its title, its table of contents (links
and page numbers), that no code span is broken across lines, that every line of a code box
is one line of the PDF (a command too long for it is wrapped by hand, with a visible
continuation mark), that a heading and the table of its section share a page, that no text
runs past the right margin and that no page holds only a few lines.

usage: check-manual.py --print WEASYPRINT PAGE.html MANUAL.pdf
prints the page as the build does, then checks the manual."""

import html
import os
import re
import subprocess
import sys

MIN_LINES = 8  # on every page but the last
MIN_LINES_LAST = 4
RIGHT_MARGIN_PT = 2 / 2.54 * 72  # the page's right margin, 2 cm


def run(*command):
    return subprocess.run(command, check=True, capture_output=True).stdout.decode('utf-8')


def plain(fragment):
    return ' '.join(html.unescape(re.sub(r'<[^>]*>', '', fragment)).split())


class Manual:
    def __init__(self, pdf):
        self.pdf = pdf
        self.info = run('pdfinfo', pdf)
        self.pages = int(re.search(r'^Pages:\s+(\d+)', self.info, re.M).group(1))
        # One text per page, each line with its blanks collapsed.
        self.lines = [[' '.join(line.split())
                       for line in run('pdftotext', '-layout', '-f', str(n), '-l', str(n), pdf,
                                       '-').splitlines() if line.strip()]
                      for n in range(1, self.pages + 1)]
        self.dests = {}
        for line in run('pdfinfo', '-dests', pdf).splitlines()[1:]:
            found = re.match(r'\s*(\d+)\s.*"(.*)"$', line)
            if found:
                self.dests[found.group(2)] = int(found.group(1))
        with open(pdf, 'rb') as f:
            self.raw = f.read()


def check_title(manual, faults):
    title = re.search(r'^Title:\s+(.*)$', manual.info, re.M)
    expected = os.path.splitext(os.path.basename(manual.pdf))[0]
    if not title or title.group(1).strip() != expected:
        faults.append('title is %r, not the manual\'s name %r'
                      % (title.group(1) if title else None, expected))


def check_contents(manual, page, faults):
    nav = re.search(r'<nav class="contents">(.*?)</nav>', page, re.S)
    if not nav:
        faults.append('the page has no table of contents')
        return
    entries = re.findall(r'<a href="#([^"]+)">(.*?)</a>', nav.group(1), re.S)
    headings = re.findall(r'<h[23] id="([^"]+)"', page)
    for missing in sorted(set(headings) - {target for target, _ in entries}):
        faults.append('heading #%s is not in the table of contents' % missing)
    contents = manual.lines[0]
    for target, text in entries:
        text = plain(text)
        page_of = manual.dests.get(target)
        if page_of is None:
            faults.append('contents: #%s is no destination in the PDF' % target)
            continue
        listed = [line for line in contents if line.startswith(text + ' ') or
                  line.startswith(text + '.')]
        numbers = [re.search(r'(\d+)$', line) for line in listed]
        if not numbers or not numbers[0] or int(numbers[0].group(1)) != page_of:
            faults.append('contents: %r should give page %d, reads %r'
                          % (text, page_of, listed[0] if listed else None))
        if b'/Dest (' + target.encode() + b')' not in manual.raw:
            faults.append('contents: %r links nowhere' % text)
    if b'/Outlines' not in manual.raw:
        faults.append('the PDF has no bookmarks')


def check_code_spans(manual, page, faults):
    spans = {}
    for code in re.findall(r'<code>(.*?)</code>', page, re.S):
        text = plain(code)
        spans[text] = spans.get(text, 0) + 1
    text = '\n'.join(line for lines in manual.lines for line in lines)
    for span, count in sorted(spans.items()):
        if text.count(span) < count:
            faults.append('code span %r is broken across lines (%d whole of %d)'
                          % (span, text.count(span), count))


def check_code_lines(manual, page, faults):
    lines = [line for lines in manual.lines for line in lines]
    for box in re.findall(r'<pre[^>]*>(.*?)</pre>', page, re.S):
        for line in html.unescape(re.sub(r'<[^>]*>', '', box)).splitlines():
            line = ' '.join(line.split())
            if line and not any(line in printed for printed in lines):
                faults.append('code line %r is not one line in the PDF' % line)


def check_headings_with_tables(manual, page, faults):
    """A heading whose section holds a table shares its page with the table's first row."""
    headings = list(re.finditer(r'<h([23]) id="([^"]+)"[^>]*>(.*?)</h\1>', page, re.S))
    for number, heading in enumerate(headings):
        end = headings[number + 1].start() if number + 1 < len(headings) else len(page)
        table = re.search(r'<table>\s*<tr>(.*?)</tr>', page[heading.end():end], re.S)
        page_of = manual.dests.get(heading.group(2))
        if not table or page_of is None:
            continue
        cells = [plain(cell) for cell in re.findall(r'<t[hd][^>]*>(.*?)</t[hd]>', table.group(1), re.S)]
        first, second = cells[0], cells[1].split()[0] if len(cells) > 1 else ''
        at = None
        for n in range(page_of, manual.pages + 1):
            if any(line.startswith(first) and second in line for line in manual.lines[n - 1]):
                at = n
                break
        if at != page_of:
            faults.append('heading %r is on page %d, the first row of its table (%r) on page %s'
                          % (plain(heading.group(3)), page_of, first, at))


def check_margin(manual, faults):
    bbox = run('pdftotext', '-bbox', manual.pdf, '-')
    page = 0
    limit = 0.0
    for line in bbox.splitlines():
        found = re.search(r'<page width="([\d.]+)"', line)
        if found:
            page += 1
            limit = float(found.group(1)) - RIGHT_MARGIN_PT + 0.5
        word = re.search(r'xMax="([\d.]+)".*>(.*)</word>', line)
        if word and float(word.group(1)) > limit:
            faults.append('page %d: %r runs past the right margin' % (page, word.group(2)))


def check_pages(manual, faults):
    for number, lines in enumerate(manual.lines, start=1):
        # The footer "n / N" is not text of the page.
        body = [line for line in lines if not re.fullmatch(r'\d+ ?/ ?\d+', line)]
        least = MIN_LINES_LAST if number == manual.pages else MIN_LINES
        if len(body) < least:
            faults.append('page %d holds %d lines, fewer than %d' % (number, len(body), least))


def main():
    if len(sys.argv) != 5 or sys.argv[1] != '--print':
        sys.exit(__doc__)
    weasyprint, page_path, pdf = sys.argv[2:]
    os.makedirs(os.path.dirname(os.path.abspath(pdf)), exist_ok=True)
    # The same printing as docs/CMakeLists.txt.
    subprocess.run([weasyprint, '--quiet', '--presentational-hints', page_path, pdf], check=True)
    manual = Manual(pdf)
    with open(page_path, encoding='utf-8') as f:
        page = f.read()
    faults = []
    check_title(manual, faults)
    check_contents(manual, page, faults)
    check_code_spans(manual, page, faults)
    check_code_lines(manual, page, faults)
    check_headings_with_tables(manual, page, faults)
    check_margin(manual, faults)
    check_pages(manual, faults)
    for fault in faults:
        print('%s: %s' % (os.path.basename(manual.pdf), fault))
    sys.exit(1 if faults else 0)


if __name__ == '__main__':
    main()
