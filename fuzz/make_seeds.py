#!/usr/bin/env python3
"""Writes the fuzz seeds: the test fixtures, small files of every kind, and the files that
once broke a reader (kept so they never break one again). Run it again after changing it."""
import json
import os
import struct
import zlib

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(here)
seeds = os.path.join(here, "seeds")


def put(folder, name, data):
    path = os.path.join(seeds, folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name), "wb") as f:
        f.write(data)


def crlf(*lines):
    return "".join(line + "\r\n" for line in lines)


# Designs: code page 932, UTF-8 with a byte-order mark, and hand-made oddities.
full = crlf("KZRUDT", "OPTOMT1", "OPTSOL1", "GYOKAN5", "MIZCMB1", "OFFSLR0", "OFFSUD-1.5", "TXTOMT御祝",
            "NAMEMJ山田太郎", "NAMEMJ", "NAMEMJ山田花子",
            'FLDDATPaintBoxEL2,"@ＭＳ 明朝",36,0,520,196,1,0,0,""',
            'FLDDATPaintBoxEL1,"@ＭＳ 明朝",48,0,64,205,1,0,1,"御祝"',
            'FLDDATPaintBoxEL3,"@ＭＳ 明朝",11,255,1,1,1,0,0,"吉日, ""二つ"""',
            'IMGDATImageEL1,150,20,60,45,"C:\\Pictures\\kamon.jpg"')
put("design", "full-cp932.kzru", full.encode("cp932"))
put("design", "full-utf8.kzru", b"\xef\xbb\xbf" + full.replace("吉日", "𠮷日").encode("utf-8"))
put("design", "odd-records.kzru", crlf("KZRUDT", 'FLDDATPaintBoxEL3,"F,1,2', "FLDDAT , ,", "IMGDAT",
                                       "GYOKAN1e308", "OPTOMTx").encode("cp932"))
put("design", "many-names.kzru", crlf("KZRUDT", *["NAMEMJ名前%d" % i for i in range(120)]).encode("cp932"))
put("design", "utf16-lone-surrogate.kzru", b"\xff\xfe" + "KZRUDT\r\nTXTOMT".encode("utf-16-le")
    + b"\x3d\xd8" + "\r\n".encode("utf-16-le"))
src = os.path.join(root, "tests/data/designs/御祝.kzru")
if os.path.exists(src):
    with open(src, "rb") as f:
        put("design", "oiwai.kzru", f.read())


# Printer-settings files, as the reader expects them (see src/core/print/PrinterSettingsFile.cpp).
def string(text):
    data = text.encode("utf-8")
    return struct.pack("<I", len(data)) + data


def device(width, height, name="用紙", printer="Kazaru PDF"):
    block = struct.pack("<H", 1) + string(printer) + string(name) + string("Custom")
    block += struct.pack("<6i", 30, width, height, 0, 0, 0)
    return block


def settings(block, printer="Kazaru PDF", paper="用紙", number=256):
    out = b"KZRPRSET" + struct.pack("<H", 1) + string(printer)
    out += struct.pack("<I", len(block)) + block
    entries = [printer, "0", paper, str(number), "0", "1"]
    out += struct.pack("<I", len(entries)) + b"".join(string(e) for e in entries)
    return out


folder = os.path.join(root, "tests/data/printersettingsfile")
for name in sorted(os.listdir(folder)):
    with open(os.path.join(folder, name), "rb") as f:
        put("printersettings", name.encode("ascii", "replace").decode() if name.isascii() else "nosi.kzrp", f.read())
put("printersettings", "a4.kzrp", settings(device(210000, 297000)))
put("printersettings", "sheet-10m.kzrp", settings(device(10000000, 10000000)))  # once took 5 GB
put("printersettings", "sheet-1um.kzrp", settings(device(1, 1)))                # once a 0 x 0 page
put("printersettings", "other-printer.kzrp", settings(device(210000, 297000, printer="OfficeQueue"),
                                                       printer="OfficeQueue", paper="A4", number=9))

# Settings: the first byte chooses KZRU.INI (even) or a word list (odd).
put("settings", "ini", b"\x00" + crlf("[POSI]", "VPOS=-1.5", "HPOS=0.3", "[SETING]", "RIREKI=20",
                                      "FONTNM0=@ＭＳ 明朝", "FONTSZ0=48", "FONTCL0=255", "FONTNM1=@HG正楷書体-PRO",
                                      "ACTCOLOR=16711680", "NOTCOLOR=8421504", "SUPPORT=mailto:a@b").encode("cp932"))
put("settings", "ini-odd", b"\x02" + b"[SETING\r\nRIREKI=0x7fffffff\r\nFONTSZ0=-5\r\n;c=1\r\n=x\r\n[]\r\n")
put("settings", "words", b"\x01" + crlf("御祝", "", "内祝", "〜寿〜").encode("cp932"))
# Once lost one leading U+FEFF at every save.
put("settings", "words-leading-feff", bytes.fromhex("03fffefffefffea200000000a2000042204820f200"))
put("settings", "words-utf16", b"\x03\xff\xfe" + "御祝\r\n𠮷\r\n".encode("utf-16-le") + b"\x00\xdc")


# Pictures: the first byte chooses BMP (0), JPEG (1) or EMF (2).
def bmp(width, height):
    row = (width * 3 + 3) & ~3
    pixels = b"\x80\x40\x20" * width + b"\x00" * (row - width * 3)
    body = pixels * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    return header + info + body


def emf(side, description=(0, 0), size=108):
    head = struct.pack("<II4i4iIIIIHHIII2i2i", 1, 88, 0, 0, side, side, 0, 0, side * 26, side * 26,
                       0x464D4520, 0x10000, size, 2, 1, 0, description[0], description[1], 0,
                       1024, 768, 270, 203)
    return head + struct.pack("<IIIII", 14, 20, 0, 16, 20)


with open(os.path.join(root, "resources/awabi/awaS.bmp"), "rb") as f:
    put("picture", "awabi.bmp", b"\x00" + f.read())
put("picture", "small.bmp", b"\x00" + bmp(5, 3))
put("picture", "bmp-claims-huge", b"\x00" + bmp(2, 2)[:18] + struct.pack("<ii", 30000, 30000) + bmp(2, 2)[26:])
with open(os.path.join(root, "resources/mizuhiki/M_RED.jpg"), "rb") as f:
    put("picture", "mizuhiki.jpg", b"\x01" + f.read())
put("picture", "emf-108-bytes-huge", b"\x02" + emf(12000))  # once rasterised to 235 MB
put("picture", "emf-description-outside", b"\x02" + emf(100, (10, 40)))  # once read past the buffer
put("picture", "emf-description-too-long", b"\x02" + emf(100, (1000, 88)))
put("picture", "emf-small", b"\x02" + emf(100))


# Name lists: each encoding the reader takes, quoting, a header, blank rows, and the files
# that once took gigabytes (cut down: the limits stop them in their first rows).
names = "氏名,連名2,会社名,表書き,部数\n山田太郎,\"山田花子\n山田一郎\",山田商事,御礼,2\n\"佐藤, \"\"一郎\"\"\",,,,\n,,,,\n"
put("namelist", "header-utf8.csv", names.encode("utf-8"))
put("namelist", "header-bom.csv", b"\xef\xbb\xbf" + names.encode("utf-8"))
put("namelist", "header-utf16.csv", b"\xff\xfe" + names.encode("utf-16-le"))
put("namelist", "header-cp932.csv", names.replace("\n", "\r\n").encode("cp932"))
put("namelist", "tabs.tsv", "名前\t表書き\n鈴木\t寿\n\t\n".encode("utf-8"))
put("namelist", "no-header.csv", "高橋\n田中\n".encode("utf-8"))
put("namelist", "quote-never-closed.csv", b'"A\nB\n')
put("namelist", "many-lines", b"A\n" * 10001)       # once 2 GB at 7 million lines
put("namelist", "commas", b"," * 5000)              # once 427 MB at 15 MB
put("namelist", "long-cell", b"A" * 5000)           # once 375 MB at 9 MB


# Tables: the first byte chooses the occasions (even) or the paper sizes (odd). The shipped
# files in UTF-8 and in code page 932, as a shop's editor may save them, and oddities.
def shipped(name, encoding):
    with open(os.path.join(root, "resources/data", name), encoding=encoding) as f:
        return f.read()


youto = shipped("Youto.txt", "utf-8-sig")
papers = shipped("Papers.txt", "utf-8-sig")
put("tables", "youto-utf8.txt", b"\x00" + youto.encode("utf-8"))
put("tables", "youto-cp932.txt", b"\x00" + youto.replace("\n", "\r\n").encode("cp932"))
put("tables", "papers-utf8-bom.txt", b"\x01" + b"\xef\xbb\xbf" + papers.encode("utf-8"))
put("tables", "papers-cp932.txt", b"\x01" + papers.replace("\n", "\r\n").encode("cp932"))
put("tables", "youto-odd.txt", b"\x00" + crlf(
    "御祝\t蝶結び（鮑あり）\t慶事\t御祝、寿\t黒",
    "御祝\t蝶結び\t慶事\t寿\t黒",                       # a name twice
    "\t蝶結び\t慶事\t寿\t黒",                             # no name
    "弔事\t結びきり（黒白）\t仏事\t御霊前、、御仏前\t薄墨\t結びきり（紫黄）",
    "地域\t結びきり（黒白）\t仏事\t御霊前\t薄墨\t紫",      # no such regional cord
    "色\t蝶結び\t慶事\t寿\t赤",
    "種類\t蝶結び\t祝い\t寿\t黒",
    "表書きなし\t蝶結び\t慶事\t、\t黒",
    "列が多い\t蝶結び\t慶事\t寿\t黒\t蝶結び\tx",
    "列が少ない\t蝶結び",
    "末尾のタブ\t蝶結び\t慶事\t寿\t黒\t\t\t",
    "  # not a comment", "\t", "# comment").encode("cp932"))
put("tables", "papers-odd.txt", b"\x01" + crlf(
    "A4\t210\t297", "A4\t210\t297\tagain", "全角\t２１０．５\t２９７", "小数二桁\t148.55\t210",
    "小さい\t9.9\t100", "大きい\t3000\t3000.1", "桁が多い\t9999999\t100", "負\t-210\t297",
    "点だけ\t.\t297", "名前が長い名前が長い名前が長い名前が長い名前が長い名前が長い名\t100\t100",
    "\t100\t100", "列が多い\t100\t100\tx\ty", "列が少ない\t100").encode("cp932"))
put("tables", "papers-lone-cr", b"\x01" + b"A\t100\t100\rB\t200\t200\r\nC\t300\t300\n")
put("tables", "long-line", b"\x00" + "長".encode("utf-8") * 2000 + b"\t" + b"x" * 1000)
# Rows past the cap: the fewest bytes that make rows.
put("tables", "past-the-cap", b"\x01" + b"P\n" * 5002)


# The offsets file: entries as Kazaru writes them, at and past the limits, spoiled by hand.
def offsets(*entries, key="offsets"):
    return json.dumps({key: list(entries)}, ensure_ascii=False).encode("utf-8")


put("offsets", "written.json", offsets({"printer": "Kazaru PDF", "paper": "A4", "h": 5, "v": -3},
                                       {"printer": "OfficeQueue", "paper": "掛け紙 B4", "h": 0, "v": 12}))
put("offsets", "limits.json", offsets({"printer": "P", "paper": "A", "h": 100, "v": -100},
                                      {"printer": "P", "paper": "B", "h": 101, "v": 0},
                                      {"printer": "P", "paper": "C", "h": 1.5, "v": 0},
                                      {"printer": "P", "paper": "D", "h": -0.0, "v": 1e2},
                                      {"printer": "P", "paper": "E", "h": "5", "v": 0},
                                      {"printer": "P", "paper": "A", "h": 7, "v": 7}))  # the first wins
put("offsets", "spoiled.json", b'{"offsets":[1,"x",null,{},{"printer":1,"paper":"A","h":0,"v":0},'
    b'{"printer":"P","paper":"A","h":1e400,"v":0},{"printer":"\\u5c71","paper":"\\ud800","h":0,"v":0}],'
    b'"offsets":{"printer":"P"}}')
put("offsets", "not-an-object.json", b'[{"offsets":[]}]')
put("offsets", "deep.json", b'{"offsets":' + b"[" * 2000 + b"]" * 2000 + b"}")
put("offsets", "truncated.json", offsets({"printer": "P", "paper": "A", "h": 1, "v": 2})[:-5])


# Font choices: an odd first byte, and the target writes a header whose stamp holds before
# the rest (the count and the records); an even one, and the bytes are the whole file.
def qstring(text):
    if text is None:
        return b"\xff\xff\xff\xff"
    data = text.encode("utf-16-be")
    return struct.pack(">I", len(data)) + data


def qbytes(data):
    return struct.pack(">I", len(data)) + data


def choice(family, file, bold=False, italic=False, found=True, index=0, face="IPAex明朝", style="Regular"):
    return (qstring(family) + bytes([bold, italic, found]) + qbytes(file) + struct.pack(">i", index)
            + qstring(face) + qstring(style))


def choices(*records, count=None):
    return b"\x01" + struct.pack(">i", len(records) if count is None else count) + b"".join(records)


put("fontchoices", "regular", choices(choice("@ＭＳ 明朝", b"/etc/passwd"), choice("serif", b"", found=False),
                                      choice("HG正楷書体-PRO", b"/etc/passwd", bold=True, index=2)))
put("fontchoices", "device", choices(choice("serif", b"/etc/passwd"), choice("sans", b"/dev/null")))
put("fontchoices", "folder", choices(choice("serif", b"/tmp")))
put("fontchoices", "missing", choices(choice("serif", b"/nonexistent/kazaru.ttf")))
put("fontchoices", "nul-in-path", choices(choice("serif", b"/etc/passwd\x00/dev/null")))
put("fontchoices", "null-strings", choices(choice(None, b"/etc/passwd", face=None, style=None)))
put("fontchoices", "same-key-twice", choices(choice("serif", b"/etc/passwd"), choice("serif", b"/dev/zero")))
put("fontchoices", "count-past-records", choices(choice("serif", b"/etc/passwd"), count=0x7fffffff))
put("fontchoices", "negative-count", choices(choice("serif", b"/etc/passwd"), count=-1))
put("fontchoices", "cut-short", choices(choice("serif", b"/etc/passwd"))[:-7])
put("fontchoices", "raw-wrong-magic", b"\x00" + struct.pack(">II", 0x4B5A4644, 1))
put("fontchoices", "raw-stale-stamp", b"\x00" + struct.pack(">II", 0x4B5A4643, 1) + qbytes(b"fontconfig 0")
    + struct.pack(">i", 1) + qstring("/nonexistent") + b"\x00" + struct.pack(">qqQ", 0, 0, 0)
    + choices(choice("serif", b"/etc/passwd"))[1:])


# Hand-over requests: as a later start sends them, and what a stranger might.
put("handover", "activate", b"activate\n\n")
put("handover", "open", "activate\nopen\t/home/山田/お祝い 2.kzru\n\n".encode("utf-8"))
put("handover", "path", "/home/山田/御祝\t2.kzru".encode("utf-8"))
put("handover", "path-line-break", b"/tmp/a\n\nactivate.kzru")
put("handover", "nul-in-path", b"activate\nopen\t/tmp/a\x00b\n\n")
put("handover", "stranger", b"hello\n\n")
put("handover", "byte-order-marks", b"\xef\xbb\xbf\xef\xbb\xbf")  # once lost the first as a path
put("handover", "too-long", b"activate\nopen\t/" + b"x" * (64 * 1024) + b"\n\n")


# More pictures: a BMP of every depth and coding, JPEGs of every kind libjpeg reads, and an
# EMF for each kind of record the metafile library draws.
def bmp_file(width, height, bits, compression=0, pixels=None, palette=None, masks=None, top_down=False,
             header_size=40):
    if palette is None and bits <= 8:
        palette = [(i * 255 // ((1 << bits) - 1), 80, 255 - i * 255 // ((1 << bits) - 1)) for i in range(1 << bits)]
    if pixels is None:
        row = (width * bits + 31) // 32 * 4
        pixels = b"".join(bytes((x * 37 + y * 11) & 0xFF for x in range(row)) for y in range(height))
    if header_size == 12:  # the OS/2 core header: 16-bit sides, three-byte palette entries
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
        table = b"".join(bytes((b, g, r)) for r, g, b in palette or [])
    else:
        info = struct.pack("<IiiHHIIiiII", header_size, width, -height if top_down else height, 1, bits,
                           compression, len(pixels), 2835, 2835, len(palette or []), 0)
        if header_size > 40:  # V4 and V5 carry the masks, an alpha one, and colour-space fields
            info += struct.pack("<4I", *(masks or (0, 0, 0, 0))) + b"\x00" * (header_size - 56)
        table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette or [])
        if masks and header_size == 40:
            table = struct.pack("<3I", *masks[:3]) + table
    offset = 14 + len(info) + len(table)
    return struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + info + table + pixels


# Run-length coded rows: runs, an absolute run, a delta, the ends of line and of bitmap.
rle8 = (b"\x04\x01\x00\x03\x02\x03\x04\x00\x00\x00" + b"\x02\x05\x00\x02\x01\x01\x03\x06\x00\x00"
        + b"\x08\x07\x00\x00" + b"\x00\x01")
rle4 = (b"\x04\x12\x00\x03\x34\x50\x00\x00" + b"\x00\x02\x02\x01\x03\xab\x00\x00" + b"\x08\xcd\x00\x00"
        + b"\x00\x01")
for bits in (1, 4, 8, 24, 32):
    put("picture", "bmp-%d-bit.bmp" % bits, b"\x00" + bmp_file(7, 5, bits))
    put("picture", "bmp-%d-bit-top-down.bmp" % bits, b"\x00" + bmp_file(7, 5, bits, top_down=True))
put("picture", "bmp-16-bit-565.bmp", b"\x00" + bmp_file(6, 4, 16, 3, masks=(0xF800, 0x07E0, 0x001F)))
put("picture", "bmp-32-bit-fields.bmp", b"\x00" + bmp_file(6, 4, 32, 3, masks=(0xFF0000, 0xFF00, 0xFF)))
put("picture", "bmp-32-bit-v5-alpha.bmp", b"\x00" + bmp_file(6, 4, 32, 3, masks=(0xFF0000, 0xFF00, 0xFF, 0xFF000000),
                                                           header_size=124, top_down=True))
put("picture", "bmp-24-bit-v4.bmp", b"\x00" + bmp_file(6, 4, 24, header_size=108))
put("picture", "bmp-rle8.bmp", b"\x00" + bmp_file(8, 4, 8, 1, pixels=rle8))
put("picture", "bmp-rle4.bmp", b"\x00" + bmp_file(8, 4, 4, 2, pixels=rle4))
put("picture", "bmp-rle8-runs-past-row.bmp", b"\x00" + bmp_file(4, 2, 8, 1, pixels=b"\x09\x01\x00\x02\x10\x10\x00\x01"))
for bits in (1, 8, 24):
    put("picture", "bmp-os2-%d-bit.bmp" % bits, b"\x00" + bmp_file(5, 3, bits, header_size=12))


# JPEG: a small encoder of given coefficients (no DCT needed: any coefficients decode), for
# the kinds Qt's writer cannot make: restart markers, CMYK, EXIF orientation, progressive scans.
def huffman(lengths_symbols):
    """Canonical codes for [(length, symbol)]: the DHT counts and values, and symbol -> code."""
    counts = [0] * 16
    for length, _ in lengths_symbols:
        counts[length - 1] += 1
    values = [s for _, s in sorted(lengths_symbols)]
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[values[k]] = (code, length)
            code, k = code + 1, k + 1
        code <<= 1
    return bytes(counts) + bytes(values), codes


DC_TABLE = huffman([(3, s) for s in range(6)] + [(5, s) for s in range(6, 12)])
AC_TABLE = huffman([(6, 0x00), (6, 0xF0)] + [(6, r << 4 | s) for r in range(16) for s in (1, 2, 3)])


class Bits:
    def __init__(self):
        self.out, self.word, self.count = bytearray(), 0, 0

    def put(self, value, length):
        for i in range(length - 1, -1, -1):
            self.word, self.count = self.word << 1 | (value >> i) & 1, self.count + 1
            if self.count == 8:
                self.out.append(self.word)
                if self.word == 0xFF:
                    self.out.append(0)
                self.word, self.count = 0, 0

    def flush(self):
        if self.count:
            self.put((1 << (8 - self.count)) - 1, 8 - self.count)
        data, self.out = bytes(self.out), bytearray()
        return data


def magnitude(value):
    size = abs(value).bit_length()
    return size, value if value >= 0 else value + (1 << size) - 1


def code_dc(bits, diff):
    size, extra = magnitude(diff)
    bits.put(*DC_TABLE[1][size])
    bits.put(extra, size)


def code_ac(bits, coefficients):
    run = 0
    for value in coefficients:
        if value == 0:
            run += 1
            continue
        while run > 15:
            bits.put(*AC_TABLE[1][0xF0])
            run -= 16
        size, extra = magnitude(value)
        bits.put(*AC_TABLE[1][run << 4 | size])
        bits.put(extra, size)
        run = 0
    if run:
        bits.put(*AC_TABLE[1][0x00])


def segment(marker, payload):
    return bytes((0xFF, marker)) + struct.pack(">H", len(payload) + 2) + payload


def jpeg(width, height, components=1, sampling=None, restart=0, progressive=False, exif_orientation=0,
         adobe=None):
    """Components 1 (grey), 3 (YCbCr) or 4 (CMYK); `sampling` the first component's factors."""
    h, v = sampling or (1, 1)
    factors = [(h, v)] + [(1, 1)] * (components - 1)
    mcus_x, mcus_y = -(-width // (8 * h)), -(-height // (8 * v))
    # Every block: a DC level by its place and two AC coefficients, so the picture has edges.
    def block(c, bx, by):
        return [((bx * 5 + by * 3 + c * 7) % 15 - 7) * 4, (bx - by) % 5 - 2, 0, 0, 3 - c] + [0] * 59

    head = b"\xff\xd8" + segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    if exif_orientation:
        tiff = b"MM\x00\x2a\x00\x00\x00\x08" + struct.pack(">HHHIHHI", 1, 0x0112, 3, 1, exif_orientation, 0, 0)
        head += segment(0xE1, b"Exif\x00\x00" + tiff)
    if adobe is not None:
        head += segment(0xEE, b"Adobe" + struct.pack(">HHHB", 100, 0, 0, adobe))
    head += segment(0xDB, b"\x00" + bytes([4] * 64))
    frame = struct.pack(">BHHB", 8, height, width, components)
    frame += b"".join(bytes((i + 1, fh << 4 | fv, 0)) for i, (fh, fv) in enumerate(factors))
    head += segment(0xC2 if progressive else 0xC0, frame)
    head += segment(0xC4, b"\x00" + DC_TABLE[0]) + segment(0xC4, b"\x10" + AC_TABLE[0])
    if restart:
        head += segment(0xDD, struct.pack(">H", restart))

    def scan(ids, spectral):
        return segment(0xDA, bytes([len(ids)]) + b"".join(bytes((i + 1, 0x00)) for i in ids)
                       + bytes(spectral) + b"\x00")

    def blocks_of(c, mx, my):
        fh, fv = factors[c]
        return [(mx * fh + x, my * fv + y) for y in range(fv) for x in range(fh)]

    body = b""
    if not progressive:
        body += scan(range(components), (0, 63))
    else:
        body += scan(range(components), (0, 0))
    bits, predictors, count, marker = Bits(), [0] * components, 0, 0
    for my in range(mcus_y):
        for mx in range(mcus_x):
            if restart and count and count % restart == 0:
                body += bits.flush() + bytes((0xFF, 0xD0 + marker % 8))
                predictors, marker = [0] * components, marker + 1
            count += 1
            for c in range(components):
                for bx, by in blocks_of(c, mx, my):
                    coefficients = block(c, bx, by)
                    code_dc(bits, coefficients[0] - predictors[c])
                    predictors[c] = coefficients[0]
                    if not progressive:
                        code_ac(bits, coefficients[1:])
    body += bits.flush()
    if progressive:  # then the AC coefficients, a scan for each component
        for c in range(components):
            body += scan([c], (1, 63))
            fh, fv = factors[c]
            for by in range(-(-height // (8 * v)) * fv):
                for bx in range(-(-width // (8 * h)) * fh):
                    code_ac(bits, block(c, bx, by)[1:])
            body += bits.flush()
    return head + body + b"\xff\xd9"


put("picture", "jpeg-baseline-grey.jpg", b"\x01" + jpeg(24, 16))
put("picture", "jpeg-baseline-420.jpg", b"\x01" + jpeg(40, 24, 3, sampling=(2, 2)))
put("picture", "jpeg-baseline-422-odd-size.jpg", b"\x01" + jpeg(37, 21, 3, sampling=(2, 1)))
put("picture", "jpeg-restart-markers.jpg", b"\x01" + jpeg(48, 32, 3, sampling=(2, 2), restart=1))
put("picture", "jpeg-restart-every-2.jpg", b"\x01" + jpeg(48, 16, 1, restart=2))
put("picture", "jpeg-progressive-grey.jpg", b"\x01" + jpeg(24, 16, progressive=True))
put("picture", "jpeg-progressive-colour.jpg", b"\x01" + jpeg(24, 16, 3, progressive=True))
put("picture", "jpeg-cmyk-adobe.jpg", b"\x01" + jpeg(16, 16, 4, adobe=0))
put("picture", "jpeg-ycck-adobe.jpg", b"\x01" + jpeg(16, 16, 4, adobe=2))
for orientation in (3, 6, 8):
    put("picture", "jpeg-exif-orientation-%d.jpg" % orientation, b"\x01" + jpeg(24, 16, 3, exif_orientation=orientation))
put("picture", "jpeg-cut-short.jpg", b"\x01" + jpeg(48, 32, 3, sampling=(2, 2))[:-40])
put("picture", "jpeg-declares-huge.jpg", b"\x01" + jpeg(16, 16).replace(struct.pack(">BHHB", 8, 16, 16, 1),
                                                                       struct.pack(">BHHB", 8, 65000, 65000, 1)))


# EMF: a header, the records, the end-of-file record; sizes and counts as Windows writes them.
def record(kind, payload=b""):
    payload += b"\x00" * (-len(payload) % 4)
    return struct.pack("<II", kind, 8 + len(payload)) + payload


def metafile(*records, side=200, handles=8):
    body = b"".join(records) + record(14, struct.pack("<III", 0, 16, 20))
    head = struct.pack("<II4i4iIIIIHHIII2i2i", 1, 88, 0, 0, side, side, 0, 0, side * 26, side * 26,
                       0x464D4520, 0x10000, 88 + len(body), len(records) + 2, handles, 0, 0, 0, 0,
                       1024, 768, 270, 203)
    return b"\x02" + head + body


def ints(*values):
    return struct.pack("<%di" % len(values), *values)


def points16(*xy):
    return ints(0, 0, 100, 100, len(xy) // 2) + struct.pack("<%dh" % len(xy), *xy)


def points32(*xy):
    return ints(0, 0, 100, 100, len(xy) // 2) + ints(*xy)


def dib(width, height, bits, compression=0, data=None):
    """A BITMAPINFO and its bits, as the blit records carry them."""
    palette = b"".join(bytes((i * 60 % 256, 128, 255 - i * 60 % 256, 0)) for i in range(1 << bits)) if 0 < bits <= 8 else b""
    if data is None:
        row = (width * bits + 31) // 32 * 4
        data = bytes((i * 29) & 0xFF for i in range(row * abs(height)))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(data), 0, 0, 0, 0)
    return info + palette, data


def stretch_dibits(bitmap, x=10, y=10, width=40, height=30):
    info, data = bitmap
    at = 80
    fixed = ints(0, 0, 100, 100, x, y, 0, 0, 4, 4) + struct.pack("<IIIIII", at, len(info), at + len(info), len(data), 0,
                                                                 0x00CC0020) + ints(width, height)
    return record(81, fixed + info + data)


def bitblt(bitmap):
    info, data = bitmap
    at = 100
    fixed = ints(0, 0, 100, 100, 5, 5, 4, 4) + struct.pack("<I", 0x00CC0020) + ints(0, 0)
    fixed += struct.pack("<6f", 1, 0, 0, 1, 0, 0) + struct.pack("<IIIIII", 0xFFFFFF, 0, at, len(info), at + len(info), len(data))
    return record(76, fixed + info + data)


def logfont(face, height=-24, weight=400, italic=0, escapement=0):
    name = face.encode("utf-16-le")[:62]
    return ints(height, 0, escapement, escapement, weight) + bytes((italic, 0, 0, 128, 0, 0, 0, 0)) + name + b"\x00" * (64 - len(name))


def text_out(text, x=10, y=50, dx=True, options=0):
    chars = text.encode("utf-16-le")
    at = 76
    spacing = ints(*([12] * len(text))) if dx else b""
    padded = chars + b"\x00" * (-len(chars) % 4)
    fixed = ints(0, 0, 100, 100) + struct.pack("<Iff", 1, 1.0, 1.0) + ints(x, y) + struct.pack("<III", len(text), at, options)
    fixed += ints(0, 0, 100, 100) + struct.pack("<I", at + len(padded) if dx else 0)
    return record(84, fixed + padded + spacing)


def region(*rects):
    data = struct.pack("<IIII", 32, 1, len(rects), 16 * len(rects)) + ints(0, 0, 100, 100)
    return data + b"".join(ints(*r) for r in rects)


pen = record(38, ints(1, 0, 3, 0) + struct.pack("<I", 0x000000FF))
brush = record(39, ints(2) + struct.pack("<III", 0, 0x0000FF00, 0))
hatched = record(39, ints(3) + struct.pack("<III", 2, 0x00FF0000, 3))
select = lambda handle: record(37, struct.pack("<I", handle))
mapping = [record(17, ints(8)), record(9, ints(100, 100)), record(10, ints(0, 0)), record(11, ints(200, 200)),
           record(12, ints(0, 0))]
shapes = [record(43, ints(10, 10, 90, 60)), record(42, ints(20, 20, 80, 80)), record(44, ints(5, 5, 95, 95, 10, 10)),
          record(45, ints(10, 10, 90, 90, 90, 50, 10, 50)), record(46, ints(10, 10, 90, 90, 90, 50, 10, 50)),
          record(47, ints(10, 10, 90, 90, 90, 50, 10, 50)), record(41, ints(50, 50, 30) + struct.pack("<ff", 0, 270)),
          record(27, ints(0, 0)), record(54, ints(100, 100)), record(55, ints(10, 10, 90, 90, 90, 50, 10, 50))]
put("picture", "emf-mapping-and-shapes", metafile(*mapping, pen, brush, select(1), select(2), *shapes,
                                                  record(40, ints(1)), record(40, ints(2))))
put("picture", "emf-polygons-16", metafile(pen, select(1), hatched, select(3), record(19, ints(2)),
                                           record(86, points16(0, 0, 100, 0, 50, 90)),
                                           record(87, points16(0, 0, 50, 50, 100, 0)),
                                           record(85, points16(0, 0, 30, 90, 70, 90, 100, 0)),
                                           record(27, ints(0, 0)), record(88, points16(30, 90, 70, 90, 100, 0)),
                                           record(89, points16(10, 10, 20, 30)),
                                           record(91, ints(0, 0, 100, 100, 2, 6, 3, 3) + struct.pack("<12h", 0, 0, 9, 0, 5, 9, 50, 50, 59, 50, 55, 59)),
                                           record(90, ints(0, 0, 100, 100, 2, 4, 2, 2) + struct.pack("<8h", 0, 0, 9, 9, 50, 50, 59, 59)),
                                           record(92, points16(10, 10, 20, 20, 30, 10, 40, 20) + bytes((6, 4, 4, 4)))))
put("picture", "emf-polygons-32", metafile(pen, select(1), brush, select(2), record(19, ints(1)),
                                           record(3, points32(0, 0, 100, 0, 50, 90)), record(4, points32(0, 0, 50, 50, 100, 0)),
                                           record(2, points32(0, 0, 30, 90, 70, 90, 100, 0)),
                                           record(5, points32(30, 90, 70, 90, 100, 0)), record(6, points32(10, 10, 20, 30)),
                                           record(8, ints(0, 0, 100, 100, 2, 6, 3, 3) + ints(0, 0, 9, 0, 5, 9, 50, 50, 59, 50, 55, 59)),
                                           record(7, ints(0, 0, 100, 100, 1, 3, 3) + ints(0, 0, 9, 9, 20, 0)),
                                           record(56, points32(10, 10, 20, 20, 30, 10, 40, 20) + bytes((6, 2, 4, 3)))))
put("picture", "emf-paths", metafile(pen, select(1), brush, select(2), record(59), record(27, ints(10, 10)),
                                     record(54, ints(90, 10)), record(88, points16(90, 90, 10, 90, 10, 10)),
                                     record(61), record(60), record(63, ints(0, 0, 100, 100)),
                                     record(59), record(27, ints(20, 20)), record(89, points16(80, 20, 50, 80)), record(61),
                                     record(60), record(62, ints(0, 0, 100, 100)),
                                     record(59), record(27, ints(30, 30)), record(54, ints(70, 70)), record(60),
                                     record(64, ints(0, 0, 100, 100)), record(59), record(27, ints(0, 0)),
                                     record(89, points16(60, 0, 60, 60, 0, 60)), record(61), record(60), record(65),
                                     record(66), record(67, ints(5)), record(43, ints(0, 0, 100, 100)),
                                     record(58, struct.pack("<f", 4.0)),
                                     record(57, ints(2))))
# The library cannot put these shapes into a path, nor abort one, and writes SVG that does not parse.
put("picture", "emf-shapes-in-paths", metafile(brush, select(2), record(59), record(42, ints(20, 20, 80, 80)), record(60),
                                               record(62, ints(0, 0, 100, 100)), record(59), record(43, ints(30, 30, 70, 70)),
                                               record(60), record(64, ints(0, 0, 100, 100)),
                                               record(59), record(27, ints(5, 5)), record(68)))
put("picture", "emf-state-and-transforms", metafile(record(33), record(35, struct.pack("<6f", 0.5, 0.2, -0.2, 0.5, 10, 10)),
                                                    record(43, ints(10, 10, 90, 60)),
                                                    record(36, struct.pack("<6fI", 2, 0, 0, 2, 0, 0, 2)),
                                                    record(36, struct.pack("<6fI", 1, 0, 0, 1, 0, 0, 1)),
                                                    record(34, ints(-1)), record(30, ints(10, 10, 50, 50)),
                                                    record(29, ints(20, 20, 30, 30)), record(26, ints(5, 5)),
                                                    record(75, struct.pack("<II", len(region((0, 0, 40, 40), (50, 50, 90, 90))), 1)
                                                           + region((0, 0, 40, 40), (50, 50, 90, 90))),
                                                    record(71, ints(0, 0, 100, 100) + struct.pack("<II", len(region((0, 0, 40, 40))), 0x80000000) + region((0, 0, 40, 40))),
                                                    record(72, ints(0, 0, 100, 100) + struct.pack("<II", len(region((0, 0, 40, 40))), 0x80000004) + ints(1, 1) + region((0, 0, 40, 40))),
                                                    record(28), record(31, ints(2, 1, 2, 1)), record(32, ints(1, 2, 1, 2)),
                                                    record(13, ints(0, 0)), record(15, ints(5, 5) + struct.pack("<I", 0xFF)),
                                                    *[record(kind, ints(value)) for kind, value in
                                                      ((18, 1), (18, 2), (20, 13), (21, 4), (22, 24), (16, 1), (98, 1), (115, 0))],
                                                    record(24, struct.pack("<I", 0x0000FF)), record(25, struct.pack("<I", 0xFFFFFF))))
put("picture", "emf-text", metafile(record(82, ints(1) + logfont("ＭＳ 明朝")), select(1),
                                    record(24, struct.pack("<I", 0x000080)), record(22, ints(24)), text_out("御祝 Kazaru"),
                                    record(82, ints(2) + logfont("@ＭＳ 明朝", -36, 700, 1, 2700)), select(2),
                                    text_out("寿", 50, 10, dx=False, options=4), record(22, ints(6 | 8)),
                                    record(83, ints(0, 0, 100, 100) + struct.pack("<Iff", 1, 1.0, 1.0) + ints(10, 80)
                                           + struct.pack("<III", 3, 76, 0) + ints(0, 0, 100, 100) + struct.pack("<I", 0) + b"abc\x00")))
put("picture", "emf-bitmaps", metafile(stretch_dibits(dib(4, 4, 24)), stretch_dibits(dib(4, 4, 8), 50, 10),
                                       stretch_dibits(dib(8, 2, 1), 10, 50), stretch_dibits(dib(4, -4, 32), 50, 50),
                                       stretch_dibits(dib(4, 4, 4)), bitblt(dib(4, 4, 24)),
                                       record(94, ints(1) + struct.pack("<IIIII", 0, 32, 40 + 8, 32 + 48, 16)
                                              + dib(2, 2, 1)[0] + dib(2, 2, 1)[1] + b"\x00" * 8),
                                       select(1), record(43, ints(10, 10, 90, 90))))
jpeg_inside = jpeg(8, 8)
put("picture", "emf-bitmap-jpeg-inside", metafile(stretch_dibits(dib(8, 8, 0, 4, jpeg_inside))))
put("picture", "emf-extended-pen", metafile(record(95, ints(1) + struct.pack("<IIII", 0, 0, 0, 0)
                                                   + struct.pack("<IIIIII", 0x00012200, 4, 0, 0x00FF00FF, 0, 2) + ints(6, 2)),
                                            select(1), record(87, points16(0, 0, 50, 50, 100, 0))))
put("picture", "emf-palette", metafile(record(49, ints(1) + struct.pack("<HH", 0x300, 2) + b"\xff\x00\x00\x00\x00\xff\x00\x00"),
                                       record(48, ints(1)), record(50, ints(1, 0, 1) + b"\x00\x00\xff\x00"),
                                       record(51, ints(1, 4)), record(52), record(53, ints(5, 5) + struct.pack("<II", 0, 1))))


# EMF+ records in comments, as GDI+ writes a drawing before its EMF fallback.
def plus(kind, flags=0, data=b""):
    return struct.pack("<HHII", kind, flags, 12 + len(data), len(data)) + data


def plus_comment(*records):
    data = b"EMF+" + b"".join(records)
    return record(70, struct.pack("<I", len(data)) + data)


plus_header = plus(0x4001, 1, struct.pack("<IIII", 0xDBC01002, 1, 96, 96))
solid_brush = plus(0x4008, 0x0100 | 0, struct.pack("<II", 0xDBC01002, 0) + struct.pack("<I", 0xFF00FF00))
plus_pen = plus(0x4008, 0x0200 | 1, struct.pack("<II", 0xDBC01002, 0) + struct.pack("<IIf", 0, 0, 2.0)
                + struct.pack("<II", 0xDBC01002, 0) + struct.pack("<I", 0xFF0000FF))
plus_path = plus(0x4008, 0x0300 | 2, struct.pack("<III", 0xDBC01002, 4, 0) + struct.pack("<8f", 0, 0, 90, 0, 90, 90, 0, 90)
                 + bytes((0, 1, 1, 0x81)))
put("picture", "emf-plus", metafile(plus_comment(plus_header, solid_brush, plus_pen, plus_path),
                                    plus_comment(plus(0x400A, 0, struct.pack("<II", 0, 1) + struct.pack("<4f", 10, 10, 50, 50)),
                                                 plus(0x400A, 0x8000 | 0x4000, struct.pack("<II", 0xFFFF0000, 1) + struct.pack("<4h", 5, 5, 20, 20)),
                                                 plus(0x400B, 1, struct.pack("<I", 1) + struct.pack("<4f", 20, 20, 40, 40)),
                                                 plus(0x4014, 2, struct.pack("<I", 0)), plus(0x4015, 2, struct.pack("<I", 1)),
                                                 plus(0x400D, 1, struct.pack("<I", 3) + struct.pack("<6f", 0, 0, 50, 90, 90, 0)),
                                                 plus(0x400E, 0, struct.pack("<I4f", 0, 10, 10, 80, 80)),
                                                 plus(0x4025, 0, struct.pack("<I", 1)),
                                                 plus(0x402A, 0, struct.pack("<6f", 1, 0, 0, 1, 5, 5)),
                                                 plus(0x4026, 0, struct.pack("<I", 1)),
                                                 plus(0x4002)),
                                    record(43, ints(10, 10, 90, 60))))
