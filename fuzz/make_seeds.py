#!/usr/bin/env python3
"""Writes the fuzz seeds: the test fixtures, small files of every kind, and the files that
once broke a reader (kept so they never break one again). Run it again after changing it."""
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
