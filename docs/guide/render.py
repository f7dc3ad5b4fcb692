#!/usr/bin/python3
"""Renders the user's guide (Markdown, Arabic) to a right-to-left PDF.

    render.py GUIDE.md OUTPUT.pdf

Markdown becomes HTML (python3-markdown) and WeasyPrint lays it out with Pango, which shapes
Arabic; the pictures are found relative to the guide.
"""
import os
import re
import sys

import markdown
import weasyprint
from weasyprint import draw
from weasyprint.text.ffi import ffi, pango

STYLE = """
@page {
  size: A4; margin: 2cm 2cm 2.2cm 2cm;
  @bottom-center { content: counter(page); font-family: 'Noto Sans Arabic'; font-size: 9pt; color: #555; }
}
html { direction: rtl; }
body { font-family: 'Noto Naskh Arabic', 'Noto Sans Arabic', 'Noto Sans', serif; font-size: 11.5pt; line-height: 1.6; color: #111; }
h1, h2, h3 { font-family: 'Noto Kufi Arabic', 'Noto Sans Arabic', sans-serif; color: #0b5347; line-height: 1.3; }
h1 { font-size: 22pt; text-align: center; margin: 2.5cm 0 0.5cm; }
h1 + p { text-align: center; }
h2 { font-size: 15pt; page-break-before: always; border-bottom: 2px solid #0b5347; padding-bottom: 3pt; }
h3 { font-size: 12.5pt; page-break-after: avoid; }
table { border-collapse: collapse; margin: 6pt 0; page-break-inside: avoid; }
th, td { border: 1px solid #9bb5ad; padding: 3pt 7pt; text-align: right; vertical-align: top; }
th { background: #e6efec; }
code, kbd { font-family: 'Noto Sans Mono', monospace; font-size: 9.5pt;
            background: #f1f4f2; padding: 0 2pt; border-radius: 2pt; }
p code, li code, blockquote code { white-space: nowrap; }
pre { direction: ltr; text-align: left; background: #f1f4f2; padding: 6pt 8pt; font-size: 8pt; white-space: pre-wrap; }
pre code { background: none; padding: 0; }
img { max-width: 100%; max-height: 9cm; display: block; margin: 6pt auto; border: 1px solid #ccc; }
p:has(img) { text-align: center; }
ul, ol { padding-right: 1.4em; padding-left: 0; }
.toc { margin: 1.2cm 0 0; line-height: 1.45; } .toc ul { list-style: none; padding-right: 1.2em; margin: 0; }
.toc > ul { padding-right: 0; columns: 2; column-gap: 1.5cm; } .toc > ul > li { margin-top: 4pt; break-inside: avoid; }
.toc a { color: #0b5347; text-decoration: none; }
blockquote { margin: 6pt 0; padding: 4pt 10pt; border-right: 4px solid #d4a017; background: #fbf6e6; }
"""


def glyph_texts(glyph_item, utf8):
    """The text each glyph of one shaped run stands for: its cluster's characters, one each
    when the cluster has as many glyphs as characters (a letter and its marks), else all of
    them on the cluster's first glyph (a ligature such as lam-alef)."""
    glyphs = glyph_item.glyphs
    item = glyph_item.item
    count = glyphs.num_glyphs
    clusters = [glyphs.log_clusters[i] for i in range(count)]
    starts = sorted(set(clusters))
    ends = dict(zip(starts, starts[1:] + [item.length]))
    # A right-to-left run lists its glyphs from the left, the reverse of reading order.
    reading_order = range(count - 1, -1, -1) if item.analysis.level % 2 else range(count)
    members = {}
    for i in reading_order:
        members.setdefault(clusters[i], []).append(glyphs.glyphs[i].glyph)
    for start, cluster in members.items():
        text = utf8[item.offset + start:item.offset + ends[start]].decode()
        pieces = list(text) if len(cluster) == len(text) else [text] + [""] * (len(cluster) - 1)
        yield from zip(cluster, pieces)


def map_glyphs_first(draw_first_line):
    """WeasyPrint 57 maps each glyph to the text between two cluster positions as if every run
    went left to right. In Arabic that gives glyphs reversed, empty or whole-phrase texts (poppler
    warns of illegal ToUnicode entries), and the PDF's text cannot be searched or copied. The
    font keeps the first text given for a glyph, so each line's glyphs get theirs here first."""
    def drawn(stream, textbox, text_overflow, block_ellipsis, x, y, angle=0):
        layout = textbox.pango_layout
        if textbox.style["font_size"] >= 1e-6 and text_overflow != "ellipsis" and block_ellipsis == "none":
            pango.pango_layout_set_single_paragraph_mode(layout.layout, True)
            line, _ = layout.get_first_line()
            utf8 = layout.text.encode()
            run = line.runs[0]
            while run != ffi.NULL:
                font = stream.add_font(run.data.item.analysis.font)
                for glyph, text in glyph_texts(run.data, utf8):
                    if glyph != pango.PANGO_GLYPH_EMPTY and not glyph & pango.PANGO_GLYPH_UNKNOWN_FLAG:
                        font.cmap.setdefault(glyph, text)
                run = run.next
        return draw_first_line(stream, textbox, text_overflow, block_ellipsis, x, y, angle)
    return drawn


def main(source, output):
    with open(source, encoding="utf-8") as f:
        body = markdown.markdown(f.read(), extensions=["tables", "fenced_code", "toc"],
                                 extension_configs={"toc": {"toc_depth": "2-3"}})
    # WeasyPrint moves the leading punctuation of left-to-right code in a right-to-left line
    # ("--config-dir" shows as "config-dir--"), whatever marks surround it; such code goes in a
    # code block, or starts with the program's name.
    for code in re.findall(r"(?<!<pre>)<code>([^<]*)</code>", body):
        if not re.match(r"\w", code):
            sys.exit(f"{source}: inline code «{code}» starts with punctuation; put it in a code block")
    page = ('<!DOCTYPE html><html lang="ar" dir="rtl"><head><meta charset="utf-8">'
            f'<title>دليل المستخدم — سجلان</title><style>{STYLE}</style></head><body>{body}</body></html>')
    base = os.path.dirname(os.path.abspath(source)) + "/"
    draw.draw_first_line = map_glyphs_first(draw.draw_first_line)
    weasyprint.HTML(string=page, base_url=base).write_pdf(output)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: render.py GUIDE.md OUTPUT.pdf")
    main(sys.argv[1], sys.argv[2])
