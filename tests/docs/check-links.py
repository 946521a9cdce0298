#!/usr/bin/env python3
"""Checks every link of the README, docs/*.md and the help pages: a relative link names a
file or folder that exists, and a #anchor names a heading of the Markdown file (as GitHub
makes its anchors) or an id of the HTML page it points into. Links out of the tree
(http:, https:, mailto:) are not followed.

usage: check-links.py SOURCE_DIR
       check-links.py --self-test"""

import html
import os
import re
import sys
import urllib.parse

EXTERNAL = re.compile(r'^[a-z][a-z0-9+.-]*:', re.I)


def without_code(markdown):
    """The Markdown text without fenced blocks and code spans, whose brackets are no links."""
    kept = []
    fenced = False
    for line in markdown.splitlines():
        if re.match(r'\s*(```|~~~)', line):
            fenced = not fenced
            kept.append('')
            continue
        kept.append('' if fenced else re.sub(r'`[^`]*`', '', line))
    return '\n'.join(kept)


def heading_lines(markdown):
    fenced = False
    for line in markdown.splitlines():
        if re.match(r'\s*(```|~~~)', line):
            fenced = not fenced
        elif not fenced:
            found = re.match(r'#{1,6}\s+(.*?)\s*#*\s*$', line)
            if found:
                yield found.group(1)


def slug(heading):
    """GitHub's anchor of a heading: markup gone, lower case, punctuation dropped, blanks
    made hyphens."""
    text = re.sub(r'`([^`]*)`', r'\1', heading)
    text = re.sub(r'\[([^\]]*)\]\([^)]*\)', r'\1', text)
    text = re.sub(r'[*_]{1,2}([^*_]+)[*_]{1,2}', r'\1', text)
    text = html.unescape(re.sub(r'<[^>]*>', '', text)).strip().lower()
    text = ''.join(c for c in text if c.isalnum() or c in ' -_')
    return text.replace(' ', '-')


def markdown_anchors(markdown):
    anchors = set()
    seen = {}
    for heading in heading_lines(markdown):
        base = slug(heading)
        count = seen.get(base, 0)
        seen[base] = count + 1
        anchors.add(base if count == 0 else '%s-%d' % (base, count))
    return anchors


def html_anchors(page):
    return set(re.findall(r'\s(?:id|name)="([^"]+)"', page))


def links_of(path, text):
    if path.endswith('.md'):
        body = without_code(text)
        return re.findall(r'\]\(\s*<?([^)\s>]+)>?(?:\s+"[^"]*")?\s*\)', body)
    return [html.unescape(link) for link in re.findall(r'\s(?:href|src)="([^"]*)"', text)]


def anchors_of(path, cache):
    if path not in cache:
        with open(path, encoding='utf-8') as f:
            text = f.read()
        cache[path] = markdown_anchors(text) if path.endswith('.md') else html_anchors(text)
    return cache[path]


def check_file(path, root, cache):
    with open(path, encoding='utf-8') as f:
        text = f.read()
    faults = []
    for link in links_of(path, text):
        if EXTERNAL.match(link):
            continue
        target, _, anchor = link.partition('#')
        target = urllib.parse.unquote(target)
        resolved = os.path.normpath(os.path.join(os.path.dirname(path), target)) if target else path
        name = os.path.relpath(path, root)
        if not os.path.exists(resolved):
            faults.append('%s: %s: no file %s' % (name, link, os.path.relpath(resolved, root)))
            continue
        if anchor and os.path.isfile(resolved) and resolved.endswith(('.md', '.html')):
            if urllib.parse.unquote(anchor) not in anchors_of(resolved, cache):
                faults.append('%s: %s: no heading or id "%s" in %s'
                              % (name, link, anchor, os.path.relpath(resolved, root)))
    return faults


def documents(root):
    paths = [os.path.join(root, 'README.md')]
    for folder, _, files in sorted(os.walk(os.path.join(root, 'docs'))):
        paths += [os.path.join(folder, f) for f in sorted(files) if f.endswith(('.md', '.html'))]
    return paths


def self_test():
    assert slug('Two programs: korvane.exe and korvane.com') == 'two-programs-korvaneexe-and-korvanecom'
    assert slug('`/STRICT`') == '/strict'.replace('/', '')
    assert slug("The block's header: where window and batch run differ") == \
        'the-blocks-header-where-window-and-batch-run-differ'
    assert markdown_anchors('# A\n## A\n```\n# not a heading\n```\n') == {'a', 'a-1'}
    assert links_of('x.md', 'see [a](b.md#c) and `[x](y)`\n```\n[z](w)\n```\n') == ['b.md#c']
    assert links_of('x.html', '<a href="#one">1</a> <img src="i.png">') == ['#one', 'i.png']
    print('self-test passed')


def main():
    if sys.argv[1:] == ['--self-test']:
        self_test()
        return
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = os.path.abspath(sys.argv[1])
    cache = {}
    faults = []
    checked = documents(root)
    for path in checked:
        faults += check_file(path, root, cache)
    for fault in faults:
        print(fault)
    if not faults:
        print('%d documents, every link leads somewhere' % len(checked))
    sys.exit(1 if faults else 0)


if __name__ == '__main__':
    main()
